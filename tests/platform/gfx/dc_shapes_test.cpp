// Exact pixels of the device context's shapes, brushes, pen modes and colours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gfx/dc.h"
#include "tests/platform/gfx/pixel_art.h"

namespace dz::gfx {
namespace {

using testing::art;
using testing::inkBox;

// Pixel constants are what the bitmap holds, and ColorRef constants are what the device context is
// given.
constexpr Pixel kWhite = makePixel(255, 255, 255);
constexpr Pixel kRedPixel = makePixel(255, 0, 0);
constexpr Pixel kBluePixel = makePixel(0, 0, 255);
constexpr Pixel kYellowPixel = makePixel(255, 255, 0);
constexpr ColorRef kRed = makeColorRef(255, 0, 0);
constexpr ColorRef kBlue = makeColorRef(0, 0, 255);
constexpr ColorRef kYellow = makeColorRef(255, 255, 0);
// kLegend has no entry for black or any other colour, so a picture string also shows that no such
// pixel appears: it would be a '?'.
const std::map<Pixel, char> kLegend{{kWhite, '.'}, {kRedPixel, 'P'}, {kBluePixel, 'B'}, {kYellowPixel, 'Y'}};

Pen redPen(int width = 1, PenStyle style = PenStyle::Solid) {
  Pen p;
  p.color = kRed;
  p.width = width;
  p.style = style;
  return p;
}

// A white bitmap with a context drawing a red pen and a blue brush.
class Canvas : public ::testing::Test {
 protected:
  // Each call replaces the bitmap and makes a new context, so pen, brush, modes and origin all
  // return to a red 1-pixel pen and a solid blue brush.
  void make(int w, int h) {
    bitmap = Bitmap(w, h, kWhite);
    dc = std::make_unique<DeviceContext>(bitmap);
    dc->setPen(redPen());
    dc->setBrush(Brush::solid(kBlue));
  }
  std::string picture() const { return art(bitmap, bitmap.bounds(), kLegend); }

