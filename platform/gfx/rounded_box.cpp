/*
 * Finds, row by row, the pixels of a rectangle with elliptical corners whose centres lie inside
 * it, and its outline centre line as a polygon. row() computes only the upper half and mirrors it,
 * both vertically and left to right. erodedRow() calls row() for each row within the erosion
 * width.
 */
#include "platform/gfx/rounded_box.h"

#include <numbers>

namespace dz::gfx {

// Corner sizes are clamped to the box size and halved into radii. For example, a 10-wide box with
// corner width 30 gets rx_ 5, and its ends become a full half-ellipse.
RoundedBox::RoundedBox(const Rect& r, int cornerWidth, int cornerHeight)
    : rect_(r),
      rx_(std::clamp(cornerWidth, 0, std::max(0, r.width())) / 2.0),
      ry_(std::clamp(cornerHeight, 0, std::max(0, r.height())) / 2.0) {}

bool RoundedBox::row(int y, int& x0, int& x1) const {
  if (y < rect_.top || y >= rect_.bottom || rect_.left >= rect_.right) return false;
  // Work on the upper half so that the lower half mirrors it exactly.
  const int upper = std::min(y, rect_.top + rect_.bottom - 1 - y);
  // dy is the height of the ellipse centre above the pixel centre; it is positive only inside the
  // corner rows.
  const double dy = rect_.top + ry_ - (upper + 0.5);
  int first = rect_.left;
  if (dy > 0 && ry_ > 0) {
    const double t = dy / ry_;
    const double dx = rx_ * std::sqrt(std::max(0.0, 1 - t * t));
    // Takes the first pixel whose centre x+0.5 reaches the ellipse edge. For left 0, rx=ry=5 and
    // row 0: dy=4.5, dx≈2.18, ceil(5−2.18−0.5)=3.
    first = std::max(rect_.left, int(std::ceil(rect_.left + rx_ - dx - 0.5)));
  }
  x0 = first;
  // Mirrors first about the horizontal centre, so each row is symmetric.
  x1 = rect_.left + rect_.right - first;
  return x0 < x1;
}

bool RoundedBox::erodedRow(int y, int width, int& x0, int& x1) const {
  x0 = rect_.left;
  x1 = rect_.right;
  // Keeps the intersection, over every row within width, of that row narrowed by the disc's
  // half-chord; any empty row empties the result.
  for (int dy = -width; dy <= width; ++dy) {
    int l = 0;
    int r = 0;
    if (!row(y + dy, l, r)) return false;
    // The half-chord is rounded down. For width 2: offset 0 gives 2, offset ±1 gives floor(√3)=1,
    // and offset ±2 gives 0.
    const int reach = int(std::sqrt(double(width) * width - double(dy) * dy));
    x0 = std::max(x0, l + reach);
    x1 = std::min(x1, r - reach);
  }
  return x0 < x1;
}

Contour RoundedBox::centreLine(double width) const {
  const double d = width / 2;
  const double l = rect_.left + d;
  const double t = rect_.top + d;
  const double r = rect_.right - d;
  const double b = rect_.bottom - d;
  const double rx = std::max(0.0, rx_ - d);
  const double ry = std::max(0.0, ry_ - d);
  // The number of steps per quarter arc grows with the radii, between 1 and 64.
  const int steps = std::clamp(int(std::ceil((rx + ry) * 0.8)), 1, 64);
  Contour c;
  // Corner centres and the angle each quarter arc starts at (y down).
  const struct {
    double cx, cy, start;
  } corners[] = {{r - rx, t + ry, -std::numbers::pi / 2},
                 {r - rx, b - ry, 0},
                 {l + rx, b - ry, std::numbers::pi / 2},
                 {l + rx, t + ry, std::numbers::pi}};
  for (const auto& k : corners) {
    for (int i = 0; i <= steps; ++i) {
      const double a = k.start + std::numbers::pi / 2 * i / steps;
      const PointF p{k.cx + rx * std::cos(a), k.cy + ry * std::sin(a)};
      // Consecutive duplicate points are dropped; with zero radii each corner collapses to one
      // point, leaving a plain rectangle of four points.
      if (c.empty() || c.back().x != p.x || c.back().y != p.y) c.push_back(p);
    }
  }
  return c;
}

}  // namespace dz::gfx
