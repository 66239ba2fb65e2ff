/*
 * Bitmap's out-of-line members, covering construction, bounds-checked pixel access, fills,
 * cropping and resizing, with rectangles clipped to bounds() before any row is touched.
 */
#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace dz::gfx {

Bitmap::Bitmap(int width, int height, Pixel fill) {
  // The sizes are checked before the size_t product, so a negative one throws instead of turning
  // into a huge allocation.
  if (width < 0 || height < 0) throw std::invalid_argument("bitmap size must not be negative");
  width_ = width;
  height_ = height;
  pixels_.assign(std::size_t(width) * std::size_t(height), fill);
}

Pixel Bitmap::pixelOr(int x, int y, Pixel outside) const {
  return bounds().contains(Point{x, y}) ? pixel(x, y) : outside;
}

void Bitmap::setPixelClipped(int x, int y, Pixel p) {
  if (bounds().contains(Point{x, y})) setPixel(x, y, p);
}

void Bitmap::fill(Pixel p) { fillPixels(pixels_.data(), pixels_.size(), p); }

void Bitmap::fillRect(const Rect& r, Pixel p) {
  const Rect c = r.intersected(bounds());
  for (int y = c.top; y < c.bottom; ++y) fillPixels(row(y) + c.left, std::size_t(c.width()), p);
}

Bitmap Bitmap::cropped(const Rect& r) const {
  const Rect c = r.intersected(bounds());
  Bitmap out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    std::copy(row(c.top + y) + c.left, row(c.top + y) + c.right, out.row(y));
  return out;
}

void Bitmap::resize(int width, int height, Pixel fill) {
  Bitmap out(width, height, fill);
  // Only the overlap is copied: 4x3 resized to 2x5 keeps the top-left 2x3 block and fills the
  // rest.
  const int w = std::min(width, width_), h = std::min(height, height_);
  for (int y = 0; y < h; ++y) std::copy(row(y), row(y) + w, out.row(y));
  *this = std::move(out);
}

}  // namespace dz::gfx
