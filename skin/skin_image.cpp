/*
 * Pixel operations of the skin on gfx::Bitmap: colour blending, gradient tables with a small ring
 * cache, key-colour replacement, mirroring, frame rectangles, and nearest-pixel stretch, tile,
 * three-slice and nine-slice copies. The slice drawers split a source rectangle into parts and
 * hand each part to stretchCopy or tileCopy. Both of those clip only the target to the destination
 * bitmap and share copyPixel or copyRun, so Blend::Transparent skips key-coloured pixels the same
 * way everywhere. Key matching looks only at the low 24 bits, so the top byte of a pixel never
 * matters.
 */
#include "skin/skin_image.h"

#include <algorithm>

namespace dz::skin {
namespace {

using gfx::Bitmap;
using gfx::Pixel;
using gfx::Rect;

constexpr bool isExactKey(Pixel p) { return (p & 0xFFFFFFu) == (gfx::kKeyPixel & 0xFFFFFFu); }

// Adds half the divisor before dividing, which rounds the step. With n = 3, first 0 and last 255,
// the lines are (1+0)/2 = 0, (1+255)/2 = 128 and (1+510)/2 = 255. A single line is handled first
// so that n - 1 = 0 is never a divisor.
int gradientChannel(int n, int i, int first, int last) {
  if (n == 1) return (first + last) / 2;
  return first + ((n - 1) / 2 + i * (last - first)) / (n - 1);
}

// Maps destination column/row offset d of a span of length dn to a source offset of a span of
// length sn, sampling at pixel centres.
int sampleOffset(int d, int dn, int sn) { return int((2 * std::int64_t(d) + 1) * sn / (2 * std::int64_t(dn))); }

// Opaque copies every pixel. Transparent leaves the target pixel as it was wherever the source is
// the key colour.
void copyPixel(Pixel& to, Pixel from, Blend blend) {
  if (blend == Blend::Opaque || !isExactKey(from)) to = from;
}

// Copies n pixels of a row; keyed pixels are left out unless the copy is opaque.
void copyRun(Pixel* to, const Pixel* from, int n, Blend blend) {
  // Opaque runs take the bulk copy; only transparent runs need the per-pixel key test.
  if (blend == Blend::Opaque) {
    std::copy_n(from, n, to);
    return;
  }
  for (int i = 0; i < n; ++i) copyPixel(to[i], from[i], blend);
}

// Repeats `from` across `to`, starting with its top-left pixel at the target's top-left. Each
// target row is a run of whole source rows, the first and last ones cut.
void tileCopy(Bitmap& dst, const Rect& to, const Bitmap& src, const Rect& from, Blend blend) {
  // Only the target is clipped. Source offsets are still measured from `to`, so a partly hidden
  // tile keeps its phase.
  const Rect clipped = to.intersected(dst.bounds());
  if (clipped.isEmpty() || from.isEmpty()) return;
  const int tileWidth = from.width();
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    // clipped lies inside `to`, so y - to.top is never negative and the modulo stays in range.
    // Example: a 4-row tile at to.top 10 fills row 15 from source row from.top + 1.
    const Pixel* s = src.row(from.top + (y - to.top) % from.height()) + from.left;
    Pixel* d = dst.row(y);
    // Only a row's first run can start inside a tile, at the offset given by the clip. Every later
    // run starts at the tile's column 0, which is why sx is reset to 0 in the increment.
    for (int x = clipped.left, sx = (x - to.left) % tileWidth; x < clipped.right; sx = 0) {
      // A run ends at the tile's right edge or the clip's right edge, whichever comes first.
      const int run = std::min(tileWidth - sx, clipped.right - x);
      copyRun(d + x, s + sx, run, blend);
      x += run;
    }
  }
}

}  // namespace

