// The SDL host under a real window manager (CTest runs it under xvfb-run with openbox): what the
// window manager does to our native windows comes back through our own paths (a close request
// is the close command, activation activates, iconifying minimises, moves move), what we do
// reaches it (activation, minimising), and our windows carry the hints it reads. Requests are
// sent the way a pager or a task bar sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/platform/host/display/display_fixture.h"

namespace dz::host {
namespace {

using namespace dz::wm;
using testing::XWindowId;

// Drives the SDL host against a real window manager through a separate X connection. Each test
// creates windows through the window system, finds their native counterparts by title, then sends
// requests as a pager would or reads pixels and properties back from the screen. The fixture
// starts the host only once a window manager is seen managing windows. Every asynchronous effect
// is polled with settleUntil rather than assumed done after one round trip. Caption pixels sampled
// while a window is active or inactive are the reference looks for later comparisons.
constexpr gfx::ColorRef kGreen = gfx::makeColorRef(0, 255, 0);
constexpr gfx::ColorRef kBlue = gfx::makeColorRef(0, 0, 255);
// Popup style plus caption, system menu and minimise box gives a framed window with a caption bar,
// which captionMiddle samples; WS_VISIBLE shows it on creation.
constexpr std::uint32_t kFramed = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;

class WithWindowManager : public DisplayFixture {
 protected:
  void SetUp() override {
    // Skipping rather than failing lets the suite run where no X server exists.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display and a window manager";
    // The host starts only after this, so its first windows are mapped under a window manager
    // already managing windows.
    ASSERT_TRUE(testing::XScreen().waitForWindowManager()) << "no window manager manages windows";
    startHost();
  }

