/*
 * Implements the mask and colour helpers declared in layers.h. A mask is a bitmap whose green
 * channel holds coverage. paintThroughMask blends a per-pixel colour into the target, weighted by
 * that coverage, using mix. downsample then averages the oversized drawing down to its final size.
 */
#include "tools/picgen/layers.h"

#include <algorithm>
#include <cmath>

namespace dz::picgen {

void Mask::unite(const Mask& other) {
  for (int y = 0; y < height(); ++y) {
    gfx::Pixel* row = bitmap_.row(y);
    const gfx::Pixel* otherRow = other.bitmap_.row(y);
    // Compares whole packed colours rather than single channels. For the grey pixels a mask holds,
    // this picks the larger grey. Alpha is forced opaque.
    for (int x = 0; x < width(); ++x) row[x] = std::max(row[x] & 0xFFFFFFu, otherRow[x] & 0xFFFFFFu) | 0xFF000000u;
  }
}

gfx::Pixel mix(gfx::Pixel a, gfx::Pixel b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Rounds to the nearest integer, so mixing 0 towards 255 at t = 0.5 gives 127.5, which becomes
  // 128.
  const auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
  return gfx::makePixel(channel(gfx::pixelRed(a), gfx::pixelRed(b)), channel(gfx::pixelGreen(a), gfx::pixelGreen(b)),
                        channel(gfx::pixelBlue(a), gfx::pixelBlue(b)));
}

gfx::Pixel ramp(const std::vector<gfx::Pixel>& stops, double t) {
  if (stops.size() == 1) return stops.front();
  const double position = std::clamp(t, 0.0, 1.0) * double(stops.size() - 1);
  // The min keeps t = 1 on the last segment. With three stops, t = 1 gives position 2 and index 1,
  // with fraction 1, which is the last stop.
  const std::size_t index = std::min(std::size_t(position), stops.size() - 2);
  return mix(stops[index], stops[index + 1], position - double(index));
}

void paintThroughMask(gfx::Bitmap& target, const Mask& mask, const ColorAt& colorAt, double opacity) {
  for (int y = 0; y < target.height(); ++y) {
    gfx::Pixel* row = target.row(y);
    for (int x = 0; x < target.width(); ++x) {
      const int cover = mask.coverage(x, y);
      if (cover == 0) continue;
      // Coverage 128 at opacity 0.5 gives a mix weight of about 0.25.
      row[x] = mix(row[x], colorAt(x, y), cover / 255.0 * opacity);
    }
  }
}

void takeAlphaFromMask(gfx::Bitmap& target, const Mask& mask) {
  for (int y = 0; y < target.height(); ++y) {
    gfx::Pixel* row = target.row(y);
    for (int x = 0; x < target.width(); ++x) row[x] = (row[x] & 0xFFFFFFu) | (gfx::Pixel(mask.coverage(x, y)) << 24);
  }
}

gfx::Bitmap downsample(const gfx::Bitmap& big, int factor) {
  // Division truncates, so leftover rows and columns are dropped. For example, width 2754 at
  // factor 4 gives 688.
  gfx::Bitmap small(big.width() / factor, big.height() / factor);
  const int area = factor * factor;
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy) {
        const gfx::Pixel* row = big.row(y * factor + dy) + x * factor;
        for (int dx = 0; dx < factor; ++dx) {
          r += gfx::pixelRed(row[dx]);
          g += gfx::pixelGreen(row[dx]);
          b += gfx::pixelBlue(row[dx]);
          a += gfx::pixelAlpha(row[dx]);
        }
      }
      // Adding half the area rounds to the nearest value: a sum of 24 over 16 pixels averages to
      // 2.
      const auto average = [area](int sum) { return (sum + area / 2) / area; };
      small.setPixel(x, y, gfx::makePixel(average(r), average(g), average(b), average(a)));
    }
  }
  return small;
}

}  // namespace dz::picgen
