// Clip regions and the viewport origin of the device context.
#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "tests/platform/gfx/pixel_art.h"

namespace dz::gfx {
namespace {

using testing::art;

constexpr Pixel kWhite = makePixel(255, 255, 255);
constexpr Pixel kBlack = makePixel(0, 0, 0);
constexpr ColorRef kBlackRef = makeColorRef(0, 0, 0);
const std::map<Pixel, char> kLegend{{kWhite, '.'}, {kBlack, '#'}};

TEST(DcClip, FillCoversExactlyTheClipRegion) {
  Bitmap b(12, 8, kWhite);
  DeviceContext dc(b);
  const Region window = Region(Rect{1, 1, 5, 7}).united(Region(Rect{4, 2, 11, 4})).united(Region(Rect{8, 5, 10, 8}));
  dc.setClipRegion(window);
  dc.fillRect({-5, -5, 50, 50}, kBlackRef);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) EXPECT_EQ(b.pixel(x, y) == kBlack, window.contains({x, y})) << x << "," << y;
}

// The chart's pattern: a window that already has a clip region clips further to a
// rectangle, draws, and puts the window's region back.
TEST(DcClip, RestoringAfterIntersectingKeepsTheEarlierRegion) {
  Bitmap b(8, 4, kWhite);
  DeviceContext dc(b);
  dc.setClipRegion(Region(Rect{1, 0, 7, 4}));
  const auto saved = dc.saveState();
  dc.intersectClipRect({0, 1, 4, 3});
  dc.fillRect(b.bounds(), kBlackRef);
  EXPECT_EQ(art(b, b.bounds(), kLegend),
            "........\n"
            ".###....\n"
            ".###....\n"
            "........\n");
  dc.restoreState(saved);
  dc.fillRect(b.bounds(), kBlackRef);
  EXPECT_EQ(art(b, b.bounds(), kLegend),
            ".######.\n"
            ".######.\n"
            ".######.\n"
            ".######.\n");
  dc.removeClip();
  EXPECT_EQ(dc.clipBox(), b.bounds());
}

TEST(DcClip, ExcludedRectangleIsLeftOut) {
  Bitmap b(6, 4, kWhite);
  DeviceContext dc(b);
  dc.excludeClipRect({2, 1, 4, 3});
  dc.fillRect(b.bounds(), kBlackRef);
  EXPECT_EQ(art(b, b.bounds(), kLegend),
            "######\n"
            "##..##\n"
            "##..##\n"
            "######\n");
}

TEST(DcClip, OriginMovesDrawingAndLogicalClipRectanglesButNotDeviceRegions) {
  Bitmap b(8, 6, kWhite);
  DeviceContext dc(b);
  dc.setOrigin({3, 2});
  dc.setClipRegion(Region(Rect{0, 0, 6, 6}));  // device coordinates
  dc.intersectClipRect({-1, -1, 2, 2});         // logical: device (2, 1)..(5, 4)
  EXPECT_EQ(dc.clipBox(), (Rect{-1, -1, 2, 2}));
  dc.fillRect({-10, -10, 10, 10}, kBlackRef);
  EXPECT_EQ(art(b, b.bounds(), kLegend),
            "........\n"
            "..###...\n"
            "..###...\n"
            "..###...\n"
            "........\n"
            "........\n");
  EXPECT_EQ(dc.pixel(0, 0), kBlack);  // logical (0, 0) is device (3, 2)
  EXPECT_EQ(dc.pixel(2, 2), kWhite);
}

TEST(DcClip, EveryPrimitiveRespectsTheClip) {
  Bitmap b(20, 20, kWhite);
  DeviceContext dc(b);
  dc.setClipRegion(Region(Rect{5, 5, 15, 15}));
  dc.setBrush(Brush::solid(kBlackRef));
  dc.setPen(Pen{kBlackRef, PenStyle::Solid, 3});
  dc.rectangle(0, 0, 20, 20);
  dc.ellipse({0, 0, 20, 20});
  dc.line(0, 0, 20, 20);
  const Point tri[] = {{0, 0}, {19, 3}, {3, 19}};
  dc.polygon(tri);
  dc.setPixel(1, 1, kBlackRef);
  dc.gradientFill(b.bounds(), kBlackRef, kBlackRef, GradientDirection::Horizontal);
  dc.blendRect(b.bounds(), kBlackRef, 255);
  Bitmap src(20, 20, kBlack);
  dc.bitBlt(b.bounds(), src, {0, 0});
  dc.stretchBlt(b.bounds(), src, {0, 0, 1, 1});
  dc.transparentBlt(b.bounds(), src, {0, 0, 2, 2});
  EXPECT_EQ(testing::inkBox(b, kWhite), (Rect{5, 5, 15, 15}));
}

// Whether a rectangle can still be drawn on: by the clip region's pieces (not just its bounding
// box), the bitmap's edges and the origin.
TEST(DcClip, RectVisibleFollowsTheRegionsPiecesAndTheOrigin) {
  Bitmap b(20, 10, kWhite);
  DeviceContext dc(b);
  dc.setClipRegion(Region(Rect{0, 0, 4, 4}).united(Region(Rect{10, 6, 14, 10})));
  const struct {
    Rect r;
    bool visible;
  } cases[] = {
      {{5, 0, 10, 10}, false},  // between the pieces, inside their bounding box
      {{3, 3, 5, 5}, true},     {{13, 9, 30, 30}, true}, {{14, 0, 20, 10}, false},
      {{-5, -5, 0, 0}, false},  {{2, 2, 2, 8}, false},   // touching only at an edge; empty
  };
  for (const auto& c : cases) EXPECT_EQ(dc.rectVisible(c.r), c.visible) << c.r.left << "," << c.r.top;
  dc.setOrigin({-10, 0});
  EXPECT_TRUE(dc.rectVisible({20, 6, 21, 7}));
  EXPECT_FALSE(dc.rectVisible({14, 0, 20, 4}));
  dc.removeClip();
  EXPECT_TRUE(dc.rectVisible({25, 0, 26, 1}));
  EXPECT_FALSE(dc.rectVisible({30, 0, 40, 1}));  // beyond the bitmap
}

}  // namespace
}  // namespace dz::gfx
