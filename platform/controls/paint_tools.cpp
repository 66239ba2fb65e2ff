/*
 * Draws the pieces of the classic look in the system colours. Every edge is built from one-pixel
 * rings, each made of four fillRect strips, and bevels stack one or two of them. drawFace combines
 * a fill, an optional frame and a raised bevel, and it uses mixColors for the hot face. The
 * disabled arrow and embossed text both draw a highlight copy one pixel down-right first, then a
 * darker copy over it. Nothing is kept between calls, but some functions leave the context's pen,
 * text colour or background mode changed.
 */
#include "platform/controls/paint_tools.h"

#include <algorithm>

#include "platform/gfx/system_colors.h"

namespace dz::controls {
namespace {

using gfx::ColorRef;
using gfx::Rect;
using gfx::SystemColor;

ColorRef sys(SystemColor c) { return gfx::systemColor(c); }

// The top and left strips take topLeft; the bottom and right strips take bottomRight. Because
// those are drawn second, the top-right and bottom-left corner pixels end up in bottomRight.
void ring(gfx::DeviceContext& dc, const Rect& x, ColorRef topLeft, ColorRef bottomRight) {
  if (x.isEmpty()) return;
  dc.fillRect({x.left, x.top, x.right, x.top + 1}, topLeft);
  dc.fillRect({x.left, x.top, x.left + 1, x.bottom}, topLeft);
  dc.fillRect({x.left, x.bottom - 1, x.right, x.bottom}, bottomRight);
  dc.fillRect({x.right - 1, x.top, x.right, x.bottom}, bottomRight);
}

// Example: a 16x16 box at the origin gives size 16, depth 4 and centre (7,7). Up fills rows 5 to 8
// with widths 1, 3, 5 and 7, so the tip sits at row 5; Down uses the same rows with the tip at row
// 8.
void drawTriangle(gfx::DeviceContext& dc, const Rect& r, ArrowDirection direction, ColorRef color) {
  const int size = std::min(r.width(), r.height());
  // At least two rows, so even a tiny box shows a 1-pixel tip over a 3-pixel row.
  const int depth = std::max(2, (size + 1) / 4);
  // For an even width the centre rounds towards the left or top: width 16 gives column 7 of 0 to
  // 15.
  const int cx = r.left + (r.width() - 1) / 2;
  const int cy = r.top + (r.height() - 1) / 2;
  for (int i = 0; i < depth; ++i) {
    // Row i of the triangle counted from its tip; it spans tip ± i.
    switch (direction) {
      case ArrowDirection::Up: {
        const int y = cy - depth / 2 + i;
        dc.fillRect({cx - i, y, cx + i + 1, y + 1}, color);
        break;
      }
      case ArrowDirection::Down: {
        const int y = cy + (depth - 1) / 2 - i;
        dc.fillRect({cx - i, y, cx + i + 1, y + 1}, color);
        break;
      }
      case ArrowDirection::Left: {
        const int x = cx - depth / 2 + i;
        dc.fillRect({x, cy - i, x + 1, cy + i + 1}, color);
        break;
      }
      case ArrowDirection::Right: {
        const int x = cx + (depth - 1) / 2 - i;
        dc.fillRect({x, cy - i, x + 1, cy + i + 1}, color);
        break;
      }
    }
  }
}

}  // namespace

// The inner ring is r shrunk by one pixel on every side, so the two rings never overlap.
void drawRings(gfx::DeviceContext& dc, const Rect& r, ColorRef outerTopLeft, ColorRef outerBottomRight,
               ColorRef innerTopLeft, ColorRef innerBottomRight) {
  ring(dc, r, outerTopLeft, outerBottomRight);
  ring(dc, r.inflated(-1, -1), innerTopLeft, innerBottomRight);
}

// Raised: highlight and 3-D dark shadow outside, light and shadow inside. Sunken reverses this:
// shadow and highlight outside, dark shadow and light inside. Etched draws two frames offset by a
// pixel; the shadow frame is drawn second and wins where they overlap.
void drawBevel(gfx::DeviceContext& dc, const Rect& r, Bevel bevel) {
  switch (bevel) {
    case Bevel::Raised:
      drawRings(dc, r, sys(SystemColor::ButtonHighlight), sys(SystemColor::DarkShadow3D), sys(SystemColor::Light3D),
                sys(SystemColor::ButtonShadow));
      break;
    case Bevel::Sunken:
      drawRings(dc, r, sys(SystemColor::ButtonShadow), sys(SystemColor::ButtonHighlight), sys(SystemColor::DarkShadow3D),
                sys(SystemColor::Light3D));
      break;
    case Bevel::RaisedThin: ring(dc, r, sys(SystemColor::ButtonHighlight), sys(SystemColor::ButtonShadow)); break;
    case Bevel::SunkenThin: ring(dc, r, sys(SystemColor::ButtonShadow), sys(SystemColor::ButtonHighlight)); break;
    case Bevel::Etched: {
      const gfx::Brush shadow = gfx::Brush::solid(sys(SystemColor::ButtonShadow));
      const gfx::Brush light = gfx::Brush::solid(sys(SystemColor::ButtonHighlight));
      dc.frameRect({r.left + 1, r.top + 1, r.right, r.bottom}, light);
      dc.frameRect({r.left, r.top, r.right - 1, r.bottom - 1}, shadow);
      break;
    }
  }
}

// An empty r comes back unchanged with nothing drawn. Example: r {0,0,20,20} with defaultFrame
// gives box {1,1,19,19} and returns {3,3,17,17}, or {4,4,18,18} when pressed.
Rect drawFace(gfx::DeviceContext& dc, const Rect& r, const FaceLook& look) {
  if (r.isEmpty()) return r;
  Rect box = r;
  if (look.defaultFrame) {
    dc.frameRect(box, gfx::Brush::solid(sys(SystemColor::WindowFrame)));
    box = box.inflated(-1, -1);
  }
  // Hot only lightens a face that is not pressed; 96 of 255 moves the face a little over a third
  // of the way towards the highlight.
  const ColorRef face =
      look.hot && !look.pressed ? mixColors(dc, sys(SystemColor::ButtonFace), sys(SystemColor::ButtonHighlight), 96)
                                : sys(SystemColor::ButtonFace);
  dc.fillRect(box, face);
  if (look.pressed) {
    dc.frameRect(box, gfx::Brush::solid(sys(SystemColor::ButtonShadow)));
    // Pressed shows a single shadow frame instead of a bevel, and its content moves one pixel
    // down-right.
    return box.inflated(-2, -2).offset(1, 1);
  }
  drawBevel(dc, box, Bevel::Raised);
  return box.inflated(-2, -2);
}

void drawArrow(gfx::DeviceContext& dc, const Rect& r, ArrowDirection direction, bool enabled) {
  if (enabled) {
    drawTriangle(dc, r, direction, sys(SystemColor::ButtonText));
    return;
  }
  // The highlight copy goes first so the shadow copy covers it, leaving a highlight edge only at
  // the bottom-right.
  drawTriangle(dc, r.offset(1, 1), direction, sys(SystemColor::ButtonHighlight));
  drawTriangle(dc, r, direction, sys(SystemColor::ButtonShadow));
}

// The shifted highlight copy is drawn first and the grey copy over it. The text colour is left as
// GrayText afterwards.
void drawEmbossedText(gfx::DeviceContext& dc, std::string_view text, Rect r, unsigned format) {
  dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
  Rect shifted = r.offset(1, 1);
  dc.setTextColor(sys(SystemColor::ButtonHighlight));
  dc.drawText(text, shifted, format);
  dc.setTextColor(sys(SystemColor::GrayText));
  dc.drawText(text, r, format);
}

// The size is capped by kSizeGripSize and by r. d runs from 1 to size-2 and cycles through
// highlight, shadow, shadow and gap. With size 13, d = 1 to 11 gives three ridges starting at d =
// 1, 5 and 9.
void drawSizeGrip(gfx::DeviceContext& dc, const Rect& r) {
  // Three ridges, each a highlight line followed by two shadow lines, running diagonally.
  const int size = std::min({kSizeGripSize, r.width(), r.height()});
  gfx::Pen pen;
  for (int d = 1; d < size - 1; ++d) {
    const int phase = (d - 1) % 4;
    if (phase == 3) continue;
    pen.color = phase == 0 ? sys(SystemColor::ButtonHighlight) : sys(SystemColor::ButtonShadow);
    dc.setPen(pen);
    // Each line runs from the right edge, d rows above the bottom, to the bottom edge, d columns
    // left of the right.
    dc.line(r.right - 1, r.bottom - 1 - d, r.right - 1 - d, r.bottom - 1);
  }
}

// Both colours are first resolved to pixels through the context's colour table, so system colours
// blend as real RGB. Each channel moves linearly, with truncation: 192 towards 255 by 96 gives 192
// + 63*96/255 = 215. An amount of 0 returns from, and 255 returns to.
ColorRef mixColors(const gfx::DeviceContext& dc, ColorRef from, ColorRef to, int amount) {
  const gfx::Pixel a = dc.colors().resolve(from);
  const gfx::Pixel b = dc.colors().resolve(to);
  auto mix = [amount](int x, int y) { return x + (y - x) * amount / 255; };
  return gfx::makeColorRef(mix(gfx::pixelRed(a), gfx::pixelRed(b)), mix(gfx::pixelGreen(a), gfx::pixelGreen(b)),
                           mix(gfx::pixelBlue(a), gfx::pixelBlue(b)));
}

}  // namespace dz::controls