  // The native window of ours titled `title`, once the window manager shows it.
  XWindowId native(const std::string& title) {
    std::optional<XWindowId> found;
    // The predicate stores each lookup in found, so what is left there is the window last seen
    // viewable.
    EXPECT_TRUE(settleUntil([&] { return (found = screen_->findWindow(title)) && screen_->viewable(*found); }))
        << title << " is not shown";
    // A failed wait has already failed the expectation; id 0 lets the test go on.
    return found.value_or(0);
  }
  // True when the log holds at least one entry with exactly this window, message and wParam,
  // wherever it sits in the log.
  bool logged(Hwnd h, MessageId m, WParam w) const { return std::ranges::count(log, Logged{h, m, w}) > 0; }
  // The middle of a window's caption bar, on the screen.
  gfx::Point captionMiddle(Hwnd h) {
    const gfx::Rect r = ws().windowRect(h);
    // Horizontally the window's centre; vertically half the client area's offset from the window
    // top, which lands in the frame above the client, e.g. window top 100 with the client 30
    // pixels down gives y 115.
    return {r.left + r.width() / 2, r.top + ws().clientRectInWindow(h).top / 2};
  }
};

TEST_F(WithWindowManager, CloseRequestsGoThroughTheCloseCommand) {
  const Hwnd main = solid({100, 100, 400, 300}, kGreen, 0, kFramed, {}, "Main");
  const Hwnd ticket = solid({150, 150, 350, 280}, kBlue, 0, kFramed, main, "Ticket");
  // The ticket's close handler only hides it, so closing it must leave the window existing and
  // post no quit; only the main window's handler ends the loop.
  closing[ticket] = [&] { ws().showWindow(ticket, SW_HIDE); };
  closing[main] = [&] { ws().postQuitMessage(0); };
  native("Main");

  screen_->requestClose(native("Ticket"));
  EXPECT_TRUE(settleUntil([&] { return !ws().isVisible(ticket); }));
  // The request must have arrived as the close system command, not as a direct destroy.
  EXPECT_TRUE(logged(ticket, WM_SYSCOMMAND, SC_CLOSE));
  // Still a window: the close command reached only the handler, which hid it.
  EXPECT_TRUE(ws().isWindow(ticket));
  EXPECT_FALSE(quit);

  screen_->requestClose(native("Main"));
  EXPECT_TRUE(settleUntil([&] { return quit; }));
  EXPECT_TRUE(logged(main, WM_SYSCOMMAND, SC_CLOSE));
}

TEST_F(WithWindowManager, ActivationFollowsTheWindowManagerAndOursReachesIt) {
  const Hwnd main = solid({100, 100, 400, 300}, kGreen, 0, kFramed, {}, "Main");
  const Hwnd ticket = solid({500, 100, 800, 300}, kGreen, 0, kFramed, main, "Ticket");
  const XWindowId mainNative = native("Main");
  const XWindowId ticketNative = native("Ticket");
  // The ticket, shown last, is active here and for the window manager.
  ASSERT_EQ(ws().activeWindow(), ticket);
  // Our side is settled at once; the window manager's view is polled until it catches up.
  EXPECT_TRUE(settleUntil([&] { return screen_->activeWindow() == ticketNative; }));
  const std::uint32_t activeLook = screenPixel(captionMiddle(ticket));
  const std::uint32_t inactiveLook = screenPixel(captionMiddle(main));
  // If active and inactive captions looked alike, the later expectShows checks would prove
  // nothing, so the test stops here.
  ASSERT_NE(activeLook, inactiveLook);

  // Activated by the window manager (a task-bar click): our active window, focus and frames.
  screen_->requestActivation(mainNative);
  EXPECT_TRUE(settleUntil([&] { return ws().activeWindow() == main; }));
  EXPECT_EQ(ws().focus(), main);
  // Keys typed after the window manager's activation must reach the window we now hold as focused.
  screen_->typeLetter('k');
  // 'k' is ten letters after 'a', hence VK_A + 10; only the latest entry is compared, so earlier
  // input cannot satisfy the check.
  EXPECT_TRUE(settleUntil([&] { return !clicks.empty() && clicks.back() == Logged{main, WM_KEYDOWN, VK_A + 10}; }));
  expectShows(captionMiddle(main), activeLook);
  expectShows(captionMiddle(ticket), inactiveLook);

  // Activated by us: the window manager follows.
  ws().setActiveWindow(ticket);
  EXPECT_TRUE(settleUntil([&] { return screen_->activeWindow() == ticketNative; }));
  expectShows(captionMiddle(ticket), activeLook);

  // While the ticket is modal, activating the main window brings the ticket forward.
  const Hwnd other = solid({100, 400, 400, 600}, kBlue, 0, kFramed, {}, "Other");
  // A new unowned window takes activation, so the ticket is no longer active before the modal
  // check.
  const XWindowId otherNative = native("Other");
  EXPECT_TRUE(settleUntil([&] { return screen_->activeWindow() == otherNative; }));
  ASSERT_EQ(ws().activeWindow(), other);
  // Disabling the owner is what makes the ticket modal over it.
  ws().enableWindow(main, false);
  screen_->requestActivation(mainNative);
  // The ticket must end up active on both sides, ours and the window manager's.
  EXPECT_TRUE(settleUntil([&] { return ws().activeWindow() == ticket && screen_->activeWindow() == ticketNative; }))
      << "active window " << ws().activeWindow().value();
}

TEST_F(WithWindowManager, AnotherProgramTakingTheKeyboardDeactivatesUntilWeAreActivatedAgain) {
  const Hwnd main = solid({100, 100, 400, 300}, kGreen, 0, kFramed, {}, "Main");
  const XWindowId mainNative = native("Main");
  // Both sides must agree before the active caption colour is recorded.
  EXPECT_TRUE(settleUntil([&] { return screen_->activeWindow() == mainNative; }));
  ASSERT_EQ(ws().activeWindow(), main);
  const std::uint32_t activeLook = screenPixel(captionMiddle(main));

  // A window of the test's own connection, so for the host it belongs to another program.
  const XWindowId elsewhere = screen_->mapWindow({500, 400, 700, 600}, "Another program");
  EXPECT_TRUE(settleUntil([&] { return screen_->viewable(elsewhere); }));
  screen_->requestActivation(elsewhere);
  // Losing activation to a foreign window leaves us with no active window at all, not merely a
  // different one of ours.
  EXPECT_TRUE(settleUntil([&] { return !ws().activeWindow(); })) << "still active: " << ws().activeWindow().value();
  EXPECT_FALSE(ws().focus());
  // The caption must be repainted in its inactive look; only inequality with the active look is
  // checked.
  EXPECT_TRUE(settleUntil([&] { return screenPixel(captionMiddle(main)) != activeLook; }))
      << "the caption still looks active";

  // Activating our window again must bring back active window, focus and the active caption pixel.
  screen_->requestActivation(mainNative);
  EXPECT_TRUE(settleUntil([&] { return ws().activeWindow() == main; }));
  EXPECT_EQ(ws().focus(), main);
  expectShows(captionMiddle(main), activeLook);
}

TEST_F(WithWindowManager, OurWindowsComingAndGoingLeaveAnotherProgramAboveOurs) {
  const Hwnd main = solid({100, 100, 400, 300}, kGreen, 0, kFramed, {}, "Main");
  native("Main");
  // The other program's window overlaps the main window's client area and is mapped later, so it
  // lies above it.
  const XWindowId elsewhere = screen_->mapWindow({200, 150, 350, 250}, "Another program");
  EXPECT_TRUE(settleUntil([&] { return screen_->viewable(elsewhere); }));
  // Inside both the main window {100,100,400,300} and the other program's {200,150,350,250}, so
  // its colour tells which is on top.
  constexpr gfx::Point kOverlap{275, 200};
  // 0xFFFFFF is the white background mapWindow gives the foreign window.
  expectShows(kOverlap, 0xFFFFFF);

  // A window of ours that takes no activation (as a tooltip) shown and hidden again.
  const Hwnd tip = solid({500, 100, 600, 150}, kBlue, 0, WS_POPUP, main, "Tip");
  // Shown without activation, as a tooltip would be, so nothing asks the window manager to raise
  // our windows.
  ws().showWindow(tip, SW_SHOWNOACTIVATE);
  native("Tip");
  ws().showWindow(tip, SW_HIDE);
  // The predicate never holds, so this lets 500 ms of events pass before the stacking is checked.
  settleUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_EQ(screenPixel(kOverlap), 0xFFFFFFu) << "our main window came above the other program's";
}

TEST_F(WithWindowManager, IconifyingAndRestoringAreFedBackAndOurMinimiseIconifies) {
  const Hwnd main = solid({100, 100, 400, 300}, kGreen, 0, kFramed, {}, "Main");
  const XWindowId mainNative = native("Main");

  // Iconified from outside: our side must see both the system command and the minimised size
  // notice.
  screen_->iconify(mainNative);
  EXPECT_TRUE(settleUntil([&] { return ws().isMinimized(main); }));
  EXPECT_TRUE(logged(main, WM_SYSCOMMAND, SC_MINIMIZE));
  EXPECT_TRUE(logged(main, WM_SIZE, SIZE_MINIMIZED));

  screen_->requestActivation(mainNative);  // a click on its task-bar entry
  // Restoring and activating must both happen; either alone keeps the wait running.
  EXPECT_TRUE(settleUntil([&] { return !ws().isMinimized(main) && ws().activeWindow() == main; }));
  EXPECT_TRUE(logged(main, WM_SYSCOMMAND, SC_RESTORE));
  EXPECT_TRUE(logged(main, WM_SIZE, SIZE_RESTORED));
  // A point near the client area's bottom-left corner, green again once the window is restored and
  // repainted.
  expectShows({110, 290}, rgb(kGreen));

  // Our own minimise: the native window must become unmapped and carry the hidden state the window
  // manager sets on iconified windows.
  ws().showWindow(main, SW_MINIMIZE);
  EXPECT_TRUE(settleUntil([&] {
    const std::vector<std::string> state = screen_->atomsOf(mainNative, "_NET_WM_STATE");
    return !screen_->viewable(mainNative) && std::ranges::count(state, "_NET_WM_STATE_HIDDEN") > 0;
  }));
  // Restoring maps it again and the client repaints green.
  ws().showWindow(main, SW_RESTORE);
  EXPECT_TRUE(settleUntil([&] { return screen_->viewable(mainNative); }));
  expectShows({110, 290}, rgb(kGreen));
}

TEST_F(WithWindowManager, MovesByTheWindowManagerAreFedBack) {
  // Without caption or border the window rectangle is the client area, so the requested top-left
  // maps straight onto it.
  const Hwnd h = solid({100, 100, 300, 250}, kGreen, 0, WS_POPUP | WS_VISIBLE, {}, "Moved");
  // The window manager is asked to put the client's own top-left corner at (420,310).
  screen_->requestMove(native("Moved"), {420, 310});
  // The size stays 200 by 150, so the moved rectangle is {420,310,620,460}.
  EXPECT_TRUE(settleUntil([&] { return ws().windowRect(h) == gfx::Rect{420, 310, 620, 460}; }))
      << "at " << ws().windowRect(h).left << "," << ws().windowRect(h).top;
  // The last pixel inside the moved window, checking it was repainted there.
  expectShows({619, 459}, rgb(kGreen));
  // (430,330) is (10,20) in client coordinates of a window at (420,310); the latest mouse move
  // must report that, showing our origin was updated.
  screen_->warpPointer({430, 330});
  EXPECT_TRUE(settleUntil([&] { return !moves.empty() && moves.back() == gfx::Point{10, 20}; }));
}

TEST_F(WithWindowManager, ACaptionDragEndsWhereThePointerSays) {
  const Hwnd h = solid({100, 100, 400, 300}, kGreen, 0, kFramed, {}, "Dragged");
  native("Dragged");
  // The grip lies in the caption, so pressing there starts a window move.
  const gfx::Point grip = captionMiddle(h);
  // The move runs in a loop of its own inside the press's handling, until the release.
  screen_->drag(grip, grip + gfx::Point{150, 120}, 6);
  // The whole window follows the pointer offset: {100,100,400,300} becomes {250,220,550,420}.
  EXPECT_TRUE(settleUntil([&] { return ws().windowRect(h) == gfx::Rect{250, 220, 550, 420}; }))
      << "at " << ws().windowRect(h).left << "," << ws().windowRect(h).top;
  expectShows({540, 400}, rgb(kGreen));  // the client area's corners, inside the frame
  expectShows({260, 300}, rgb(kGreen));
}

TEST_F(WithWindowManager, NativeWindowsCarryTheHintsOfTheirKind) {
  // The tooltip and menu class names must exist before createWindow uses them; an already
  // registered class is left alone.
  for (const char* cls : {"tooltips_class32", "#32768"}) {
    if (ws().findClass(cls)) continue;
    WindowClass c;
    c.name = cls;
    ws().registerClass(std::move(c));
  }
  // A non-ASCII title checks that findWindow, reading the UTF-8 _NET_WM_NAME, sees it intact.
  const Hwnd main = solid({100, 100, 400, 300}, kGreen, 0, kFramed, {}, "主窗口 Main");
  solid({150, 150, 350, 280}, kBlue, 0, kFramed, main, "Dialog");
  // The tool-window extended style is what makes this a utility window rather than a dialog.
  solid({450, 150, 650, 280}, kBlue, WS_EX_TOOLWINDOW, kFramed, main, "Tool");
  // Created directly with these class names and topmost tool-window style, these two stand for a
  // tooltip and a menu.
  const Hwnd tip = ws().createWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "tooltips_class32", "Tip", WS_POPUP,
                                     {120, 320, 220, 350}, main);
  const Hwnd menu = ws().createWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "#32768", "Menu", WS_POPUP,
                                      {250, 320, 350, 420}, main);
  // Shown without activating, as tooltips and menus are.
  ws().showWindow(tip, SW_SHOWNA);
  ws().showWindow(menu, SW_SHOWNA);

