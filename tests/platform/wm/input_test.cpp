// Mouse and keyboard input reach the right window: hit-testing, capture, disabled windows,
// regions, double clicks, non-client messages, leave tracking, focus and activation.
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

class Input : public WindowTest {
 protected:
  // A popup without frame at (100, 100) with two children.
  void SetUp() override {
    // top has no frame, so its client origin is screen (100, 100). left covers screen 110..210
    // across, and right covers 250..350 across; both cover 110..210 down.
    top = topLevel({100, 100, 400, 300}, WS_POPUP | WS_VISIBLE);
    left = child(top, {10, 10, 110, 110});
    right = child(top, {150, 10, 250, 110});
    host.processPending();
    log.clear();
  }
  std::vector<Logged> clicksOf(MessageId m) const { return loggedOf(m); }
  Hwnd top, left, right;
};

TEST_F(Input, AClickGoesToTheDeepestWindowUnderThePointInItsClientCoordinates) {
  const Hwnd inner = child(left, {20, 20, 40, 40});
  struct Case {
    gfx::Point screen;
    Hwnd target;
    gfx::Point client;
  };
  // Screen (135, 135) lies in inner, whose client origin is (110 + 20, 110 + 20) = (130, 130),
  // which gives (5, 5). (350, 250) misses both children and reaches top as (250, 150).
  const Case cases[] = {
      {{115, 115}, left, {5, 5}},
      {{135, 135}, inner, {5, 5}},
      {{260, 120}, right, {10, 10}},
      {{350, 250}, top, {250, 150}},
  };
  for (const Case& c : cases) {
    log.clear();
    host.click(c.screen);
    host.processPending();
    const auto downs = loggedOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, c.target);
    EXPECT_EQ(pointFromLParam(downs[0].lParam), c.client);
    ASSERT_EQ(loggedOf(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(loggedOf(WM_LBUTTONUP)[0].hwnd, c.target);
  }
}

TEST_F(Input, TheCaptureWindowGetsTheMouseWhereverItIs) {
  ws.setCapture(left);
  host.moveMouse({380, 280});
  host.processPending();  // queued moves would merge into the latest one
  host.click({260, 120});
  host.processPending();
  const auto moves = loggedOf(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  for (const Logged& m : moves) EXPECT_EQ(m.hwnd, left);
  // With capture, even points outside left arrive in its client coordinates: (380, 280) − (110,
  // 110) = (270, 170).
  EXPECT_EQ(pointFromLParam(moves.front().lParam), (gfx::Point{270, 170}));
  EXPECT_EQ(loggedOf(WM_LBUTTONDOWN).at(0).hwnd, left);
  // No hit test runs while a window has capture.
  EXPECT_TRUE(loggedOf(WM_NCHITTEST).empty());
  log.clear();
  EXPECT_TRUE(ws.releaseCapture());
  // Releasing capture tells the old capture window with WM_CAPTURECHANGED. After that the click at
  // (260, 120) goes by hit test to right again.
  EXPECT_EQ(logged({WM_CAPTURECHANGED}), (std::vector<std::pair<Hwnd, MessageId>>{{left, WM_CAPTURECHANGED}}));
  host.click({260, 120});
  host.processPending();
  EXPECT_EQ(loggedOf(WM_LBUTTONDOWN).at(0).hwnd, right);
}

TEST_F(Input, ADisabledChildPassesTheClickToItsParent) {
  ws.enableWindow(left, false);
  host.click({115, 115});
  host.processPending();
  ASSERT_EQ(loggedOf(WM_LBUTTONDOWN).size(), 1u);
  // The disabled child is skipped, so the press lands on its parent top.
  EXPECT_EQ(loggedOf(WM_LBUTTONDOWN)[0].hwnd, top);
}

TEST_F(Input, ADisabledTopLevelWindowGetsNoInputAndBringsItsModalPopupForward) {
  const Hwnd dialog = topLevel({600, 100, 700, 200}, WS_POPUP | WS_VISIBLE, 0, top);
  ws.enableWindow(top, false);
  ws.setActiveWindow(top);  // refused: it is disabled
  // Activating a disabled owner activates its owned popup instead.
  EXPECT_EQ(ws.activeWindow(), dialog);
  const Hwnd other = topLevel({900, 100, 1000, 200}, WS_POPUP | WS_VISIBLE);
  // Creating a visible top-level window activates it.
  ASSERT_EQ(ws.activeWindow(), other);
  log.clear();
  host.click({115, 115});
  host.pressKey(VK_A);
  host.processPending();
  for (const Logged& e : log) {
    const bool input = isClientMouseMessage(e.message) || isNonClientMouseMessage(e.message) ||
                       isKeyboardMessage(e.message) || e.message == WM_NCHITTEST || e.message == WM_MOUSEACTIVATE;
    EXPECT_FALSE(input && (e.hwnd == top || e.hwnd == left)) << std::hex << e.message;
  }
  // The click on the disabled owner activated its dialog and took activation from other.
  EXPECT_EQ(ws.activeWindow(), dialog);
}

TEST_F(Input, WindowRegionsAndTransparentHitTestsPassThePointBeneath) {
  // The region is in left's window coordinates, which is screen 110..160 both ways.
  ws.setWindowRegion(left, gfx::Region({0, 0, 50, 50}));
  answer = [this](Hwnd h, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_NCHITTEST && h == right) return HTTRANSPARENT;
    return std::nullopt;
  };
  host.click({170, 170});  // inside left's rectangle, outside its region
  host.click({260, 120});  // right answers HTTRANSPARENT
  host.click({115, 115});  // inside left's region
  host.processPending();
  const auto downs = loggedOf(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 3u);
  // The first press falls outside left's region and the second passes through right's
  // HTTRANSPARENT, so both reach top; only the third hits left.
  EXPECT_EQ(downs[0].hwnd, top);
  EXPECT_EQ(downs[1].hwnd, top);
  EXPECT_EQ(downs[2].hwnd, left);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleAndComeWithinTimeAndDistance) {
  const Hwnd target = child(top, {10, 120, 110, 190}, 0, kDoubleClickClass);
  struct Case {
    const char* name;
    Hwnd window;
    std::int64_t pauseMs;
    gfx::Point secondOffset;
    MessageId secondMessage;
  };
  // A second press counts as a double click up to 500 ms after the first but not at 501. It must
  // also come within a small distance, which (1, 1) meets and (3, 0) exceeds. The class needs the
  // double-click style.
  const Case cases[] = {
      {"quick", target, 100, {1, 1}, WM_LBUTTONDBLCLK},
      {"at the time limit", target, 500, {0, 0}, WM_LBUTTONDBLCLK},
      {"too slow", target, 501, {0, 0}, WM_LBUTTONDOWN},
      {"too far", target, 100, {3, 0}, WM_LBUTTONDOWN},
      {"class without double clicks", left, 100, {0, 0}, WM_LBUTTONDOWN},
  };
  for (const Case& c : cases) {
    const gfx::Point p = ws.clientToScreen(c.window, {50, 50});
    // Letting 1000 ms pass keeps the previous case's clicks from pairing with this one.
    host.runFor(1000);  // far from any earlier click
    log.clear();
    host.click(p);
    host.processPending();
    host.clock().advance(c.pauseMs);
    host.click(p + c.secondOffset);
    host.processPending();
    const auto presses = logged({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(presses.size(), 2u) << c.name;
    EXPECT_EQ(presses[1], std::make_pair(c.window, c.secondMessage)) << c.name;
  }
  // A third quick click starts over.
  const gfx::Point p = ws.clientToScreen(target, {50, 50});
  host.runFor(1000);
  log.clear();
  host.click(p);
  host.click(p);
  host.click(p);
  host.processPending();
  // After a double click the next quick press begins a new pair, so the third press comes as
  // WM_LBUTTONDOWN.
  EXPECT_EQ(logged({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<std::pair<Hwnd, MessageId>>{{target, WM_LBUTTONDOWN}, {target, WM_LBUTTONDBLCLK}, {target, WM_LBUTTONDOWN}}));
}

TEST_F(Input, TheFrameGetsNonClientMessagesWithTheHitTestCode) {
  const Hwnd framed = topLevel({500, 300, 800, 500});
  host.processPending();
  log.clear();
  host.moveMouse({600, 310});
  host.processPending();
  const auto moves = loggedOf(WM_NCMOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, framed);
  EXPECT_EQ(LResult(moves[0].wParam), HTCAPTION);
  // Non-client mouse messages carry the hit-test code in wParam and the point in screen
  // coordinates.
  EXPECT_EQ(pointFromLParam(moves[0].lParam), (gfx::Point{600, 310}));
  struct Case {
    gfx::Point p;
    LResult code;
  };
  const gfx::Rect r = ws.windowRect(framed);
  for (const Case& c : {Case{{r.left + 1, r.top + 100}, HTLEFT}, Case{{r.right - 1, r.bottom - 1}, HTBOTTOMRIGHT},
                        Case{{r.right - 10, r.top + 12}, HTCLOSE}, Case{{r.left + 12, r.top + 12}, HTSYSMENU},
                        Case{{r.left + 100, r.top + 100}, HTCLIENT}}) {
    // These points give the codes: one pixel inside the left side, the bottom-right corner, 10
    // pixels left of the right edge and 12 down, 12 in from the top left, and well inside.
    EXPECT_EQ(ws.sendMessage(framed, WM_NCHITTEST, 0, pointToLParam(c.p)), c.code) << c.p.x << "," << c.p.y;
  }
}

TEST_F(Input, LeaveTrackingPostsOneLeaveWhenThePointerLeavesTheArea) {
  host.moveMouse({115, 115});
  host.processPending();
  ws.trackMouseEvent(left, TME_LEAVE);
  host.moveMouse({120, 120});
  host.processPending();
  // Moving within left keeps tracking quiet.
  EXPECT_TRUE(loggedOf(WM_MOUSELEAVE).empty());
  host.moveMouse({260, 120});
  host.moveMouse({115, 115});
  host.moveMouse({260, 120});
  host.processPending();
  // Leaving, coming back and leaving again posts a single leave, so one request gives one
  // WM_MOUSELEAVE.
  ASSERT_EQ(loggedOf(WM_MOUSELEAVE).size(), 1u);
  EXPECT_EQ(loggedOf(WM_MOUSELEAVE)[0].hwnd, left);

  // Asking while the pointer is already elsewhere answers at once; leaving the screen counts.
  log.clear();
  ws.trackMouseEvent(left, TME_LEAVE);
  host.processPending();
  // The pointer is over right, so the new request for left is answered at once.
  EXPECT_EQ(loggedOf(WM_MOUSELEAVE).size(), 1u);
  ws.trackMouseEvent(right, TME_LEAVE);
  // postMouseOutside counts as the pointer leaving the screen, so right gets its leave too.
  ws.postMouseOutside();
  host.processPending();
  EXPECT_EQ(loggedOf(WM_MOUSELEAVE).size(), 2u);
}

TEST_F(Input, NonClientLeaveTrackingEndsWhenThePointerEntersTheClientArea) {
  const Hwnd framed = topLevel({500, 300, 800, 500});
  host.moveMouse({600, 310});  // the caption
  host.processPending();
  log.clear();
  ws.trackMouseEvent(framed, TME_LEAVE | TME_NONCLIENT);
  host.moveMouse({650, 312});
  host.processPending();
  EXPECT_TRUE(loggedOf(WM_NCMOUSELEAVE).empty());
  host.moveMouse({650, 400});  // the client area of the same window
  host.processPending();
  // Entering the client area of the same window ends non-client tracking with WM_NCMOUSELEAVE
  // only. No WM_MOUSELEAVE comes, since none was asked for.
  EXPECT_EQ(logged({WM_NCMOUSELEAVE, WM_MOUSELEAVE}), (std::vector<std::pair<Hwnd, MessageId>>{{framed, WM_NCMOUSELEAVE}}));
}

TEST_F(Input, KeysAndCharactersGoToTheFocusAltMakesThemSystemKeys) {
  ws.setFocus(right);
  log.clear();
  host.pressKey(VK_A);
  host.typeText("é");
  host.keyDown(VK_MENU);
  host.pressKey(VK_F1);
  host.keyUp(VK_MENU);
  host.processPending();
  std::vector<std::pair<MessageId, WParam>> seen;
  for (const Logged& e : log) {
    if (isKeyboardMessage(e.message)) {
      EXPECT_EQ(e.hwnd, right);
      seen.emplace_back(e.message, e.wParam);
    }
  }
  // Typed text comes as WM_CHAR with its code point (é is 0xE9) and no key messages. While Alt is
  // down, Alt itself and F1 come as system keys.
  EXPECT_EQ(seen, (std::vector<std::pair<MessageId, WParam>>{{WM_KEYDOWN, VK_A}, {WM_KEYUP, VK_A}, {WM_CHAR, 0xE9},
                                                             {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, VK_F1},
                                                             {WM_SYSKEYUP, VK_F1}, {WM_SYSKEYUP, VK_MENU}}));
}

TEST_F(Input, ClickingAnotherWindowMovesActivationAndFocusInOrder) {
  ws.setFocus(left);
  const Hwnd second = topLevel({600, 100, 800, 300}, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(ws.focus(), second);  // activation took the focus along
  host.processPending();
  log.clear();
  host.click({120, 120});
  host.processPending();
  EXPECT_EQ(ws.activeWindow(), top);
  // Focus goes to the activated top-level window, not to the clicked child left.
  EXPECT_EQ(ws.focus(), top);
  // WM_MOUSEACTIVATE goes to the clicked child first, then to its top-level window. The old active
  // window is deactivated and loses focus before top is activated and focused, and the press
  // itself reaches left last.
  EXPECT_EQ(logged({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN}),
            (std::vector<std::pair<Hwnd, MessageId>>{{left, WM_MOUSEACTIVATE}, {top, WM_MOUSEACTIVATE},
                                                     {second, WM_NCACTIVATE}, {second, WM_ACTIVATE},
                                                     {second, WM_KILLFOCUS}, {top, WM_NCACTIVATE},
                                                     {top, WM_ACTIVATE}, {top, WM_SETFOCUS}, {left, WM_LBUTTONDOWN}}));
  const auto activations = loggedOf(WM_ACTIVATE);
  // Activation by a click is marked WA_CLICKACTIVE, and top is raised to the front.
  EXPECT_EQ(activations.back().wParam, WA_CLICKACTIVE);
  EXPECT_EQ(ws.topLevelWindows().front(), top);
}

TEST_F(Input, HidingOrDisablingTheFocusOwnerDropsTheFocus) {
  ws.setFocus(left);
  ws.enableWindow(top, false);
  // Disabling the top-level window drops focus from its child left, and left cannot take focus
  // while top stays disabled.
  EXPECT_EQ(ws.focus(), Hwnd{});
  EXPECT_FALSE(ws.setFocus(left));
  ws.enableWindow(top, true);
  ws.setFocus(right);
  ws.showWindow(right, SW_HIDE);
  // Hiding the focused window drops focus as well.
  EXPECT_EQ(ws.focus(), Hwnd{});
}

}  // namespace
}  // namespace dz::wm::testing
