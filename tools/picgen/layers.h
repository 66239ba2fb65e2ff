#pragma once
// Drawing helpers of the picture generators (picgen, icongen): shapes and text are drawn white on black into a
// coverage mask with an ordinary device context, then painted onto the picture through the mask
// with a colour that may vary per pixel (gradients, shading). Everything is drawn at a multiple
// of the final size and averaged down at the end, which smooths every edge.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"

namespace dz::picgen {

// Coverage per pixel, 0 to 255.
class Mask {
 public:
  Mask(int width, int height) : bitmap_(width, height, gfx::makePixel(0, 0, 0)) {}

  // A device context that draws into the mask: paint with white (any grey is partial cover).
  gfx::DeviceContext context(gfx::FontEngine* fonts = nullptr) { return gfx::DeviceContext(bitmap_, nullptr, fonts); }
  int coverage(int x, int y) const { return gfx::pixelGreen(bitmap_.pixel(x, y)); }
  int width() const { return bitmap_.width(); }
  int height() const { return bitmap_.height(); }
  // Every pixel takes the larger coverage of the two masks.
  void unite(const Mask& other);

 private:
  gfx::Bitmap bitmap_;
};

using ColorAt = std::function<gfx::Pixel(int x, int y)>;

// Mixes colorAt over the target where the mask covers it, scaled by opacity (0 to 1).
void paintThroughMask(gfx::Bitmap& target, const Mask& mask, const ColorAt& colorAt, double opacity = 1.0);

// Mixes b into a by t (0 gives a, 1 gives b).
gfx::Pixel mix(gfx::Pixel a, gfx::Pixel b, double t);

// A colour ramp over 0..1 through evenly spaced stops.
gfx::Pixel ramp(const std::vector<gfx::Pixel>& stops, double t);

// Every pixel's alpha becomes the mask's coverage there (0 transparent, 255 opaque); colours stay.
void takeAlphaFromMask(gfx::Bitmap& target, const Mask& mask);

// The average of each factor × factor block, alpha included.
gfx::Bitmap downsample(const gfx::Bitmap& big, int factor);

}  // namespace dz::picgen
