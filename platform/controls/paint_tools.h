#pragma once
// The classic look's drawing pieces: 3-D bevels in the system colours, push-button frames,
// arrow glyphs, embossed (disabled) text and the size grip.
#include <string_view>

#include "platform/gfx/dc.h"

namespace dz::controls {

enum class Bevel {
  Raised,      // a button or window edge: light outside top-left, dark outside bottom-right
  Sunken,      // a field's client edge
  RaisedThin,  // one pixel: highlight top-left, shadow bottom-right
  SunkenThin,  // one pixel: shadow top-left, highlight bottom-right
  Etched,      // a groove: shadow ring with a highlight ring one pixel inside-right
};

// Draws the bevel just inside r.
void drawBevel(gfx::DeviceContext& dc, const gfx::Rect& r, Bevel bevel);
// Two rings just inside r: top and left in the first colours, bottom and right in the second.
void drawRings(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::ColorRef outerTopLeft, gfx::ColorRef outerBottomRight,
               gfx::ColorRef innerTopLeft, gfx::ColorRef innerBottomRight);

// A push-button-like box (buttons, arrows of scroll bars and spinners, the combo button,
// header sections): the face filled, raised, or flat-pressed with a shadow frame.
struct FaceLook {
  bool pressed = false;
  bool hot = false;       // the pointer is over it: a lighter face
  bool defaultFrame = false;  // a dark outer frame (the default button)
};
// Draws the box and returns the area left for its content (offset by one when pressed).
gfx::Rect drawFace(gfx::DeviceContext& dc, const gfx::Rect& r, const FaceLook& look);

enum class ArrowDirection { Up, Down, Left, Right };
// A filled triangle centred in r, sized to it; disabled arrows are embossed.
void drawArrow(gfx::DeviceContext& dc, const gfx::Rect& r, ArrowDirection direction, bool enabled);

// Text drawn in the disabled look: highlight one pixel down-right, grey text over it.
// Uses the context's font; the background mode is left transparent.
void drawEmbossedText(gfx::DeviceContext& dc, std::string_view text, gfx::Rect r, unsigned format);

// Diagonal ridges in the bottom-right corner of r.
void drawSizeGrip(gfx::DeviceContext& dc, const gfx::Rect& r);
constexpr int kSizeGripSize = 13;

// A colour halfway (by `amount` of 255) from `from` to `to`, as an RGB ColorRef.
gfx::ColorRef mixColors(const gfx::DeviceContext& dc, gfx::ColorRef from, gfx::ColorRef to, int amount);

}  // namespace dz::controls
