#pragma once
// What a device context outlines shapes and draws lines with.
#include "platform/gfx/color.h"

namespace dz::gfx {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

// Ends and corners of pens of width 2 and more (a width-1 pen draws plain pixel lines).
enum class LineCap { Round, Square, Flat };
enum class LineJoin { Round, Bevel, Miter };

// How pen and brush pixels of shapes and lines combine with what is there.
enum class PenMode {
  Copy,  // the pen colour replaces the pixel
  Xor,   // the pixel's RGB is xored with the pen colour
  Not,   // the pixel's RGB is inverted (the colour does not matter)
};

struct Pen {
  ColorRef color = 0;
  PenStyle style = PenStyle::Solid;
  int width = 1;  // below 1 counts as 1
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;
  // A cosmetic width-1 line of every other pixel (starting with the first), whatever the
  // style and width say.
  bool alternateDots = false;

  // True when this pen puts no pixel anywhere.
  bool isInvisible() const { return style == PenStyle::Clear || !isDrawableColor(color); }

  friend bool operator==(const Pen&, const Pen&) = default;
};

}  // namespace dz::gfx
