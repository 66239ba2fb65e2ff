// Menu bars in the frame and the system menu: geometry, opening by click and keys, moving
// between bar items, the system menu's entries for each style and state, Alt+Space, Alt+F4
// and moving and sizing from the keyboard.
#include "platform/wm/menu_loop.h"
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

// Fixture with a top-level window and a bar whose two entries, File and Edit, open the submenus
// file and edit; the bar is not attached until a test calls setMenu.
class MenuBarTest : public WindowTest {
 protected:
  void SetUp() override {
    win = topLevel({100, 100, 500, 400});
    file = ws.menus().create();
    ws.menus().append(file, menuEntry("&New", 101));
    ws.menus().append(file, menuEntry("E&xit", 102));
    edit = ws.menus().create();
    ws.menus().append(edit, menuEntry("&Copy", 201));
    bar = ws.menus().create();
    // Passing file as the last argument makes this entry open file as its submenu; its own id is
    // 0.
    ws.menus().append(bar, menuEntry("&File", 0, MF_STRING, file));
    ws.menus().append(bar, menuEntry("&Edit", 0, MF_STRING, edit));
    // Flushes the creation messages before each test clears the log.
    host.processPending();
  }
  // Submenus in the order they got WM_INITMENUPOPUP, read from its wParam.
  std::vector<Hmenu> initialised() const {
    std::vector<Hmenu> out;
    for (const Logged& e : loggedOf(WM_INITMENUPOPUP)) out.push_back(Hmenu::fromParam(e.wParam));
    return out;
  }
  // Command ids, from the low word of WM_COMMAND's wParam.
  std::vector<unsigned> commands() const {
    std::vector<unsigned> out;
    for (const Logged& e : loggedOf(WM_COMMAND)) out.push_back(loWord(e.wParam));
    return out;
  }
  gfx::Point centre(const gfx::Rect& r) const { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // Queues the steps and runs a modal loop until every step has run and no menu loop is active,
  // then handles whatever is still pending.
  void run(std::initializer_list<std::function<void()>> steps) {
    for (const auto& s : steps) host.addStep(s);
    ws.runModalLoop([&] { return host.pendingSteps() == 0 && !ws.inMenuLoop(); });
    host.processPending();
  }

  Hwnd win;
  Hmenu file, edit, bar;
};

TEST_F(MenuBarTest, TheMenuBarTakesItsRowFromTheClientArea) {
  const gfx::Rect before = ws.clientRectInWindow(win);
  log.clear();
  // Attaching the bar sends WM_NCCALCSIZE and moves the client top down by one SM_CYMENU row,
  // while the bottom stays where it was.
  ASSERT_TRUE(ws.setMenu(win, bar));
  EXPECT_FALSE(loggedOf(WM_NCCALCSIZE).empty());
  const gfx::Rect after = ws.clientRectInWindow(win);
  EXPECT_EQ(after.top, before.top + ws.systemMetric(SM_CYMENU));
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(ws.menu(win), bar);
  const std::vector<gfx::Rect> items = ws.menuBarItemRects(win);
  ASSERT_EQ(items.size(), 2u);
  // The centre of the second item hit-tests as HTMENU.
  EXPECT_EQ(ws.sendMessage(win, WM_NCHITTEST, 0, pointToLParam(centre(items[1]))), HTMENU);
  // Detaching the bar gives back the original client rectangle.
  ASSERT_TRUE(ws.setMenu(win, {}));
  EXPECT_EQ(ws.clientRectInWindow(win), before);
  // Refused: a child window, a dead menu.
  const Hwnd kid = child(win, {0, 0, 10, 10});
  EXPECT_FALSE(ws.setMenu(kid, bar));
  const Hmenu dead = ws.menus().create();
  ws.menus().destroy(dead);
  EXPECT_FALSE(ws.setMenu(win, dead));
}

TEST_F(MenuBarTest, AClickOpensAnItemsMenuAndRightAndLeftMoveAlongTheBar) {
  ws.setMenu(win, bar);
  host.processPending();
  const std::vector<gfx::Rect> items = ws.menuBarItemRects(win);
  log.clear();
  // The click opens File, Right goes to Edit, Right wraps to File, Left wraps to Edit, Down
  // selects Copy and Enter chooses it, so the popups go file, edit, file, edit and the command is
  // 201.
  run({[&] { host.click(centre(items[0])); }, [&] { host.pressKey(VK_RIGHT); },
       [&] { host.pressKey(VK_RIGHT); },  // wraps to File
       [&] { host.pressKey(VK_LEFT); },   // wraps to Edit
       [&] { host.pressKey(VK_DOWN); }, [&] { host.pressKey(VK_RETURN); }});
  EXPECT_EQ(initialised(), (std::vector<Hmenu>{file, edit, file, edit}));
  EXPECT_EQ(commands(), std::vector<unsigned>{201});
  const auto enter = loggedOf(WM_ENTERMENULOOP);
  ASSERT_EQ(enter.size(), 1u);
  // A bar's loop enters with wParam 0; the popup tests in the menu loop expect 1.
  EXPECT_EQ(enter[0].wParam, 0u);
}

TEST_F(MenuBarTest, AltF10AndAltMnemonicOpenTheBar) {
  ws.setMenu(win, bar);
  host.processPending();
  log.clear();
  // Alt alone highlights the bar; Down opens the first menu; Escape twice leaves.
  run({[&] { host.pressKey(VK_MENU); }, [&] { host.pressKey(VK_DOWN); }, [&] { host.pressKey(VK_ESCAPE); },
       [&] { host.pressKey(VK_ESCAPE); }});
  // Only File was opened; the first Escape closes it and the second leaves the bar.
  EXPECT_EQ(initialised(), std::vector<Hmenu>{file});
  EXPECT_FALSE(ws.inMenuLoop());
  log.clear();
  // F10, then the mnemonic of Edit, then Copy's.
  run({[&] { host.pressKey(VK_F10); }, [&] { host.typeText("e"); }, [&] { host.typeText("c"); }});
  EXPECT_EQ(initialised(), std::vector<Hmenu>{edit});
  EXPECT_EQ(commands(), std::vector<unsigned>{201});
  log.clear();
  // Alt+F opens File with its first entry selected; Enter chooses it.
  run({[&] {
         host.keyDown(VK_MENU);
         host.typeText("f");
         host.keyUp(VK_MENU);
       },
       [&] { host.pressKey(VK_RETURN); }});
  EXPECT_EQ(commands(), std::vector<unsigned>{101});
}

TEST_F(MenuBarTest, AWindowWithoutAMenuBarIgnoresAltAndF10) {
  log.clear();
  run({[&] { host.pressKey(VK_MENU); }, [&] { host.pressKey(VK_F10); }});
  EXPECT_TRUE(loggedOf(WM_ENTERMENULOOP).empty());
}

// ---- the system menu

// The entries the system menu shows usable, for a style and a state.
class SystemMenuTest : public MenuBarTest {
 protected:
  // The step reads the first open menu window's menu through MN_GETHMENU and collects its usable
  // ids before pressing Escape; it runs inside trackSystemMenu, so out is filled and still alive
  // by the time it is returned.
  std::vector<unsigned> usable(Hwnd h) {
    std::vector<unsigned> out;
    host.addStep([&] {
      const Hmenu m = Hmenu::fromParam(ws.sendMessage(ws.openMenuWindows().at(0), MN_GETHMENU));
      for (const MenuItem& item : *ws.menus().items(m)) {
        if (item.isUsable()) out.push_back(item.id);
      }
      host.pressKey(VK_ESCAPE);
    });
    ws.trackSystemMenu(h, {200, 200});
    return out;
  }
};

TEST_F(SystemMenuTest, EntriesAreEnabledByStyleAndState) {
  const unsigned R = unsigned(SC_RESTORE), M = unsigned(SC_MOVE), S = unsigned(SC_SIZE), N = unsigned(SC_MINIMIZE),
                 X = unsigned(SC_MAXIMIZE), C = unsigned(SC_CLOSE);
  struct Case {
    std::uint32_t style;
    ShowCommand show;
    std::vector<unsigned> usable;
  };
  // A normal overlapped window offers every entry but Restore, a maximised one only Restore,
  // Minimize and Close, and a minimised one every entry but Minimize and Size; without the
  // matching frame or box flags, Size and Minimize or Maximize drop out.
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, {M, S, N, X, C}},
      {WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED, {R, N, C}},
      {WS_OVERLAPPEDWINDOW, SW_SHOWMINIMIZED, {R, M, X, C}},
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, SW_SHOWNORMAL, {M, N, C}},
      {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, SW_SHOWNORMAL, {M, S, C}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh window, which is destroyed after its check.
    const Hwnd h = topLevel({50, 50, 300, 200}, c.style | WS_VISIBLE);
    ws.showWindow(h, c.show);
    host.processPending();
    EXPECT_EQ(usable(h), c.usable) << std::hex << c.style << " show " << c.show;
    ws.destroyWindow(h);
  }
  // No caption or no WS_SYSMENU: no system menu.
  EXPECT_FALSE(ws.systemMenu(topLevel({0, 0, 50, 50}, WS_POPUP | WS_SYSMENU)));
  EXPECT_FALSE(ws.systemMenu(topLevel({0, 0, 50, 50}, WS_CAPTION)));
  EXPECT_FALSE(ws.trackSystemMenu(topLevel({0, 0, 50, 50}, WS_CAPTION), {0, 0}));
}

