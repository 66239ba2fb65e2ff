// The SDL host on a bare X server (CTest runs it under xvfb-run, 1280×720): native windows at
// our windows' places, shaped by their regions, stacked like ours, showing what they paint, the
// pointer arriving in screen coordinates; at scale 2, twice the size with the pointer mapped
// back; windows partly off the screen moved onto it when first shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/host/display/display_fixture.h"
#include "tests/platform/host/sdl_leak_suppressions.h"

namespace dz::host {
namespace {

using namespace dz::wm;

constexpr gfx::ColorRef kRed = gfx::makeColorRef(255, 0, 0);
constexpr gfx::ColorRef kGreen = gfx::makeColorRef(0, 255, 0);
constexpr gfx::ColorRef kBlue = gfx::makeColorRef(0, 0, 255);

class OnDisplay : public DisplayFixture {
 protected:
  void SetUp() override {
    startHost();
    if (host_) background_ = screenPixel({1279, 719});
  }
  std::uint32_t background_ = 0;
};

TEST_F(OnDisplay, WindowsShowAtTheirPlacesShapedAndStacked) {
  const Hwnd red = solid({100, 100, 300, 300}, kRed, WS_EX_TOPMOST);
  solid({200, 200, 400, 400}, kBlue);  // made later, yet under the topmost window
  ws().setWindowRegion(red, gfx::Region({0, 0, 150, 150}));
  expectShows({120, 120}, rgb(kRed));
  expectShows({220, 220}, rgb(kRed));
  expectShows({280, 280}, rgb(kBlue));     // outside the red window's region
  expectShows({280, 120}, background_);    // likewise, over nothing of ours
  expectShows({399, 399}, rgb(kBlue));
  expectShows({400, 400}, background_);
}

TEST_F(OnDisplay, WindowsPartlyOffTheScreenAreMovedOnWhenFirstShownAndOthersStay) {
  struct Case {
    gfx::Rect placed;
    gfx::Rect shown;
  };
  const Case cases[] = {
      {{100, 168, 1064, 739}, {100, 149, 1064, 720}},    // the bottom edge below the screen
      {{1200, -30, 1400, 70}, {1080, 0, 1280, 100}},     // off to the right and above
      {{-50, 300, 150, 400}, {0, 300, 200, 400}},        // off to the left
      {{100, 100, 1180, 620}, {100, 100, 1180, 620}},    // inside: stays
      {{0, 0, 1280, 720}, {0, 0, 1280, 720}},            // exactly the screen: stays
  };
  for (const Case& c : cases) {
    const Hwnd h = solid(c.placed, kGreen);
    EXPECT_TRUE(settleUntil([&] { return ws().windowRect(h) == c.shown; }))
        << "placed at " << c.placed.left << "," << c.placed.top << ", now at " << ws().windowRect(h).left << ","
        << ws().windowRect(h).top;
    expectShows({c.shown.right - 1, c.shown.bottom - 1}, rgb(kGreen));
    // Moved off again later, it is left where it is put.
    ws().moveWindow(h, c.placed);
    ws().showWindow(h, SW_HIDE);
    ws().showWindow(h, SW_SHOW);
    expectShows({std::max(c.placed.left, 0), std::max(c.placed.top, 0)}, rgb(kGreen));
    EXPECT_EQ(ws().windowRect(h), c.placed);
    ws().destroyWindow(h);
  }
}

TEST_F(OnDisplay, MovingRestackingRepaintingAndHidingReachTheScreen) {
  const Hwnd green = solid({100, 100, 200, 200}, kGreen);
  const Hwnd blue = solid({150, 150, 250, 250}, kBlue);
  expectShows({175, 175}, rgb(kBlue));
  ws().bringWindowToTop(green);
  expectShows({175, 175}, rgb(kGreen));
  ws().moveWindow(green, {500, 500, 600, 640});
  expectShows({599, 639}, rgb(kGreen));
  expectShows({120, 120}, background_);
  expectShows({175, 175}, rgb(kBlue));
  colors[blue] = kRed;
  ws().invalidateRect(blue);
  expectShows({175, 175}, rgb(kRed));
  ws().showWindow(blue, SW_HIDE);
  expectShows({175, 175}, background_);
}

TEST_F(OnDisplay, ThePointerArrivesInScreenCoordinates) {
  const Hwnd h = solid({300, 200, 500, 400}, kGreen);
  expectShows({310, 210}, rgb(kGreen));
  auto pointerReaches = [&](gfx::Point screen, gfx::Point client) {
    screen_->warpPointer(screen);
    EXPECT_TRUE(settleUntil([&] { return !moves.empty() && moves.back() == client; }))
        << "pointer at " << screen.x << "," << screen.y;
    EXPECT_EQ(ws().cursorPos(), screen);
  };
  pointerReaches({350, 260}, {50, 60});
  ws().moveWindow(h, {600, 200, 800, 400});
  expectShows({610, 210}, rgb(kGreen));
  pointerReaches({610, 215}, {10, 15});
}

TEST_F(OnDisplay, EachNativeWindowCarriesTheIconItsWindowAnswers) {
  // A 32-pixel picture with a transparent key-colour corner and two colours.
  gfx::Bitmap picture(32, 32, gfx::makePixel(0, 0, 255));
  picture.fillRect({16, 0, 32, 32}, gfx::makePixel(0, 255, 0));
  picture.setPixel(0, 0, gfx::kKeyPixel);
  ws().setApplicationIcon(ws().createIcon(gfx::Bitmap(16, 16)), ws().createIcon(picture));
  const Hwnd h = ws().createWindow(0, "Solid", "icon test", WS_POPUP | WS_VISIBLE, {100, 100, 200, 200}, {});
  colors[h] = kRed;
  expectShows({150, 150}, rgb(kRed));

  std::vector<std::uint32_t> icon;
  EXPECT_TRUE(settleUntil([&] {
    icon = screen_->iconOfWindowTitled("icon test");
    return !icon.empty();
  }));
  ASSERT_GE(icon.size(), 2u + 32u * 32u);
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
  const auto at = [&](int x, int y) { return icon[2 + std::size_t(y) * 32 + std::size_t(x)]; };
  EXPECT_EQ(at(0, 0) >> 24, 0u) << "the key colour is transparent";
  EXPECT_EQ(at(1, 0), 0xFF0000FFu);
  EXPECT_EQ(at(15, 31), 0xFF0000FFu);
  EXPECT_EQ(at(16, 0), 0xFF00FF00u);
  EXPECT_EQ(at(31, 31), 0xFF00FF00u);
}

TEST_F(OnDisplay, TooltipsAndMenusNeverBecomeActiveWhateverFocusTheyGet) {
  const Hwnd main = solid({100, 100, 500, 400}, kGreen);
  for (const char* cls : {"tooltips_class32", "#32768"}) {
    if (!ws().findClass(cls)) {
      WindowClass c;
      c.name = cls;
      c.background = gfx::makeColorRef(255, 255, 0);
      ws().registerClass(std::move(c));
    }
  }
  const Hwnd tip = ws().createWindow(WS_EX_TOPMOST, "tooltips_class32", "", WS_POPUP, {200, 200, 300, 240}, main);
  const Hwnd menu = ws().createWindow(WS_EX_TOPMOST, "#32768", "", WS_POPUP, {320, 200, 420, 300}, main);
  ws().showWindow(tip, SW_SHOWNA);
  ws().showWindow(menu, SW_SHOWNA);
  expectShows({250, 220}, rgb(gfx::makeColorRef(255, 255, 0)));
  // Without a window manager the focus follows the pointer.
  for (gfx::Point p : {gfx::Point{250, 220}, gfx::Point{350, 250}}) {
    screen_->warpPointer(p);
    settleUntil([&] { return ws().activeWindow() != main; }, std::chrono::milliseconds(500));
    EXPECT_EQ(ws().activeWindow(), main);
  }
}

// Scale 2: every pixel a 2×2 block, the pointer divided back.
class OnDisplayAtScaleTwo : public DisplayFixture {
 protected:
  void SetUp() override { startHost({.scale = 2}); }
};

TEST_F(OnDisplayAtScaleTwo, WindowsShowTwiceTheSizeSharpAndClicksReachTheControlTheirPointNames) {
  ASSERT_EQ(host_->scale(), 2);
  EXPECT_EQ(ws().screenSize(), (gfx::Size{640, 360}));
  const Hwnd top = solid({50, 40, 250, 140}, kBlue);
  const Hwnd left = solid({10, 10, 60, 60}, kRed, 0, WS_CHILD | WS_VISIBLE, top);
  const Hwnd right = solid({61, 10, 111, 60}, kGreen, 0, WS_CHILD | WS_VISIBLE, top);
  // The window from (100, 80) to (500, 280) on the screen; the red child from (120, 100) to
  // (220, 200), the green one from (222, 100): the column between them, 220 and 221, is blue.
  expectShows({100, 80}, rgb(kBlue));
  expectShows({499, 279}, rgb(kBlue));
  expectShows({500, 280}, screenPixel({639, 719}));
  expectShows({120, 100}, rgb(kRed));
  expectShows({219, 199}, rgb(kRed));
  expectShows({220, 150}, rgb(kBlue));
  expectShows({221, 150}, rgb(kBlue));
  expectShows({222, 150}, rgb(kGreen));
  struct Case {
    gfx::Point screen;
    Hwnd expected;
  };
  for (const Case& c : {Case{{219, 199}, left}, Case{{221, 150}, top}, Case{{222, 101}, right}}) {
    const std::size_t before = clicks.size();
    screen_->click(c.screen);
    ASSERT_TRUE(settleUntil([&] { return clicks.size() > before; })) << "click at " << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(clicks.back().hwnd, c.expected) << "click at " << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(ws().cursorPos(), (gfx::Point{c.screen.x / 2, c.screen.y / 2}));
  }
}

}  // namespace
}  // namespace dz::host
