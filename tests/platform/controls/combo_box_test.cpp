// Drop-down lists: choosing with the mouse and the keys as the parent hears of it, closing
// without a choice, the disabled box, and the geometry query.
#include "tests/platform/controls/control_fixture.h"

#include "platform/controls/combo_box.h"

namespace dz::controls::testing {
namespace {

// Each test starts with a drop-down list holding three items, with creation notes cleared.
class Combos : public ControlTest {
 protected:
  void SetUp() override {
    combo = make(kComboBoxClass, CBS_DROPDOWNLIST, {96, 8, 273, 39});
    for (const char* name : {"豆粕m1809", "m1809-C-2600", "m1809-P-2700"}) add(combo, name);
    notes.clear();
  }
  // Passes a pointer to the local string in lParam; it lives until sendMessage returns.
  void add(Hwnd h, std::string item) { ws.sendMessage(h, CB_ADDSTRING, 0, pointerToLParam(&item)); }
  ComboBoxInfo info() {
    ComboBoxInfo i;
    // Every caller thus also checks that the query reports success with 1.
    EXPECT_EQ(ws.sendMessage(combo, CB_GETCOMBOBOXINFO, 0, pointerToLParam(&i)), 1);
    return i;
  }
  // The middle of list item i, on the screen.
  gfx::Point itemOnScreen(int i) {
    const Hwnd list = info().list;
    const int h = int(ws.sendMessage(combo, CB_GETITEMHEIGHT));
    // Horizontal 20 is inside any item; vertically the middle of row i, for example 40 for i=2
    // with a height of 16.
    return ws.clientToScreen(list, {20, i * h + h / 2});
  }
  int selection() { return int(ws.sendMessage(combo, CB_GETCURSEL)); }
  bool dropped() { return ws.sendMessage(combo, CB_GETDROPPEDSTATE) != 0; }
  Hwnd combo;
};

TEST_F(Combos, ClickingOpensTheListAndClickingAnItemChoosesIt) {
  click(combo, {40, 15});
  EXPECT_TRUE(dropped());
  EXPECT_TRUE(ws.isVisible(info().list));
  // The list opens below the box, not over it.
  EXPECT_GE(ws.windowRect(info().list).top, ws.windowRect(combo).bottom);
  host.click(itemOnScreen(2));
  host.processPending();
  EXPECT_FALSE(dropped());
  EXPECT_FALSE(ws.isVisible(info().list));
  EXPECT_EQ(selection(), 2);
  EXPECT_EQ(text(combo), "m1809-P-2700");
  // CBN_CLOSEUP comes before CBN_SELCHANGE, and focus and drop-down notices precede both.
  EXPECT_EQ(codes(WM_COMMAND), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));

