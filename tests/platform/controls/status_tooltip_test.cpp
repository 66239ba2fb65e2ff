// Status bars (parts, texts, the size grip) and balloon tooltips (when they show and hide,
// their shape, and the subclass they put on their tools).
#include "tests/platform/controls/control_fixture.h"

#include "platform/controls/button.h"
#include "platform/controls/list_view.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tooltip.h"

namespace dz::controls::testing {
namespace {

class StatusBars : public ControlTest {};

TEST_F(StatusBars, PartsHaveTheirRectanglesTextsAndStyles) {
  const Hwnd bar = make(kStatusBarClass, 0, {1, 267, 453, 286});
  const int edges[] = {100, 250, -1};
  ASSERT_EQ(ws.sendMessage(bar, SB_SETPARTS, 3, pointerToLParam(edges)), 1);
  struct Case {
    int part;
    gfx::Rect rect;
  };
  for (const Case& c : {Case{0, {0, 2, 100, 19}}, Case{1, {102, 2, 250, 19}}, Case{2, {252, 2, 452, 19}}}) {
    gfx::Rect r;
    EXPECT_EQ(ws.sendMessage(bar, SB_GETRECT, WParam(c.part), pointerToLParam(&r)), 1);
    EXPECT_EQ(r, c.rect) << c.part;
  }
  gfx::Rect r;
  EXPECT_EQ(ws.sendMessage(bar, SB_GETRECT, 3, pointerToLParam(&r)), 0);

  const std::string text = "panel";
  ws.sendMessage(bar, SB_SETTEXT, 1 | SBT_POPOUT | SBT_RIGHT, pointerToLParam(&text));
  std::string out;
  const LResult answer = ws.sendMessage(bar, SB_GETTEXT, 1, pointerToLParam(&out));
  EXPECT_EQ(out, "panel");
  EXPECT_EQ(loWord(WParam(answer)), 5u);
  EXPECT_EQ(hiWord(WParam(answer)), (SBT_POPOUT | SBT_RIGHT) >> 8);
  EXPECT_EQ(ws.sendMessage(bar, SB_GETSTYLE, 1), LResult(SBT_POPOUT | SBT_RIGHT));
  EXPECT_EQ(ws.sendMessage(bar, SB_GETPARTS), 3);

  EXPECT_EQ(ws.sendMessage(bar, SB_ISSIMPLE), 0);
  ws.sendMessage(bar, SB_SIMPLE, 1);
  const std::string simple = "simple";
  ws.sendMessage(bar, SB_SETTEXT, SB_SIMPLEID, pointerToLParam(&simple));
  ws.sendMessage(bar, SB_GETTEXT, SB_SIMPLEID, pointerToLParam(&out));
  EXPECT_EQ(out, "simple");
  EXPECT_EQ(ws.sendMessage(bar, SB_ISSIMPLE), 1);
}

TEST_F(StatusBars, TheSizeGripSizesTheTopLevelWindow) {
  const Hwnd frame = ws.createWindow(0, kParentClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 450, 350}, {});
  const gfx::Rect client = ws.clientRect(frame);
  const Hwnd bar = ws.createWindow(0, kStatusBarClass, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                                   {0, client.bottom - 20, client.right, client.bottom}, frame);
  host.processPending();
  const gfx::Point grip = at(bar, {client.right - 4, 16});
  host.mouseDown(grip);
  host.addStep([&] { host.moveMouse(grip + gfx::Point{30, 20}); });
  host.addStep([&] { host.mouseUp(grip + gfx::Point{30, 20}); });
  host.processPending();
  EXPECT_EQ(ws.windowRect(frame).size(), (gfx::Size{430, 320}));
}

class ToolTips : public ControlTest {
 protected:
  void SetUp() override {
    tool = make(kButtonClass, 0, {328, 33, 397, 58}, "买");
    tip = ws.createWindow(WS_EX_TOPMOST, kToolTipClass, "", WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          {0, 0, 0, 0}, tool);
    const ToolInfo info{TTF_IDISHWND | TTF_SUBCLASS, parent, tool.value(), {}, "买入标的资产"};
    ws.sendMessage(tip, TTM_ADDTOOL, 0, pointerToLParam(&info));
    ws.sendMessage(tip, TTM_SETTIPBKCOLOR, gfx::makeColorRef(255, 255, 232));
    const std::string title = "提示";
    ws.sendMessage(tip, TTM_SETTITLE, TTI_INFO, pointerToLParam(&title));
    host.processPending();
  }
  void hoverTool() {
    host.moveMouse(at(tool, {30, 10}));
    host.processPending();
  }
  bool shown() { return ws.isVisible(tip); }
  Hwnd tool, tip;
};

TEST_F(ToolTips, ShowsAfterTheDelayAndHidesOnLeaveOrClick) {
  hoverTool();
  host.runFor(ToolTipTiming::kInitialDelayMs - 1);
  EXPECT_FALSE(shown());
  host.runFor(1);
  EXPECT_TRUE(shown());
  host.moveMouse(at(parent, {10, 300}));
  host.processPending();
  EXPECT_FALSE(shown());

  hoverTool();
  host.runFor(ToolTipTiming::kInitialDelayMs);
  EXPECT_TRUE(shown());
  host.click(at(tool, {30, 10}));
  host.runFor(2 * ToolTipTiming::kInitialDelayMs);
  EXPECT_FALSE(shown());  // and it stays hidden until the pointer leaves
  host.moveMouse(at(parent, {10, 300}));
  host.processPending();
  hoverTool();
  host.runFor(ToolTipTiming::kInitialDelayMs);
  EXPECT_TRUE(shown());
  host.runFor(ToolTipTiming::kAutoPopDelayMs);
  EXPECT_FALSE(shown());
}

TEST_F(ToolTips, ALeaveThatArrivesAfterThePointerCameBackIsIgnored) {
  hoverTool();
  // Out and back, with a message between the moves so they stay two moves: the leave that
  // the first one posts is queued behind the second.
  host.moveMouse(at(parent, {10, 300}));
  ws.postMessage(parent, WM_NULL);
  host.moveMouse(at(tool, {20, 10}));
  host.processPending();
  host.runFor(ToolTipTiming::kInitialDelayMs);
  EXPECT_TRUE(shown());
}

TEST_F(ToolTips, ThePointerRestingOnTheToolsBorderEndsTheTipOnce) {
  // A list with a sunken edge, as the market list: its border is not client area.
  const Hwnd list = makeEx(WS_EX_CLIENTEDGE, kListViewClass, LVS_REPORT, {20, 80, 300, 200});
  const ToolInfo info{TTF_IDISHWND | TTF_SUBCLASS, parent, list.value(), {}, "行情"};
  ws.sendMessage(tip, TTM_ADDTOOL, 0, pointerToLParam(&info));
  host.moveMouse(at(list, {50, 50}));
  host.processPending();
  const gfx::Point border = ws.windowRect(list).topLeft() + gfx::Point{100, 0};
  ASSERT_EQ(ws.windowFromPoint(border), list);
  host.moveMouse(border);
  // The leave may be posted once; a tip that tracked the pointer again there would be told
  // of the leave again at once, for ever.
  int dispatched = 0;
  Message m;
  while (dispatched < 1000 && ws.peekMessage(m, true)) {
    ws.dispatchMessage(m);
    ++dispatched;
  }
  EXPECT_LT(dispatched, 1000);
  host.runFor(ToolTipTiming::kInitialDelayMs);
  EXPECT_FALSE(shown());
  // Back in the client area the tip shows as before.
  hoverTool();
  host.runFor(ToolTipTiming::kInitialDelayMs);
  EXPECT_TRUE(shown());
}

TEST_F(ToolTips, TheBalloonIsShapedColouredTopmostAndLetsTheMouseThrough) {
  const Hwnd active = ws.activeWindow();
  hoverTool();
  host.runFor(ToolTipTiming::kInitialDelayMs);
  ASSERT_TRUE(shown());
  EXPECT_EQ(ws.activeWindow(), active);
  EXPECT_TRUE(ws.exStyle(tip) & WS_EX_TOPMOST);
  EXPECT_EQ(ws.topLevelWindows().front(), tip);
  const std::optional<gfx::Region> region = ws.windowRegion(tip);
  ASSERT_TRUE(region);
  const gfx::Rect r = ws.windowRect(tip);
  EXPECT_FALSE(region->contains({0, r.height() - 1}));  // a rounded corner
  EXPECT_TRUE(region->contains({r.width() / 2, r.height() / 2}));
  // The stem points at the pointer from below it.
  const gfx::Point pointer = at(tool, {30, 10});
  EXPECT_GT(r.top, pointer.y);
  EXPECT_LE(r.left, pointer.x);
  const gfx::Bitmap shot = host.screenshot();
  EXPECT_EQ(shot.pixel(r.left + r.width() / 2, r.bottom - 6), gfx::makePixel(255, 255, 232));
  EXPECT_NE(ws.windowFromPoint({r.left + r.width() / 2, r.top + r.height() / 2}), tip);
}

TEST_F(ToolTips, TheToolsSubclassGoesWithTheToolOrTheTip) {
  const WindowProc subclassed = ws.windowProc(tool);
  ASSERT_EQ(ws.sendMessage(tip, TTM_GETTOOLCOUNT), 1);
  ws.destroyWindow(tip);
  EXPECT_NE(ws.windowProc(tool), subclassed);  // the button's own procedure is back
  hoverTool();
  host.runFor(ToolTipTiming::kInitialDelayMs);  // nothing is left to fire

  const Hwnd tip2 = ws.createWindow(0, kToolTipClass, "", WS_POPUP | TTS_BALLOON, {0, 0, 0, 0}, tool);
  const ToolInfo info{TTF_IDISHWND | TTF_SUBCLASS, parent, tool.value(), {}, "text"};
  ws.sendMessage(tip2, TTM_ADDTOOL, 0, pointerToLParam(&info));
  ws.destroyWindow(tool);
  EXPECT_EQ(ws.sendMessage(tip2, TTM_GETTOOLCOUNT), 0);
}

}  // namespace
}  // namespace dz::controls::testing
