// The skinned menu bar in the headless host: a window with a menu gets the skin's bar in its
// frame instead of its own menu, keeps its client size, opens an item's menu below the item
// and sends the choice as WM_COMMAND; releasing gives the window its menu back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/menus.h"
#include "platform/wm/menu_loop.h"
#include "skin/skin_image.h"
#include "tests/skin/engine/skin_fixture.h"

namespace dz::skin::testing {
namespace {

using gfx::Rect;
using wm::Hmenu;
using wm::Hwnd;

constexpr unsigned kOpen = 101, kSave = 102, kCopy = 111, kHelp = 200;

class SkinMenuBarTest : public SkinTest {
 protected:
  Hmenu MakePopup(std::initializer_list<std::pair<const char*, unsigned>> entries) {
    const Hmenu menu = ws.menus().create();
    for (const auto& [text, id] : entries) {
      ws.menus().append(menu, wm::menuEntry(text, id));
    }
    return menu;
  }

  // "&File" with Open and Save, "&Edit" with Copy, then a disabled "&Help" without a submenu.
  Hmenu MakeBar() {
    const Hmenu bar = ws.menus().create();
    for (const auto& [text, menu] : {std::pair{"&File", MakePopup({{"&Open", kOpen}, {"&Save", kSave}})},
                                     std::pair{"&Edit", MakePopup({{"&Copy", kCopy}})}}) {
      ws.menus().append(bar, wm::menuEntry(text, 0, wm::MF_POPUP, menu));
    }
    ws.menus().append(bar, wm::menuEntry("&Help", kHelp, wm::MF_GRAYED));
    return bar;
  }

  // A form that gets `bar` as its menu before the skin is switched on.
  fw::testing::TTestForm& SkinnedWithMenu(Hmenu bar) {
    fw::testing::TTestForm& form = MakeSkinned(false);
    EXPECT_TRUE(ws.setMenu(form.Handle(), bar));
    clientBefore = ws.clientRect(form.Handle()).size();
    outerBefore = ws.windowRect(form.Handle());
    SkinOf(form).SetActive(true);
    Wait(300);
    EXPECT_NE(Skinned(form.Handle()), nullptr);
    return form;
  }

  // The bar's strip in window coordinates.
  // Records the command of every WM_COMMAND the window receives, in order.
  void LogCommands(Hwnd h, std::vector<unsigned>& commands) {
    const wm::WindowProc previous = ws.windowProc(h);
    ws.setWindowProc(h, [this, &commands, previous](Hwnd w, wm::MessageId m, wm::WParam wp, wm::LParam lp) {
      if (m == wm::WM_COMMAND) commands.push_back(wm::loWord(wp));
      return ws.callWindowProc(previous, w, m, wp, lp);
    });
  }

  Rect BarStrip(Hwnd h) {
    const BorderSizes b = Skinned(h)->Borders();
    return Rect{b.left, b.top, ws.windowRect(h).width() - b.right, b.top + b.menuBar};
  }

