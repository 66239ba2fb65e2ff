#pragma once
// Test helpers: a part of a bitmap as text (one character per pixel), and ink measurements.
#include <map>
#include <string>

#include "platform/gfx/bitmap.h"

namespace dz::gfx::testing {

// Rows of characters, each row ending in '\n'; colours missing from the legend show as '?'.
inline std::string art(const Bitmap& b, const Rect& r, const std::map<Pixel, char>& legend) {
  std::string out;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      auto it = legend.find(b.pixelOr(x, y));
      out += it == legend.end() ? '?' : it->second;
    }
    out += '\n';
  }
  return out;
}

// Smallest rectangle holding every pixel that differs from `background`.
inline Rect inkBox(const Bitmap& b, Pixel background) {
  Rect box;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (b.pixel(x, y) != background) box = box.united(Rect{x, y, x + 1, y + 1});
    }
  }
  return box;
}

// Sum over the pixels of r of how far each is from `background` (0..255 per pixel, by red).
inline long inkAmount(const Bitmap& b, const Rect& r, Pixel background) {
  long sum = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const int d = pixelRed(b.pixelOr(x, y, background)) - pixelRed(background);
      sum += d < 0 ? -d : d;
    }
  }
  return sum;
}

}  // namespace dz::gfx::testing
