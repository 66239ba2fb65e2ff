// dedozo-drive's script language and clock argument, and its failures as the author sees them.
#include <gtest/gtest.h>

#include "tests/tools/drive_fixture.h"
#include "tools/dedozo-drive/script.h"

namespace dz::drive {
namespace {

TEST(DriveScript, ParsesEveryStep) {
  const std::vector<Step> steps = ParseScript(
      "# a comment\n\nwait 250\ntick\ntick 3\nclick frm_main.btn_buy1\ndblclick frm_main.lv_hold -1\n"
      "dblclick frm_main.lv_Market\ndrag frm_main.spl1 0 -40\ntype 10 lots\nkey Backspace\nanswer 好的\n"
      "answer Yes\nprint dialog\nshot out dir/a.png\r\n");
  ASSERT_EQ(steps.size(), 13u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].verb, Verb::Wait);
  EXPECT_EQ(steps[0].count, 250);
  // tick with no count defaults to 1.
  EXPECT_EQ(steps[1].count, 1);
  EXPECT_EQ(steps[2].count, 3);
  EXPECT_EQ(steps[3].target, "frm_main.btn_buy1");
  // Row -1 is accepted, and a dblclick with no row leaves the row empty rather than zero.
  EXPECT_EQ(steps[4].row, -1);
  EXPECT_FALSE(steps[5].row.has_value());
  EXPECT_EQ(steps[6].dy, -40);
  // type keeps the rest of the line, spaces included, as one target; shot does the same with its
  // path.
  EXPECT_EQ(steps[7].target, "10 lots");
  EXPECT_EQ(steps[8].key, wm::VK_BACK);
  // Non-ASCII text such as a button caption passes through unchanged.
  EXPECT_EQ(steps[9].target, "好的");
  EXPECT_EQ(steps[11].verb, Verb::Print);
  EXPECT_EQ(steps[12].target, "out dir/a.png");
}

// Modifiers are stored in the order written. Alt maps to VK_MENU, while the key named Menu maps to
// VK_APPS.
TEST(DriveScript, KeysTakeModifiersAndMenuStepsTheirTargets) {
  const std::vector<Step> steps =
      ParseScript("key Alt+Space\nkey Alt+F4\nkey Shift+Tab\nkey Ctrl+Shift+Z\nkey F10\nkey Menu\nrclick frm_main.lv_hold\n"
                  "choose Save As\nprint menu\nprint frm_main.spl1:cursor\n");
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(steps[0].key, wm::VK_SPACE);
  EXPECT_EQ(steps[0].modifiers, std::vector<wm::VirtualKey>{wm::VK_MENU});
  EXPECT_EQ(steps[1].key, wm::VK_F4);
  EXPECT_EQ(steps[2].modifiers, std::vector<wm::VirtualKey>{wm::VK_SHIFT});
  // Letter keys are VK_A plus their place in the alphabet, so Z is VK_A + 25.
  EXPECT_EQ(steps[3].key, wm::VK_A + 25);
  EXPECT_EQ(steps[3].modifiers, (std::vector<wm::VirtualKey>{wm::VK_CONTROL, wm::VK_SHIFT}));
  EXPECT_EQ(steps[4].key, wm::VK_F10);
  EXPECT_TRUE(steps[4].modifiers.empty());
  EXPECT_EQ(steps[5].key, wm::VK_APPS);
  EXPECT_EQ(steps[6].verb, Verb::RClick);
  EXPECT_EQ(steps[7].verb, Verb::Choose);
  EXPECT_EQ(steps[7].target, "Save As");
  // print keeps its target as written, including the word menu and a control with a :cursor
  // suffix.
  EXPECT_EQ(steps[8].target, "menu");
  EXPECT_EQ(steps[9].target, "frm_main.spl1:cursor");
}

// Each message quotes the bad token and gives the accepted range or the expected form, after the
// line number that ScriptError carries.
TEST(DriveScript, RejectsMalformedLinesWithTheirNumbers) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"jump 3", "line 1: unknown step 'jump'"},
      {"tick\nwait", "line 2: expected: wait MS"},
      {"wait -5", "line 1: '-5' is not milliseconds (0 to 31622400000)"},
      {"tick 0", "line 1: '0' is not a tick count (1 to 100000)"},
      {"tick x", "line 1: 'x' is not a tick count (1 to 100000)"},
      {"dblclick a.b -2", "line 1: '-2' is not a row (-1 to 2147483647)"},
      {"drag a.b 5", "line 1: expected: drag FORM.CONTROL DX DY"},
      {"key F13", "line 1: unknown key 'F13' (Enter, Escape, Tab, Backspace, Delete, Left, Right, Up, Down, Home, "
                  "End, Space, Menu, F1..F12, A..Z, 0..9)"},
      {"key Meta+A", "line 1: unknown modifier 'Meta' (Alt, Shift, Ctrl)"},
      {"rclick", "line 1: expected: rclick FORM.CONTROL"},
      {"choose", "line 1: expected: choose TEXT"},
      {"type", "line 1: expected: type TEXT"},
      {"click a.b c.d", "line 1: expected: click FORM.CONTROL | click FORM @X,Y"},
      {"move frm_main", "line 1: expected: move FORM @X,Y"},
      {"dblclick a @1;2", "line 1: '@1;2' is not a point @X,Y"},
  };
  // ParseScript must throw ScriptError; the message is rebuilt the same way the fixture's
  // FailureOf builds it.
  for (const Case& c : cases) {
    try {
      ParseScript(c.script);
      ADD_FAILURE() << c.script << ": no error";
    } catch (const ScriptError& e) {
      EXPECT_EQ("line " + std::to_string(e.Line()) + ": " + e.what(), c.message) << c.script;
    }
  }
}