  gfx::Size clientBefore;
  Rect outerBefore;
};

TEST_F(SkinMenuBarTest, TheBarReplacesTheOwnMenuKeepsTheClientSizeAndGoesBackOnRelease) {
  const Hmenu bar = MakeBar();
  fw::testing::TTestForm& form = SkinnedWithMenu(bar);
  const Hwnd h = form.Handle();
  const int barHeight = ws.systemMetric(wm::SM_CYMENU);
  ASSERT_GT(barHeight, 0);
  EXPECT_EQ(Skinned(h)->Borders().menuBar, barHeight);
  EXPECT_EQ(ws.menu(h), Hmenu{});
  EXPECT_EQ(ws.clientRect(h).size(), clientBefore);
  EXPECT_EQ(ws.clientRectInWindow(h).top, Skinned(h)->Borders().top + barHeight);

  // Right of the items the strip shows the skin's menu bar element, frame 1 (active), drawn to
  // the strip's size.
  const SkinElements& skin = SkinOf(form).Elements();
  const TDataSkinObject* element = skin.element(SkinElement::MenuBar);
  ASSERT_NE(element, nullptr);
  const Rect strip = BarStrip(h);
  gfx::Bitmap expected(strip.width(), strip.height());
  const Rect from = frameRect(element->bitmap, 2, 1, FrameLayout::Stacked);
  if (element->tile == 1)
    drawNineSlice(expected, expected.bounds(), element->bitmap, from,
                  Margins{element->leftWidth, 0, element->rightWidth, 0}, Centre::Stretch, Blend::Opaque);
  else
    drawThreeSlice(expected, expected.bounds(), element->bitmap, from, element->leftWidth, element->rightWidth,
                   Blend::Opaque);
  const gfx::Bitmap screen = host.screenshot();
  const gfx::Point origin = ws.windowRect(h).topLeft() + strip.topLeft();
  for (int x = strip.width() - 60; x < strip.width(); x += 7)
    for (int y = 0; y < strip.height(); y += 3)
      EXPECT_EQ(screen.pixel(origin.x + x, origin.y + y), expected.pixel(x, y)) << x << "," << y;
  // The items' texts are drawn over it at the left.
  int textPixels = 0;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < strip.height(); ++y)
      textPixels += screen.pixel(origin.x + x, origin.y + y) != expected.pixel(x, y);
  EXPECT_GT(textPixels, 10);

  SkinOf(form).SetActive(false);
  Wait(300);
  EXPECT_EQ(Skinned(h), nullptr);
  EXPECT_EQ(ws.menu(h), bar);
  EXPECT_EQ(ws.clientRect(h).size(), clientBefore);
  EXPECT_EQ(ws.windowRect(h), outerBefore);
}

TEST_F(SkinMenuBarTest, ClickingAnItemOpensItsMenuBelowItAndTheChoiceReachesTheWindow) {
  fw::testing::TTestForm& form = SkinnedWithMenu(MakeBar());
  const Hwnd h = form.Handle();
  std::vector<unsigned> commands;
  LogCommands(h, commands);
  const Rect strip = BarStrip(h);
  const gfx::Point onFile = ws.windowRect(h).topLeft() + strip.topLeft() + gfx::Point{14, strip.height() / 2};

  // Hovering frames the item in the skin's highlight colour.
  host.moveMouse(onFile);
  host.processPending();
  const SkinElements& skin = SkinOf(form).Elements();
  const gfx::Pixel hilight =
      ws.settings().colors().resolve(skin.colours[ColourSlot::ButtonHilight]);
  const gfx::Bitmap hovered = host.screenshot();
  const gfx::Point barOrigin = ws.windowRect(h).topLeft() + strip.topLeft();
  EXPECT_EQ(hovered.pixel(barOrigin.x + 12, barOrigin.y), hilight);

  Rect menuWindow;
  std::size_t openMenus = 0;
  host.addStep([&] {
    const std::vector<Hwnd> open = ws.openMenuWindows();
    openMenus = open.size();
    if (!open.empty()) menuWindow = ws.windowRect(open[0]);
    host.pressKey(wm::VK_RETURN);
  });
  host.mouseDown(onFile);
  host.mouseUp(onFile);
  host.processPending();
  EXPECT_EQ(openMenus, 1u);
  EXPECT_EQ(menuWindow.top, ws.windowRect(h).top + strip.bottom);
  EXPECT_EQ(menuWindow.left, ws.windowRect(h).left + strip.left + 12);
  EXPECT_EQ(commands, std::vector<unsigned>{kOpen});
  EXPECT_TRUE(ws.openMenuWindows().empty());

  // The disabled item sends nothing.
  commands.clear();
  const Rect help = Skinned(h)->MenuBar()->Items()[2].rect;
  const gfx::Point onHelp = ws.windowRect(h).topLeft() + strip.topLeft() + gfx::Point{help.left + 5, help.top + 5};
  host.mouseDown(onHelp);
  host.mouseUp(onHelp);
  host.processPending();
  EXPECT_TRUE(commands.empty());
}

TEST_F(SkinMenuBarTest, LeftAndRightMoveBetweenTheBarItemsMenus) {
  fw::testing::TTestForm& form = SkinnedWithMenu(MakeBar());
  const Hwnd h = form.Handle();
  std::vector<unsigned> commands;
  LogCommands(h, commands);
  const Rect strip = BarStrip(h);
  const gfx::Point barOrigin = ws.windowRect(h).topLeft() + strip.topLeft();
  const std::vector<TMenuBtn>& items = Skinned(h)->MenuBar()->Items();
  // The left edge of the open menu at each step; Right from Edit skips the disabled Help and
  // wraps to File, Left from File wraps to Edit, where Enter chooses Copy.
  std::vector<int> lefts;
  auto look = [&](wm::VirtualKey key) {
    host.addStep([&, key] {
      const std::vector<Hwnd> open = ws.openMenuWindows();
      lefts.push_back(open.size() == 1 ? ws.windowRect(open[0]).left - barOrigin.x : -1);
      host.pressKey(key);
    });
  };
  look(wm::VK_RIGHT);
  look(wm::VK_RIGHT);
  look(wm::VK_LEFT);
  look(wm::VK_RETURN);
  const gfx::Point onFile = barOrigin + gfx::Point{items[0].rect.left + 5, 5};
  host.mouseDown(onFile);
  host.mouseUp(onFile);
  host.processPending();
  const int file = items[0].rect.left, edit = items[1].rect.left;
  EXPECT_EQ(lefts, (std::vector<int>{file, edit, file, edit}));
  EXPECT_EQ(commands, std::vector<unsigned>{kCopy});
  EXPECT_TRUE(ws.openMenuWindows().empty());
}

// A form whose TMainMenu is its menu. A change of the menu makes new menus for the window; the
// bar is rebuilt from them, also without MenuUpdate, since the old bar would open nothing.
constexpr const char* kMainMenu = R"(  Menu = mnuMain
  object mnuMain: TMainMenu
    object miFile: TMenuItem
      Caption = '&File'
      object miOpen: TMenuItem
        Caption = '&Open'
        OnClick = AnyClick
      end
    end
    object miView: TMenuItem
      Caption = '&View'
      object miGrid: TMenuItem
        Caption = '&Grid'
      end
    end
  end
)";

