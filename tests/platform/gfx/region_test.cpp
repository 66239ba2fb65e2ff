#include "platform/gfx/region.h"

#include <gtest/gtest.h>

namespace dz::gfx {
namespace {

// Counts the pixels of a region by brute force over a window, for invariant checks.
int pixelCount(const Region& r, const Rect& window) {
  int n = 0;
  for (int y = window.top; y < window.bottom; ++y)
    for (int x = window.left; x < window.right; ++x) n += r.contains(Point{x, y});
  return n;
}

TEST(Region, SetOperationsMatchPixelwiseLogic) {
  const Region a = Region(Rect{0, 0, 10, 10}).united(Region(Rect{20, 5, 30, 15}));
  const Region b = Region(Rect{5, 5, 25, 8});
  const Rect window{-2, -2, 32, 18};
  const Region u = a.united(b), i = a.intersected(b), d = a.subtracted(b), x = a.xored(b);
  for (int y = window.top; y < window.bottom; ++y)
    for (int px = window.left; px < window.right; ++px) {
      const bool inA = a.contains(Point{px, y}), inB = b.contains(Point{px, y});
      ASSERT_EQ(u.contains(Point{px, y}), inA || inB) << px << "," << y;
      ASSERT_EQ(i.contains(Point{px, y}), inA && inB) << px << "," << y;
      ASSERT_EQ(d.contains(Point{px, y}), inA && !inB) << px << "," << y;
      ASSERT_EQ(x.contains(Point{px, y}), inA != inB) << px << "," << y;
    }
  // Area is conserved: |A ∪ B| = |A| + |B| - |A ∩ B|.
  EXPECT_EQ(pixelCount(u, window), pixelCount(a, window) + pixelCount(b, window) - pixelCount(i, window));
}

TEST(Region, CanonicalFormMakesEqualSetsEqual) {
  // The same L-shape built two ways.
  const Region a = Region(Rect{0, 0, 10, 5}).united(Region(Rect{0, 5, 5, 10}));
  const Region b = Region(Rect{0, 0, 5, 10}).united(Region(Rect{5, 0, 10, 5}));
  EXPECT_EQ(a, b);
  // Touching rectangles merge into one.
  EXPECT_EQ(Region(Rect{0, 0, 5, 5}).united(Region(Rect{5, 0, 10, 5})), Region(Rect{0, 0, 10, 5}));
  EXPECT_EQ(Region(Rect{0, 0, 10, 10}).subtracted(Region(Rect{0, 0, 10, 10})), Region());
}

TEST(Region, BoundsOffsetAndEmptyRects) {
  const Region r = Region(Rect{1, 2, 3, 4}).united(Region(Rect{10, 20, 11, 21}));
  EXPECT_EQ(r.bounds(), (Rect{1, 2, 11, 21}));
  EXPECT_EQ(r.offset(5, -2).bounds(), (Rect{6, 0, 16, 19}));
  EXPECT_TRUE(Region(Rect{5, 5, 5, 10}).isEmpty());
  EXPECT_TRUE(r.intersects(Rect{0, 0, 2, 3}));
  EXPECT_FALSE(r.intersects(Rect{3, 0, 10, 20}));
}

TEST(Region, FromBitmapLeavesOutKeyColourWithTolerance) {
  Bitmap bmp(4, 2, makePixel(10, 20, 30));
  bmp.setPixel(0, 0, makePixel(255, 0, 255));
  bmp.setPixel(1, 0, makePixel(255, 1, 255));  // tolerated as key
  bmp.setPixel(2, 0, makePixel(255, 2, 255));  // not key
  bmp.setPixel(3, 1, makePixel(254, 0, 255));  // not key
  const Region r = Region::fromBitmap(bmp, {100, 50});
  EXPECT_FALSE(r.contains(Point{100, 50}));
  EXPECT_FALSE(r.contains(Point{101, 50}));
  EXPECT_TRUE(r.contains(Point{102, 50}));
  EXPECT_TRUE(r.contains(Point{103, 51}));
  EXPECT_EQ(pixelCount(r, {90, 40, 110, 60}), 6);
  EXPECT_TRUE(Region::fromBitmap(Bitmap()).isEmpty());
}

}  // namespace
}  // namespace dz::gfx