  Bitmap bitmap;
  std::unique_ptr<DeviceContext> dc;
};

TEST_F(Canvas, RectangleOutlinesWithThePenInsideRightAndBottomExclusive) {
  make(8, 6);
  // Right and bottom are exclusive, so the rectangle covers columns 1 to 5 and rows 1 to 4. The
  // pen takes the outer ring and the brush the 3x2 inside.
  dc->rectangle(1, 1, 6, 5);
  EXPECT_EQ(picture(),
            "........\n"
            ".PPPPP..\n"
            ".PBBBP..\n"
            ".PBBBP..\n"
            ".PPPPP..\n"
            "........\n");
}

TEST_F(Canvas, RectangleWithoutPenFillsTheWholeRectangleWithTheBrush) {
  // With no visible pen, the brush fills all of columns 1 to 4 and rows 1 to 2, without being
  // shrunk by a pen's width.
  for (Pen pen : {redPen(1, PenStyle::Clear), Pen{kColorNone}}) {
    make(6, 4);
    dc->setPen(pen);
    dc->rectangle(1, 1, 5, 3);
    EXPECT_EQ(picture(),
              "......\n"
              ".BBBB.\n"
              ".BBBB.\n"
              "......\n");
  }
}

TEST_F(Canvas, WidePenFramesInsideTheRectangle) {
  make(8, 7);
  Pen pen = redPen(2);
  pen.join = LineJoin::Miter;
  dc->setPen(pen);
  // The 2-pixel frame lies inside the 7x6 rectangle, which leaves a 3x2 inside at columns 2 to 4
  // and rows 2 to 3. The miter join keeps the outer corners square.
  dc->rectangle(0, 0, 7, 6);
  EXPECT_EQ(picture(),
            "PPPPPPP.\n"
            "PPPPPPP.\n"
            "PPBBBPP.\n"
            "PPBBBPP.\n"
            "PPPPPPP.\n"
            "PPPPPPP.\n"
            "........\n");
}

TEST_F(Canvas, RectangleTooSmallForAnInteriorIsAllPen) {
  make(5, 4);
  // The rectangle is 2x2, so the one-pixel pen ring covers all of it and no brush pixel is left.
  dc->rectangle(1, 1, 3, 3);
  EXPECT_EQ(picture(),
            ".....\n"
            ".PP..\n"
            ".PP..\n"
            ".....\n");
}

TEST_F(Canvas, EmptyOrInvertedRectanglesDrawNothing) {
  make(6, 6);
  // Each shape has right before left, bottom above top, or zero width, and inkBox returns an empty
  // Rect when no pixel differs from white.
  dc->rectangle(4, 1, 2, 5);
  dc->ellipse({1, 4, 5, 2});
  dc->roundRect({3, 3, 3, 5}, 2, 2);
  dc->fillRect({5, 1, 1, 5}, kBlue);
  EXPECT_EQ(inkBox(bitmap, kWhite), Rect{});
}

TEST_F(Canvas, SmallEllipseWithOutlineAndInterior) {
  make(7, 7);
  // The 5x5 ellipse loses its four corner pixels on the outline rows.
  dc->ellipse({1, 1, 6, 6});
  EXPECT_EQ(picture(),
            ".......\n"
            "..PPP..\n"
            ".PBBBP.\n"
            ".PBBBP.\n"
            ".PBBBP.\n"
            "..PPP..\n"
            ".......\n");
}

TEST_F(Canvas, RoundRectCutsOnlyItsCorners) {
  make(8, 6);
  dc->setPen(redPen(1, PenStyle::Clear));
  // Corner sizes of 4 by 4 cut a single pixel at each corner of the 8x6 rectangle.
  dc->roundRect({0, 0, 8, 6}, 4, 4);
  EXPECT_EQ(picture(),
            ".BBBBBB.\n"
            "BBBBBBBB\n"
            "BBBBBBBB\n"
            "BBBBBBBB\n"
            "BBBBBBBB\n"
            ".BBBBBB.\n");
}

// For every size: the shape stays inside its rectangle, is mirror-symmetric, and a solid pen
// of any width only recolours part of the shape the brush alone would fill (no gaps, no spill).
TEST_F(Canvas, RoundedShapesStayInsideAreSymmetricAndOutlineCoversTheFill) {
  for (int w = 1; w <= 14; ++w) {
    for (int h = 1; h <= 14; ++h) {
      // Corner sizes 0, 4 and 100 are tried; 100 is larger than any side tested here.
      for (int corner : {0, 4, 100}) {
        // A 2-pixel margin on every side lets any spill outside r show up.
        const Rect r{2, 2, 2 + w, 2 + h};
        make(w + 4, h + 4);
        dc->setPen(redPen(1, PenStyle::Clear));
        dc->roundRect(r, corner, corner);
        // The brush-only fill is the reference shape for all three pen widths.
        const Bitmap filled = bitmap;
        for (int penWidth : {1, 2, 3}) {
          // Only the pixels are reset; the same context keeps drawing into the bitmap.
          bitmap.fill(kWhite);
          dc->setPen(redPen(penWidth));
          dc->roundRect(r, corner, corner);
          for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
              const bool inShape = filled.pixel(x, y) == kBluePixel;
              // A pixel must be inked exactly when the brush-only shape covers it.
              ASSERT_EQ(bitmap.pixel(x, y) != kWhite, inShape)
                  << w << "x" << h << " corner " << corner << " pen " << penWidth << " at " << x << "," << y;
              // Mirroring maps x to left + right - 1 - x. With left = 2 and w = 5, right is 7, so
              // column 2 pairs with column 6.
              ASSERT_EQ(bitmap.pixel(x, y), bitmap.pixel(r.left + r.right - 1 - x, y)) << w << "x" << h;
              ASSERT_EQ(bitmap.pixel(x, y), bitmap.pixel(x, r.top + r.bottom - 1 - y)) << w << "x" << h;
            }
          }
          ASSERT_TRUE(r.containsRect(inkBox(bitmap, kWhite)));
        }
      }
    }
  }
}

TEST_F(Canvas, PolygonFillsPixelCentresAndItsOutlineRunsThroughTheVertexPixels) {
  make(8, 6);
  const Point box[] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
  dc->setPen(redPen(1, PenStyle::Clear));
  dc->polygon(box);
  // The filled area is the pixels whose centres lie inside the polygon: columns 2 to 5 and rows 1
  // to 3. Vertex column 6 and row 4 are left out.
  EXPECT_EQ(inkBox(bitmap, kWhite), (Rect{2, 1, 6, 4}));
  dc->setPen(redPen());
  // With a pen, the outline passes through the vertex pixels, so column 6 and row 4 are also
  // inked, one beyond the fill.
  dc->polygon(box);
  EXPECT_EQ(picture(),
            "........\n"
            "..PPPPP.\n"
            "..PBBBP.\n"
            "..PBBBP.\n"
            "..PPPPP.\n"
            "........\n");
}

