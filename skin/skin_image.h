#pragma once
// Picture helpers of the skin: colour blend, cached gradients, key-colour replacement, mirror,
// and the frame and nine-slice drawing that skin elements are painted with.
#include <array>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/system_colors.h"

namespace dz::skin {

// Blend(c1, c2, a): a parts of c1 and the rest of c2, in hundredths when a < 100, else in
// thousandths, rounded half up; system colours are resolved first. Blend(x, y, 150) is 15 % x.
gfx::ColorRef blendColours(gfx::ColorRef c1, gfx::ColorRef c2, int a, const gfx::SystemColorTable& colors);

// The colours of an n-line gradient from `first` to `last`: per channel, line i is
// first + ((n - 1) div 2 + i * (last - first)) div (n - 1); a single line is the midpoint.
std::vector<gfx::Pixel> gradientColours(int n, gfx::Pixel first, gfx::Pixel last);

// Gradient tables, reused by line count and end colours; holds the 16 most recent, replacing
// the oldest first.
class GradientCache {
 public:
  const std::vector<gfx::Pixel>& colours(int n, gfx::Pixel first, gfx::Pixel last);

 private:
  struct Entry {
    int n = -1;
    gfx::Pixel first = 0, last = 0;
    std::vector<gfx::Pixel> colours;
  };
  std::array<Entry, 16> ring_;
  std::size_t oldest_ = 0;
};

enum class GradientDirection { Vertical, Horizontal };
// Fills r (clipped to the bitmap) from `first` (top or left line) to `last`.
void fillGradient(gfx::Bitmap& bitmap, const gfx::Rect& r, gfx::Pixel first, gfx::Pixel last,
                  GradientDirection direction, GradientCache& cache);

// Every pixel that is exactly the key colour (255, 0, 255) becomes `colour`.
void replaceKeyColour(gfx::Bitmap& bitmap, gfx::Pixel colour);
// The bitmap flipped left to right.
gfx::Bitmap mirrored(const gfx::Bitmap& bitmap);

// Frame k (from 1) of a bitmap holding `frames` equal frames side by side or stacked.
enum class FrameLayout { SideBySide, Stacked };
gfx::Rect frameRect(const gfx::Bitmap& bitmap, int frames, int k, FrameLayout layout = FrameLayout::SideBySide);

struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

enum class Blend { Opaque, Transparent };  // Transparent skips pixels of the key colour 0xFF00FF
enum class Centre { Stretch, Tile };

// Copies `from` (a part of src) to `to` in dst, stretched to its size (nearest pixel).
void stretchCopy(gfx::Bitmap& dst, const gfx::Rect& to, const gfx::Bitmap& src, const gfx::Rect& from, Blend blend);
// Nine-slice: the corners of `from` (sizes given by the margins) are copied, the edges
// stretched along their length, the centre stretched or tiled from its top-left. When the
// target is narrower than left + right margins both become 0; likewise for the height.
void drawNineSlice(gfx::Bitmap& dst, const gfx::Rect& to, const gfx::Bitmap& src, const gfx::Rect& from,
                   Margins margins, Centre centre, Blend blend);
// Three-slice across: the left and right caps of `from` (widths left, right) are copied, the
// middle repeated from left to right. Caps wider than the target together both become 0.
void drawThreeSlice(gfx::Bitmap& dst, const gfx::Rect& to, const gfx::Bitmap& src, const gfx::Rect& from, int left,
                    int right, Blend blend);

}  // namespace dz::skin
