// List views in report mode with their header and scroll bars: selection by mouse and keys as
// the parent hears of it, hit-testing below the rows, scroll-bar tracking started by a real
// press and by another window's non-client press, and the header's sections.
#include "tests/platform/controls/control_fixture.h"

#include "platform/controls/header.h"
#include "platform/controls/list_view.h"
#include "platform/controls/scroll_bars.h"

namespace dz::controls::testing {
namespace {

class ListViews : public ControlTest {
 protected:
  void SetUp() override {
    // The list sits at {20, 20, 340, 220} with three columns 150, 80 and 80 wide, so column 1
    // spans x 150 to 230, column 2 spans 230 to 310, and nothing lies right of 310.
    list = makeEx(WS_EX_CLIENTEDGE, kListViewClass, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, {20, 20, 340, 220});
    ws.sendMessage(list, LVM_SETEXTENDEDSTYLE, 0, LVS_EX_FULLROWSELECT);
    const ListViewColumn columns[] = {{"Name", 150, LVCFMT_LEFT}, {"Strike", 80, LVCFMT_RIGHT}, {"Last", 80, LVCFMT_RIGHT}};
    for (int i = 0; i < 3; ++i) ws.sendMessage(list, LVM_INSERTCOLUMN, WParam(i), pointerToLParam(&columns[i]));
    // Pending messages from creation and column insertion are delivered first and the log is then
    // emptied, so each test sees only the notifications its own actions cause.
    host.processPending();
    notes.clear();
  }
  // Appends n rows: row i reads "row i" in column 0 and 100 * i in subitem 1, so the third row
  // holds "200". Numbering restarts at 0 on every call, so a second call repeats the names.
  void addRows(int n) {
    for (int i = 0; i < n; ++i) {
      const std::string name = "row " + std::to_string(i);
      // Inserting at the current count appends the row, and the index the list returns is the row
      // whose subitem 1 is then set.
      const int at = int(ws.sendMessage(list, LVM_INSERTITEM, WParam(count()), pointerToLParam(&name)));
      const ListViewText cell{1, std::to_string(100 * i)};
      ws.sendMessage(list, LVM_SETITEMTEXT, WParam(at), pointerToLParam(&cell));
    }
    host.processPending();
  }
  int count() { return int(ws.sendMessage(list, LVM_GETITEMCOUNT)); }
  int top() { return int(ws.sendMessage(list, LVM_GETTOPINDEX)); }
  // Searching from -1 for the selected state yields the first selected row, or -1 when nothing is
  // selected.
  int selected() { return int(ws.sendMessage(list, LVM_GETNEXTITEM, WParam(-1), LVNI_SELECTED)); }
  // Client point at the vertical middle of the row's rectangle; the default x of 40 falls inside
  // column 0.
  gfx::Point rowPoint(int row, int x = 40) {
    gfx::Rect r;
    ws.sendMessage(list, LVM_GETITEMRECT, WParam(row), pointerToLParam(&r));
    return {x, (r.top + r.bottom) / 2};
  }
  ScrollBarInfo bar(int which) {
    ScrollBarInfo info;
    // Every lookup also checks that the query succeeded, which it reports as 1.
    EXPECT_EQ(ws.sendMessage(list, SBM_GETSCROLLBARINFO, WParam(which), pointerToLParam(&info)), 1);
    return info;
  }
  // The screen point of a scroll-bar part's middle.
  gfx::Point onVerticalBar(int part) {
    const ScrollBarInfo info = bar(SB_VERT);
    const int x = (info.bar.left + info.bar.right) / 2;
    switch (part) {
      // Thumb and arrow extents are offsets from the bar's top, so each is added to info.bar.top.
      case kScrollBarPartFirstArrow: return {x, info.bar.top + info.arrowSize / 2};
      case kScrollBarPartSecondArrow: return {x, info.bar.bottom - info.arrowSize / 2};
      case kScrollBarPartThumb: return {x, info.bar.top + (info.thumbStart + info.thumbEnd) / 2};
      // Any other part, meaning the page-after area, maps to midway between the thumb's end and
      // the top of the second arrow; with a 200-pixel bar, 17-pixel arrows and thumbEnd 60, that
      // is top + (60 + 183) / 2 = top + 121.
      default: return {x, info.bar.top + (info.thumbEnd + info.bar.height() - info.arrowSize) / 2};
    }
  }
  Hwnd list;
};

// Subitem 1 of row 2 returns its length 3 and "200", subitem 5 lies past the columns and returns
// 0, and row 3 lies past the rows and returns -1. Header section 1 starts at 150, the width of
// column 0. Deleting row 0 shifts the rest up, so row 0 then reads "row 1".
TEST_F(ListViews, CellsAndColumnsKeepTheirTextsAndTheHeaderMirrorsTheColumns) {
  addRows(3);
  ListViewText cell{1, ""};
  EXPECT_EQ(ws.sendMessage(list, LVM_GETITEMTEXT, 2, pointerToLParam(&cell)), 3);
  EXPECT_EQ(cell.text, "200");
  cell.subItem = 5;
  EXPECT_EQ(ws.sendMessage(list, LVM_GETITEMTEXT, 2, pointerToLParam(&cell)), 0);
  EXPECT_EQ(ws.sendMessage(list, LVM_GETITEMTEXT, 3, pointerToLParam(&cell)), -1);
  const Hwnd header = Hwnd::fromParam(ws.sendMessage(list, LVM_GETHEADER));
  EXPECT_EQ(ws.className(header), kHeaderClass);
  EXPECT_EQ(ws.sendMessage(header, HDM_GETITEMCOUNT), 3);
  gfx::Rect section;
  ws.sendMessage(header, HDM_GETITEMRECT, 1, pointerToLParam(&section));
  EXPECT_EQ(section.left, 150);
  EXPECT_EQ(section.width(), 80);
  ws.sendMessage(list, LVM_DELETEITEM, 0);
  cell.subItem = 0;
  ws.sendMessage(list, LVM_GETITEMTEXT, 0, pointerToLParam(&cell));
  EXPECT_EQ(cell.text, "row 1");
}

// The first click gives focus, selects row 1 and then adds focus to it in two separate changes,
// and only then reports the click. A click at y 180 lies below the three rows: it drops the
// selection, leaves row 1 focused, and reports the click with no item.
TEST_F(ListViews, AClickSelectsTheRowAndAClickBelowTheRowsClearsTheSelection) {
  addRows(3);
  click(list, rowPoint(1));
  EXPECT_EQ(notes, (std::vector<Note>{
                       {WM_NOTIFY, list, NM_SETFOCUS},
                       {WM_NOTIFY, list, LVN_ITEMCHANGED, 1, -1, 0, 0, LVIS_SELECTED},
                       {WM_NOTIFY, list, LVN_ITEMCHANGED, 1, -1, 0, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED},
                       {WM_NOTIFY, list, NM_CLICK, 1, 0},
                   }));
  notes.clear();
  click(list, {40, 180});
  EXPECT_EQ(notes, (std::vector<Note>{
                       {WM_NOTIFY, list, LVN_ITEMCHANGED, 1, -1, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_FOCUSED},
                       {WM_NOTIFY, list, NM_CLICK, -1, -1},
                   }));
  EXPECT_EQ(selected(), -1);
}

TEST_F(ListViews, ADoubleClickBelowTheRowsSelectsNothing) {
  addRows(3);
  click(list, rowPoint(0));
  // A second left without a pause would pair the earlier click with this press as a double click.
  host.runFor(1000);
  notes.clear();
  host.doubleClick(at(list, {40, 180}));
  host.processPending();
  const std::vector<Note> doubles = notesOf(WM_NOTIFY, NM_DBLCLK);
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0].item, -1);
  EXPECT_EQ(selected(), -1);
  EXPECT_EQ(ws.sendMessage(list, LVM_GETSELECTEDCOUNT), 0);

