// Popup menu windows in the skin: an open menu shows the skin's menu background with its
// entries readable on top and still chooses; the kind of menu decides whether it is skinned;
// a switched-off manager leaves the menu its own look; closing lets go of the window.
#include <gtest/gtest.h>

#include <functional>

#include "platform/wm/menu_loop.h"
#include "skin/engine/skin_messages.h"
#include "skin/skin_image.h"
#include "tests/skin/engine/skin_fixture.h"

namespace dz::skin::testing {
namespace {

using gfx::Rect;
using wm::Hwnd;
using wm::Hmenu;

constexpr unsigned kOpen = 101, kSave = 102;

class SkinPopupMenuTest : public SkinTest {
 protected:
  Hmenu MakeMenu() {
    const Hmenu menu = ws.menus().create();
    for (const auto& [text, id] : {std::pair{"&Open", kOpen}, std::pair{"&Save the position", kSave}}) {
      ws.menus().append(menu, wm::menuEntry(text, id));
    }
    return menu;
  }

  // The skin's menu background as it must look over a window of `size`.
  gfx::Bitmap ExpectedBackground(const TSkinData& data, gfx::Size size) {
    const SkinElements& skin = *data.SharedElements();
    const TDataSkinObject* back = skin.element(SkinElement::MenuBackground);
    EXPECT_NE(back, nullptr);
    gfx::Bitmap b(size.width, size.height, gfx::pixelFromRgb(skin.background()));
    if (back)
      drawNineSlice(b, b.bounds(), back->bitmap, frameRect(back->bitmap, std::max(back->frames, 1), 1),
                    Margins{back->leftWidth, back->topHeight, back->rightWidth, back->bottomHeight},
                    back->tile == 1 ? Centre::Tile : Centre::Stretch, Blend::Opaque);
    return b;
  }

  struct OpenMenu {
    gfx::Bitmap window{1, 1};  // the menu window's pixels on the screen
    Rect first, entry;         // entries 0 and 1, window coordinates
    std::size_t skinnedPopups = 0;
    wm::LResult query = 0;
  };
  // Runs `track` with a step that looks at the open menu and then does `then`.
  OpenMenu WhileOpen(const std::function<void()>& track, const std::function<void()>& then) {
    OpenMenu seen;
    host.addStep([&] {
      const std::vector<Hwnd> open = ws.openMenuWindows();
      ASSERT_EQ(open.size(), 1u);
      const Rect wr = ws.windowRect(open[0]);
      seen.window = host.screenshot().cropped(wr);
      seen.first = ws.menuItemRect(open[0], 0).value_or(Rect{}).offset(-wr.left, -wr.top);
      seen.entry = ws.menuItemRect(open[0], 1).value_or(Rect{}).offset(-wr.left, -wr.top);
      seen.skinnedPopups = Manager().SkinnedPopups().size();
      seen.query = ws.sendMessage(open[0], kSkinQueryMessage);
      then();
    });
    track();
    host.processPending();
    return seen;
  }

