// The headless host: screenshots compose the windows, the virtual clock drives timers, typed
// text becomes characters.
#include "platform/host/headless/headless_host.h"

#include <gtest/gtest.h>

namespace dz::host {
namespace {

using namespace dz::wm;

// Checks the headless host with two window classes whose background is a pure colour, so a
// screenshot pixel tells which class's window lies there. Windows come from the host's own window
// system, and pending messages are processed before screenshots are taken. Timers run on the
// host's virtual clock, not real time.
constexpr gfx::Pixel kRed = gfx::makePixel(255, 0, 0);
constexpr gfx::Pixel kBlue = gfx::makePixel(0, 0, 255);

class Headless : public ::testing::Test {
 protected:
  Headless() {
    // Each class paints its background in its colour, so a Red window shows kRed.
    for (auto [name, color] : {std::pair{"Red", kRed}, std::pair{"Blue", kBlue}}) {
      WindowClass cls;
      cls.name = name;
      cls.background = gfx::rgbFromPixel(color);
      ws.registerClass(cls);
    }
  }
  Hwnd popup(const char* cls, const gfx::Rect& r, std::uint32_t exStyle = 0) {
    // Visible, unowned, untitled popups, so their rectangle shows in the class colour.
    return ws.createWindow(exStyle, cls, "", WS_POPUP | WS_VISIBLE, r, {});
  }
  HeadlessHost host;
  WindowSystem& ws = host.windows();
};

TEST_F(Headless, TheScreenHasTheDefaultSizeAndTheDesktopColour) {
  const gfx::Bitmap shot = host.screenshot();
  EXPECT_EQ(shot.size(), (gfx::Size{1280, 800}));
  EXPECT_EQ(shot.pixel(640, 400), ws.settings().colors().pixel(gfx::SystemColor::Desktop));
}

TEST_F(Headless, AScreenshotComposesVisibleWindowsInStackingOrderThroughTheirRegions) {
  const Hwnd red = popup("Red", {100, 100, 300, 300}, WS_EX_TOPMOST);
  const Hwnd blue = popup("Blue", {200, 200, 400, 400});
  const Hwnd hidden = ws.createWindow(0, "Blue", "", WS_POPUP, {0, 0, 50, 50}, {});
  ASSERT_TRUE(hidden);
  // The region is in window coordinates, so only screen 100 to 250 on both axes stays red.
  ws.setWindowRegion(red, gfx::Region({0, 0, 150, 150}));
  // Processed first so the windows have painted before the screenshot.
  host.processPending();
  const gfx::Bitmap shot = host.screenshot();
  const gfx::Pixel desktop = ws.settings().colors().pixel(gfx::SystemColor::Desktop);
  EXPECT_EQ(shot.pixel(220, 220), kRed);   // the topmost window lies over the other
  // Inside the red rectangle but outside its region, so the blue window below shows.
  EXPECT_EQ(shot.pixel(280, 280), kBlue);  // outside the red window's region
  // Inside the red rectangle, outside its region and above the blue window.
  EXPECT_EQ(shot.pixel(280, 120), desktop);
  EXPECT_EQ(shot.pixel(10, 10), desktop);  // the hidden window
  // A minimised window no longer appears in the screenshot.
  ws.showWindow(blue, SW_MINIMIZE);
  EXPECT_EQ(host.screenshot().pixel(350, 350), desktop);
}

TEST_F(Headless, WindowsPartlyOffTheScreenAreCutAtItsEdge) {
  popup("Red", {1200, -50, 1400, 100});
  host.processPending();
  const gfx::Bitmap shot = host.screenshot();
  // The window starts 50 above the top and runs 120 past the right edge; its visible part is cut,
  // not shifted.
  EXPECT_EQ(shot.pixel(1279, 0), kRed);
  EXPECT_EQ(shot.pixel(1279, 99), kRed);
}

TEST_F(Headless, RunForFiresTimersAtTheirTimesAndStopsAtTheEnd) {
  const Hwnd h = popup("Red", {0, 0, 10, 10});
  std::vector<std::int64_t> fired;
  ws.setWindowProc(h, [&](Hwnd hw, MessageId m, WParam w, LParam l) -> LResult {
    if (m == WM_TIMER) fired.push_back(host.clock().monotonicMs());
    return ws.defWindowProc(hw, m, w, l);
  });
  ws.setTimer(h, 1, 3000);
  // Advances the virtual clock 10000 ms; the 3000 ms timer fires at 3000, 6000 and 9000 but not at
  // 12000.
  EXPECT_TRUE(host.runFor(10000));
  EXPECT_EQ(fired, (std::vector<std::int64_t>{3000, 6000, 9000}));
  EXPECT_EQ(host.clock().monotonicMs(), 10000);
  // Universal time moves with the monotonic clock: ten seconds on, its seconds field reads 10.
  EXPECT_EQ(host.clock().universalTime().second, 10);
}

TEST_F(Headless, TypedTextArrivesAsOneCharacterPerCodePoint) {
  const Hwnd h = popup("Red", {0, 0, 10, 10});
  std::u32string typed;
  ws.setWindowProc(h, [&](Hwnd hw, MessageId m, WParam w, LParam l) -> LResult {
    if (m == WM_CHAR) typed.push_back(char32_t(w));
    return ws.defWindowProc(hw, m, w, l);
  });
  ws.setFocus(h);
  // '买' is three UTF-8 bytes yet one character; the lone 0xff byte is not valid UTF-8 and arrives
  // as U+FFFD.
  host.typeText("1.5买\xff");
  host.processPending();
  EXPECT_EQ(typed, U"1.5买\uFFFD");
}

}  // namespace
}  // namespace dz::host