  host.runFor(1000);
  notes.clear();
  host.doubleClick(at(list, rowPoint(2)));
  host.processPending();
  ASSERT_EQ(notesOf(WM_NOTIFY, NM_DBLCLK).size(), 1u);
  EXPECT_EQ(notesOf(WM_NOTIFY, NM_DBLCLK)[0].item, 2);
  EXPECT_EQ(selected(), 2);
}

// Points at x 10 and x 200 fall in columns 0 and 1. Point x 315 lies past the columns' end at 310,
// and y 180 is inside the client area but under the rows; both give nowhere. Point y 400 lies
// below the window itself, which the list reports as below.
TEST_F(ListViews, HitTestingNamesRowAndCellOrNothing) {
  addRows(3);
  struct Case {
    gfx::Point pt;
    int item, subItem;
    unsigned flags;
  };
  const Case cases[] = {
      {rowPoint(0, 10), 0, 0, LVHT_ONITEM},
      {rowPoint(2, 200), 2, 1, LVHT_ONITEM},
      {rowPoint(1, 315), -1, -1, LVHT_NOWHERE},  // right of the last column
      {{40, 180}, -1, -1, LVHT_NOWHERE},         // below the rows
      {{40, 400}, -1, -1, LVHT_BELOW},
  };
  for (const Case& c : cases) {
    ListViewHitTest test;
    test.pt = c.pt;
    EXPECT_EQ(ws.sendMessage(list, LVM_HITTEST, 0, pointerToLParam(&test)), c.item) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(test.subItem, c.subItem);
    EXPECT_EQ(test.flags, c.flags);
  }
}

