// Width-1 lines are cut to the visible rectangles once and drawn in runs. Here they are compared,
// pixel for pixel, with a plain reference that tests every pixel of the line against the clip on
// its own: random lines and polylines, clips of one or several rectangles, endpoints on and beyond
// the clip edges, zero-length segments, every pen style, opaque gaps and the pen modes.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "platform/gfx/dc.h"

namespace dz::gfx {
namespace {

// On/off lengths of each style, and of the alternate-dots pen (empty: solid).
std::vector<int> patternOf(PenStyle style, bool alternate) {
  // Lengths alternate on, off, starting with on. The alternate-dots pen overrides any style.
  if (alternate) return {1, 1};
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// pixel counts along the whole drawing. For DashDot, period 24, pixel 16 skips 9 and 6 and lands
// in the 3-long dot, index 2, so it is on.
bool patternOn(const std::vector<int>& pattern, long long pixel) {
  if (pattern.empty()) return true;
  int period = 0;
  for (int length : pattern) period += length;
  long long at = pixel % period;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return false;
}

// Xor and Not change only the low 24 bits, so the destination's top byte stays.
Pixel combine(Pixel dst, Pixel color, PenMode mode) {
  switch (mode) {
    case PenMode::Copy: return color;
    case PenMode::Xor: return dst ^ (color & 0x00FFFFFFu);
    case PenMode::Not: return dst ^ 0x00FFFFFFu;
  }
  return color;
}

struct Drawing {
  std::vector<Point> points;  // logical coordinates
  Point origin;
  // Left empty, the whole bitmap can be drawn on.
  std::optional<Region> clip;  // device coordinates
  Pen pen;
  PenMode mode = PenMode::Copy;
  bool opaque = false;
  Pixel background = makePixel(0, 0, 255);
};

// The reference: each segment's pixels from the exact rounding formula, each tested on its own.
void drawReference(Bitmap& b, const Drawing& d) {
  const std::vector<int> pattern = patternOf(d.pen.style, d.pen.alternateDots);
  const Pixel color = pixelFromRgb(d.pen.color);
  // Kept across segments, so the pattern runs on through corners instead of restarting.
  long long dashPixel = 0;
  for (std::size_t i = 0; i + 1 < d.points.size(); ++i) {
    const Point a = d.points[i] + d.origin;
    const Point e = d.points[i + 1] + d.origin;
    const long long dx = std::llabs((long long)e.x - a.x), dy = std::llabs((long long)e.y - a.y);
    const int sx = e.x >= a.x ? 1 : -1, sy = e.y >= a.y ? 1 : -1;
    const long long major = std::max(dx, dy), minor = std::min(dx, dy);
    // k stops before major, so each segment leaves out its end point, which the next one starts
    // on, and the last point is never drawn. A zero-length segment draws nothing and never reaches
    // the division.
    for (long long k = 0; k < major; ++k, ++dashPixel) {
      // Rounds minor * k / major to nearest. With major 4 and minor 1, k = 0..3 gives 0, 0, 1, 1.
      const long long offset = (2 * k * minor + major) / (2 * major);
      const long long x = a.x + sx * (dx >= dy ? k : offset);
      const long long y = a.y + sy * (dx >= dy ? offset : k);
      const bool on = patternOn(pattern, dashPixel);
      // Off pixels are skipped when transparent and painted with the background colour when
      // opaque.
      if (!on && !d.opaque) continue;
      if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) continue;
      if (d.clip && !d.clip->contains({int(x), int(y)})) continue;
      Pixel& px = b.row(int(y))[x];
      px = combine(px, on ? color : d.background, d.mode);
    }
  }
}

// Both paths are expected to give the same pixels as the reference: one polyline, or moveTo
// followed by lineTo per corner.
void drawWithContext(Bitmap& b, const Drawing& d, bool asPolyline) {
  DeviceContext dc(b);
  dc.setOrigin(d.origin);
  dc.setClipRegion(d.clip);
  dc.setPen(d.pen);
  dc.setPenMode(d.mode);
  dc.setBackgroundMode(d.opaque ? BackgroundMode::Opaque : BackgroundMode::Transparent);
  dc.setBackgroundColor(rgbFromPixel(d.background));
  if (asPolyline) {
    dc.polyline(d.points);
    return;
  }
  dc.moveTo(d.points[0].x, d.points[0].y);
  for (std::size_t i = 1; i < d.points.size(); ++i) dc.lineTo(d.points[i].x, d.points[i].y);
}

// Random colours with a zero top byte, so Xor and Not show their effect on varied pixels.
Bitmap noise(int w, int h, std::mt19937& random) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.row(y)[x] = random() & 0x00FFFFFFu;
  return b;
}

std::string describe(const Drawing& d) {
  std::ostringstream out;
  out << "points";
  for (const Point& p : d.points) out << " (" << p.x << "," << p.y << ")";
  out << " origin (" << d.origin.x << "," << d.origin.y << ") style " << int(d.pen.style) << " alternate "
      << d.pen.alternateDots << " mode " << int(d.mode) << " opaque " << d.opaque << " clip";
  if (!d.clip) out << " none";
  else
    for (const Rect& r : d.clip->rects()) out << " [" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
  return out.str();
}

// Both drawing paths start from the same noise as the reference. ASSERT stops at the first pixel
// that differs, and describe(d) tells which drawing it was.
void expectSameAsReference(const Drawing& d, std::mt19937& random) {
  constexpr int kWidth = 29, kHeight = 23;
  const Bitmap start = noise(kWidth, kHeight, random);
  Bitmap expected = start;
  drawReference(expected, d);
  for (bool asPolyline : {true, false}) {
    Bitmap drawn = start;
    drawWithContext(drawn, d, asPolyline);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y))
            << "at " << x << "," << y << (asPolyline ? " polyline " : " lineTo ") << describe(d);
  }
}

