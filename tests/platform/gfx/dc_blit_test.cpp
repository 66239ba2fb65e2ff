// Blits, gradients and blending of the device context.
#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "tests/platform/gfx/pixel_art.h"

namespace dz::gfx {
namespace {

using testing::art;

constexpr Pixel kWhite = makePixel(255, 255, 255);
constexpr Pixel kA = makePixel(200, 0, 0);
constexpr Pixel kB = makePixel(0, 200, 0);
constexpr Pixel kC = makePixel(0, 0, 200);
// Maps pixels to characters for art; pixels with no entry appear as '?' in the expected strings.
const std::map<Pixel, char> kLegend{{kWhite, '.'}, {kA, 'a'}, {kB, 'b'}, {kC, 'c'}};

// A 3×1 source "abc".
Bitmap abc() {
  Bitmap s(3, 1);
  s.setPixel(0, 0, kA);
  s.setPixel(1, 0, kB);
  s.setPixel(2, 0, kC);
  return s;
}

// With origin 1, the destination covers device columns 1 to 5. The source offset -1 maps column 1
// to source -1 and column 5 to source 3, both absent and left white; columns 2 to 4 get a, b, c.
TEST(DcBlit, CopyAppliesOriginAndLeavesPixelsWhoseSourceIsOutside) {
  Bitmap b(6, 1, kWhite);
  DeviceContext dc(b);
  dc.setOrigin({1, 0});
  dc.bitBlt({0, 0, 5, 1}, abc(), {-1, 0});  // source columns -1..3: only 0..2 exist
  EXPECT_EQ(art(b, b.bounds(), kLegend), "..abc.\n");
}

// Red shows the bit logic on 0b1100 and 0b1010: AND gives 1000, OR gives 1110, XOR gives 0110, and
// DstInvert flips the destination to 0b11110101. SrcCopy expects the source pixel unchanged.
TEST(DcBlit, RasterOperationsCombineRgbAndKeepTheDestinationAlpha) {
  const Pixel src = makePixel(0b1100, 0xF0, 0x0F);
  const Pixel dst = makePixel(0b1010, 0xFF, 0x00, 0x80);
  struct Case {
    RasterOp op;
    Pixel expected;
  };
  const Case cases[] = {
      {RasterOp::SrcCopy, src},
      {RasterOp::SrcAnd, makePixel(0b1000, 0xF0, 0x00, 0x80)},
      {RasterOp::SrcPaint, makePixel(0b1110, 0xFF, 0x0F, 0x80)},
      {RasterOp::SrcInvert, makePixel(0b0110, 0x0F, 0x0F, 0x80)},
      {RasterOp::DstInvert, makePixel(0b11110101, 0x00, 0xFF, 0x80)},
  };
  for (const Case& c : cases) {
    Bitmap b(1, 1, dst);
    DeviceContext dc(b);
    dc.bitBlt({0, 0, 1, 1}, Bitmap(1, 1, src), {0, 0}, c.op);
    EXPECT_EQ(b.pixel(0, 0), c.expected) << int(c.op);
  }
}

// At both ends the mask is black, so AND clears the first XOR and the second XOR leaves the source
// (a, c). In the middle white ^ b ^ b returns to white.
TEST(DcBlit, XorAndXorSequenceMakesAKeyedCopy) {
  // The classic transparent copy: dst ^= src; dst &= mask; dst ^= src.
  Bitmap b(3, 1, kWhite);
  DeviceContext dc(b);
  Bitmap mask(3, 1, makePixel(0, 0, 0));
  mask.setPixel(1, 0, kWhite);  // keep the destination in the middle
  const Bitmap src = abc();
  dc.bitBlt(b.bounds(), src, {0, 0}, RasterOp::SrcInvert);
  dc.bitBlt(b.bounds(), mask, {0, 0}, RasterOp::SrcAnd);
  dc.bitBlt(b.bounds(), src, {0, 0}, RasterOp::SrcInvert);
  EXPECT_EQ(art(b, b.bounds(), kLegend), "a.c\n");
}

// Before the copy the row is "abc..". A copy that wrote before reading would spread a across the
// row; reading old pixels gives "aabc.". The second copy uses the context itself as source, one
// column to the right.
TEST(DcBlit, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Bitmap b(5, 1, kWhite);
  b.setPixel(0, 0, kA);
  b.setPixel(1, 0, kB);
  b.setPixel(2, 0, kC);
  DeviceContext dc(b);
  dc.bitBlt({1, 0, 4, 1}, b, {0, 0});
  EXPECT_EQ(art(b, b.bounds(), kLegend), "aabc.\n");
  dc.bitBlt({0, 0, 3, 1}, dc, {1, 0});
  EXPECT_EQ(art(b, b.bounds(), kLegend), "abcc.\n");
}

// Source origin 1 makes the source's logical column 0 its device column 1, so b and c are copied.
TEST(DcBlit, ContextToContextCopyUsesTheSourceOrigin) {
  Bitmap srcBitmap = abc();
  DeviceContext src(srcBitmap);
  src.setOrigin({1, 0});
  Bitmap b(2, 1, kWhite);
  DeviceContext dc(b);
  dc.bitBlt({0, 0, 2, 1}, src, {0, 0});
  EXPECT_EQ(art(b, b.bounds(), kLegend), "bc\n");
}

TEST(DcBlit, OnePixelSourceStretchesToFillExactly) {
  const Bitmap one(1, 1, kA);
  for (Size size : {Size{1, 1}, Size{2, 7}, Size{13, 1}, Size{40, 33}}) {
    Bitmap b(size.width + 4, size.height + 4, kWhite);
    DeviceContext dc(b);
    const Rect dest = Rect::fromSize(2, 2, size.width, size.height);
    dc.stretchBlt(dest, one, {0, 0, 1, 1});
    // inkBox gives the box of non-white pixels. Equality means nothing spilled outside dest, and
    // the loop below checks there are no gaps inside.
    EXPECT_EQ(testing::inkBox(b, kWhite), dest);
    for (int y = dest.top; y < dest.bottom; ++y)
      for (int x = dest.left; x < dest.right; ++x) ASSERT_EQ(b.pixel(x, y), kA);
  }
}

TEST(DcBlit, StretchSamplesTheNearestSourcePixel) {
  struct Case {
    int width;
    const char* row;
  };
  // Each expected row matches taking source column floor((x + 0.5) * 3 / width). For width 5 that
  // is 0.3, 0.9, 1.5, 2.1 and 2.7, giving "aabcc".
  for (const Case& c : {Case{2, "ac"}, Case{3, "abc"}, Case{5, "aabcc"}, Case{7, "aabbbcc"}, Case{9, "aaabbbccc"}}) {
    Bitmap b(c.width, 1, kWhite);
    DeviceContext dc(b);
    dc.stretchBlt(b.bounds(), abc(), {0, 0, 3, 1});
    EXPECT_EQ(art(b, b.bounds(), kLegend), std::string(c.row) + "\n");
  }
}

TEST(DcBlit, TransparentCopyLeavesOutTheKeyColourWithItsTolerance) {
  Bitmap src(4, 1, kKeyPixel);
  src.setPixel(1, 0, makePixel(255, 1, 255));  // still the key
  src.setPixel(2, 0, makePixel(255, 2, 255));  // not the key
  src.setPixel(3, 0, kA);
  for (int scale : {1, 2}) {
    Bitmap b(4 * scale, 1, kWhite);
    DeviceContext dc(b);
    dc.transparentBlt(b.bounds(), src, src.bounds());
    // Green 1 still counts as the key and green 2 does not; that pixel has no legend entry, so it
    // shows as '?'. At scale 2 each source pixel covers two columns.
    const std::string expected = scale == 1 ? "..?a\n" : "....??aa\n";
    EXPECT_EQ(art(b, b.bounds(), kLegend), expected);
    EXPECT_EQ(b.pixel(2 * scale, 0), makePixel(255, 2, 255));
  }
}

TEST(DcBlit, MaskedCopyTakesTheSourceWhereTheMaskIsNotBlack) {
  Bitmap b(3, 1, kWhite);
  DeviceContext dc(b);
  Bitmap mask(4, 1, makePixel(0, 0, 0));
  mask.setPixel(1, 0, makePixel(255, 255, 255));
  mask.setPixel(3, 0, makePixel(1, 0, 0));
  // The mask starts at column 1. Destination 0 reads mask 1 (white), 1 reads mask 2 (black, left
  // white), and 2 reads mask 3, whose red of 1 is enough to take c.
  dc.maskBlt(b.bounds(), abc(), {0, 0}, mask, {1, 0});
  EXPECT_EQ(art(b, b.bounds(), kLegend), "a.c\n");
}

TEST(DcBlit, GradientLinesFollowTheRoundedInterpolation) {
  struct Case {
    int first;
    int last;
    int lines;
    std::vector<int> values;
  };
  // Red is first + (last - first) * i / (lines - 1), rounded. For 0 to 10 over 4 lines, 3.33 gives
  // 3 and 6.67 gives 7. A single line expects 127 for 0 to 255, and the middle of 255 to 0 over 3
  // lines expects 128. Blue stays 9 to show the other channels are kept.
  const Case cases[] = {
      {0, 255, 1, {127}},
      {0, 255, 2, {0, 255}},
      {0, 100, 3, {0, 50, 100}},
      {0, 10, 4, {0, 3, 7, 10}},
      {255, 0, 3, {255, 128, 0}},
      {200, 100, 5, {200, 175, 150, 125, 100}},
      {10, 0, 4, {10, 7, 3, 0}},
  };
  for (const Case& c : cases) {
    for (GradientDirection dir : {GradientDirection::Vertical, GradientDirection::Horizontal}) {
      const bool vertical = dir == GradientDirection::Vertical;
      Bitmap b(vertical ? 2 : c.lines, vertical ? c.lines : 2, kWhite);
      DeviceContext dc(b);
      dc.gradientFill(b.bounds(), makeColorRef(c.first, 0, 9), makeColorRef(c.last, 0, 9), dir);
      for (int i = 0; i < c.lines; ++i) {
        const Pixel p = vertical ? b.pixel(1, i) : b.pixel(i, 1);
        EXPECT_EQ(pixelRed(p), c.values[std::size_t(i)]) << c.first << "→" << c.last << " line " << i;
        EXPECT_EQ(pixelBlue(p), 9);
      }
    }
  }
}

// Opacity 128 moves each channel by 128/255 of the way: 0 to 255 gives 128, 100 to 0 gives 50, 200
// to 0 gives 100. The blendBlt at 51 moves 0, 100, 200 a fifth of the way to 255: 51, 131, 211.
TEST(DcBlit, BlendMixesByOpacity) {
  Bitmap b(3, 1, makePixel(0, 100, 200));
  DeviceContext dc(b);
  dc.blendRect({0, 0, 1, 1}, makeColorRef(255, 255, 255), 0);
  dc.blendRect({1, 0, 2, 1}, makeColorRef(255, 255, 255), 255);
  dc.blendRect({2, 0, 3, 1}, makeColorRef(255, 0, 0), 128);
  EXPECT_EQ(b.pixel(0, 0), makePixel(0, 100, 200));
  EXPECT_EQ(b.pixel(1, 0), makePixel(255, 255, 255));
  EXPECT_EQ(b.pixel(2, 0), makePixel(128, 50, 100));
  Bitmap over(1, 1, makePixel(255, 255, 255));
  dc.blendBlt({0, 0, 1, 1}, over, {0, 0}, 51);
  EXPECT_EQ(b.pixel(0, 0), makePixel(51, 131, 211));
}

}  // namespace
}  // namespace dz::gfx