// The divisor switches to 1000 at a = 100, so a = 100 gives 10 % of c1. Example: c1 red 200, c2
// red 0, a = 150 gives (30000 + 500) / 1000 = 30. The clamp keeps any a outside 0..d from leaving
// 0..255.
gfx::ColorRef blendColours(gfx::ColorRef c1, gfx::ColorRef c2, int a, const gfx::SystemColorTable& colors) {
  const Pixel p1 = colors.resolve(c1), p2 = colors.resolve(c2);
  const int d = a < 100 ? 100 : 1000;
  const auto mix = [&](int x, int y) { return std::clamp((x * a + y * (d - a) + d / 2) / d, 0, 255); };
  return gfx::makeColorRef(mix(gfx::pixelRed(p1), gfx::pixelRed(p2)), mix(gfx::pixelGreen(p1), gfx::pixelGreen(p2)),
                           mix(gfx::pixelBlue(p1), gfx::pixelBlue(p2)));
}

// A negative n or a zero n gives an empty table, so gradientChannel is never called with n = 0.
std::vector<Pixel> gradientColours(int n, Pixel first, Pixel last) {
  std::vector<Pixel> out(std::size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i)
    out[std::size_t(i)] = gfx::makePixel(gradientChannel(n, i, gfx::pixelRed(first), gfx::pixelRed(last)),
                                         gradientChannel(n, i, gfx::pixelGreen(first), gfx::pixelGreen(last)),
                                         gradientChannel(n, i, gfx::pixelBlue(first), gfx::pixelBlue(last)));
  return out;
}

// Default entries hold n = -1 and empty tables, which is exactly what gradientColours returns for
// such a request, so matching one is still correct.
const std::vector<Pixel>& GradientCache::colours(int n, Pixel first, Pixel last) {
  for (const Entry& e : ring_)
    if (e.n == n && e.first == first && e.last == last) return e.colours;
  Entry& e = ring_[oldest_];
  // On a miss the slot at oldest_ is overwritten and the index moves round the ring. Replacement
  // therefore follows insertion order, not last use. A returned reference survives the next 15
  // misses and is overwritten by the 16th.
  oldest_ = (oldest_ + 1) % ring_.size();
  e = Entry{n, first, last, gradientColours(n, first, last)};
  return e.colours;
}

void fillGradient(Bitmap& bitmap, const Rect& r, Pixel first, Pixel last, GradientDirection direction,
                  GradientCache& cache) {
  const Rect clipped = r.intersected(bitmap.bounds());
  if (clipped.isEmpty()) return;
  const bool vertical = direction == GradientDirection::Vertical;
  // The table spans the whole unclipped rectangle, so clipping never shifts colours: row y always
  // gets line y - r.top.
  const std::vector<Pixel>& line = cache.colours(vertical ? r.height() : r.width(), first, last);
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    Pixel* row = bitmap.row(y);
    for (int x = clipped.left; x < clipped.right; ++x)
      row[x] = line[std::size_t(vertical ? y - r.top : x - r.left)];
  }
}

// The replacement pixel is written exactly as given, top byte included.
void replaceKeyColour(Bitmap& bitmap, Pixel colour) {
  for (int y = 0; y < bitmap.height(); ++y) {
    Pixel* row = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x)
      if (isExactKey(row[x])) row[x] = colour;
  }
}

// Each row is reversed into a new bitmap of the same size; the source is left as it is.
Bitmap mirrored(const Bitmap& bitmap) {
  Bitmap out(bitmap.width(), bitmap.height());
  for (int y = 0; y < bitmap.height(); ++y) std::reverse_copy(bitmap.row(y), bitmap.row(y) + bitmap.width(), out.row(y));
  return out;
}

// Frame counts below 1 count as 1. Widths use integer division, so leftover columns or rows belong
// to no frame; e.g. 50 pixels in 3 frames gives width 16, and frame 3 covers 32..48. k is used as
// given, and a k outside 1..frames yields a rectangle outside the bitmap, which the draw functions
// refuse.
Rect frameRect(const Bitmap& bitmap, int frames, int k, FrameLayout layout) {
  frames = std::max(frames, 1);
  if (layout == FrameLayout::SideBySide) {
    const int w = bitmap.width() / frames;
    return {w * (k - 1), 0, w * k, bitmap.height()};
  }
  const int h = bitmap.height() / frames;
  return {0, h * (k - 1), bitmap.width(), h * k};
}

