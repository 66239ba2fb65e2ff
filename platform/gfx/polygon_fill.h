#pragma once
// Scan conversion of polygons with real coordinates: a pixel (x, y) belongs to the interior
// when its centre (x + 0.5, y + 0.5) does, by the even-odd or non-zero winding rule. Edges
// are half-open (a centre exactly on a left or top edge is inside, on a right or bottom edge
// outside), so polygons that share an edge never share a pixel.
#include <functional>
#include <span>
#include <vector>

namespace dz::gfx {

// Polygon interior rule.
enum class FillRule { EvenOdd, NonZero };

struct PointF {
  double x = 0;
  double y = 0;
};

using Contour = std::vector<PointF>;

// spans(y, x0, x1) receives the interior pixels x0 <= x < x1 of row y, rows in increasing
// order, only rows in [firstRow, endRow).
using SpanSink = std::function<void(int y, int x0, int x1)>;

void fillContours(std::span<const Contour> contours, FillRule rule, int firstRow, int endRow,
                  const SpanSink& spans);

// Twice the signed area (positive when the contour runs clockwise on a y-down screen).
double signedArea2(const Contour& c);

}  // namespace dz::gfx
