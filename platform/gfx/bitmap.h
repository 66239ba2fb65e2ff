#pragma once
// A 32-bit bitmap of any size (0×0 included), top-down rows of `Pixel`s.
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace dz::gfx {

// Sets `count` pixels from `out` on to `color`, eight at a time (the compiler makes a plain
// loop of single-pixel stores).
inline void fillPixels(Pixel* out, std::size_t count, Pixel color) {
  Pixel block[8];
  for (Pixel& p : block) p = color;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) std::memcpy(out + i, block, sizeof block);
  for (; i < count; ++i) out[i] = color;
}

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = makePixel(0, 0, 0));

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {width_, height_}; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool isEmpty() const { return width_ == 0 || height_ == 0; }

  Pixel pixel(int x, int y) const { return pixels_[index(x, y)]; }
  void setPixel(int x, int y, Pixel p) { pixels_[index(x, y)] = p; }
  // Bounds-checked variants: reads outside give 0, writes outside are ignored.
  Pixel pixelOr(int x, int y, Pixel outside = 0) const;
  void setPixelClipped(int x, int y, Pixel p);

  Pixel* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  const Pixel* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  Pixel* data() { return pixels_.data(); }
  const Pixel* data() const { return pixels_.data(); }

  void fill(Pixel p);
  void fillRect(const Rect& r, Pixel p);  // clipped to the bitmap
  // The part of this bitmap inside r (clipped to the bitmap) as a new bitmap.
  Bitmap cropped(const Rect& r) const;
  // Resizes, keeping the pixels that still fit and filling new ones.
  void resize(int width, int height, Pixel fill = makePixel(0, 0, 0));

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace dz::gfx
