#pragma once
// Outlines of wide lines: turns a path into polygons that, filled together with the non-zero
// rule, cover the stroke of a pen with the given width, caps, joins and dash pattern.
#include <span>
#include <vector>

#include "platform/gfx/pen.h"
#include "platform/gfx/polygon_fill.h"

namespace dz::gfx {

struct StrokeStyle {
  double width = 1;
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;
  std::vector<double> dashes;  // on, off, on, off... lengths; empty for a continuous line
};

// The dash lengths of a geometric pen style for a pen of the given width (empty when solid).
std::vector<double> geometricDashes(PenStyle style, double width);

// Contours covering the stroke (all in the same orientation, so their non-zero union is the
// stroke). A closed path also joins its last point to its first.
std::vector<Contour> strokePath(std::span<const PointF> points, bool closed, const StrokeStyle& style);

}  // namespace dz::gfx