TEST_F(Canvas, FillRuleDecidesTheCentreOfAPentagram) {
  const Point star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  // The centre of a pentagram is wound twice, so even-odd leaves it empty while non-zero fills it.
  for (auto [rule, centre] : {std::pair{FillRule::EvenOdd, kWhite}, std::pair{FillRule::NonZero, kBluePixel}}) {
    make(21, 20);
    dc->setPen(redPen(1, PenStyle::Clear));
    dc->setFillRule(rule);
    dc->polygon(star);
    EXPECT_EQ(bitmap.pixel(10, 10), centre);
    EXPECT_EQ(bitmap.pixel(10, 3), kBluePixel);  // a point of the star
  }
}

TEST_F(Canvas, HatchGapsFollowTheBackgroundModeAndTheOrigin) {
  make(4, 10);
  // With the origin at (0, 2), logical row -2 falls on bitmap row 0, so the rectangles from -2 to
  // 8 cover all ten rows.
  dc->setOrigin({0, 2});
  dc->setBackgroundColor(kYellow);
  dc->setBackgroundMode(BackgroundMode::Transparent);
  dc->fillRect({0, -2, 2, 8}, Brush::hatched(BrushStyle::Horizontal, kBlue));
  dc->setBackgroundMode(BackgroundMode::Opaque);
  dc->fillRect({2, -2, 4, 8}, Brush::hatched(BrushStyle::Horizontal, kBlue));
  // The one hatch line lies on bitmap row 2, which is logical row 0. The gaps stay white in
  // transparent mode and turn yellow in opaque mode.
  EXPECT_EQ(picture(),
            "..YY\n"
            "..YY\n"
            "BBBB\n"
            "..YY\n"
            "..YY\n"
            "..YY\n"
            "..YY\n"
            "..YY\n"
            "..YY\n"
            "..YY\n");
}

TEST_F(Canvas, PatternBrushRepeatsFromTheLogicalOrigin) {
  make(5, 3);
  // The 2x2 pattern is red with blue at (1, 0) and (0, 1), a checkerboard.
  auto pattern = std::make_shared<Bitmap>(2, 2, kRedPixel);
  pattern->setPixel(1, 0, kBluePixel);
  pattern->setPixel(0, 1, kBluePixel);
  dc->setOrigin({1, 0});
  dc->fillRect({-1, 0, 4, 3}, Brush::withPattern(pattern));
  // Bitmap column 0 is logical column -1, which takes the pattern's column 1; so row 0 starts with
  // blue.
  EXPECT_EQ(picture(),
            "BPBPB\n"
            "PBPBP\n"
            "BPBPB\n");
}

TEST_F(Canvas, XorAndNotPenModesUndoThemselves) {
  for (PenMode mode : {PenMode::Xor, PenMode::Not}) {
    make(12, 12);
    // The left half is yellow and the right half white, so each mode is checked over two
    // background colours.
    bitmap.fillRect({0, 0, 6, 12}, kYellowPixel);
    const Bitmap before = bitmap;
    dc->setPenMode(mode);
    dc->setPen(redPen(3));
    dc->polyline(std::vector<Point>{{1, 1}, {10, 5}, {2, 10}});
    EXPECT_NE(bitmap, before);
    dc->polyline(std::vector<Point>{{1, 1}, {10, 5}, {2, 10}});
    EXPECT_EQ(bitmap, before);
  }
}

TEST_F(Canvas, XorPenFlipsTheColourBits) {
  make(3, 1);
  dc->setPenMode(PenMode::Xor);
  dc->setPen(Pen{makeColorRef(255, 255, 255)});
  // XOR of white with white gives black for x = 0 and 1; the end pixel x = 2 is not drawn and
  // stays white.
  dc->line(0, 0, 2, 0);
  EXPECT_EQ(bitmap.pixel(0, 0), makePixel(0, 0, 0));
  EXPECT_EQ(bitmap.pixel(2, 0), kWhite);
}

TEST_F(Canvas, FocusRectIsDottedAndDrawingItTwiceRestores) {
  make(6, 4);
  const Bitmap before = bitmap;
  dc->focusRect(bitmap.bounds());
  EXPECT_EQ(art(bitmap, bitmap.bounds(), {{kWhite, '.'}, {makePixel(0, 0, 0), '#'}}),
            "#.#.#.\n"
            ".....#\n"
            "#.....\n"
            ".#.#.#\n");
  // Drawing the focus rectangle a second time undoes the first, pixel for pixel.
  dc->focusRect(bitmap.bounds());
  EXPECT_EQ(bitmap, before);
}

