// Single-line edits: the text model, typing and keys through real input, change
// notifications, character filtering by a subclass, limits, read-only and disabled fields.
#include "tests/platform/controls/control_fixture.h"

#include "platform/controls/edit.h"
#include "platform/controls/edit_buffer.h"
#include "platform/controls/text_layout.h"

namespace dz::controls::testing {
namespace {

// Each case starts from "abcd" and checks text, anchor and caret. For example, select(3,1) then
// delete removes "bc", leaving "ad" with both ends at 1. A limit of 5 with 4 characters present
// leaves room for only "x", giving "abxcd" with the caret at 3.
TEST(EditBufferTest, EditsKeepCaretAndSelectionInsideTheText) {
  struct Case {
    const char* name;
    std::function<void(EditBuffer&)> act;
    std::u32string text;
    int anchor, caret;
  };
  const Case cases[] = {
      {"backspace at the start does nothing", [](EditBuffer& b) { b.moveCaret(0, false); b.deleteBackward(); },
       U"abcd", 0, 0},
      {"backspace deletes before the caret", [](EditBuffer& b) { b.moveCaret(2, false); b.deleteBackward(); }, U"acd",
       1, 1},
      {"delete removes the selection", [](EditBuffer& b) { b.select(3, 1); b.deleteForward(); }, U"ad", 1, 1},
      {"delete at the end does nothing", [](EditBuffer& b) { b.moveCaret(4, false); b.deleteForward(); }, U"abcd", 4,
       4},
      {"positions are clamped", [](EditBuffer& b) { b.select(-1, 99); }, U"abcd", 4, 4},
      {"typing replaces the selection", [](EditBuffer& b) { b.selectAll(); b.replaceSelection(U"xy", 0); }, U"xy", 2,
       2},
      {"a limit cuts the insertion", [](EditBuffer& b) { b.moveCaret(2, false); b.replaceSelection(U"xyz", 5); },
       U"abxcd", 3, 3},
      {"a word is selected around a position", [](EditBuffer& b) {
         b.setText(U"one two");
         b.selectWordAt(5);
       },
       U"one two", 4, 7},
  };
  for (const Case& c : cases) {
    // A fresh buffer per case, so no case depends on another.
    EditBuffer b;
    b.setText(U"abcd");
    c.act(b);
    EXPECT_EQ(b.text(), c.text) << c.name;
    EXPECT_EQ(b.anchor(), c.anchor) << c.name;
    EXPECT_EQ(b.caret(), c.caret) << c.name;
  }
}

TEST(TextLayoutTest, Utf8RoundTripsAndLinesSplitAtEveryBreakKind) {
  const std::string text = "价格 é\r\nb\rc\nd";
  EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
  // CRLF, CR and LF each end exactly one line; CRLF is not two breaks.
  EXPECT_EQ(splitLines(text), (std::vector<std::string_view>{"价格 é", "b", "c", "d"}));
}

class Edits : public ControlTest {
 protected:
  void SetUp() override {
    // Each test has a focused, empty edit with a client edge, and no recorded notes.
    edit = makeEx(WS_EX_CLIENTEDGE, kEditClass, 0, {20, 20, 177, 51}, "");
    ws.setFocus(edit);
    host.processPending();
    notes.clear();
  }
  std::size_t changes() const { return notesOf(WM_COMMAND, int(EN_CHANGE)).size(); }
  std::pair<int, int> selection() {
    int start = -1, end = -1;
    // Both ends come back through pointers passed in wParam and lParam.
    ws.sendMessage(edit, EM_GETSEL, pointerToWParam(&start), pointerToLParam(&end));
    return {start, end};
  }
  Hwnd edit;
};

TEST_F(Edits, TypingAndEditingKeysChangeTheTextWithOneNotificationPerChange) {
  type("hello");
  EXPECT_EQ(text(edit), "hello");
  // Each typed character is its own change.
  EXPECT_EQ(changes(), 5u);
  press(VK_LEFT);
  press(VK_LEFT);
  type("\b");  // Backspace arrives as a character
  EXPECT_EQ(text(edit), "helo");
  press(VK_DELETE);
  EXPECT_EQ(text(edit), "heo");
  press(VK_HOME);
  type("¡");
  EXPECT_EQ(text(edit), "¡heo");
  press(VK_END);
  press(VK_DELETE);  // nothing after the caret: no change
  // Backspace, Delete and "¡" add three changes, giving 8; Delete at the end adds none.
  EXPECT_EQ(changes(), 8u);

  host.keyDown(VK_SHIFT);
  press(VK_LEFT);
  press(VK_LEFT);
  host.keyUp(VK_SHIFT);
  // Positions count characters, not UTF-8 bytes: "¡heo" is 4 long although "¡" takes two bytes.
  EXPECT_EQ(selection(), std::make_pair(2, 4));
  type("LP");
  EXPECT_EQ(text(edit), "¡hLP");
  host.keyDown(VK_CONTROL);
  press(VK_A);
  host.keyUp(VK_CONTROL);
  EXPECT_EQ(selection(), std::make_pair(0, 4));
  type("\b");
  EXPECT_EQ(text(edit), "");
  // "L" replacing the selection and "P" make 10; clearing all with Backspace makes 11.
  EXPECT_EQ(changes(), 11u);
}

TEST_F(Edits, ASubclassThatDropsCharactersReallyStopsThem) {
  // Only digits pass, Backspace included among the dropped ones.
  WindowProc previous;
  previous = ws.setWindowProc(edit, [&](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
    // Backspace, "a", "-" and the space are swallowed here before the edit sees them, so only
    // three changes happen.
    if (m == WM_CHAR && (w < '0' || w > '9')) return 0;
    return ws.callWindowProc(previous, h, m, w, l);
  });
  type("1a2\b-3 ");
  EXPECT_EQ(text(edit), "123");
  EXPECT_EQ(changes(), 3u);
}

TEST_F(Edits, SettingTheTextNotifiesOnlyWhenItChanges) {
  ws.setWindowText(edit, "0");
  ws.setWindowText(edit, "0");
  ws.setWindowText(edit, "12");
  // Setting "0" a second time changes nothing and sends no notice.
  EXPECT_EQ(changes(), 2u);
  EXPECT_EQ(text(edit), "12");
}

TEST_F(Edits, StylesAndLimitsRefuseInput) {
  struct Case {
    const char* name;
    std::uint32_t style;
    int limit;
    const char* typed;
    const char* result;
    std::size_t maxTextNotes;
  };
  // The number field drops "x" without a limit notice. The read-only field keeps "start". A limit
  // of 7 takes "ab" after the 5 characters of "start", and reports each of "c" and "d" with
  // EN_MAXTEXT.
  const Case cases[] = {
      {"number field", ES_NUMBER, 0, "4x2", "42", 0},
      {"read-only field", ES_READONLY, 0, "abc", "start", 0},
      {"limit", 0, 7, "abcd", "startab", 2},
  };
  for (const Case& c : cases) {
    // The number field starts empty so its result is only the accepted digits.
    const Hwnd h = make(kEditClass, c.style, {20, 80, 200, 100}, c.style == ES_NUMBER ? "" : "start");
    ws.sendMessage(h, EM_LIMITTEXT, WParam(c.limit));
    ws.setFocus(h);
    // The expected "startab" shows that typing lands after the existing text.
    ws.sendMessage(h, EM_SETSEL, WParam(-1), -1);
    notes.clear();
    type(c.typed);
    // Delete at the end must not change the text either.
    press(VK_DELETE);
    EXPECT_EQ(text(h), c.result) << c.name;
    EXPECT_EQ(notesOf(WM_COMMAND, int(EN_MAXTEXT)).size(), c.maxTextNotes) << c.name;
    ws.destroyWindow(h);
  }
}

TEST_F(Edits, ADisabledFieldGetsNoInputAndLooksGrey) {
  ws.setWindowText(edit, "7");
  ws.enableWindow(edit, false);
  notes.clear();
  // Disabling takes the focus away from the field.
  EXPECT_NE(ws.focus(), edit);
  click(edit, {10, 10});
  type("5");
  EXPECT_EQ(text(edit), "7");
  EXPECT_TRUE(notes.empty());
  host.processPending();
  // Disabled, the background is grey 192; enabled again, it returns to white.
  EXPECT_EQ(screenPixel(at(edit, {150, 3})), gfx::makePixel(192, 192, 192));
  ws.enableWindow(edit, true);
  host.processPending();
  EXPECT_EQ(screenPixel(at(edit, {150, 3})), gfx::makePixel(255, 255, 255));
}

TEST_F(Edits, TheMousePlacesTheCaretAndDragsASelection) {
  ws.setWindowText(edit, "abcdef");
  // A click right of the text puts the caret after the last of the 6 characters.
  click(edit, {150, 10});  // right of the text
  EXPECT_EQ(selection(), std::make_pair(6, 6));
  host.mouseDown(at(edit, {1, 10}));
  host.moveMouse(at(edit, {150, 10}));
  host.mouseUp(at(edit, {150, 10}));
  host.processPending();
  EXPECT_EQ(selection(), std::make_pair(0, 6));
  // Capture is released once the drag ends.
  EXPECT_EQ(ws.capture(), Hwnd{});
}

TEST_F(Edits, LongTextScrollsSoTheCaretStaysInside) {
  // One "W", 60 spaces and one "x": wider than the field, so only one end can be in view.
  ws.setWindowText(edit, "W" + std::string(60, ' ') + "x");
  const gfx::Rect r = ws.windowRect(edit);
  // The client area is 2 pixels inside each side of the window, inside the client edge.
  const gfx::Rect client{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  // True if any pixel in the column range across the client height is not white.
  auto inkIn = [&](int left, int right) {
    host.processPending();
    const gfx::Bitmap shot = host.screenshot();
    for (int y = client.top; y < client.bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (shot.pixel(x, y) != gfx::makePixel(255, 255, 255)) return true;
      }
    }
    return false;
  };
  ws.sendMessage(edit, EM_SETSEL, 0, 0);
  EXPECT_TRUE(inkIn(client.left, client.left + 12));    // "W" and the caret
  EXPECT_FALSE(inkIn(client.right - 12, client.right));  // "x" is out of view
  // With the caret at the end the view scrolls: the left shows only spaces and the "x" is visible
  // on the right.
  ws.sendMessage(edit, EM_SETSEL, WParam(-1), -1);
  EXPECT_FALSE(inkIn(client.left, client.left + 12));
  EXPECT_TRUE(inkIn(client.right - 12, client.right));
}

}  // namespace
}  // namespace dz::controls::testing
