#pragma once
// The game's icon: three candles — up, down, up — and a gold average line climbing across them,
// on a rounded navy tile. Drawn from fixed proportions of the size alone, at a multiple of the
// size and averaged down, so every size comes out the same on every machine. Outside the tile
// the picture is transparent (alpha 0); its edges are partly covered.
#include "platform/gfx/bitmap.h"

namespace dz::icongen {

// A size × size picture with real alpha; size is at least 8.
gfx::Bitmap drawGameIcon(int size);

}  // namespace dz::icongen