// With nothing selected, the first Down selects row 0, and Up at row 0 stays there. Next goes to
// page - 1, the last row visible while row 0 is on top. After every key the selected row must lie
// within [top, top + page), and each key yields exactly one key-down notification.
TEST_F(ListViews, KeysMoveTheSelectionWithinTheRowsAndScrollItIntoView) {
  addRows(40);
  ws.setFocus(list);
  const int page = int(ws.sendMessage(list, LVM_GETCOUNTPERPAGE));
  // More than three rows per page keeps page - 1 apart from the rows 0 and 1 that the arrow steps
  // visit.
  ASSERT_GT(page, 3);
  struct Step {
    VirtualKey key;
    int selected;
  };
  const Step steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_UP, 0}, {VK_UP, 0}, {VK_END, 39},
                        {VK_HOME, 0}, {VK_NEXT, page - 1}, {VK_PRIOR, 0}};
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(selected(), s.selected) << s.key;
    EXPECT_LE(top(), s.selected);
    EXPECT_GT(top() + page, s.selected);
  }
  EXPECT_EQ(notesOf(WM_NOTIFY, LVN_KEYDOWN).size(), std::size(steps));
}

// Three rows fit, so both bars are hidden; 43 rows make the vertical bar show. Widening column 0
// to 400 makes the columns 560 wide, more than the list, so the horizontal bar shows. A disabled
// list marks its bar unavailable.
TEST_F(ListViews, ScrollBarsShowOnlyWhenTheContentDoesNotFit) {
  addRows(3);
  EXPECT_EQ(bar(SB_VERT).state[kScrollBarPartBar] & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE);
  EXPECT_EQ(bar(SB_HORZ).state[kScrollBarPartBar] & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE);
  addRows(40);
  const ScrollBarInfo vertical = bar(SB_VERT);
  EXPECT_EQ(vertical.state[kScrollBarPartBar], 0u);
  EXPECT_EQ(vertical.bar.right, ws.windowRect(list).right - 2);  // inside the client edge
  EXPECT_GT(vertical.thumbEnd, vertical.thumbStart);
  ws.sendMessage(list, LVM_SETCOLUMNWIDTH, 0, 400);
  EXPECT_EQ(bar(SB_HORZ).state[kScrollBarPartBar], 0u);
  ws.enableWindow(list, false);
  EXPECT_EQ(bar(SB_VERT).state[kScrollBarPartBar], STATE_SYSTEM_UNAVAILABLE);
}

