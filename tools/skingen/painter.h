#pragma once
// A small shape painter for drawing the skin pictures: shapes are inside-tests over continuous
// coordinates (pixel (x, y) covers [x, x+1) × [y, y+1)), sampled 4×4 per pixel, so edges are
// smooth against what is already in the bitmap.
#include <functional>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace dz::skingen {

using gfx::Bitmap;
using gfx::Pixel;
using gfx::Rect;

struct Vec {
  double x = 0, y = 0;
};

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Pixel(double x, double y)>;

constexpr Pixel rgb(int r, int g, int b) { return gfx::makePixel(r, g, b); }
inline constexpr Pixel kKey = gfx::kKeyPixel;

// a*(1-t) + b*t per channel.
Pixel mix(Pixel a, Pixel b, double t);
// The colour made lighter (amount > 0, towards white) or darker (amount < 0, towards black).
Pixel shade(Pixel c, double amount);

// Shapes, in the coordinates of the area they are painted into.
Shape roundRect(double x0, double y0, double x1, double y1, double radius);
Shape rect(double x0, double y0, double x1, double y1);
Shape circle(Vec centre, double radius);
Shape polygon(std::vector<Vec> points);
Shape segment(Vec a, Vec b, double width);
// An outline of the given width inside a rounded rectangle.
Shape roundFrame(double x0, double y0, double x1, double y1, double radius, double width);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);

// Paints.
Paint solid(Pixel c);
Paint vertical(double y0, double y1, Pixel top, Pixel bottom);
Paint horizontal(double x0, double x1, Pixel left, Pixel right);

// Paints `shape` into `area` of the bitmap (shape coordinates relative to the area's top-left),
// blending edge pixels by their coverage.
void fill(Bitmap& b, const Rect& area, const Shape& shape, const Paint& paint);
// Pixels of `area` that `shape` does not touch at all become the key colour.
void keyOutside(Bitmap& b, const Rect& area, const Shape& shape);
// Paints only pixels at least half covered, with no blending: for edges that meet the key colour
// or a backdrop that is not known.
void fillHard(Bitmap& b, const Rect& area, const Shape& shape, const Paint& paint);

enum class Direction { Left, Right, Up, Down };
// A filled triangle centred at (cx, cy), base 2·size and height size, pointing in direction d.
Shape arrow(double cx, double cy, double size, Direction d);

}  // namespace dz::skingen
