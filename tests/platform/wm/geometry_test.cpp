// Frames and client areas, coordinates, stacking, positions and states, and what the default
// procedure does with the mouse on the frame.
#include <limits>

#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

class Geometry : public WindowTest {};

// For a 200×100 window the client rect shows the frame. The sizable frame is 4 pixels on the sides
// and bottom with 23 at the top, and the dialog frame is 3 and 22. The tool window has a shorter
// top of 20. A client edge of 2 plus scroll bars leaves 200 − 2 − 181 = 17 pixels for each bar.
TEST_F(Geometry, TheDefaultFrameDependsOnTheStyles) {
  struct Case {
    const char* name;
    std::uint32_t style, exStyle;
    gfx::Rect client;  // in window coordinates, for a 200×100 window
  };
  const Case cases[] = {
      {"sizable with caption", WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 96}},
      {"dialog frame with caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {3, 22, 197, 97}},
      {"tool window", WS_POPUP | WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW, {4, 20, 196, 96}},
      {"thin border", WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
      {"bare popup", WS_POPUP, 0, {0, 0, 200, 100}},
      {"client edge and scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, {2, 2, 181, 81}},
  };
  for (const Case& c : cases) {
    const Hwnd h = ws.createWindow(c.exStyle, kClass, "", c.style, {0, 0, 200, 100}, {});
    EXPECT_EQ(ws.clientRectInWindow(h), c.client) << c.name;
    // The client rect always starts at (0, 0) and has the size of the client rect in window
    // coordinates.
    EXPECT_EQ(ws.clientRect(h), (gfx::Rect{0, 0, c.client.width(), c.client.height()})) << c.name;
    ws.destroyWindow(h);
  }
}

TEST_F(Geometry, ASubclassDecidesTheClientAreaThroughNonClientSizeCalculation) {
  answer = [](Hwnd, MessageId m, WParam w, LParam l) -> std::optional<LResult> {
    if (m != WM_NCCALCSIZE) return std::nullopt;
    // With wParam set, lParam points to NcCalcSizeParams and its first rect is adjusted; otherwise
    // lParam points to a single rect.
    gfx::Rect& r = w ? pointerFromParam<NcCalcSizeParams>(l)->rects[0] : *pointerFromParam<gfx::Rect>(l);
    r = {r.left + 5, r.top + 30, r.right - 6, r.bottom - 7};
    return w ? WVR_VALIDRECTS : 0;
  };
  const Hwnd h = topLevel({10, 10, 210, 110});
  // Insets of 5, 30, 6 and 7 on a 200×100 window give right 200 − 6 = 194 and bottom 100 − 7 = 93.
  EXPECT_EQ(ws.clientRectInWindow(h), (gfx::Rect{5, 30, 194, 93}));
  ws.setWindowPos(h, {}, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Resizing asks again, so the same insets follow the new 300×300 size.
  EXPECT_EQ(ws.clientRectInWindow(h), (gfx::Rect{5, 30, 294, 293}));
}

TEST_F(Geometry, CoordinatesMapBetweenWindowsAndTheScreen) {
  // WS_BORDER puts top's client origin at screen (101, 51), so a's client origin is (111, 71) and
  // b's is (201, 151). a's (0, 0) seen from b is (111 − 201, 71 − 151) = (−90, −80).
  const Hwnd top = topLevel({100, 50, 400, 350}, WS_POPUP | WS_BORDER | WS_VISIBLE);
  const Hwnd a = child(top, {10, 20, 60, 70});
  const Hwnd b = child(top, {100, 100, 150, 150}, 0);
  EXPECT_EQ(ws.clientToScreen(a, {1, 2}), (gfx::Point{112, 73}));
  EXPECT_EQ(ws.screenToClient(a, {112, 73}), (gfx::Point{1, 2}));
  EXPECT_EQ(ws.mapPoint(a, b, {0, 0}), (gfx::Point{-90, -80}));
  EXPECT_EQ(ws.mapPoint(a, {}, {0, 0}), (gfx::Point{111, 71}));
  EXPECT_EQ(ws.windowRect(b), (gfx::Rect{201, 151, 251, 201}));
  EXPECT_EQ(ws.rectInParent(b), (gfx::Rect{100, 100, 150, 150}));
}

TEST_F(Geometry, AChildCanMoveToAnotherParentButNotIntoItself) {
  const Hwnd first = topLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
  const Hwnd second = topLevel({300, 0, 500, 200}, WS_POPUP | WS_VISIBLE);
  const Hwnd kid = child(first, {10, 10, 50, 50});
  const Hwnd grandchild = child(kid, {1, 1, 5, 5});
  // setParent returns the previous parent, or a false value when it refuses, as below for a loop
  // through the grandchild and for a top-level window.
  EXPECT_EQ(ws.setParent(kid, second), first);
  EXPECT_EQ(ws.parent(kid), second);
  EXPECT_TRUE(ws.children(first).empty());
  // The kid keeps its place in the parent's client area: (10, 10) in second, which sits at (300,
  // 0), is (310, 10) on screen.
  EXPECT_EQ(ws.windowRect(kid), (gfx::Rect{310, 10, 350, 50}));
  EXPECT_EQ(ws.topLevelOf(grandchild), second);
  EXPECT_FALSE(ws.setParent(kid, grandchild));
  EXPECT_FALSE(ws.setParent(first, second));  // top-level windows stay top-level
  EXPECT_EQ(ws.parent(kid), second);
}

TEST_F(Geometry, TopmostWindowsStayAboveAndOwnedWindowsAboveTheirOwner) {
  const Hwnd topmost = topLevel({0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  const Hwnd a = topLevel({0, 0, 50, 50}, WS_POPUP | WS_VISIBLE);
  const Hwnd owned = topLevel({0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, 0, a);
  const Hwnd b = topLevel({0, 0, 50, 50}, WS_POPUP | WS_VISIBLE);
  // topLevelWindows lists the top window first. The topmost window heads the list, later-created
  // windows come above earlier ones, and owned stays directly above its owner a.
  EXPECT_EQ(ws.topLevelWindows(), (std::vector<Hwnd>{topmost, b, owned, a}));
  ws.setActiveWindow(a);  // the owner comes up, its owned window with it, still above it
  EXPECT_EQ(ws.topLevelWindows(), (std::vector<Hwnd>{topmost, owned, a, b}));
  ws.setWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(ws.topLevelWindows(), (std::vector<Hwnd>{topmost, b, owned, a}));  // the owned one came along
  // Clearing the topmost flag from one window and setting it on b moves the flag and puts b first.
  ws.setWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ws.setWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(ws.topLevelWindows().front(), b);
  EXPECT_TRUE(ws.exStyle(b) & WS_EX_TOPMOST);
  EXPECT_FALSE(ws.exStyle(topmost) & WS_EX_TOPMOST);
  // The presentation order is bottom first.
  const std::vector<Hwnd> presented = ws.presentationOrder();
  EXPECT_EQ(presented.back(), b);
}

TEST_F(Geometry, PositionChangesSendMoveAndSizeOnlyForWhatChanged) {
  const Hwnd h = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  struct Case {
    gfx::Rect to;
    std::vector<MessageId> expected;
  };
  // A pure move brings WM_MOVE without WM_NCCALCSIZE. A width change from 100 to 110 brings
  // WM_NCCALCSIZE and WM_SIZE. The same rect again brings only the changing and changed pair.
  const Case cases[] = {
      {{10, 0, 110, 100}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
      {{10, 0, 120, 100}, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
      {{10, 0, 120, 100}, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
  };
  for (const Case& c : cases) {
    log.clear();
    ws.moveWindow(h, c.to);
    std::vector<MessageId> seen;
    for (const Logged& e : log) {
      if (e.message == WM_WINDOWPOSCHANGING || e.message == WM_WINDOWPOSCHANGED || e.message == WM_MOVE ||
          e.message == WM_SIZE || e.message == WM_NCCALCSIZE) {
        seen.push_back(e.message);
      }
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(ws.windowRect(h), c.to);
  }
  // WM_WINDOWPOSCHANGING may change the request.
  answer = [](Hwnd, MessageId m, WParam, LParam l) -> std::optional<LResult> {
    // The handler overrides the requested width, so only cx = 50 differs from the 300×300 request.
    if (m == WM_WINDOWPOSCHANGING) pointerFromParam<WindowPos>(l)->cx = 50;
    return std::nullopt;
  };
  ws.moveWindow(h, {0, 0, 300, 300});
  EXPECT_EQ(ws.windowRect(h), (gfx::Rect{0, 0, 50, 300}));
  // Sizes from bad data are kept within bounds rather than allocating a giant surface.
  answer = nullptr;
  ws.moveWindow(h, {0, 0, 1 << 30, -5});
  // A width of 2^30 is held at kMaxWindowExtent, and a bottom of −5 under a top of 0 gives a
  // height of 0.
  EXPECT_EQ(ws.windowRect(h).size(), (gfx::Size{kMaxWindowExtent, 0}));
}

// Places from bad data end at the coordinate limit, so that adding sizes and the offsets of
// parents to them stays far inside int (the sanitizer build checks the arithmetic).
TEST_F(Geometry, PlacesBeyondTheCoordinateLimitAreKeptAtIt) {
  const Hwnd parent = topLevel({0, 0, 300, 200});
  const Hwnd kid = child(parent, {10, 10, 60, 40});
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const gfx::Size size{50, 30};
  struct Case {
    int x, y;
    gfx::Point expected;
  };
  // Each extreme x or y ends at ±kMaxWindowCoordinate in the parent's client coordinates, while
  // the 50×30 size is kept and the other coordinate is untouched.
  for (const Case& c : {Case{kMax, kMax, {kMaxWindowCoordinate, kMaxWindowCoordinate}},
                        Case{kMin, 5, {-kMaxWindowCoordinate, 5}}, Case{-7, kMin, {-7, -kMaxWindowCoordinate}}}) {
    ws.setWindowPos(kid, {}, c.x, c.y, size.width, size.height, SWP_NOZORDER);
    const gfx::Point topLeft = ws.screenToClient(parent, ws.windowRect(kid).topLeft());
    EXPECT_EQ(topLeft, c.expected);
    EXPECT_EQ(ws.windowRect(kid).size(), size);
    // Invalidating the parent and processing pending work runs that work with the child at the
    // limit.
    ws.invalidateRect(parent);
    host.processPending();
  }
  // A creation rect whose left is int max minus 10 is held at the limit as well.
  const Hwnd far = ws.createWindow(0, kClass, "far", WS_CHILD | WS_VISIBLE, gfx::Rect{kMax - 10, 0, kMax, 10}, parent);
  EXPECT_EQ(ws.screenToClient(parent, ws.windowRect(far).topLeft()).x, kMaxWindowCoordinate);
  host.processPending();
}

TEST_F(Geometry, MaximiseMinimiseAndRestore) {
  const Hwnd main = topLevel({100, 100, 400, 300});
  const Hwnd other = topLevel({500, 100, 600, 200});
  ws.setActiveWindow(main);
  log.clear();
  ws.showWindow(main, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(ws.isMaximized(main));
  // Maximising fills {0, 0, 1280, 800} and keeps the earlier rect as normalRect for restoring.
  EXPECT_EQ(ws.windowRect(main), (gfx::Rect{0, 0, 1280, 800}));
  ASSERT_FALSE(loggedOf(WM_SIZE).empty());
  EXPECT_EQ(loggedOf(WM_SIZE).back().wParam, SIZE_MAXIMIZED);
  EXPECT_EQ(ws.placement(main).normalRect, (gfx::Rect{100, 100, 400, 300}));

  ws.showWindow(main, SW_MINIMIZE);
  EXPECT_TRUE(ws.isMinimized(main));
  EXPECT_EQ(loggedOf(WM_SIZE).back().wParam, SIZE_MINIMIZED);
  // Minimising hands activation to the other window and leaves main out of the presentation order.
  EXPECT_EQ(ws.activeWindow(), other);
  const std::vector<Hwnd> presented = ws.presentationOrder();
  EXPECT_EQ(std::count(presented.begin(), presented.end(), main), 0);

  ws.showWindow(main, SW_RESTORE);
  EXPECT_FALSE(ws.isMinimized(main));
  EXPECT_FALSE(ws.isMaximized(main));
  // Restoring brings back the normal rect, and activation returns to main.
  EXPECT_EQ(ws.windowRect(main), (gfx::Rect{100, 100, 400, 300}));
  EXPECT_EQ(loggedOf(WM_SIZE).back().wParam, SIZE_RESTORED);
  EXPECT_EQ(ws.activeWindow(), main);
}

class DefaultFrame : public WindowTest {
 protected:
  void SetUp() override {
    // Opens the window every drag below acts on, at 100..400 by 100..300 with topLevel's default
    // style and its caption and sizing borders.
    h = topLevel({100, 100, 400, 300});
    host.processPending();
  }
  // The press starts a modal loop, which reads the rest of the drag from the queue.
  void drag(gfx::Point from, gfx::Point to) {
    host.mouseDown(from);
    // The one move goes halfway: a drag from (200, 110) to (260, 150) passes (230, 130).
    host.moveMouse(from + gfx::Point{(to.x - from.x) / 2, (to.y - from.y) / 2});
    host.mouseUp(to);
    EXPECT_TRUE(host.processPending());
  }
  Hwnd h;
};

TEST_F(DefaultFrame, DraggingTheCaptionMovesTheWindow) {
  drag({200, 110}, {260, 150});
  // The caption drag moves the rect by (60, 40) and releases capture. It brings one
  // WM_ENTERSIZEMOVE and one WM_EXITSIZEMOVE to h.
  EXPECT_EQ(ws.windowRect(h), (gfx::Rect{160, 140, 460, 340}));
  EXPECT_EQ(ws.capture(), Hwnd{});
  EXPECT_EQ(logged({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (std::vector<std::pair<Hwnd, MessageId>>{{h, WM_ENTERSIZEMOVE}, {h, WM_EXITSIZEMOVE}}));
  // A maximised window cannot be dragged.
  ws.showWindow(h, SW_SHOWMAXIMIZED);
  host.processPending();
  drag({200, 10}, {260, 50});
  EXPECT_EQ(ws.windowRect(h), (gfx::Rect{0, 0, 1280, 800}));
}

TEST_F(DefaultFrame, DraggingABorderSizesTheWindowWithinTheLimits) {
  // The right border at x 399, dragged 50 pixels right, moves the right edge from 400 to 450.
  drag({399, 200}, {449, 200});
  EXPECT_EQ(ws.windowRect(h), (gfx::Rect{100, 100, 450, 300}));
  drag({101, 200}, {440, 200});  // no narrower than the smallest tracking size
  // Pulling the left edge to x 439 would leave 450 − 439 = 11 pixels, so the width stops at
  // SM_CXMINTRACK and the right edge stays at 450.
  EXPECT_EQ(ws.windowRect(h).width(), ws.systemMetric(SM_CXMINTRACK));
  EXPECT_EQ(ws.windowRect(h).right, 450);
}

TEST_F(DefaultFrame, CaptionButtonsActWhenReleasedOverThem) {
  const gfx::Rect r = ws.windowRect(h);
  // The close button is pressed 12 pixels in from the right and top, and the maximise button 18
  // pixels left of it.
  const gfx::Point close{r.right - 12, r.top + 12};
  const gfx::Point maximize{close.x - 18, close.y};
  drag(close, {close.x - 100, close.y + 100});  // released elsewhere: nothing
  EXPECT_TRUE(ws.isWindow(h));
  host.click(maximize);
  host.processPending();
  EXPECT_TRUE(ws.isMaximized(h));
  host.doubleClick({600, 10});  // double-click on the caption restores
  host.processPending();
  EXPECT_FALSE(ws.isMaximized(h));
  // This point is the close button of the restored rect, so the click destroys the window.
  host.click({r.right - 12, r.top + 12});
  host.processPending();
  EXPECT_FALSE(ws.isWindow(h));
}

TEST_F(DefaultFrame, TheIconIsTheApplicationsUntilTheWindowHasOne) {
  // Before any WM_SETICON the small icon is the application's, a bitmap SM_CXSMICON wide.
  const IconId appIcon = IconId(ws.sendMessage(h, WM_GETICON, ICON_SMALL));
  ASSERT_NE(appIcon, 0u);
  ASSERT_NE(ws.iconBitmap(appIcon), nullptr);
  EXPECT_EQ(ws.iconBitmap(appIcon)->width(), ws.systemMetric(SM_CXSMICON));
  const IconId own = ws.createIcon(gfx::Bitmap(16, 16, gfx::makePixel(1, 2, 3)));
  // WM_SETICON returns the window's previous own icon, which is none here. Afterwards only the
  // small icon is the new one.
  EXPECT_EQ(IconId(ws.sendMessage(h, WM_SETICON, ICON_SMALL, LParam(own))), 0u);
  EXPECT_EQ(IconId(ws.sendMessage(h, WM_GETICON, ICON_SMALL)), own);
  EXPECT_NE(IconId(ws.sendMessage(h, WM_GETICON, ICON_BIG)), own);
}

TEST_F(DefaultFrame, AltF4AndTheCloseCommandDestroyTheWindow) {
  host.keyDown(VK_MENU);
  host.pressKey(VK_F4);
  host.keyUp(VK_MENU);
  host.processPending();
  EXPECT_FALSE(ws.isWindow(h));
  const Hwnd other = topLevel({0, 0, 100, 100});
  answer = [](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_CLOSE) return 0;  // a window may refuse to close
    return std::nullopt;
  };
  // With WM_CLOSE answered 0, SC_CLOSE leaves the window alive, while Alt+F4 above destroyed h
  // with no answer set.
  ws.sendMessage(other, WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_TRUE(ws.isWindow(other));
}

}  // namespace
}  // namespace dz::wm::testing
