// The monkey: random plausible play keeps the game's invariants; the checks catch what they are
// meant to catch; a failing script is reduced to what makes it fail.
#include "tools/dedozo-monkey/monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "tools/dedozo-drive/driver.h"
#include "tools/dedozo-monkey/invariants.h"

namespace dz::monkey {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Nested any_of stops at the first line of any block that starts with the prefix, so an empty
// script or a script of empty blocks gives false.
bool Contains(const Script& script, std::string_view prefix) {
  return std::any_of(script.begin(), script.end(), [&](const Block& block) {
    return std::any_of(block.begin(), block.end(), [&](const std::string& line) { return line.starts_with(prefix); });
  });
}

// Each of the three seeds plays 150 blocks. The message after ASSERT_FALSE is only built when the
// assertion fails, so run.failure is dereferenced only when it holds a failure, and Reduce is only
// called then too.
TEST(Monkey, FixedSeedsKeepEveryInvariant) {
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    const MonkeyRun run = RunMonkey(seed, 150);
    ASSERT_FALSE(run.failure) << "seed " << seed << ": " << run.failure->what << " (after block "
                              << run.failure->block << ")\nreduced script:\n"
                              << ScriptText(Reduce(run));
    // The script keeps one block per requested step, so 150 steps give 150 blocks.
    EXPECT_EQ(run.script.size(), 150u);
    // The play reaches the whole game: orders confirmed, quantities typed, answers, ticks, drags.
    for (const char* step : {"click frm_trade.btn_sure", "type ", "tick", "drag frm_main.", "click frm_main.btn_"}) {
      // Every prefix must turn up at least once per seed. A seed that plays 150 blocks but never
      // reaches one of these actions fails here, even though it kept every invariant.
      EXPECT_TRUE(Contains(run.script, step)) << "seed " << seed << " never does " << step;
    }
  }
}

TEST(Monkey, TheSameSeedPlaysTheSameScript) {
  // The same seed and length must give equal scripts, and seeds 7 and 8 must give different ones;
  // otherwise a failing seed could not be replayed.
  EXPECT_EQ(RunMonkey(7, 40).script, RunMonkey(7, 40).script);
  EXPECT_NE(RunMonkey(7, 40).script, RunMonkey(8, 40).script);
}

// Runs `body` inside the running game, where the checks run.
void InGame(const std::function<void(ui::GameProgram&)>& body) {
  // The driver writes its output here, and the test never reads it.
  std::ostringstream out;
  drive::Driver driver({.startUnixMs = kDefaultStartUnixMs, .localOffsetMinutes = 0, .skin = {}}, out);
  bool ran = false;
  // The step source returns no steps. std::exchange sets ran to true and returns its old value, so
  // body runs on the first call only, even if Run calls the source again.
  driver.Run([&]() -> std::vector<drive::Step> {
    if (!std::exchange(ran, true)) body(driver.Program());
    return {};
  });
  // An ASSERT in a void helper only returns from InGame, but it still fails the test when the step
  // source never ran.
  ASSERT_TRUE(ran);
}

TEST(MonkeyInvariants, EachRuleCatchesItsFault) {
  const struct {
    const char* rule;
    std::function<void(ui::Tfrm_main&)> fault;
  } cases[] = {
      {"number-text", [](ui::Tfrm_main& f) { f.lbl_cash->SetCaption("nan"); }},
      {"number-text", [](ui::Tfrm_main& f) { f.lbl_cap->SetCaption("-inf"); }},
      {"negative-zero", [](ui::Tfrm_main& f) { f.lbl_rate->SetCaption("-0.00%"); }},
      {"not-a-number", [](ui::Tfrm_main& f) { f.lbl_CloseEarn->SetCaption("1,5"); }},
      {"equity", [](ui::Tfrm_main& f) { f.lbl_cap->SetCaption("100000.05"); }},
      {"cash-and-holdings", [](ui::Tfrm_main& f) { f.lbl_cash->SetCaption("99999"); }},
      {"rate",
       [](ui::Tfrm_main& f) {
         f.Session().Tick();  // from the first account update on
         f.lbl_rate->SetCaption("0.01%");
       }},
      {"market-price", [](ui::Tfrm_main& f) { f.Session().Controls().MarketList.SetCell(1, 2, "70"); }},
      {"holding-twice",
       [](ui::Tfrm_main& f) {
         for (int i = 0; i < 2; ++i) f.Session().Controls().Holdings.AddRow({"豆粕m1809", "买", "2650", "1", "1855.00", "0.00"});
       }},
      {"holding-quantity",
       [](ui::Tfrm_main& f) { f.Session().Controls().Holdings.AddRow({"m1809-C-2600", "买", "250", "0", "0", "0"}); }},
      {"holding-value",
       [](ui::Tfrm_main& f) { f.Session().Controls().Holdings.AddRow({"m1809-C-2600", "卖", "-250", "1", "0", "0"}); }},
      {"candles", [](ui::Tfrm_main& f) { f.Session().Controls().Series[2]->AddCandle(0, {1, 1, 1, 1}); }},
  };
  // Each case gets a fresh game, because InGame builds a new Driver, so one case's fault never
  // leaks into the next.
  for (const auto& c : cases) {
    InGame([&](ui::GameProgram& program) {
      const Moment before = MomentOf(program);
      // The check must pass before the fault, so a report after the fault comes from the fault
      // alone.
      EXPECT_EQ(CheckInvariants(program, before, false), std::nullopt) << "at the start";
      c.fault(program.MainForm());
      // value_or("none") turns a missed fault into readable text that fails StartsWith. The report
      // must begin with the rule name and a colon, e.g. "equity:".
      EXPECT_THAT(CheckInvariants(program, before, false).value_or("none"), StartsWith(std::string(c.rule) + ":"));
    });
  }
}

