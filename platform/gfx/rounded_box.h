#pragma once
// Rectangles with elliptical corners (an ellipse is the case where the corners meet): the
// pixels they cover by the pixel-centre rule, kept mirror-symmetric, and their outlines.
#include <algorithm>
#include <cmath>

#include "platform/gfx/geometry.h"
#include "platform/gfx/polygon_fill.h"

namespace dz::gfx {

class RoundedBox {
 public:
  // cornerWidth × cornerHeight is the size of the whole corner ellipse; clamped to the box.
  RoundedBox(const Rect& r, int cornerWidth, int cornerHeight);

  const Rect& rect() const { return rect_; }
  // The covered pixels x0 <= x < x1 of row y; false when the row has none.
  bool row(int y, int& x0, int& x1) const;
  // The pixels of row y that remain when the shape is eroded by a disc of radius `width`
  // (the interior left inside an outline of that width).
  bool erodedRow(int y, int width, int& x0, int& x1) const;
  // The line half way through an outline of the given width, in pixel-corner coordinates.
  Contour centreLine(double width) const;

 private:
  Rect rect_;
  double rx_;
  double ry_;
};

}  // namespace dz::gfx
