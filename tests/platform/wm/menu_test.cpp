// Menus: the store (handles, positions, commands, cycles), the menu loop driven by real
// injected input (the messages the owner and the hooks see), owner-drawn entries, the menu
// window's painting through its procedure, menu bars and the system menu.
#include <algorithm>

#include "platform/wm/menu_loop.h"
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

// An entry with empty text, id 0 and the MF_SEPARATOR flag.
MenuItem separator() { return menuEntry("", 0, MF_SEPARATOR); }

// ---- the store

TEST(MenuStore, HandlesAreNeverReusedAndDeadOnesAreRefused) {
  // The store is used on its own here, without a window system.
  MenuStore store;
  const Hmenu first = store.create();
  ASSERT_TRUE(store.append(first, menuEntry("&One", 1)));
  ASSERT_TRUE(store.destroy(first));
  const Hmenu second = store.create();
  EXPECT_NE(first, second);
  EXPECT_FALSE(store.isMenu(first));
  // A dead handle reports -1 entries and a null item list.
  EXPECT_EQ(store.itemCount(first), -1);
  EXPECT_EQ(store.items(first), nullptr);
  EXPECT_FALSE(store.append(first, menuEntry("x", 2)));
  EXPECT_FALSE(store.remove(first, 0, MenuBy::Position));
  EXPECT_FALSE(store.erase(first, 0, MenuBy::Position));
  EXPECT_FALSE(store.item(first, 0, MenuBy::Position));
  EXPECT_FALSE(store.modify(first, 0, MenuBy::Position, menuEntry("y", 3)));
  EXPECT_FALSE(store.setFlags(first, 0, MenuBy::Position, MF_GRAYED, MF_GRAYED));
  EXPECT_FALSE(store.destroy(first));
  // Appending an entry whose submenu is dead fails too.
  EXPECT_FALSE(store.append(second, menuEntry("sub", 4, MF_STRING, first)));  // a dead submenu
}

TEST(MenuStore, PositionsAndCommandsNameEntriesAndOutOfRangeFails) {
  MenuStore store;
  const Hmenu sub = store.create();
  store.append(sub, menuEntry("Deep", 30));
  const Hmenu m = store.create();
  ASSERT_TRUE(store.append(m, menuEntry("A", 10)));
  ASSERT_TRUE(store.append(m, menuEntry("C", 12)));
  // Inserting at position 1 puts B between A and C, giving A, B, C, Sub.
  ASSERT_TRUE(store.insert(m, 1, menuEntry("B", 11)));
  ASSERT_TRUE(store.append(m, menuEntry("Sub", 0, MF_STRING, sub)));
  // With four entries, position 5 is out of range.
  EXPECT_FALSE(store.insert(m, 5, menuEntry("far", 99)));
  EXPECT_FALSE(store.item(m, 4, MenuBy::Position));
  EXPECT_FALSE(store.remove(m, 77, MenuBy::Command));
  EXPECT_EQ(store.item(m, 1, MenuBy::Position)->text, "B");
  EXPECT_EQ(store.item(m, 12, MenuBy::Command)->text, "C");
  EXPECT_TRUE(store.item(m, 3, MenuBy::Position)->flags & MF_POPUP);
  // By command the search goes into submenus.
  const auto deep = store.locate(m, 30, MenuBy::Command);
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->menu, sub);
  // setFlags answers with the entry's flags from before the change, here plain MF_STRING, and it
  // reaches into the submenu by command.
  EXPECT_EQ(store.setFlags(m, 30, MenuBy::Command, MF_CHECKED, MF_CHECKED), MF_STRING);
  EXPECT_TRUE(store.item(sub, 0, MenuBy::Position)->flags & MF_CHECKED);
  // MF_POPUP follows the submenu and cannot be cleared by hand.
  store.setFlags(m, 3, MenuBy::Position, ~0u, 0);
  EXPECT_TRUE(store.item(m, 3, MenuBy::Position)->flags & MF_POPUP);
  // Removing keeps the submenu alive, erasing destroys it.
  const Hmenu other = store.create();
  store.append(m, menuEntry("Other", 0, MF_STRING, other));
  // Removing Sub at 3 moves Other into position 3, which the erase then takes, destroying other;
  // A, B and C remain.
  EXPECT_TRUE(store.remove(m, 3, MenuBy::Position));
  EXPECT_TRUE(store.isMenu(sub));
  EXPECT_TRUE(store.erase(m, 3, MenuBy::Position));
  EXPECT_FALSE(store.isMenu(other));
  EXPECT_EQ(store.itemCount(m), 3);
}