// Widths from bad data stop at the widest a window can be, so the columns' sum, the header
// and the scroll range stay inside int (the sanitizer build checks the arithmetic).
TEST_F(ListViews, ColumnWidthsFromBadDataAreKeptWithinAWindowsWidth) {
  addRows(3);
  // Both 2000000000 and 1 << 40, which does not fit in an int, come back as kMaxWindowExtent, as
  // does the inserted column. Column 2 is left at 80, and -5 stores 0.
  ws.sendMessage(list, LVM_SETCOLUMNWIDTH, 0, 2000000000);
  ws.sendMessage(list, LVM_SETCOLUMNWIDTH, 1, LParam(1) << 40);
  const ListViewColumn huge{"Huge", 2000000000, LVCFMT_LEFT};
  ws.sendMessage(list, LVM_INSERTCOLUMN, 3, pointerToLParam(&huge));
  for (int c : {0, 1, 3}) EXPECT_EQ(ws.sendMessage(list, LVM_GETCOLUMNWIDTH, WParam(c)), kMaxWindowExtent) << c;
  EXPECT_EQ(ws.sendMessage(list, LVM_GETCOLUMNWIDTH, 2), 80);
  ws.sendMessage(list, LVM_SETCOLUMNWIDTH, 2, -5);
  EXPECT_EQ(ws.sendMessage(list, LVM_GETCOLUMNWIDTH, 2), 0);
  host.processPending();
  EXPECT_EQ(bar(SB_HORZ).state[kScrollBarPartBar], 0u);
  // No expectation follows: scrolling to the end of the clamped range only has to run through.
  ws.sendMessage(list, WM_HSCROLL, SB_BOTTOM);
  host.processPending();
}

// The press scrolls one line at once, the first repeat at kFirstRepeatMs scrolls a second, and one
// kRepeatMs later a third gives top 3. The first step, run with the button held, checks that the
// arrow is drawn pressed. After release the pressed state and the capture are gone.
TEST_F(ListViews, HoldingTheDownArrowScrollsALineAndRepeats) {
  addRows(40);
  host.mouseDown(onVerticalBar(kScrollBarPartSecondArrow));
  bool pressedShown = false;
  host.addStep([&] {
    pressedShown = (bar(SB_VERT).state[kScrollBarPartSecondArrow] & STATE_SYSTEM_PRESSED) != 0;
    host.clock().advance(StandardScrollBars::kFirstRepeatMs - 1);
  });
  host.addStep([&] { host.clock().advance(1); });  // the first repeat
  host.addStep([&] { host.clock().advance(StandardScrollBars::kRepeatMs); });
  host.addStep([&] { host.mouseUp(onVerticalBar(kScrollBarPartSecondArrow)); });
  host.processPending();
  EXPECT_TRUE(pressedShown);
  EXPECT_EQ(top(), 3);
  EXPECT_EQ(bar(SB_VERT).state[kScrollBarPartSecondArrow], 0u);
  EXPECT_EQ(ws.capture(), Hwnd{});
}

// A window laid over the list's scroll bar turns a press on itself into a non-client press on
// the list, as a skin's overlay does; the list's own tracking then scrolls it.
TEST_F(ListViews, ScrollBarTrackingStartedByAnotherWindowsMessageScrollsTheList) {
  addRows(60);
  const int page = int(ws.sendMessage(list, LVM_GETCOUNTPERPAGE));
  const gfx::Rect barOnScreen = bar(SB_VERT).bar;
  const gfx::Point barInParent = ws.screenToClient(parent, barOnScreen.topLeft());
  // The overlay is a child of the parent placed exactly over the vertical bar, converted to parent
  // coordinates, so presses on the bar reach the overlay first.
  const Hwnd overlay = ws.createWindow(0, kParentClass, "", WS_CHILD | WS_VISIBLE,
                                       gfx::Rect::fromSize(barInParent.x, barInParent.y, barOnScreen.width(),
                                                           barOnScreen.height()),
                                       parent);
  reply = [&](Hwnd h, MessageId m, WParam, LParam l) -> std::optional<LResult> {
    if (h != overlay || m != WM_LBUTTONDOWN) return std::nullopt;
    // Capture is released before the press is forwarded as a non-client press at the matching
    // screen point, which starts the list's own scroll-bar tracking.
    ws.releaseCapture();
    ws.sendMessage(list, WM_NCLBUTTONDOWN, WParam(HTVSCROLL), pointToLParam(ws.clientToScreen(overlay, pointFromLParam(l))));
    return 0;
  };
  struct Case {
    const char* name;
    int part;
    gfx::Point moveBy;  // pointer movement while held
    int repeats;        // timer repeats while held
    int top;
  };
  // The arrow case gives one line for the press plus two repeats, so top 3. One page-after press
  // gives top page. Dragging the thumb 300 pixels past the end stops at the last page, 60 - page.
  const Case cases[] = {
      {"arrow", kScrollBarPartSecondArrow, {0, 0}, 2, 3},
      {"page", kScrollBarPartPageAfter, {0, 0}, 0, page},
      {"thumb dragged past the end", kScrollBarPartThumb, {0, 300}, 0, 60 - page},
  };
  for (const Case& c : cases) {
    // Every case starts from the top, so the expected top values are counted from 0.
    ws.sendMessage(list, WM_VSCROLL, scrollWParam(SB_TOP, 0));
    const gfx::Point start = onVerticalBar(c.part);
    // The press must land on the overlay, or the forwarding path would never run.
    ASSERT_EQ(ws.windowFromPoint(start), overlay);
    host.mouseDown(start);
    host.addStep([&] { host.moveMouse(start + c.moveBy); });
    if (c.repeats > 0) {
      host.addStep([&] { host.clock().advance(StandardScrollBars::kFirstRepeatMs); });
      for (int i = 1; i < c.repeats; ++i) host.addStep([&] { host.clock().advance(StandardScrollBars::kRepeatMs); });
    }
    host.addStep([&] { host.mouseUp(start + c.moveBy); });
    host.processPending();
    EXPECT_EQ(top(), c.top) << c.name;
    // No steps left shows the tracking loop ran through to the release step.
    EXPECT_EQ(host.pendingSteps(), 0u) << c.name;
    EXPECT_EQ(ws.capture(), Hwnd{}) << c.name;
    host.runFor(1000);  // no double click with the next case
  }
}

