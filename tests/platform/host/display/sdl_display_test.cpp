// The SDL host on a real X server (CTest runs it under xvfb-run): native windows at our
// windows' places, shaped by their regions, stacked like ours, showing what they paint, and the
// pointer arriving in screen coordinates. The screen is read back through a connection of the
// test's own. What the server does arrives asynchronously, so each check waits (a few seconds
// at most) for the screen to show what it should.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "platform/host/sdl/sdl_host.h"
#include "tests/platform/host/display/x_screen.h"
#include "tests/platform/host/sdl_leak_suppressions.h"

namespace dz::host {
namespace {

using namespace dz::wm;

constexpr gfx::ColorRef kRed = gfx::makeColorRef(255, 0, 0);
constexpr gfx::ColorRef kGreen = gfx::makeColorRef(0, 255, 0);
constexpr gfx::ColorRef kBlue = gfx::makeColorRef(0, 0, 255);

class OnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (CTest runs this under xvfb-run)";
    host_.emplace();
    screen_.emplace();
    background_ = screenPixel({1279, 799});
    WindowClass cls;
    cls.name = "Solid";
    cls.proc = [this](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
      if (m == WM_MOUSEMOVE) moves.push_back(pointFromLParam(l));
      if (m != WM_PAINT) return ws().defWindowProc(h, m, w, l);
      PaintInfo info;
      WindowDc dc = ws().beginPaint(h, info);
      dc->fillRect(ws().clientRect(h), colors[h]);
      return 0;
    };
    ws().registerClass(std::move(cls));
  }
  WindowSystem& ws() { return host_->windows(); }
  Hwnd solid(const gfx::Rect& r, gfx::ColorRef color, std::uint32_t exStyle = 0) {
    const Hwnd h = ws().createWindow(exStyle, "Solid", "", WS_POPUP | WS_VISIBLE, r, {});
    colors[h] = color;
    return h;
  }

  std::uint32_t screenPixel(gfx::Point p) const { return screen_->pixel(p); }
  static std::uint32_t rgb(gfx::ColorRef c) { return gfx::pixelFromRgb(c) & 0xFFFFFF; }

  // Dispatches what is pending, presents, and takes what the server sent, until `done` or
  // a few seconds have passed.
  bool settleUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      Message m;
      while (ws().peekMessage(m, true)) {
        if (m.message != WM_QUIT) ws().dispatchMessage(m);
      }
      host_->waitForInput(ws(), host_->clock().monotonicMs() + 20);
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
    }
  }
  void expectShows(gfx::Point p, std::uint32_t expected) {
    EXPECT_TRUE(settleUntil([&] { return screenPixel(p) == expected; }))
        << "at " << p.x << "," << p.y << ": " << std::hex << screenPixel(p) << " instead of " << expected;
  }

  std::optional<SdlHost> host_;
  std::optional<testing::XScreen> screen_;
  std::uint32_t background_ = 0;
  std::map<Hwnd, gfx::ColorRef> colors;
  std::vector<gfx::Point> moves;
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

}  // namespace
}  // namespace dz::host