TEST(MenuStore, ASubmenuCycleIsRefused) {
  MenuStore store;
  const Hmenu top = store.create(), middle = store.create(), bottom = store.create();
  ASSERT_TRUE(store.append(top, menuEntry("m", 0, MF_STRING, middle)));
  ASSERT_TRUE(store.append(middle, menuEntry("b", 0, MF_STRING, bottom)));
  // A menu may not contain itself, either directly or through middle and bottom.
  EXPECT_FALSE(store.append(top, menuEntry("self", 0, MF_STRING, top)));
  EXPECT_FALSE(store.append(bottom, menuEntry("up", 0, MF_STRING, top)));
  EXPECT_FALSE(store.append(bottom, menuEntry("up", 0, MF_STRING, middle)));
  store.append(bottom, menuEntry("plain", 5));
  // Replacing an entry with modify is checked for cycles just as appending is.
  EXPECT_FALSE(store.modify(bottom, 0, MenuBy::Position, menuEntry("up", 0, MF_STRING, top)));
  // Destroying the top destroys the tree.
  EXPECT_TRUE(store.destroy(top));
  EXPECT_FALSE(store.isMenu(middle));
  EXPECT_FALSE(store.isMenu(bottom));
}

TEST(MenuText, LabelMnemonicAndShortcutAreSplit) {
  struct Case {
    const char* text;
    const char* label;
    std::size_t underline;
    const char* shortcut;
    char32_t mnemonic;
  };
  const Case cases[] = {
      {"&Open", "Open", 0, "", U'o'},
      {"Save &As\tCtrl+S", "Save As", 5, "Ctrl+S", U'a'},
      {"Fish && &Chips", "Fish & Chips", 7, "", U'c'},
      {"Plain", "Plain", std::string::npos, "", 0},
      {"Trailing&", "Trailing", std::string::npos, "", 0},
      {"&\xE8\xB1\x86", "\xE8\xB1\x86", 0, "", U'\u8C46'},
  };
  for (const Case& c : cases) {
    const MenuText t = splitMenuText(c.text);
    EXPECT_EQ(t.label, c.label) << c.text;
    EXPECT_EQ(t.underline, c.underline) << c.text;
    EXPECT_EQ(t.shortcut, c.shortcut) << c.text;
    EXPECT_EQ(t.mnemonic, c.mnemonic) << c.text;
  }
}

// ---- the menu loop

// Menu ids of the test menu.
constexpr unsigned kOpen = 1, kDisabled = 2, kSave = 3, kAlpha = 10, kBeta = 11;

// Fixture with the popup menu Open, separator, Disabled (grayed), Save with its Ctrl+S text, and
// Submenu at position 4, which opens sub with Alpha and Beta.
class MenuLoopTest : public WindowTest {
 protected:
  void SetUp() override {
    owner = topLevel({100, 100, 500, 400});
    host.processPending();
    sub = ws.menus().create();
    ws.menus().append(sub, menuEntry("&Alpha", kAlpha));
    ws.menus().append(sub, menuEntry("&Beta", kBeta));
    menu = ws.menus().create();
    ws.menus().append(menu, menuEntry("&Open", kOpen));
    ws.menus().append(menu, separator());
    ws.menus().append(menu, menuEntry("&Disabled", kDisabled, MF_GRAYED));
    ws.menus().append(menu, menuEntry("&Save\tCtrl+S", kSave));
    ws.menus().append(menu, menuEntry("Sub&menu", 0, MF_STRING, sub));
    // Clears the creation messages so each test sees only what its menu loop produces.
    log.clear();
  }

  // Runs the popup at (150, 150) while the steps inject input.
  std::optional<unsigned> track(std::initializer_list<std::function<void()>> steps, unsigned flags = 0) {
    // trackPopupMenu runs the loop that executes the queued steps; processPending afterwards
    // handles what is still queued before the test reads the log.
    for (const auto& s : steps) host.addStep(s);
    const std::optional<unsigned> result = ws.trackPopupMenu(menu, flags, {150, 150}, owner);
    host.processPending();
    return result;
  }
  std::function<void()> key(VirtualKey k) {
    return [this, k] { host.pressKey(k); };
  }
  std::function<void()> type(const char* text) {
    return [this, text] { host.typeText(text); };
  }
  // Clicks the centre of an entry of the newest open menu window.
  std::function<void()> clickEntry(int position, MouseButton b = MouseButton::Left) {
    // The rectangle is looked up when the step runs, because menu windows exist only during the
    // loop; taking back() makes the click land in the deepest open submenu.
    return [this, position, b] {
      const std::vector<Hwnd> open = ws.openMenuWindows();
      ASSERT_FALSE(open.empty());
      const std::optional<gfx::Rect> r = ws.menuItemRect(open.back(), position);
      ASSERT_TRUE(r);
      host.click({(r->left + r->right) / 2, (r->top + r->bottom) / 2}, b);
    };
  }