TEST(DcLineRuns, RandomLinesAndClipsDrawWhatThePerPixelReferenceDraws) {
  // A fixed seed makes every round repeatable.
  std::mt19937 random(20261213);
  const auto coordinate = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot};
  const PenMode modes[] = {PenMode::Copy, PenMode::Xor, PenMode::Not};
  for (int round = 0; round < 6000; ++round) {
    Drawing d;
    const int corners = coordinate(2, 4);
    for (int i = 0; i < corners; ++i) {
      // Some segments have no length, some lie along an axis, the rest anywhere around the bitmap.
      Point p{coordinate(-12, 40), coordinate(-12, 34)};
      // Each later corner may repeat the last point or keep its x or y, giving zero-length and
      // axis-aligned segments.
      if (i > 0 && coordinate(0, 5) == 0) p = d.points.back();
      if (i > 0 && coordinate(0, 4) == 0) p.y = d.points.back().y;
      if (i > 0 && coordinate(0, 4) == 0) p.x = d.points.back().x;
      d.points.push_back(p);
    }
    d.origin = {coordinate(-3, 3), coordinate(-3, 3)};
    // Case 0 (no clip) has one chance in four. Case 1 is one rectangle that may stick out of the
    // bitmap. Cases 2 and 3 join 2 to 4 pieces and cut a hole.
    switch (coordinate(0, 3)) {
      case 0: break;  // the whole bitmap
      case 1: d.clip = Region(Rect{coordinate(-2, 14), coordinate(-2, 12), coordinate(8, 31), coordinate(6, 25)}); break;
      default: {
        Region region;
        const int pieces = coordinate(2, 4);
        for (int i = 0; i < pieces; ++i) {
          const int l = coordinate(-2, 24), t = coordinate(-2, 18);
          region |= Region(Rect{l, t, l + coordinate(1, 12), t + coordinate(1, 10)});
        }
        const int l = coordinate(0, 20), t = coordinate(0, 16);
        region -= Region(Rect{l, t, l + coordinate(1, 6), t + coordinate(1, 6)});
        d.clip = region;
      }
    }
    d.pen.color = makeColorRef(coordinate(0, 255), coordinate(0, 255), coordinate(0, 255));
    d.pen.style = styles[coordinate(0, 4)];
    d.pen.alternateDots = coordinate(0, 5) == 0;
    d.mode = modes[coordinate(0, 2)];
    d.opaque = coordinate(0, 1) == 1;
    expectSameAsReference(d, random);
    // An ASSERT failing in the helper returns only from the helper, so this check ends the loop.
    if (HasFatalFailure()) return;
  }
}

// Lines far longer than the bitmap, from far outside it: the runs start deep inside the line.
TEST(DcLineRuns, LongLinesFromFarAwayMatchTheReference) {
  std::mt19937 random(7);
  const struct {
    Point from, to;
  } cases[] = {
      {{-300000, 5}, {300001, 17}},   {{300000, 22}, {-299999, -1}}, {{7, -250000}, {19, 250003}},
      {{-200000, -200011}, {200000, 200013}}, {{14, 200000}, {14, -200000}}, {{-100000, 11}, {100000, 11}},
  };
  // Spans up to 600001 pixels make 2 * k * minor exceed int range, which is why the reference
  // works in long long.
  for (const auto& c : cases) {
    for (PenStyle style : {PenStyle::Solid, PenStyle::Dot, PenStyle::DashDotDot}) {
      Drawing d;
      d.points = {c.from, c.to};
      d.pen.style = style;
      d.opaque = true;
      // Two touching rectangles, so a run can leave one clip piece and enter another.
      d.clip = Region(Rect{3, 2, 20, 18}).united(Region(Rect{10, 18, 27, 21}));
      expectSameAsReference(d, random);
    }
  }
}

}  // namespace
}  // namespace dz::gfx