// Only the T separator and a trailing Z are accepted. A fraction of one to three digits is scaled
// to milliseconds, so .5 gives 500; out-of-range days, months and hours, four-digit fractions and
// a bare dot all give no value.
TEST(DriveScript, ClockArgument) {
  EXPECT_EQ(ParseUtcTime("1970-01-01T00:00:00Z"), 0);
  // The same value as DriveTest::kStart.
  EXPECT_EQ(ParseUtcTime("2026-12-12T08:00:00.250Z"), 1797062400250);
  EXPECT_EQ(ParseUtcTime("2024-02-29T23:59:59.5Z"), 1709251199500);
  for (const char* bad : {"2026-12-12 08:00:00Z", "2026-12-12T08:00:00", "2023-02-29T00:00:00Z", "2026-13-01T00:00:00Z",
                          "2026-12-12T24:00:00Z", "2026-12-12T08:00:00.1234Z", "2026-12-12T08:00:00.Z", "x"}) {
    EXPECT_FALSE(ParseUtcTime(bad).has_value()) << bad;
  }
}

// The offset in minutes is added to the UTC clock to give the game's local time. That start, plus
// the game's days and a spare day, must stay within the years 1 to 9999.
TEST(DriveScript, ClocksWhoseGameDatesLeaveTheYears1To9999AreRefused) {
  struct Case {
    const char* clock;
    int offsetMinutes;
    bool accepted;
  };
  const Case cases[] = {
      {"2026-12-12T08:00:00.250Z", 0, true},
      {"0001-01-01T00:00:00Z", 0, true},
      {"0000-01-01T00:00:00Z", 0, false},
      {"0000-12-31T23:59:59.999Z", 0, false},
      {"0001-01-01T00:00:00Z", -1, false},  // local time still in the year 0
      {"0000-12-31T23:00:00Z", 60, true},
      {"9999-08-02T23:59:59.999Z", 0, true},  // day 150 and a day to spare end with the year 9999
      {"9999-08-03T00:00:00Z", 0, false},
      {"9999-08-02T23:00:00Z", 60, false},
      {"9999-12-31T23:59:59.999Z", 0, false},
  };
  // Worked through: at offset 60, year 0 at 23:00 UTC is local midnight of year 1 and passes. The
  // last accepted day at 23:00 UTC becomes the next local day and fails, and at offset -1 the
  // first instant of year 1 falls back into year 0.
  for (const Case& c : cases) {
    // ParseUtcTime is dereferenced without a check, so every clock in the table must be well
    // formed.
    const std::optional<std::string> why = ClockOutOfRange(*ParseUtcTime(c.clock), c.offsetMinutes);
    EXPECT_EQ(!why.has_value(), c.accepted) << c.clock << " " << c.offsetMinutes;
    // Each refusal names the latest clock still accepted at offset 0.
    if (why) {
      EXPECT_THAT(*why, ::testing::HasSubstr("9999-08-02T23:59:59.999Z")) << *why;
    }
  }
  // The output always has three fraction digits and a four-digit year.
  EXPECT_EQ(FormatUtcTime(*ParseUtcTime("2024-02-29T23:59:59.5Z")), "2024-02-29T23:59:59.500Z");
  EXPECT_EQ(FormatUtcTime(*ParseUtcTime("0001-01-01T00:00:00Z")), "0001-01-01T00:00:00.000Z");
}

