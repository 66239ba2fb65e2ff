#pragma once
// The game-over picture: red and gold for "恭喜发财" — two lanterns, the four characters in gold,
// a gold ingot among cash coins, sparkles — 688 × 452 pixels. Drawn from fixed positions only, so
// the same fonts give the same picture every time.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font_engine.h"

namespace dz::picgen {

inline constexpr int kPictureWidth = 688;
inline constexpr int kPictureHeight = 452;

gfx::Bitmap drawFestivePicture(gfx::FontEngine& fonts);

}  // namespace dz::picgen