  // The same item again, and a press outside the list: no change.
  notes.clear();
  click(combo, {40, 15});
  // Re-picking the selected item and then closing by a press outside each give a close-up but no
  // change.
  host.click(itemOnScreen(2));
  click(combo, {40, 15});
  click(parent, {400, 300});
  EXPECT_FALSE(dropped());
  EXPECT_EQ(selection(), 2);
  EXPECT_TRUE(notesOf(WM_COMMAND, int(CBN_SELCHANGE)).empty());
  EXPECT_EQ(notesOf(WM_COMMAND, int(CBN_CLOSEUP)).size(), 2u);
}

TEST_F(Combos, PressingAndDraggingOntoAnItemChoosesItOnRelease) {
  host.mouseDown(at(combo, {40, 15}));
  host.processPending();
  // While the button is held in the box it reports pressed, and the release over an item both
  // selects it and clears that state.
  EXPECT_EQ(info().buttonState, STATE_SYSTEM_PRESSED);
  host.moveMouse(itemOnScreen(1));
  host.mouseUp(itemOnScreen(1));
  host.processPending();
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(info().buttonState, 0u);
}

TEST_F(Combos, KeysChooseNeighboursAndWorkTheOpenList) {
  ws.setFocus(combo);
  notes.clear();
  press(VK_DOWN);
  press(VK_DOWN);
  press(VK_DOWN);
  // The fourth Down finds no next item, which is why only three changes are recorded.
  press(VK_DOWN);  // already the last item
  EXPECT_EQ(selection(), 2);
  EXPECT_EQ(notesOf(WM_COMMAND, int(CBN_SELCHANGE)).size(), 3u);
  press(VK_HOME);
  EXPECT_EQ(selection(), 0);

  // Alt plus Down opens the list instead of moving the selection.
  host.keyDown(VK_MENU);
  press(VK_DOWN);
  host.keyUp(VK_MENU);
  host.processPending();
  EXPECT_TRUE(dropped());
  notes.clear();
  press(VK_DOWN);
  // In the open list Down moves only the highlight; Enter commits it, with close-up before change.
  EXPECT_EQ(selection(), 0);  // only highlighted so far
  press(VK_RETURN);
  EXPECT_FALSE(dropped());
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(codes(WM_COMMAND), (std::vector<int>{CBN_CLOSEUP, CBN_SELCHANGE}));

  // F4 opens, Down highlights, and Escape closes without committing, leaving selection 1.
  press(VK_F4);
  press(VK_DOWN);
  press(VK_ESCAPE);
  EXPECT_EQ(selection(), 1);
}

TEST_F(Combos, ADisabledBoxNeitherOpensNorChanges) {
  ws.sendMessage(combo, CB_SETCURSEL, 0);
  ws.enableWindow(combo, false);
  click(combo, {40, 15});
  press(VK_DOWN);
  EXPECT_FALSE(dropped());
  EXPECT_EQ(selection(), 0);
  // No notification at all, not even a focus notice, reaches the parent.
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(text(combo), "豆粕m1809");
}

TEST_F(Combos, TheInfoQueryNamesTheButtonAndTheTextArea) {
  const ComboBoxInfo i = info();
  const gfx::Rect client = ws.clientRect(combo);
  // The button sits 2 pixels in from the client's right edge, is one scroll-bar width wide, and
  // the text area ends where it begins.
  EXPECT_EQ(i.button.right, client.right - 2);
  EXPECT_EQ(i.button.width(), ws.systemMetric(SM_CXVSCROLL));
  EXPECT_EQ(i.item.right, i.button.left);
  EXPECT_EQ(i.buttonState & STATE_SYSTEM_INVISIBLE, 0u);
  EXPECT_EQ(i.combo, combo);
  EXPECT_FALSE(i.edit);
  EXPECT_EQ(ws.className(i.list), kComboListClass);

  // At 3×3 there is no room, so the button is reported invisible.
  ws.moveWindow(combo, {96, 8, 99, 11});  // no room left for a button
  EXPECT_EQ(info().buttonState & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE);
}

// With 23 items and the last one selected, the open list is kComboVisibleItems rows tall and
// scrolled so that item 22 is the bottom row. For example, 8 visible rows give position 15,
// showing 15 to 22.
TEST_F(Combos, ALongListScrollsAndShowsAtMostItsVisibleItems) {
  for (int i = 0; i < 20; ++i) add(combo, "item " + std::to_string(i));
  ws.sendMessage(combo, CB_SETCURSEL, 22);
  click(combo, {40, 15});
  const Hwnd list = info().list;
  const int h = int(ws.sendMessage(combo, CB_GETITEMHEIGHT));
  EXPECT_EQ(ws.clientRect(list).height(), kComboVisibleItems * h);
  EXPECT_TRUE(ws.style(list) & WS_VSCROLL);
  ScrollInfo s;
  s.mask = SIF_POS;
  ws.sendMessage(list, SBM_GETSCROLLINFO, SB_VERT, pointerToLParam(&s));
  EXPECT_EQ(s.pos, 23 - kComboVisibleItems);  // the selected item is in view
  // Row 0 in list client coordinates is the first visible item, so the index chosen is the scroll
  // position.
  host.click(itemOnScreen(0));  // the first item shown
  host.processPending();
  EXPECT_EQ(selection(), 23 - kComboVisibleItems);
}

TEST_F(Combos, SettingTheTextSelectsTheMatchingItem) {
  // Setting the text selects an exact match, and returns false leaving the selection alone when
  // none matches.
  EXPECT_TRUE(ws.setWindowText(combo, "m1809-C-2600"));
  EXPECT_EQ(selection(), 1);
  EXPECT_FALSE(ws.setWindowText(combo, "no such item"));
  EXPECT_EQ(selection(), 1);
  // Deleting an item before the selected one shifts the selection down from 1 to 0.
  ws.sendMessage(combo, CB_DELETESTRING, 0);
  EXPECT_EQ(selection(), 0);
  // Index 7 is out of range: the call returns -1 and clears the selection, so the text is empty.
  EXPECT_EQ(ws.sendMessage(combo, CB_SETCURSEL, 7), -1);
  EXPECT_EQ(text(combo), "");
}

}  // namespace
}  // namespace dz::controls::testing
