/*
 * Implements the shape painter. Shapes and paints are closures over doubles, combined by unite and
 * subtract, and nothing is drawn until fill, fillHard or keyOutside walk the pixels of an area.
 * Each of these measures a pixel's coverage by testing the shape at 16 points inside it. fill then
 * blends the paint over the existing pixel by that fraction, fillHard writes it outright once half
 * covered, and keyOutside keys pixels with no hit. A paint is read once per pixel, at its centre.
 */
#include "tools/skingen/painter.h"

#include <algorithm>
#include <cmath>

namespace dz::skingen {
namespace {

// Samples per side, so coverage comes in steps of 1/16.
constexpr int kSamples = 4;

// The samples sit at the centres of a 4×4 grid in [x, x+1) × [y, y+1), at offsets 0.125, 0.375,
// 0.625 and 0.875.
double coverage(const Shape& shape, double x, double y) {
  int hits = 0;
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i) hits += shape(x + (i + 0.5) / kSamples, y + (j + 0.5) / kSamples);
  return double(hits) / (kSamples * kSamples);
}

// Rounds, then clamps to 0..255, so mix with any t still gives a valid channel.
int channel(double v) { return std::clamp(int(std::lround(v)), 0, 255); }

}  // namespace

Pixel mix(Pixel a, Pixel b, double t) {
  // Per channel: from 100 to 200 with t = 0.25 gives 100 + 100·0.25 = 125.
  const auto m = [t](int x, int y) { return channel(x + (y - x) * t); };
  return rgb(m(gfx::pixelRed(a), gfx::pixelRed(b)), m(gfx::pixelGreen(a), gfx::pixelGreen(b)),
             m(gfx::pixelBlue(a), gfx::pixelBlue(b)));
}

// shade(c, 0.45) moves each channel 45% of the way to 255.
Pixel shade(Pixel c, double amount) { return amount >= 0 ? mix(c, rgb(255, 255, 255), amount) : mix(c, rgb(0, 0, 0), -amount); }

Shape rect(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape roundRect(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    // The point is inside when it lies within r of the inner rectangle shrunk by r. Along the
    // straight edges the clamp returns the point itself, so the distance is zero.
    const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Shape circle(Vec c, double r) {
  return [=](double x, double y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; };
}

Shape polygon(std::vector<Vec> p) {
  return [p = std::move(p)](double x, double y) {
    bool in = false;
    // Even-odd crossing test, with j trailing i so that the last edge closes the polygon. The
    // first condition skips horizontal edges, so the division never has a zero divisor.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
      if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
  };
}

Shape segment(Vec a, Vec b, double width) {
  return [=](double x, double y) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // The projection is clamped to [0, 1], which gives round caps. A zero-length segment becomes a
    // dot of diameter width.
    const double t = len2 == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0);
    const double px = a.x + t * dx - x, py = a.y + t * dy - y;
    // Compares squared distances: within width/2 of the segment.
    return px * px + py * py <= width * width / 4;
  };
}

Shape roundFrame(double x0, double y0, double x1, double y1, double r, double w) {
  // The inner radius stops at 0, so a frame wider than its corner radius has square inner corners.
  return subtract(roundRect(x0, y0, x1, y1, r), roundRect(x0 + w, y0 + w, x1 - w, y1 - w, std::max(0.0, r - w)));
}

Shape unite(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) || b(x, y); };
}

Shape subtract(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

Paint solid(Pixel c) {
  return [c](double, double) { return c; };
}

Paint vertical(double y0, double y1, Pixel top, Pixel bottom) {
  // With vertical(2, 18, ...) the centre of row 10 (y = 10.5) gives t = 8.5 / 15 ≈ 0.57. The
  // divisor is at least 1, and t is clamped to [0, 1].
  return [=](double, double y) { return mix(top, bottom, std::clamp((y - y0) / std::max(1.0, y1 - y0 - 1), 0.0, 1.0)); };
}

Paint horizontal(double x0, double x1, Pixel left, Pixel right) {
  return [=](double x, double) { return mix(left, right, std::clamp((x - x0) / std::max(1.0, x1 - x0 - 1), 0.0, 1.0)); };
}

void fill(Bitmap& b, const Rect& area, const Shape& shape, const Paint& paint) {
  const Rect r = area.intersected(b.bounds());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Shape and paint coordinates are relative to the area, not the bitmap.
      const double lx = x - area.left, ly = y - area.top;
      const double c = coverage(shape, lx, ly);
      // c = 1 replaces the pixel, and a partly covered edge keeps part of what was there.
      if (c > 0) b.setPixel(x, y, mix(b.pixel(x, y), paint(lx + 0.5, ly + 0.5), c));
    }
}

void fillHard(Bitmap& b, const Rect& area, const Shape& shape, const Paint& paint) {
  const Rect r = area.intersected(b.bounds());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const double lx = x - area.left, ly = y - area.top;
      // At least 8 of the 16 samples must hit.
      if (coverage(shape, lx, ly) >= 0.5) b.setPixel(x, y, paint(lx + 0.5, ly + 0.5));
    }
}

void keyOutside(Bitmap& b, const Rect& area, const Shape& shape) {
  const Rect r = area.intersected(b.bounds());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (coverage(shape, x - area.left, y - area.top) == 0) b.setPixel(x, y, kKey);
}

Shape arrow(double cx, double cy, double s, Direction d) {
  // A filled triangle: base 2s, height s, pointing in direction d.
  const double h = s / 2;
  switch (d) {
    case Direction::Up: return polygon({{cx - s, cy + h}, {cx + s, cy + h}, {cx, cy - h}});
    case Direction::Down: return polygon({{cx - s, cy - h}, {cx + s, cy - h}, {cx, cy + h}});
    case Direction::Left: return polygon({{cx + h, cy - s}, {cx + h, cy + s}, {cx - h, cy}});
    case Direction::Right: return polygon({{cx - h, cy - s}, {cx - h, cy + s}, {cx + h, cy}});
  }
  return {};
}

}  // namespace dz::skingen
