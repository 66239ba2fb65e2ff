#pragma once
// How the pixels of a horizontal span get their colour: a solid colour, a hatch, a pattern
// bitmap or an inversion, combined with the destination by a pen mode.
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/system_colors.h"

namespace dz::gfx {

class SpanPaint {
 public:
  // Paints nothing.
  SpanPaint() = default;
  static SpanPaint solid(Pixel color, PenMode mode = PenMode::Copy);
  // The brush as it paints on a bitmap whose brush origin (the pattern's (0, 0)) lies at
  // `brushOrigin`; hatch gaps take `hatchBackground` when given. Nothing for invisible brushes.
  static SpanPaint fromBrush(const Brush& brush, const SystemColorTable& colors, Point brushOrigin,
                             std::optional<Pixel> hatchBackground, PenMode mode = PenMode::Copy);

  bool paintsNothing() const { return kind_ == Kind::None; }
  // Paints x0 <= x < x1 of row y (all inside the bitmap).
  void paint(Bitmap& bitmap, int y, int x0, int x1) const;

 private:
  enum class Kind { None, Solid, Hatch, Pattern };

  Kind kind_ = Kind::None;
  PenMode mode_ = PenMode::Copy;
  Pixel color_ = 0;
  std::optional<Pixel> background_;
  BrushStyle hatch_ = BrushStyle::Solid;
  const Bitmap* pattern_ = nullptr;
  Point origin_{};
};

// One pixel combined with a colour by a pen mode.
constexpr Pixel applyPenMode(Pixel dst, Pixel color, PenMode mode) {
  switch (mode) {
    case PenMode::Copy: return color;
    case PenMode::Xor: return dst ^ (color & 0x00FFFFFFu);
    case PenMode::Not: return dst ^ 0x00FFFFFFu;
  }
  return color;
}

}  // namespace dz::gfx