TEST_F(Canvas, FrameRectPaintsAOnePixelFrameAndInvertRectFlipsTheInside) {
  make(6, 5);
  dc->frameRect({0, 0, 5, 4}, Brush::solid(kBlue));
  // A 1x1 rectangle frames into just that one pixel.
  dc->frameRect({5, 4, 6, 5}, Brush::solid(kRed));
  dc->invertRect({1, 1, 3, 2});
  dc->invertRect({0, 3, 1, 4});
  // Inverting complements each channel: white becomes black, and the blue frame pixel at (0, 3)
  // becomes (255, 255, 0), which is yellow.
  EXPECT_EQ(art(bitmap, bitmap.bounds(), {{kWhite, '.'}, {kBluePixel, 'B'}, {kRedPixel, 'P'},
                                          {makePixel(0, 0, 0), '#'}, {kYellowPixel, 'Y'}}),
            "BBBBB.\n"
            "B##.B.\n"
            "B...B.\n"
            "YBBBB.\n"
            ".....P\n");
}

TEST_F(Canvas, SystemColoursResolveThroughTheTableAndMarkersAreNeverDrawn) {
  make(4, 1);
  // The table changes only ButtonFace. The plain context resolves clBtnFace to grey 192, and the
  // skinned one, drawing into the same bitmap, uses 224.
  SystemColorTable skin;
  skin.set(SystemColor::ButtonFace, makePixel(224, 224, 224));
  DeviceContext skinned(bitmap, &skin);
  dc->fillRect({0, 0, 1, 1}, clBtnFace);
  skinned.fillRect({1, 0, 2, 1}, clBtnFace);
  dc->fillRect({2, 0, 3, 1}, kColorNone);
  dc->fillRect({3, 0, 4, 1}, kColorDefault);
  EXPECT_EQ(bitmap.pixel(0, 0), makePixel(192, 192, 192));
  EXPECT_EQ(bitmap.pixel(1, 0), makePixel(224, 224, 224));
  EXPECT_EQ(bitmap.pixel(2, 0), kWhite);
  EXPECT_EQ(bitmap.pixel(3, 0), kWhite);
}

TEST_F(Canvas, WideLineCapsEndAtOrBeyondTheEndPoints) {
  const auto draw = [&](LineCap cap) {
    make(14, 11);
    Pen pen = redPen(4);
    pen.cap = cap;
    dc->setPen(pen);
    dc->line(2, 5, 10, 5);
  };
  draw(LineCap::Flat);
  // A flat cap stops at the end points. The 4-wide line covers columns 2 to 9 and rows 3 to 6, two
  // rows above y = 5 and one below.
  EXPECT_EQ(inkBox(bitmap, kWhite), (Rect{2, 3, 10, 7}));
  draw(LineCap::Square);
  // A square cap reaches half the width, 2 pixels, past each end: columns 0 to 11.
  EXPECT_EQ(inkBox(bitmap, kWhite), (Rect{0, 3, 12, 7}));
  draw(LineCap::Round);  // half discs of radius 2 around the end pixels' centres
  EXPECT_TRUE((Rect{0, 3, 12, 7}).containsRect(inkBox(bitmap, kWhite)));
  EXPECT_EQ(bitmap.pixel(1, 5), kRedPixel);
  EXPECT_EQ(bitmap.pixel(11, 5), kRedPixel);
  EXPECT_EQ(bitmap.pixel(1, 3), kWhite);
  EXPECT_EQ(bitmap.pixel(11, 3), kWhite);
}

// The 4-pixel pen lies inside the 12x12 rectangle. Only a miter join fills the outer corner pixel
// (0, 0), and every join covers rows 0 to 3, so (6, 4) is the clear-brushed inside.
TEST_F(Canvas, JoinsShapeTheOuterCornerOfWideOutlines) {
  for (auto [join, cornerInked] :
       {std::pair{LineJoin::Miter, true}, std::pair{LineJoin::Bevel, false}, std::pair{LineJoin::Round, false}}) {
    make(12, 12);
    Pen pen = redPen(4);
    pen.join = join;
    dc->setPen(pen);
    dc->setBrush(Brush::clear());
    dc->rectangle(0, 0, 12, 12);
    EXPECT_EQ(bitmap.pixel(0, 0) == kRedPixel, cornerInked) << int(join);
    EXPECT_EQ(bitmap.pixel(1, 1), kRedPixel);
    EXPECT_EQ(bitmap.pixel(6, 3), kRedPixel);
    EXPECT_EQ(bitmap.pixel(6, 4), kWhite);
  }
}

}  // namespace
}  // namespace dz::gfx
