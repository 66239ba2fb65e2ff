#pragma once
// What a device context fills shape interiors and rectangles with.
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"

namespace dz::gfx {

enum class BrushStyle {
  Solid,
  Clear,         // fills nothing
  Horizontal,    // hatches: lines 8 pixels apart in the brush colour; the gaps take the
  Vertical,      // background colour when the background mode is opaque and stay
  ForwardDiagonal,   // untouched when it is transparent
  BackwardDiagonal,
  Cross,
  DiagonalCross,
  Pattern,       // the pattern bitmap, repeated
};

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  ColorRef color = makeColorRef(255, 255, 255);
  // The picture a Pattern brush repeats; its (0, 0) lies at the logical origin of the device
  // context it paints on. A Pattern brush without a picture (or an empty one) fills nothing.
  std::shared_ptr<const Bitmap> pattern;

  static Brush solid(ColorRef c) { return {BrushStyle::Solid, c, nullptr}; }
  static Brush clear() { return {BrushStyle::Clear, 0, nullptr}; }
  static Brush hatched(BrushStyle hatch, ColorRef c) { return {hatch, c, nullptr}; }
  static Brush withPattern(std::shared_ptr<const Bitmap> picture) {
    return {BrushStyle::Pattern, 0, std::move(picture)};
  }

  // True when this brush fills nothing.
  bool isInvisible() const {
    if (style == BrushStyle::Clear) return true;
    if (style == BrushStyle::Pattern) return !pattern || pattern->isEmpty();
    return !isDrawableColor(color);
  }

  friend bool operator==(const Brush&, const Brush&) = default;
};

}  // namespace dz::gfx