  struct Case {
    std::string title;
    std::string type;
    bool transient;
    bool inTaskBar;
    bool overrideRedirect;
  };
  // Per window: expected type, whether it is transient for the main window, whether it is in the
  // task bar, and whether it bypasses the window manager.
  const Case cases[] = {
      {"主窗口 Main", "_NET_WM_WINDOW_TYPE_NORMAL", false, true, false},
      {"Dialog", "_NET_WM_WINDOW_TYPE_DIALOG", true, false, false},
      {"Tool", "_NET_WM_WINDOW_TYPE_UTILITY", true, false, false},
      {"Tip", "_NET_WM_WINDOW_TYPE_TOOLTIP", true, false, true},
      {"Menu", "_NET_WM_WINDOW_TYPE_POPUP_MENU", true, false, true},
  };
  const XWindowId mainNative = native("主窗口 Main");
  for (const Case& c : cases) {
    // Names the window in any failing expectation below.
    SCOPED_TRACE(c.title);
    const XWindowId w = native(c.title);
    EXPECT_EQ(screen_->classOf(w), "dedozo.dedozo");
    EXPECT_EQ(screen_->atomsOf(w, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{c.type});
    // Transient windows must name the main native window; the others carry no WM_TRANSIENT_FOR at
    // all.
    EXPECT_EQ(screen_->windowProperty(w, "WM_TRANSIENT_FOR"), c.transient ? std::optional(mainNative) : std::nullopt);
    // In the task bar exactly when the skip-taskbar state atom is absent.
    EXPECT_EQ(std::ranges::count(screen_->atomsOf(w, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR") == 0,
              c.inTaskBar);
    EXPECT_EQ(screen_->overrideRedirect(w), c.overrideRedirect);
  }
}

}  // namespace
}  // namespace dz::host