  // The menu messages the owner got, as (message, wParam) pairs.
  std::vector<std::pair<MessageId, WParam>> menuMessages() const {
    // Only messages to the owner are kept; WM_MENUSELECT is reduced to its low word, so the flags
    // in its high word do not affect comparisons.
    std::vector<std::pair<MessageId, WParam>> out;
    for (const Logged& e : log) {
      if (e.hwnd != owner) continue;
      switch (e.message) {
        case WM_ENTERMENULOOP:
        case WM_EXITMENULOOP:
        case WM_INITMENUPOPUP:
        case WM_UNINITMENUPOPUP:
        case WM_COMMAND:
        case WM_SYSCOMMAND: out.emplace_back(e.message, e.wParam); break;
        case WM_MENUSELECT: out.emplace_back(e.message, loWord(e.wParam)); break;
        default: break;
      }
    }
    return out;
  }
  std::vector<unsigned> selections() const {
    std::vector<unsigned> out;
    // Entries whose high word is 0xFFFF are skipped; the rest give their low word.
    for (const Logged& e : loggedOf(WM_MENUSELECT)) {
      if (hiWord(e.wParam) != 0xFFFF) out.push_back(loWord(e.wParam));
    }
    return out;
  }

  Hwnd owner;
  Hmenu menu, sub;
};

using Seq = std::vector<std::pair<MessageId, WParam>>;

TEST_F(MenuLoopTest, KeysSkipSeparatorsAndDisabledEntriesAndEnterChooses) {
  // The first Down selects Open, and the second skips the separator and Disabled to reach Save.
  const auto result = track({key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)});
  EXPECT_EQ(result, kSave);
  // The loop enters with wParam 1, WM_MENUSELECT 0 follows the popup's uninit, and WM_COMMAND with
  // kSave arrives only after WM_EXITMENULOOP.
  const Seq expected = {
      {WM_ENTERMENULOOP, 1},         {WM_INITMENUPOPUP, menu.toWParam()}, {WM_MENUSELECT, kOpen},
      {WM_MENUSELECT, kSave},        {WM_UNINITMENUPOPUP, menu.toWParam()}, {WM_MENUSELECT, 0},
      {WM_EXITMENULOOP, 1},          {WM_COMMAND, makeWParam(kSave, 0)},
  };
  EXPECT_EQ(menuMessages(), expected);
  EXPECT_TRUE(ws.openMenuWindows().empty());
  EXPECT_FALSE(ws.inMenuLoop());
}

TEST_F(MenuLoopTest, WalkingWrapsAndEntersAndLeavesSubmenus) {
  // Up from nothing selects the last entry (the submenu), Down wraps to the first, Up wraps
  // back; Right enters the submenu at its first entry, Left leaves it, Escape cancels.
  const auto result = track({key(VK_UP), key(VK_DOWN), key(VK_UP), key(VK_RIGHT), key(VK_DOWN), key(VK_LEFT),
                             key(VK_ESCAPE)});
  EXPECT_EQ(result, 0u);
  // The submenu entry has id 0 and is reported as 4, its position; Up gives 4, Down wraps to Open,
  // Up gives 4 again, Right gives Alpha and Down gives Beta, while Left and Escape select nothing
  // new.
  EXPECT_EQ(selections(), (std::vector<unsigned>{4, kOpen, 4, kAlpha, kBeta}));
  const auto inits = loggedOf(WM_INITMENUPOPUP);
  ASSERT_EQ(inits.size(), 2u);
  EXPECT_EQ(Hmenu::fromParam(inits[1].wParam), sub);
  EXPECT_EQ(loWord(inits[1].lParam), 4u);  // its position in the parent
  // Both the menu and the submenu were uninitialised when the loop ended.
  EXPECT_EQ(loggedOf(WM_UNINITMENUPOPUP).size(), 2u);
  EXPECT_TRUE(loggedOf(WM_COMMAND).empty());
}