void stretchCopy(Bitmap& dst, const Rect& to, const Bitmap& src, const Rect& from, Blend blend) {
  // Only whole source rectangles are drawn: a frame outside the picture draws nothing.
  if (from.isEmpty() || !src.bounds().containsRect(from)) return;
  const Rect clipped = to.intersected(dst.bounds());
  if (clipped.isEmpty()) return;
  // Source columns are worked out once and reused on every row. Because they are measured from the
  // unclipped `to`, clipping cuts the picture instead of rescaling it. Example: 4 source columns
  // stretched to 8 map target columns 0..7 to 0,0,1,1,2,2,3,3.
  std::vector<int> columns(std::size_t(clipped.width()));
  for (int x = clipped.left; x < clipped.right; ++x)
    columns[std::size_t(x - clipped.left)] = from.left + sampleOffset(x - to.left, to.width(), from.width());
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    const Pixel* s = src.row(from.top + sampleOffset(y - to.top, to.height(), from.height()));
    Pixel* d = dst.row(y);
    for (int x = clipped.left; x < clipped.right; ++x) copyPixel(d[x], s[columns[std::size_t(x - clipped.left)]], blend);
  }
}

void drawNineSlice(Bitmap& dst, const Rect& to, const Bitmap& src, const Rect& from, Margins m, Centre centre,
                   Blend blend) {
  if (to.isEmpty() || from.isEmpty() || !src.bounds().containsRect(from)) return;
  // Margins are dropped per axis only when they do not fit the target, so a small target stretches
  // the whole frame instead of overlapping its corners. Example: margins 6 and 6 on a 10-wide
  // target both become 0.
  if (to.width() < m.left + m.right) m.left = m.right = 0;
  if (to.height() < m.top + m.bottom) m.top = m.bottom = 0;
  // Column and row boundaries of the three slices, in source and target.
  const int sx[4] = {from.left, from.left + m.left, from.right - m.right, from.right};
  const int sy[4] = {from.top, from.top + m.top, from.bottom - m.bottom, from.bottom};
  const int dx[4] = {to.left, to.left + m.left, to.right - m.right, to.right};
  const int dy[4] = {to.top, to.top + m.top, to.bottom - m.bottom, to.bottom};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const Rect s{sx[col], sy[row], sx[col + 1], sy[row + 1]};
      const Rect d{dx[col], dy[row], dx[col + 1], dy[row + 1]};
      // A zero margin leaves an empty slice, which is skipped.
      if (s.isEmpty() || d.isEmpty()) continue;
      // Only the centre can tile; the edge slices always stretch.
      if (row == 1 && col == 1 && centre == Centre::Tile) tileCopy(dst, d, src, s, blend);
      else stretchCopy(dst, d, src, s, blend);
    }
}

void drawThreeSlice(Bitmap& dst, const Rect& to, const Bitmap& src, const Rect& from, int left, int right,
                    Blend blend) {
  if (to.isEmpty() || from.isEmpty() || !src.bounds().containsRect(from)) return;
  // Unlike drawNineSlice, the caps are also dropped when they do not fit the source. Caps go
  // through stretchCopy at their own width, so only their height is scaled.
  if (to.width() < left + right || from.width() < left + right) left = right = 0;
  const Rect leftFrom{from.left, from.top, from.left + left, from.bottom};
  const Rect rightFrom{from.right - right, from.top, from.right, from.bottom};
  const Rect middleFrom{from.left + left, from.top, from.right - right, from.bottom};
  if (left > 0) stretchCopy(dst, Rect{to.left, to.top, to.left + left, to.bottom}, src, leftFrom, blend);
  if (right > 0) stretchCopy(dst, Rect{to.right - right, to.top, to.right, to.bottom}, src, rightFrom, blend);
  // The middle is tiled from its left edge and never stretched.
  if (!middleFrom.isEmpty()) tileCopy(dst, Rect{to.left + left, to.top, to.right - right, to.bottom}, src, middleFrom, blend);
}

}  // namespace dz::skin