// A press on section 0 at x 60 shows it pressed, and the release clears that and sends one column
// click for subitem 0. Dragging the divider from 151 to 201 widens column 0 from 150 to 200, so x
// 190, once in column 1, now hits column 0.
TEST_F(ListViews, TheHeaderReportsColumnClicksAndItsDividerResizesTheColumn) {
  addRows(3);
  const Hwnd header = Hwnd::fromParam(ws.sendMessage(list, LVM_GETHEADER));
  host.mouseDown(at(header, {60, 8}));
  host.processPending();
  EXPECT_EQ(ws.sendMessage(header, HDM_GETPRESSED), 0);
  host.mouseUp(at(header, {60, 8}));
  host.processPending();
  EXPECT_EQ(ws.sendMessage(header, HDM_GETPRESSED), -1);
  const std::vector<Note> columnClicks = notesOf(WM_NOTIFY, LVN_COLUMNCLICK);
  ASSERT_EQ(columnClicks.size(), 1u);
  EXPECT_EQ(columnClicks[0].subItem, 0);

  host.mouseDown(at(header, {151, 8}));
  host.moveMouse(at(header, {201, 8}));
  host.mouseUp(at(header, {201, 8}));
  host.processPending();
  EXPECT_EQ(ws.sendMessage(list, LVM_GETCOLUMNWIDTH, 0), 200);
  EXPECT_EQ(notesOf(WM_NOTIFY, HDN_ENDTRACK).size(), 1u);
  ListViewHitTest test;
  test.pt = rowPoint(0, 190);
  ws.sendMessage(list, LVM_HITTEST, 0, pointerToLParam(&test));
  EXPECT_EQ(test.subItem, 0);
}

// Point x 300 lies in column 2. With focus, the selected row is navy; once focus moves to the
// parent, LVS_SHOWSELALWAYS keeps it drawn in grey, while an unselected row stays white.
TEST_F(ListViews, ASelectedRowIsMarkedInTheHighlightColourWhileFocused) {
  addRows(3);
  click(list, rowPoint(1));
  host.processPending();
  const gfx::Point inRow = at(list, rowPoint(1, 300));
  EXPECT_EQ(screenPixel(inRow), gfx::makePixel(0, 0, 128));
  ws.setFocus(parent);
  host.processPending();
  EXPECT_EQ(screenPixel(inRow), gfx::makePixel(192, 192, 192));  // kept visible in the face colour
  EXPECT_EQ(screenPixel(at(list, rowPoint(0, 300))), gfx::makePixel(255, 255, 255));
}

}  // namespace
}  // namespace dz::controls::testing
