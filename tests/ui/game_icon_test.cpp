// The game's icon as the windows carry it: the picture drawn at build time, transparent around
// its rounded tile, and what every game window answers to WM_GETICON.
#include "ui/game_icon.h"

#include <gtest/gtest.h>

#include "platform/host/headless/headless_host.h"
#include "ui/game_program.h"

namespace dz::ui {
namespace {

TEST(GameIcon, IsDrawnAtTheWindowIconSizesWithATransparentSurround) {
  for (int size : {16, 32}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(GameIconPixels(size).size(), std::size_t(size * size));
    const gfx::Bitmap icon = GameIcon(size);
    ASSERT_EQ(icon.size(), gfx::Size(size, size));
    // The tile's rounded corners leave the corner pixels uncovered; its middle is all covered.
    for (gfx::Point corner : {gfx::Point{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
      EXPECT_TRUE(gfx::isKeyColor(icon.pixel(corner.x, corner.y))) << corner.x << "," << corner.y;
    }
    int covered = 0;
    for (int y = size / 4; y < size * 3 / 4; ++y) {
      for (int x = size / 4; x < size * 3 / 4; ++x) covered += gfx::isKeyColor(icon.pixel(x, y)) ? 0 : 1;
    }
    EXPECT_EQ(covered, (size / 2) * (size / 2));
    // A picture, not a flat tile: the candles' red and green both show.
    bool red = false, green = false;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const gfx::Pixel p = icon.pixel(x, y);
        red |= gfx::pixelRed(p) > 180 && gfx::pixelGreen(p) < 110 && gfx::pixelBlue(p) < 110;
        green |= gfx::pixelGreen(p) > 130 && gfx::pixelRed(p) < 110 && gfx::pixelBlue(p) < 140;
      }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
  }
  EXPECT_TRUE(GameIconPixels(20).empty());
  EXPECT_TRUE(GameIcon(20).isEmpty());
}

TEST(GameIcon, IsWhatEveryGameWindowAnswersForItsIcon) {
  host::HeadlessHost host;
  GameProgram program(host.windows());
  wm::WindowSystem& ws = host.windows();
  const gfx::Bitmap small = GameIcon(ws.systemMetric(wm::SM_CXSMICON));
  const gfx::Bitmap big = GameIcon(ws.systemMetric(wm::SM_CXICON));
  ASSERT_FALSE(small.isEmpty());
  ASSERT_FALSE(big.isEmpty());
  fw::TWinControl* forms[] = {&program.MainForm(), &program.TradeForm(), &program.GameOverForm()};
  for (fw::TWinControl* form : forms) {
    const wm::Hwnd h = form->Handle();
    const gfx::Bitmap* answeredSmall = ws.iconBitmap(wm::IconId(ws.sendMessage(h, wm::WM_GETICON, wm::ICON_SMALL)));
    const gfx::Bitmap* answeredBig = ws.iconBitmap(wm::IconId(ws.sendMessage(h, wm::WM_GETICON, wm::ICON_BIG)));
    ASSERT_NE(answeredSmall, nullptr);
    ASSERT_NE(answeredBig, nullptr);
    EXPECT_EQ(*answeredSmall, small);
    EXPECT_EQ(*answeredBig, big);
  }
}

}  // namespace
}  // namespace dz::ui