TEST_F(SystemMenuTest, AltSpaceOpensItAndItsCommandsGoOutAsSysCommands) {
  log.clear();
  // Alt and Space are held together, the space is typed, and both are released, which opens the
  // system menu.
  run({[&] {
         host.keyDown(VK_MENU);
         host.keyDown(VK_SPACE);
         host.typeText(" ");
         host.keyUp(VK_SPACE);
         host.keyUp(VK_MENU);
       },
       [&] { host.typeText("n"); }});
  const auto inits = loggedOf(WM_INITMENUPOPUP);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(Hmenu::fromParam(inits[0].wParam), ws.systemMenu(win));
  EXPECT_EQ(hiWord(inits[0].lParam), 1u);  // the system-menu flag
  const auto syscommands = loggedOf(WM_SYSCOMMAND);
  ASSERT_GE(syscommands.size(), 2u);
  // The first WM_SYSCOMMAND is SC_KEYMENU once masked with kSysCommandMask; the second, from the
  // "n" entry, is exactly SC_MINIMIZE.
  EXPECT_EQ(syscommands[0].wParam & kSysCommandMask, SC_KEYMENU);
  EXPECT_EQ(syscommands[1].wParam, SC_MINIMIZE);
  EXPECT_TRUE(ws.isMinimized(win));
  // System-menu choices go out only as WM_SYSCOMMAND, never as WM_COMMAND.
  EXPECT_TRUE(loggedOf(WM_COMMAND).empty());
}