TEST_F(MenuLoopTest, MnemonicsChooseAndOpenSubmenus) {
  EXPECT_EQ(track({type("s")}), kSave);
  // Mnemonics ignore case: "M" opens Submenu and "b" then chooses Beta inside it.
  EXPECT_EQ(track({type("M"), type("b")}), kBeta);
  // The disabled entry's mnemonic does nothing; Escape ends.
  EXPECT_EQ(track({type("d"), key(VK_ESCAPE)}), 0u);
}

TEST_F(MenuLoopTest, TheMouseChoosesByClickAndADisabledEntryCannotBeChosen) {
  EXPECT_EQ(track({clickEntry(3)}), kSave);
  // Clicking the disabled entry at 2 or the separator at 1 does not end the loop, so Escape does
  // and the result is 0.
  EXPECT_EQ(track({clickEntry(2), key(VK_ESCAPE)}), 0u);
  EXPECT_EQ(track({clickEntry(1), key(VK_ESCAPE)}), 0u);  // the separator
  // Hovering the submenu entry opens it; a click in it chooses.
  EXPECT_EQ(track({clickEntry(4), clickEntry(0)}), kAlpha);
  // The right button chooses as well.
  EXPECT_EQ(track({clickEntry(0, MouseButton::Right)}), kOpen);
}

TEST_F(MenuLoopTest, AClickOutsideCancelsAndReturnCmdKeepsTheCommand) {
  // A click at (20, 20), outside both the menu and the owner, cancels with 0 and no command.
  EXPECT_EQ(track({[this] { host.click({20, 20}); }}), 0u);
  EXPECT_TRUE(loggedOf(WM_COMMAND).empty());
  // With TPM_RETURNCMD the chosen id comes back as the result and no WM_COMMAND is sent.
  EXPECT_EQ(track({key(VK_DOWN), key(VK_RETURN)}, TPM_RETURNCMD), kOpen);
  EXPECT_TRUE(loggedOf(WM_COMMAND).empty());
}

TEST_F(MenuLoopTest, TheMessageFilterHookSeesEveryMessageOfTheLoopAndCanSteerIt) {
  std::vector<std::pair<int, MessageId>> seen;
  const HookId id = ws.setHook(WH_MSGFILTER, [&](int code, WParam, LParam l) -> LResult {
    // For this hook lParam points at the Message the loop is about to handle.
    const Message* m = pointerFromParam<Message>(l);
    seen.emplace_back(code, m->message);
    // Eat the first Enter: the loop must not see it.
    if (m->message == WM_KEYDOWN && m->wParam == VK_RETURN &&
        std::count_if(seen.begin(), seen.end(), [](auto& s) { return s.second == WM_KEYDOWN; }) == 2) {
      return 1;
    }
    return 0;
  });
  EXPECT_EQ(track({key(VK_DOWN), key(VK_RETURN), key(VK_DOWN), key(VK_RETURN)}), kSave);
  ws.unhook(id);
  ASSERT_FALSE(seen.empty());
  // Every call the hook got was made with MSGF_MENU.
  for (const auto& [code, m] : seen) EXPECT_EQ(code, MSGF_MENU);
  // All four key presses reached the hook, the eaten Enter included.
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](auto& s) { return s.second == WM_KEYDOWN; }), 4);
}

TEST_F(MenuLoopTest, TheMenuWindowComesAndGoesThroughTheCreationHook) {
  std::vector<std::pair<int, Hwnd>> events;
  std::vector<std::string> classes;
  const HookId id = ws.setHook(WH_CBT, [&](int code, WParam w, LParam l) -> LResult {
    const Hwnd h = Hwnd::fromParam(w);
    if (code == HCBT_CREATEWND) {
      const CreateStruct* cs = pointerFromParam<CbtCreateWindow>(l)->createStruct;
      classes.push_back(cs->className);
      // The menu window is created as a topmost window and not as a child.
      EXPECT_FALSE(cs->style & WS_CHILD);
      EXPECT_TRUE(cs->exStyle & WS_EX_TOPMOST);
    }
    if (code == HCBT_CREATEWND || code == HCBT_DESTROYWND) events.emplace_back(code, h);
    return 0;
  });
  Hwnd seenOpen;
  track({[&] {
           seenOpen = ws.openMenuWindows().at(0);
           EXPECT_EQ(ws.className(seenOpen), kMenuClassName);
           EXPECT_EQ(Hmenu::fromParam(ws.sendMessage(seenOpen, MN_GETHMENU)), menu);
           EXPECT_TRUE(ws.isVisible(seenOpen));
           EXPECT_EQ(ws.activeWindow(), owner);  // the menu does not take the activation
           host.pressKey(VK_ESCAPE);
         }});
  ws.unhook(id);
  // Exactly one menu window was created and destroyed, the one seen open, and it is gone after the
  // loop.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(classes, std::vector<std::string>{kMenuClassName});
  EXPECT_EQ(events[0], std::make_pair(HCBT_CREATEWND, seenOpen));
  EXPECT_EQ(events[1], std::make_pair(HCBT_DESTROYWND, seenOpen));
  EXPECT_FALSE(ws.isWindow(seenOpen));
}