TEST(MonkeyInvariants, TheClockMustStandStillWhileTheTicketIsShown) {
  InGame([](ui::GameProgram& program) {
    // The snapshot below is taken with the ticket already open, which the ASSERT confirms.
    program.MainForm().btn_buy1Click(program.MainForm().btn_buy1);
    Moment before = MomentOf(program);
    ASSERT_TRUE(before.ticketShown);
    program.MainForm().Session().Tick();
    // A tick while the ticket is shown is not reported when the last argument is true.
    EXPECT_EQ(CheckInvariants(program, before, true), std::nullopt);
    // A day that passed anyway.
    program.TradeForm().Hide();
    program.MainForm().Session().Tick();
    program.TradeForm().Show();
    EXPECT_THAT(CheckInvariants(program, before, true).value_or("none"), StartsWith("clock-while-ticket:"));
    // With the last argument false, the same clock change is not reported.
    EXPECT_EQ(CheckInvariants(program, before, false), std::nullopt) << "a block with input may close the ticket";
  });
}

TEST(MonkeyShrink, KeepsOnlyWhatTheFailureNeeds) {
  Script script;
  // 20 blocks of three lines each: 60 lines, only two of which matter.
  for (int b = 0; b < 20; ++b) script.push_back({"wait 1", "wait " + std::to_string(b), "tick"});
  // Fails while block 7's "wait 7" comes before block 12's "wait 12".
  const auto fails = [](const Script& s) {
    bool seven = false;
    for (const Block& block : s) {
      for (const std::string& line : block) {
        if (line == "wait 7") seven = true;
        if (line == "wait 12" && seven) return true;
      }
    }
    return false;
  };
  // The shrunk script keeps each needed line in its own block and drops the other 58 lines and
  // every block left empty.
  EXPECT_EQ(Shrink(script, fails), (Script{{"wait 7"}, {"wait 12"}}));
  // The third argument is the number of attempts; with 0 no line is tried, so the script comes
  // back unchanged.
  EXPECT_EQ(Shrink(script, fails, 0), script) << "no attempts left: nothing dropped";
}

TEST(MonkeyReplay, AStepThatCannotRunOrParseIsAFailureWithItsScriptLine) {
  const struct {
    const char* step;
    const char* kind;
  } cases[] = {
      {"answer OK", "script-error: no message box is open"},
      {"frobnicate", "script-error: unknown step 'frobnicate'"},
  };
  for (const auto& c : cases) {
    const Script script{{"tick"}, {"print frm_main", c.step}};
    EXPECT_EQ(ScriptText(script), "# block 0\ntick\n# block 1\nprint frm_main\n" + std::string(c.step) + "\n");
    const std::optional<Failure> failure = Replay(script);
    ASSERT_TRUE(failure.has_value()) << c.step;
    EXPECT_EQ(failure->kind, c.kind);
    EXPECT_THAT(failure->what, HasSubstr("line 5: "));  // as ScriptText numbers it
    // Blocks are counted from 0, so the second block is 1.
    EXPECT_EQ(failure->block, 1);
  }
}

}  // namespace
}  // namespace dz::monkey