  fw::testing::TTestForm& SkinnedForm(const std::string& skinProperties = "") {
    fw::testing::TTestForm& form = MakeSkinned(true, "", "", skinProperties);
    Wait(300);
    EXPECT_NE(Skinned(form.Handle()), nullptr);
    return form;
  }
};

TEST_F(SkinPopupMenuTest, AnOpenMenuShowsTheSkinBackgroundUnderReadableEntriesAndStillChooses) {
  fw::testing::TTestForm& form = SkinnedForm();
  const Hmenu menu = MakeMenu();
  std::optional<unsigned> chosen;
  host.addStep([&] { host.pressKey(wm::VK_DOWN); });  // the first entry is selected when the menu is looked at
  const OpenMenu seen = WhileOpen([&] { chosen = ws.trackPopupMenu(menu, wm::TPM_RETURNCMD, {150, 150}, form.Handle()); },
                                  [&] {
                                    host.pressKey(wm::VK_DOWN);
                                    host.pressKey(wm::VK_RETURN);
                                  });
  EXPECT_EQ(chosen, kSave);
  EXPECT_EQ(seen.skinnedPopups, 1u);
  EXPECT_EQ(seen.query, 1);
  const gfx::Bitmap expected = ExpectedBackground(SkinOf(form), seen.window.size());
  const int w = seen.window.width(), h = seen.window.height();
  // The frame and the margin beside the entries are the skin's pixels, corners exact.
  for (const gfx::Point p : {gfx::Point{0, 0}, gfx::Point{1, 1}, gfx::Point{w - 1, h - 1}, gfx::Point{w - 2, 1},
                             gfx::Point{1, h / 2}, gfx::Point{10, h / 2}, gfx::Point{seen.entry.right - 2, seen.entry.top + 1}})
    EXPECT_EQ(seen.window.pixel(p.x, p.y), expected.pixel(p.x, p.y)) << p.x << "," << p.y;
  // The label is painted on top of it.
  int textPixels = 0;
  for (int x = seen.entry.left + 18; x < seen.entry.left + 60; ++x)
    for (int y = seen.entry.top; y < seen.entry.bottom; ++y) textPixels += seen.window.pixel(x, y) != expected.pixel(x, y);
  EXPECT_GT(textPixels, 10);
  // The selected entry is highlighted over the skin.
  EXPECT_EQ(seen.window.pixel(seen.first.right - 2, seen.first.top + 1),
            ws.settings().colors().pixel(gfx::SystemColor::Highlight));
  // Closing let go of the window.
  EXPECT_TRUE(Manager().SkinnedPopups().empty());
  EXPECT_EQ(Manager().PopupMode(), 0);
}

TEST_F(SkinPopupMenuTest, TheKindOfMenuDecidesWhetherItIsSkinned) {
  struct Case {
    const char* controls;  // the SkinControls value; empty: the default
    enum { OwnMenu, SystemMenu, UnskinnedOwner } menu;
    bool skinned;
  };
  const Case cases[] = {
      {"", Case::OwnMenu, true},
      {"[xcMainMenu]", Case::OwnMenu, true},
      {"[xcMainMenu, xcMenuItem]", Case::OwnMenu, true},
      {"[xcPopupMenu, xcSystemMenu]", Case::OwnMenu, false},
      {"", Case::SystemMenu, true},
      {"[xcMainMenu, xcPopupMenu]", Case::SystemMenu, false},
      {"", Case::UnskinnedOwner, true},
      {"[xcMainMenu, xcSystemMenu]", Case::UnskinnedOwner, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controls) + " menu " + std::to_string(int(c.menu)));
    const std::string props = *c.controls ? std::string("    SkinControls = ") + c.controls + "\n" : "";
    fw::testing::TTestForm& form = SkinnedForm(props);
    Hwnd owner = form.Handle();
    if (c.menu == Case::UnskinnedOwner)
      owner = ws.createWindow(0, ws.className(form.Handle()), "plain", wm::WS_POPUP, {10, 10, 100, 100}, Hwnd());
    const Hmenu menu = MakeMenu();
    const OpenMenu seen = WhileOpen(
        [&] {
          if (c.menu == Case::SystemMenu) ws.trackSystemMenu(owner, {150, 150});
          else ws.trackPopupMenu(menu, wm::TPM_RETURNCMD, {150, 150}, owner);
        },
        [&] { host.pressKey(wm::VK_ESCAPE); });
    EXPECT_EQ(seen.skinnedPopups, c.skinned ? 1u : 0u);
    const gfx::Bitmap expected = ExpectedBackground(SkinOf(form), seen.window.size());
    EXPECT_EQ(seen.window.pixel(1, 1) == expected.pixel(1, 1), c.skinned);
    EXPECT_EQ(Manager().PopupMode(), 0);
    if (owner != form.Handle()) ws.destroyWindow(owner);
    form.Release();
    Wait(300);
  }
}

TEST_F(SkinPopupMenuTest, WhileTheManagerIsOffTheMenuKeepsItsOwnLook) {
  fw::testing::TTestForm& form = SkinnedForm();
  const Hmenu menu = MakeMenu();
  Manager().SetEnabled(false);
  const OpenMenu seen = WhileOpen([&] { ws.trackPopupMenu(menu, wm::TPM_RETURNCMD, {150, 150}, form.Handle()); },
                                  [&] { host.pressKey(wm::VK_ESCAPE); });
  EXPECT_EQ(seen.skinnedPopups, 1u);
  EXPECT_EQ(seen.query, 1);
  EXPECT_EQ(seen.window.pixel(seen.entry.right - 2, seen.entry.top + 1),
            ws.settings().colors().pixel(gfx::SystemColor::Menu));
  EXPECT_NE(seen.window.pixel(1, 1), ExpectedBackground(SkinOf(form), seen.window.size()).pixel(1, 1));
}

// The system menu of a skinned window: opened by its icon button under the icon, or by
// Alt+Space at the client area's top-left; skinned; its choice is a system command. Escape
// first, then Close (closing the main form ends the application).
class SkinnedSystemMenuTest : public SkinPopupMenuTest {
 protected:
  void OpenAndAnswer(bool byIcon) {
    fw::testing::TTestForm& form = MakeSkinned(true, "", "  OnClose = FormClose\n");
    const Hwnd h = form.Handle();
    Wait(300);
    ASSERT_NE(Skinned(h), nullptr);
    for (const bool chooseClose : {false, true}) {
      SCOPED_TRACE(chooseClose ? "Close" : "Escape");
      std::vector<Rect> menuWindows;
      std::size_t skinned = 0;
      std::vector<std::string> entries;
      host.addStep([&] {
        for (Hwnd m : ws.openMenuWindows()) {
          menuWindows.push_back(ws.windowRect(m));
          const Hmenu shown = Hmenu::fromParam(ws.sendMessage(m, wm::MN_GETHMENU));
          if (const auto* items = ws.menus().items(shown))
            for (const wm::MenuItem& item : *items) entries.push_back(item.text);
        }
        skinned = Manager().SkinnedPopups().size();
        if (chooseClose) host.typeText("c");
        else host.pressKey(wm::VK_ESCAPE);
      });
      if (byIcon) {
        // Our skin's icon button: 16 × 16 at (14, 6).
        host.click(OnWindow(h, {20, 12}));
      } else {
        host.keyDown(wm::VK_MENU);
        host.keyDown(wm::VK_SPACE);
        host.typeText(" ");
        host.keyUp(wm::VK_SPACE);
        host.keyUp(wm::VK_MENU);
      }
      host.processPending();
      ASSERT_EQ(menuWindows.size(), 1u);
      EXPECT_EQ(menuWindows[0].topLeft(), byIcon ? OnWindow(h, {14, 22}) : ws.clientToScreen(h, {0, 0}));
      EXPECT_EQ(skinned, 1u);
      EXPECT_NE(std::find(entries.begin(), entries.end(), "&Close\tAlt+F4"), entries.end());
      EXPECT_EQ(ws.isVisible(h), !chooseClose);
      EXPECT_TRUE(ws.openMenuWindows().empty());
      EXPECT_TRUE(Manager().SkinnedPopups().empty());
      Wait(1000);  // past the double-click time, for the next icon click
    }
  }
};

TEST_F(SkinnedSystemMenuTest, TheIconButtonOpensItUnderTheIcon) { OpenAndAnswer(true); }

TEST_F(SkinnedSystemMenuTest, AltSpaceOpensItAtTheClientArea) { OpenAndAnswer(false); }

}  // namespace
}  // namespace dz::skin::testing