TEST_F(MenuLoopTest, OwnerDrawnEntriesAreMeasuredAndDrawnByTheOwner) {
  MenuItem drawn = menuEntry("ignored", 7, MF_OWNERDRAW);
  // This value must come back as itemData in WM_MEASUREITEM.
  drawn.data = 0x5EED;
  // Inserted at position 0, so the first Down selects it.
  ws.menus().insert(menu, 0, drawn);
  const gfx::ColorRef blue = gfx::makeColorRef(0, 0, 255);
  std::vector<DrawItemStruct> draws;
  answer = [&](Hwnd, MessageId m, WParam, LParam l) -> std::optional<LResult> {
    // The owner asks for 200 by 30; the entry ends up exactly 30 high and at least 200 wide.
    if (m == WM_MEASUREITEM) {
      auto* mi = pointerFromParam<MeasureItemStruct>(l);
      EXPECT_EQ(mi->itemId, 7u);
      EXPECT_EQ(mi->itemData, 0x5EEDu);
      mi->itemWidth = 200;
      mi->itemHeight = 30;
      return 1;
    }
    if (m == WM_DRAWITEM) {
      auto* di = pointerFromParam<DrawItemStruct>(l);
      draws.push_back(*di);
      // Whatever the owner paints shows up: the screenshot at five pixels into the entry must be
      // blue.
      di->dc->fillRect(di->rect, blue);
      return 1;
    }
    return std::nullopt;
  };
  std::optional<gfx::Rect> rect;
  gfx::Bitmap shot(1, 1);
  track({[&] {
           rect = ws.menuItemRect(ws.openMenuWindows().at(0), 0);
           shot = host.screenshot();
           host.pressKey(VK_DOWN);  // selects the drawn entry: drawn again, selected
         },
         key(VK_ESCAPE)});
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->height(), 30);
  EXPECT_GE(rect->width(), 200);
  EXPECT_EQ(shot.pixel(rect->left + 5, rect->top + 5), gfx::makePixel(0, 0, 255));
  ASSERT_GE(draws.size(), 2u);
  // The first draw is unselected and the last is selected, after the Down.
  EXPECT_EQ(draws.front().itemState & ODS_SELECTED, 0u);
  EXPECT_EQ(draws.back().itemState & ODS_SELECTED, ODS_SELECTED);
  EXPECT_EQ(draws.back().menu, menu);
  EXPECT_EQ(draws.back().ctlType, ODT_MENU);
}