std::vector<std::string> Captions(const TSkinMenuBar* bar) {
  std::vector<std::string> captions;
  if (bar != nullptr)
    for (const TMenuBtn& item : bar->Items()) captions.push_back(item.caption);
  return captions;
}

TEST_F(SkinMenuBarTest, AChangedMainMenuRebuildsTheBarThatStillRunsTheItems) {
  for (const bool update : {true, false}) {
    SCOPED_TRACE(update ? "MenuUpdate True" : "MenuUpdate False");
    fw::testing::TTestForm& form =
        MakeSkinned(true, kMainMenu, "", update ? "" : "    MenuUpdate = False\n");
    Wait(300);
    const Hwnd h = form.Handle();
    ASSERT_NE(Skinned(h), nullptr);
    EXPECT_EQ(Captions(Skinned(h)->MenuBar()), (std::vector<std::string>{"&File", "&View"}));
    const gfx::Size client = ws.clientRect(h).size();

    Get<fw::TMenuItem>(form, "miFile").SetCaption("&Document");
    EXPECT_EQ(Captions(Skinned(h)->MenuBar()), (std::vector<std::string>{"&Document", "&View"}));
    EXPECT_EQ(ws.menu(h), Hmenu{});
    EXPECT_EQ(ws.clientRect(h).size(), client);

    // The bar still runs the form's items: Document, Open.
    const Rect strip = BarStrip(h);
    const gfx::Point onFirst = ws.windowRect(h).topLeft() + strip.topLeft() + gfx::Point{14, strip.height() / 2};
    host.addStep([&] { host.pressKey(wm::VK_RETURN); });
    host.mouseDown(onFirst);
    host.mouseUp(onFirst);
    host.processPending();
    EXPECT_EQ(form.calls, std::vector<std::string>{"click miOpen"});
    form.Release();
    host.processPending();
  }
}

}  // namespace
}  // namespace dz::skin::testing