// DriveFailures and DriveFreezes reuse DriveTest's Run and FailureOf unchanged.
class DriveFailures : public testing::DriveTest {};

class DriveFreezes : public testing::DriveTest {};

// The pointer resting on the market list's border once made the balloon tip's leave handling
// post itself without end: the script's next step never came.
TEST_F(DriveFreezes, ThePointerOnTheMarketListsBorderLeavesTheGameRunning) {
  // Two lines mean both prints ran, including the one after the 3000 ms wait; a freeze would keep
  // Run from returning.
  EXPECT_EQ(Run("drag frm_main.lv_Market 277 0\nprint frm_main.lbl_cash\nwait 3000\nprint frm_main.lbl_cash\n").size(), 2u);
}

// These failures come from running the steps, not from parsing them, and each carries the line of
// the step that failed.
TEST_F(DriveFailures, StepsThatCannotRunNameTheProblem) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"print frm_nope.x", "line 1: no window named 'frm_nope'"},
      {"wait 5\nclick frm_main.btn_nope", "line 2: frm_main has no control named 'btn_nope'"},
      {"click frm_trade.btn_sure", "line 1: frm_trade.btn_sure is not shown"},
      {"dblclick frm_main.lv_hold 0", "line 1: frm_main.lv_hold has no row 0 (0 rows)"},
      {"dblclick frm_main.btn_buy1 0", "line 1: frm_main.btn_buy1 has no rows"},
      {"answer OK", "line 1: no message box is open"},
      {"answer 好的", "line 1: no button '好的' in the topmost window 'dedozo'"},
      {"shot /nonexistent/dir/a.png", "line 1: "},
      // The ticket opened by the first click lies over the button: pressing it again would
      // press the ticket.
      {"click frm_main.btn_buy2\nclick frm_main.btn_buy2", "line 2: frm_main.btn_buy2 is covered by frm_trade at 590,275"},
      {"click frm_main.btn_buy2\ndblclick frm_main.btn_buy2", "line 2: frm_main.btn_buy2 is covered by frm_trade at 590,275"},
      {"click frm_main.btn_buy2\ndrag frm_main.btn_buy2 5 5", "line 2: frm_main.btn_buy2 is covered by frm_trade at 590,275"},
  };
  for (const Case& c : cases) {
    // StartsWith lets the shot case accept whatever text the failed write adds after its line
    // number.
    EXPECT_THAT(FailureOf(c.script), ::testing::StartsWith(c.message)) << c.script;
  }
}

}  // namespace
}  // namespace dz::drive