TEST_F(MenuLoopTest, ASubclassOfTheMenuWindowPaintsTheBackgroundUnderTheEntries) {
  const gfx::ColorRef red = gfx::makeColorRef(255, 0, 0);
  int printed = 0;
  // Each menu-class window is subclassed when it is created, before it is first painted.
  const HookId id = ws.setHook(WH_CBT, [&](int code, WParam w, LParam) -> LResult {
    const Hwnd h = Hwnd::fromParam(w);
    if (code != HCBT_CREATEWND || ws.className(h) != kMenuClassName) return 0;
    // The old procedure exists only once setWindowProc has returned, so it goes into a shared slot
    // that the new lambda captures in advance and that is filled right after.
    auto previous = std::make_shared<WindowProc>();
    *previous = ws.setWindowProc(h, [&, previous](Hwnd hw, MessageId m, WParam wp, LParam lp) -> LResult {
      if (m == WM_ERASEBKGND) {
        dcFromWParam(wp)->fillRect(ws.clientRect(hw), red);
        return 1;
      }
      if (m == WM_PRINT) ++printed;
      // Everything except the background goes on to the previous procedure.
      return ws.callWindowProc(*previous, hw, m, wp, lp);
    });
    return 0;
  });
  gfx::Bitmap shot(1, 1), printout(1, 1);
  std::optional<gfx::Rect> save;
  gfx::Rect wr;
  track({[&] {
    const Hwnd window = ws.openMenuWindows().at(0);
    // Entry 3 is Save.
    save = ws.menuItemRect(window, 3);
    shot = host.screenshot();
    wr = ws.windowRect(window);
    // The printout starts green, so any area WM_PRINT does not paint stays green.
    printout = gfx::Bitmap(wr.width(), wr.height(), gfx::makePixel(0, 255, 0));
    gfx::DeviceContext dc(printout, &ws.settings().colors(), &ws.fonts());
    // The DC goes in wParam, and the flags ask for the frame, the background and the client area.
    ws.sendMessage(window, WM_PRINT, pointerToWParam(&dc), PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT);
    host.pressKey(VK_ESCAPE);
  }});
  ws.unhook(id);
  ASSERT_TRUE(save);
  const gfx::Pixel redPixel = gfx::makePixel(255, 0, 0);
  // Beside the text the subclass's background shows; the label is painted over it.
  EXPECT_EQ(shot.pixel(save->right - 3, save->top + 2), redPixel);
  int textPixels = 0;
  // Counts non-red pixels over the start of Save's row; more than 10 show the label was drawn over
  // the red.
  for (int x = save->left + 18; x < save->left + 50; ++x) {
    for (int y = save->top; y < save->bottom; ++y) textPixels += shot.pixel(x, y) != redPixel;
  }
  EXPECT_GT(textPixels, 10);
  // WM_PRINT goes through the procedure too and prints the same entries.
  EXPECT_EQ(printed, 1);
  // The printout has window coordinates, so the screen point is shifted by the window's top-left.
  EXPECT_EQ(printout.pixel(save->right - 3 - wr.left, save->top + 2 - wr.top), redPixel);
  EXPECT_NE(printout.pixel(0, 0), gfx::makePixel(0, 255, 0));  // the frame was printed
}

TEST_F(MenuLoopTest, BadInputFailsCleanly) {
  const Hmenu dead = ws.menus().create();
  ws.menus().destroy(dead);
  // A destroyed menu is refused, and so is the owner handle on the next line.
  EXPECT_FALSE(ws.trackPopupMenu(dead, 0, {10, 10}, owner));
  EXPECT_FALSE(ws.trackPopupMenu(menu, 0, {10, 10}, Hwnd(0xDEAD)));
  // A second loop while one runs is refused.
  std::optional<unsigned> nested = 1;
  EXPECT_EQ(track({[&] {
                     nested = ws.trackPopupMenu(sub, 0, {10, 10}, owner);
                     host.pressKey(VK_ESCAPE);
                   }}),
            0u);
  EXPECT_FALSE(nested);
  // With no loop running any more, endMenu fails.
  EXPECT_FALSE(ws.endMenu());
}

TEST_F(MenuLoopTest, AMenuDestroyedWhileOpenEndsTheLoopWithAFailure) {
  std::vector<Hwnd> windows;
  // Up selects the submenu entry and Right opens it, so two menu windows are open when the menu is
  // destroyed.
  const auto result = track({key(VK_UP), key(VK_RIGHT), [&] {
                               windows = ws.openMenuWindows();
                               ws.menus().destroy(menu);  // the submenu goes with it
                             }});
  // The result is empty, a failure, and not 0 as for a cancel.
  EXPECT_FALSE(result);
  ASSERT_EQ(windows.size(), 2u);
  for (Hwnd h : windows) EXPECT_FALSE(ws.isWindow(h));
  EXPECT_FALSE(ws.inMenuLoop());
  // The loop's capture is released.
  EXPECT_EQ(ws.capture(), Hwnd{});
  // WM_EXITMENULOOP is still sent, once.
  EXPECT_EQ(loggedOf(WM_EXITMENULOOP).size(), 1u);
  EXPECT_TRUE(loggedOf(WM_COMMAND).empty());
}

TEST_F(MenuLoopTest, EndMenuCancelsFromATimer) {
  ws.setTimer(owner, 9, 100);
  answer = [&](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_TIMER) ws.endMenu();
    return std::nullopt;
  };
  // Advancing 100 ms makes the timer due; its handler calls endMenu, and the loop returns 0 as for
  // a cancel.
  EXPECT_EQ(track({[&] { host.clock().advance(100); }}), 0u);
  // The 100 ms timer would otherwise keep firing after the test.
  ws.killTimer(owner, 9);
}

}  // namespace
}  // namespace dz::wm::testing
