/*
 * Turns a solid colour or a brush into a paint description, then fills single row spans with it.
 * Hatch and pattern positions are taken relative to origin_, so the fill stays anchored to the
 * brush origin wherever a span starts. Every kind except None combines pixels through
 * applyPenMode.
 */
#include "platform/gfx/span_paint.h"

namespace dz::gfx {
namespace {

// Whether the hatch puts a line on a pixel at (px, py) within its 8×8 cell.
bool hatchHits(BrushStyle hatch, int px, int py) {
  // Coordinates are within the 8×8 cell; unlisted styles hit nothing, so only the background, if
  // any, is painted.
  switch (hatch) {
    case BrushStyle::Horizontal: return py == 0;
    case BrushStyle::Vertical: return px == 0;
    case BrushStyle::ForwardDiagonal: return px == py;
    case BrushStyle::BackwardDiagonal: return px + py == 7;
    case BrushStyle::Cross: return px == 0 || py == 0;
    case BrushStyle::DiagonalCross: return px == py || px + py == 7;
    default: return false;
  }
}

int wrap(int v, int n) {
  // C++ % keeps the sign of v, so negatives are shifted back into [0, n): wrap(-3, 8) = 5.
  const int m = v % n;
  return m < 0 ? m + n : m;
}

}  // namespace

SpanPaint SpanPaint::solid(Pixel color, PenMode mode) {
  SpanPaint p;
  p.kind_ = Kind::Solid;
  p.color_ = color;
  p.mode_ = mode;
  return p;
}

SpanPaint SpanPaint::fromBrush(const Brush& brush, const SystemColorTable& colors, Point brushOrigin,
                               std::optional<Pixel> hatchBackground, PenMode mode) {
  if (brush.isInvisible()) return {};
  SpanPaint p;
  p.mode_ = mode;
  p.origin_ = brushOrigin;
  switch (brush.style) {
    case BrushStyle::Solid:
      p.kind_ = Kind::Solid;
      p.color_ = colors.resolve(brush.color);
      break;
    case BrushStyle::Pattern:
      p.kind_ = Kind::Pattern;
      // Only a pointer is kept, so the pattern bitmap must stay alive as long as this paint is
      // used.
      p.pattern_ = brush.pattern.get();
      break;
    default:
      p.kind_ = Kind::Hatch;
      p.hatch_ = brush.style;
      p.color_ = colors.resolve(brush.color);
      // Without a background, gap pixels are left untouched.
      p.background_ = hatchBackground;
      break;
  }
  return p;
}

void SpanPaint::paint(Bitmap& bitmap, int y, int x0, int x1) const {
  Pixel* row = bitmap.row(y);
  switch (kind_) {
    case Kind::None:
      return;
    case Kind::Solid:
      if (mode_ == PenMode::Copy) {
        // Copy ignores the destination, so a plain fill replaces the per-pixel combine.
        fillPixels(row + x0, std::size_t(x1 - x0), color_);
      } else {
        for (int x = x0; x < x1; ++x) row[x] = applyPenMode(row[x], color_, mode_);
      }
      return;
    case Kind::Hatch: {
      // The hatch row depends only on y, so it is computed once per span.
      const int py = wrap(y - origin_.y, 8);
      for (int x = x0; x < x1; ++x) {
        if (hatchHits(hatch_, wrap(x - origin_.x, 8), py)) {
          row[x] = applyPenMode(row[x], color_, mode_);
        } else if (background_) {
          row[x] = applyPenMode(row[x], *background_, mode_);
        }
      }
      return;
    }
    case Kind::Pattern: {
      const Pixel* src = pattern_->row(wrap(y - origin_.y, pattern_->height()));
      const int w = pattern_->width();
      // The start column is wrapped once, and then advanced with a cheap reset instead of a modulo
      // for every pixel.
      int px = wrap(x0 - origin_.x, w);
      for (int x = x0; x < x1; ++x) {
        row[x] = applyPenMode(row[x], src[px], mode_);
        if (++px == w) px = 0;
      }
      return;
    }
  }
}

}  // namespace dz::gfx
