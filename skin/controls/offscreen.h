#pragma once
// The off-screen bitmap a painter composes a control on before copying it to the screen once,
// and the drawing of one frame of a skin element into it.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "skin/skin_elements.h"
#include "skin/skin_image.h"

namespace dz::skin {

// A bitmap kept between paints: sizing it to the size it already has allocates nothing, and a
// smaller size keeps the storage.
class Offscreen {
 public:
  // The bitmap at `size`; its pixels are whatever the last paint left. Null for an empty or
  // absurd size (the paint is then skipped).
  gfx::Bitmap* prepare(gfx::Size size);

  static constexpr int kMaxSide = 1 << 14;

 private:
  gfx::Bitmap bitmap_;
};

// Frame `frame` (from 1, side by side) of an element nine-sliced over `to`, with the element's
// margins, its centre tiled when its tile flag is 1, the key colour left out when it is
// transparent (or when `forceTransparent`). Nothing for an element without a bitmap.
void drawElementFrame(gfx::Bitmap& dst, const gfx::Rect& to, const TDataSkinObject& element, int frame,
                      bool forceTransparent = false);

}  // namespace dz::skin
