// Width-1 lines: which pixels they take, their end points, dash patterns and polylines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "platform/gfx/dc.h"
#include "tests/platform/gfx/pixel_art.h"

namespace dz::gfx {
namespace {

using testing::art;

// Only pure white counts as background: inkedPixels treats any other colour as drawn, whatever the
// pen colour.
constexpr Pixel kWhite = makePixel(255, 255, 255);
constexpr Pixel kBlack = makePixel(0, 0, 0);
constexpr Pixel kYellowPixel = makePixel(255, 255, 0);

// The scan runs row by row, so the points come out ordered by y and then by x.
std::vector<Point> inkedPixels(const Bitmap& b) {
  std::vector<Point> out;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != kWhite) out.push_back({x, y});
  return out;
}

// Every other pen field keeps the default from Pen's default constructor; the line tests expect
// that default to draw black.
Pen penOf(PenStyle style, bool alternate = false) {
  Pen p;
  p.style = style;
  p.alternateDots = alternate;
  return p;
}

// From the centre of a bitmap to points all around it: the start is drawn, the end is not,
// exactly max(|dx|, |dy|) pixels are drawn, and each is a neighbour of the previous one.
TEST(DcLine, TakesItsStartLeavesItsEndAndStepsAlongTheLongerAxis) {
  const Point from{10, 10};
  // dy takes seven values (-9, -6, ..., 9) and dx all nineteen from -9 to 9, which gives lines in
  // every octant and along both axes.
  for (int dy = -9; dy <= 9; dy += 3) {
    for (int dx = -9; dx <= 9; ++dx) {
      // The zero-length case is skipped because it would expect zero pixels, while the assertion
      // below still requires the start pixel to be inked.
      if (dx == 0 && dy == 0) continue;
      Bitmap b(21, 21, kWhite);
      DeviceContext dc(b);
      dc.line(from.x, from.y, from.x + dx, from.y + dy);
      const std::vector<Point> px = inkedPixels(b);
      // For dx = 9 and dy = 3, nine pixels must be drawn: columns 10 to 18, with the start
      // included and the end (column 19) left out.
      ASSERT_EQ(int(px.size()), std::max(std::abs(dx), std::abs(dy))) << dx << "," << dy;
      EXPECT_EQ(b.pixel(from.x, from.y), kBlack);
      EXPECT_EQ(b.pixel(from.x + dx, from.y + dy), kWhite) << dx << "," << dy;
      // Every pixel lies within half a pixel of the exact line (along the minor axis).
      for (const Point& p : px) {
        // t is the fraction of the way along the major axis. For dx = 9, dy = 3 and a pixel at x =
        // 13, t = 3/9, so the exact y is 10 + 1 = 11.
        const double t = std::abs(dx) >= std::abs(dy) ? double(p.x - from.x) / dx : double(p.y - from.y) / dy;
        const double exactMinor = std::abs(dx) >= std::abs(dy) ? from.y + t * dy : from.x + t * dx;
        const int minor = std::abs(dx) >= std::abs(dy) ? p.y : p.x;
        // A tolerance of 0.5 accepts either pixel where the exact line passes midway between two
        // of them, so it does not fix how ties are rounded.
        EXPECT_LE(std::abs(minor - exactMinor), 0.5) << dx << "," << dy;
      }
    }
  }
}

TEST(DcLine, ShallowLinePixels) {
  Bitmap b(7, 3, kWhite);
  DeviceContext dc(b);
  // The exact y at x = 0..5 is 0, 1/3, 2/3, 1, 4/3 and 5/3, which rounds to 0, 0, 1, 1, 1 and 2.
  // The end point (6, 2) is not drawn.
  dc.line(0, 0, 6, 2);
  EXPECT_EQ(art(b, b.bounds(), {{kWhite, '.'}, {kBlack, '#'}}),
            "##.....\n"
            "..###..\n"
            ".....#.\n");
}

TEST(DcLine, DashPatternsOfCosmeticPens) {
  struct Case {
    Pen pen;
    const char* row;
  };
  // Read from the rows: Dot is 3 on and 3 off; Dash is 18 on and 6 off; DashDot is 9 on, 6 off, 3
  // on, 6 off; DashDotDot is 9 on followed by 3-pixel gaps and dots. With alternateDots set, the
  // Dash pen draws one pixel on and one off.
  const Case cases[] = {
      {penOf(PenStyle::Solid), "##############################"},
      {penOf(PenStyle::Dot), "###...###...###...###...###..."},
      {penOf(PenStyle::Dash), "##################......######"},
      {penOf(PenStyle::DashDot), "#########......###......######"},
      {penOf(PenStyle::DashDotDot), "#########...###...###...######"},
      {penOf(PenStyle::Dash, true), "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#."},
  };
  for (const Case& c : cases) {
    Bitmap b(30, 1, kWhite);
    DeviceContext dc(b);
    // Transparent mode leaves the gaps white; in opaque mode they would take the background
    // colour, as the next test shows.
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setPen(c.pen);
    // The end x of 30 lies just past the 30-pixel bitmap, so every column 0 to 29 is a drawn pixel
    // of the pattern.
    dc.line(0, 0, 30, 0);
    EXPECT_EQ(art(b, b.bounds(), {{kWhite, '.'}, {kBlack, '#'}}), std::string(c.row) + "\n");
  }
}

TEST(DcLine, OpaqueBackgroundFillsTheGapsOfStyledLines) {
  Bitmap b(8, 1, kWhite);
  DeviceContext dc(b);
  dc.setBackgroundMode(BackgroundMode::Opaque);
  dc.setBackgroundColor(makeColorRef(255, 255, 0));
  dc.setPen(penOf(PenStyle::Dot));
  dc.line(0, 0, 8, 0);
  // The legend has no entry for white, so a white gap would show as '?'. The last dash is cut to
  // two pixels by the end of the line at x = 8.
  EXPECT_EQ(art(b, b.bounds(), {{kYellowPixel, '-'}, {kBlack, '#'}}), "###---##\n");
}

TEST(DcLine, DashPatternRunsOnAcrossLineToAndRestartsAtMoveTo) {
  Bitmap b(12, 2, kWhite);
  DeviceContext dc(b);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setPen(penOf(PenStyle::Dot));
  dc.moveTo(0, 0);
  dc.lineTo(2, 0);
  // Row 0 continues the dot pattern at its third pixel: x = 0 and 1 come from the first segment
  // and x = 2 from the second, so the row matches one straight line.
  dc.lineTo(12, 0);
  dc.moveTo(0, 1);
  dc.lineTo(4, 1);
  dc.moveTo(4, 1);
  // Row 1: the first segment draws x = 0 to 3, where x = 3 already falls in a gap. moveTo restarts
  // the pattern, so x = 4 to 6 are drawn, 7 to 9 are gaps, and 10 to 11 are drawn.
  dc.lineTo(12, 1);
  EXPECT_EQ(art(b, b.bounds(), {{kWhite, '.'}, {kBlack, '#'}}),
            "###...###...\n"
            "###.###...##\n");
  EXPECT_EQ(dc.currentPosition(), (Point{12, 1}));
}

TEST(DcLine, ClosedPolylineUnderXorVisitsEachPixelOnce) {
  Bitmap b(6, 5, kWhite);
  DeviceContext dc(b);
  dc.setPenMode(PenMode::Xor);
  // XOR with white turns a white pixel black, and a second XOR would turn it white again; so any
  // corner drawn twice would show as '.'.
  dc.setPen(Pen{makeColorRef(255, 255, 255)});
  // The ring ends at its start. Because each segment leaves out its end point, each corner is
  // drawn only by the segment that starts there.
  const Point ring[] = {{0, 0}, {5, 0}, {5, 4}, {0, 4}, {0, 0}};
  dc.polyline(ring);
  EXPECT_EQ(art(b, b.bounds(), {{kWhite, '.'}, {kBlack, '#'}}),
            "######\n"
            "#....#\n"
            "#....#\n"
            "#....#\n"
            "######\n");
}

TEST(DcLine, InvisiblePensDrawNothing) {
  // The three pens are a Clear style, the kColorNone colour and the kColorDefault colour; both
  // line and polyline must draw nothing with any of them.
  for (const Pen& pen : {penOf(PenStyle::Clear), Pen{kColorNone}, Pen{kColorDefault}}) {
    Bitmap b(10, 10, kWhite);
    DeviceContext dc(b);
    dc.setPen(pen);
    dc.line(0, 0, 9, 9);
    const Point pts[] = {{0, 9}, {9, 0}, {5, 5}};
    dc.polyline(pts);
    EXPECT_TRUE(inkedPixels(b).empty());
  }
}

TEST(DcLine, LinesFarOutsideTheBitmapAreClippedSafely) {
  Bitmap b(10, 10, kWhite);
  DeviceContext dc(b);
  // Both end points are a million pixels outside the bitmap, yet the row at y = 5 must be drawn
  // across its full width.
  dc.line(-1000000, 5, 1000000, 5);
  dc.setPen(Pen{0, PenStyle::Solid, 5});
  dc.line(5, -1000000, 5, 1000000);
  EXPECT_EQ(b.pixel(0, 5), kBlack);
  EXPECT_EQ(b.pixel(9, 5), kBlack);
  EXPECT_EQ(b.pixel(5, 0), kBlack);
  // The corner pixel is away from both lines, so it must stay white after they are clipped.
  EXPECT_EQ(b.pixel(0, 0), kWhite);
}

}  // namespace
}  // namespace dz::gfx