TEST_F(SystemMenuTest, AClickOnTheIconOpensItAndCloseEndsTheWindow) {
  const gfx::Rect r = ws.windowRect(win);
  // The click point is checked to hit HTSYSMENU before the click relies on it.
  const gfx::Point icon = r.topLeft() + gfx::Point{4 + 8, 4 + 9};
  ASSERT_EQ(ws.sendMessage(win, WM_NCHITTEST, 0, pointToLParam(icon)), HTSYSMENU);
  // "c" chooses the close entry, and the window is gone afterwards.
  run({[&] { host.click(icon); }, [&] { host.typeText("c"); }});
  EXPECT_FALSE(ws.isWindow(win));
}

TEST_F(SystemMenuTest, AltF4SendsClose) {
  log.clear();
  run({[&] {
    host.keyDown(VK_MENU);
    host.pressKey(VK_F4);
    host.keyUp(VK_MENU);
  }});
  // Alt+F4 gives exactly one WM_SYSCOMMAND, SC_CLOSE, and the window is destroyed by it.
  const auto syscommands = loggedOf(WM_SYSCOMMAND);
  ASSERT_EQ(syscommands.size(), 1u);
  EXPECT_EQ(syscommands[0].wParam, SC_CLOSE);
  EXPECT_FALSE(ws.isWindow(win));
}

TEST_F(SystemMenuTest, MoveAndSizeFromTheKeyboard) {
  const gfx::Rect start = ws.windowRect(win);
  struct Case {
    const char* mnemonic;
    std::vector<VirtualKey> keys;
    gfx::Rect expected;
  };
  // In a move each arrow shifts 8 px (Right, Right, Down gives 16, 8); in a size the first arrow
  // only picks the edge (three Rights widen by 16, two Ups raise the top by 8); Escape leaves the
  // start rectangle.
  const Case cases[] = {
      {"m", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, start.offset(16, 8)},
      {"m", {VK_LEFT, VK_UP, VK_ESCAPE}, start},
      {"s", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, {start.left, start.top, start.right + 16, start.bottom}},
      {"s", {VK_UP, VK_UP, VK_RETURN}, {start.left, start.top - 8, start.right, start.bottom}},
      {"s", {VK_DOWN, VK_DOWN, VK_ESCAPE}, start},
  };
  for (const Case& c : cases) {
    // Every case starts from the same rectangle.
    ws.moveWindow(win, start);
    host.processPending();
    log.clear();
    host.addStep([&] { host.typeText(c.mnemonic); });
    // k is captured by value because the loop variable changes; c is captured by reference, which
    // holds because trackSystemMenu runs all the steps before the iteration ends.
    for (VirtualKey k : c.keys) host.addStep([&, k] { host.pressKey(k); });
    ws.trackSystemMenu(win, {150, 150});
    host.processPending();
    EXPECT_EQ(ws.windowRect(win), c.expected) << c.mnemonic << " " << c.keys.size();
    // Each case, whether confirmed or cancelled, gets exactly one WM_ENTERSIZEMOVE and one
    // WM_EXITSIZEMOVE.
    EXPECT_EQ(loggedOf(WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(loggedOf(WM_EXITSIZEMOVE).size(), 1u);
  }
}

}  // namespace
}  // namespace dz::wm::testing
