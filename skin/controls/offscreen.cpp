/*
 * Keeps one reusable bitmap per owner, rebuilt only when the requested size differs. Also draws
 * one frame of a skin element by cutting that frame from the element's side-by-side strip and
 * nine-slicing it over the target.
 */
#include "skin/controls/offscreen.h"

#include <algorithm>

namespace dz::skin {

gfx::Bitmap* Offscreen::prepare(gfx::Size size) {
  if (size.width <= 0 || size.height <= 0 || size.width > kMaxSide || size.height > kMaxSide) return nullptr;
  if (bitmap_.size() != size) bitmap_ = gfx::Bitmap(size.width, size.height);
  return &bitmap_;
}

void drawElementFrame(gfx::Bitmap& dst, const gfx::Rect& to, const TDataSkinObject& element, int frame,
                      bool forceTransparent) {
  if (element.bitmap.isEmpty() || to.isEmpty()) return;
  const int frames = std::max(element.frames, 1);
  // The frame number is clamped, so frame 7 of a 5-frame strip draws frame 5.
  const gfx::Rect from = frameRect(element.bitmap, frames, std::clamp(frame, 1, frames));
  const Margins margins{element.leftWidth, element.topHeight, element.rightWidth, element.bottomHeight};
  drawNineSlice(dst, to, element.bitmap, from, margins, element.tile == 1 ? Centre::Tile : Centre::Stretch,
                element.transparent || forceTransparent ? Blend::Transparent : Blend::Opaque);
}

}  // namespace dz::skin
