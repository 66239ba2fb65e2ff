#include "skin/skin_image.h"

#include <gtest/gtest.h>

namespace dz::skin {
namespace {

using gfx::Bitmap;
using gfx::makePixel;
using gfx::Pixel;
using gfx::Rect;

TEST(SkinImage, Blend) {
  const auto& classic = gfx::SystemColorTable::classic();
  struct Case {
    gfx::ColorRef c1, c2;
    int a;
    gfx::ColorRef expected;
  };
  const Case cases[] = {
      // Thousandths: 15 % of the first, rounded half up.
      {gfx::makeColorRef(224, 224, 224), 0xFFFFFF, 150, gfx::makeColorRef(250, 250, 250)},
      {gfx::makeColorRef(100, 0, 255), gfx::makeColorRef(0, 100, 255), 500, gfx::makeColorRef(50, 50, 255)},
      // Hundredths below 100.
      {gfx::makeColorRef(100, 150, 200), 0xFFFFFF, 67, gfx::makeColorRef(151, 185, 218)},
      // System colours are resolved first (classic button face is 192, 192, 192).
      {gfx::clBtnFace, 0, 50, gfx::makeColorRef(96, 96, 96)},
  };
  for (const Case& c : cases) EXPECT_EQ(blendColours(c.c1, c.c2, c.a, classic), c.expected) << c.a;
}

TEST(SkinImage, GradientLines) {
  const auto reds = [](const std::vector<Pixel>& line) {
    std::vector<int> r;
    for (Pixel p : line) r.push_back(gfx::pixelRed(p));
    return r;
  };
  EXPECT_EQ(reds(gradientColours(1, makePixel(100, 0, 0), makePixel(201, 0, 0))), std::vector<int>{150});
  EXPECT_EQ(reds(gradientColours(3, makePixel(100, 0, 0), makePixel(200, 0, 0))), (std::vector<int>{100, 150, 200}));
  // Falling: the division truncates toward zero, so the last line stays one above the end.
  EXPECT_EQ(reds(gradientColours(3, makePixel(200, 0, 0), makePixel(100, 0, 0))), (std::vector<int>{200, 151, 101}));
  EXPECT_TRUE(gradientColours(0, 0, 0).empty());

  GradientCache cache;
  for (int n = 1; n <= 40; ++n) {
    const std::vector<Pixel> expected = gradientColours(n, makePixel(0, 10, 20), makePixel(255, 128, 0));
    EXPECT_EQ(cache.colours(n, makePixel(0, 10, 20), makePixel(255, 128, 0)), expected) << n;
    EXPECT_EQ(cache.colours(n % 7 + 1, makePixel(0, 10, 20), makePixel(255, 128, 0)),
              gradientColours(n % 7 + 1, makePixel(0, 10, 20), makePixel(255, 128, 0)));
  }

  Bitmap b(4, 3, makePixel(1, 1, 1));
  fillGradient(b, {-1, 0, 3, 3}, makePixel(0, 0, 0), makePixel(90, 90, 90), GradientDirection::Horizontal, cache);
  EXPECT_EQ(b.pixel(0, 1), makePixel(30, 30, 30));  // the column after the clipped first one
  EXPECT_EQ(b.pixel(2, 2), makePixel(90, 90, 90));
  EXPECT_EQ(b.pixel(3, 0), makePixel(1, 1, 1));     // outside the rectangle
}

TEST(SkinImage, KeyReplacementAndMirror) {
  Bitmap b(3, 1);
  b.setPixel(0, 0, gfx::kKeyPixel);
  b.setPixel(1, 0, makePixel(255, 1, 255));  // near the key but not it
  b.setPixel(2, 0, makePixel(7, 8, 9));
  Bitmap replaced = b;
  replaceKeyColour(replaced, makePixel(224, 224, 224));
  EXPECT_EQ(replaced.pixel(0, 0), makePixel(224, 224, 224));
  EXPECT_EQ(replaced.pixel(1, 0), makePixel(255, 1, 255));
  const Bitmap m = mirrored(b);
  EXPECT_EQ(m.pixel(0, 0), makePixel(7, 8, 9));
  EXPECT_EQ(m.pixel(2, 0), gfx::kKeyPixel);
}

TEST(SkinImage, FrameRects) {
  const Bitmap b(100, 40);
  EXPECT_EQ(frameRect(b, 4, 2), (Rect{25, 0, 50, 40}));
  EXPECT_EQ(frameRect(b, 2, 2, FrameLayout::Stacked), (Rect{0, 20, 100, 40}));
  EXPECT_EQ(frameRect(b, 0, 1), (Rect{0, 0, 100, 40}));  // a count below 1 counts as 1
}

// A 6×6 source: corners 2×2 in colours A..D, edges E, centre a 2×2 checker of F and G.
class NineSlice : public testing::Test {
 protected:
  static constexpr Pixel A = makePixel(10, 0, 0), B = makePixel(20, 0, 0), C = makePixel(30, 0, 0), D = makePixel(40, 0, 0),
                         E = makePixel(50, 0, 0), F = makePixel(60, 0, 0), G = makePixel(70, 0, 0);
  NineSlice() : src(6, 6, E) {
    src.fillRect({0, 0, 2, 2}, A);
    src.fillRect({4, 0, 6, 2}, B);
    src.fillRect({0, 4, 2, 6}, C);
    src.fillRect({4, 4, 6, 6}, D);
    for (int y = 2; y < 4; ++y)
      for (int x = 2; x < 4; ++x) src.setPixel(x, y, (x + y) % 2 ? G : F);
  }
  Bitmap src;
};

TEST_F(NineSlice, CornersStayEdgesStretchCentreTilesOrStretches) {
  Bitmap tiled(12, 10), stretched(12, 10);
  drawNineSlice(tiled, tiled.bounds(), src, src.bounds(), {2, 2, 2, 2}, Centre::Tile, Blend::Opaque);
  drawNineSlice(stretched, stretched.bounds(), src, src.bounds(), {2, 2, 2, 2}, Centre::Stretch, Blend::Opaque);
  for (const Bitmap* b : {&tiled, &stretched}) {
    EXPECT_EQ(b->pixel(1, 1), A);
    EXPECT_EQ(b->pixel(10, 0), B);
    EXPECT_EQ(b->pixel(0, 9), C);
    EXPECT_EQ(b->pixel(11, 8), D);
    EXPECT_EQ(b->pixel(6, 1), E);  // top edge stretched along
  }
  // Tiled: the checker repeats from the centre's top-left; stretched: 8×6 from 2×2.
  EXPECT_EQ(tiled.pixel(2, 2), F);
  EXPECT_EQ(tiled.pixel(3, 2), G);
  EXPECT_EQ(tiled.pixel(4, 2), F);
  EXPECT_EQ(stretched.pixel(2, 2), F);
  EXPECT_EQ(stretched.pixel(5, 2), F);
  EXPECT_EQ(stretched.pixel(6, 2), G);
}

TEST_F(NineSlice, MarginsDropWhenTheTargetIsTooSmallAndKeyIsSkipped) {
  Bitmap narrow(3, 6, makePixel(1, 1, 1));
  drawNineSlice(narrow, narrow.bounds(), src, src.bounds(), {2, 2, 2, 2}, Centre::Stretch, Blend::Opaque);
  // 3 < 2 + 2: no left and right margins, the whole width stretches; rows keep their margins.
  EXPECT_EQ(narrow.pixel(0, 0), A);
  EXPECT_EQ(narrow.pixel(2, 0), B);
  EXPECT_EQ(narrow.pixel(1, 0), E);

  src.setPixel(0, 0, gfx::kKeyPixel);
  Bitmap over(6, 6, makePixel(5, 5, 5));
  drawNineSlice(over, over.bounds(), src, src.bounds(), {2, 2, 2, 2}, Centre::Stretch, Blend::Transparent);
  EXPECT_EQ(over.pixel(0, 0), makePixel(5, 5, 5));
  EXPECT_EQ(over.pixel(1, 0), A);
  // A frame outside the picture draws nothing.
  Bitmap untouched(6, 6, makePixel(5, 5, 5));
  drawNineSlice(untouched, untouched.bounds(), src, {6, 0, 12, 6}, {2, 2, 2, 2}, Centre::Stretch, Blend::Opaque);
  EXPECT_EQ(untouched, Bitmap(6, 6, makePixel(5, 5, 5)));
}

TEST(ThreeSlice, CapsCopiedMiddleRepeatedAndKeySkipped) {
  // Source row: cap L (2 px), middle M N (2 px), cap R (1 px); two rows alike.
  const Pixel L = makePixel(1, 0, 0), M = makePixel(2, 0, 0), N = makePixel(3, 0, 0), R = makePixel(4, 0, 0);
  Bitmap src(5, 2);
  for (int y = 0; y < 2; ++y) {
    const Pixel row[5] = {L, L, M, N, R};
    for (int x = 0; x < 5; ++x) src.setPixel(x, y, row[x]);
  }
  Bitmap out(9, 2, makePixel(9, 9, 9));
  drawThreeSlice(out, {1, 0, 9, 2}, src, src.bounds(), 2, 1, Blend::Opaque);
  const Pixel expected[9] = {makePixel(9, 9, 9), L, L, M, N, M, N, M, R};
  for (int x = 0; x < 9; ++x) EXPECT_EQ(out.pixel(x, 1), expected[x]) << x;
  // Caps wider than the target: only the middle, repeated.
  Bitmap narrow(2, 1);
  drawThreeSlice(narrow, narrow.bounds(), src, {0, 0, 5, 1}, 2, 1, Blend::Opaque);
  EXPECT_EQ(narrow.pixel(0, 0), L);
  EXPECT_EQ(narrow.pixel(1, 0), L);
  // A middle cut at the target's left edge keeps its phase: column x shows (x + 3) mod 2 of it.
  Bitmap cut(5, 1);
  drawThreeSlice(cut, {-3, 0, 5, 1}, src, {2, 0, 4, 1}, 0, 0, Blend::Opaque);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(cut.pixel(x, 0), x % 2 == 0 ? N : M) << x;
  // Key pixels of the source leave the target when drawn transparently.
  src.setPixel(2, 0, gfx::kKeyPixel);
  Bitmap over(5, 1, makePixel(7, 7, 7));
  drawThreeSlice(over, over.bounds(), src, {0, 0, 5, 1}, 2, 1, Blend::Transparent);
  EXPECT_EQ(over.pixel(2, 0), makePixel(7, 7, 7));
  EXPECT_EQ(over.pixel(3, 0), N);
}

}  // namespace
}  // namespace dz::skin
