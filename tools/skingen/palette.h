#pragma once
// The colours of our light theme and the looks of a control in each of its states.
#include "tools/skingen/painter.h"

namespace dz::skingen {

// The skin's background (the description's ButtonFace) and the neutral greys around it.
inline constexpr Pixel kFace = rgb(224, 224, 224);
inline constexpr Pixel kWhite = rgb(255, 255, 255);
inline constexpr Pixel kField = rgb(255, 255, 255);  // edit fields, lists, menus
inline constexpr Pixel kGlyph = rgb(58, 64, 74);
inline constexpr Pixel kGlyphDisabled = rgb(166, 170, 176);
inline constexpr Pixel kAccent = rgb(51, 122, 204);  // selection blue, shared with the caption
inline constexpr Pixel kAccentDark = rgb(36, 92, 164);

// The caption band, active and inactive.
struct CaptionLook {
  Pixel top, bottom, outline, highlight;
};

// The window frame: its metrics and colours. The light frame goes with our skin; the dark one,
// with a taller caption and thicker, more rounded borders, makes the second skin.
struct FrameTheme {
  int left, right, caption, bottom;  // border sizes
  double topRadius, bottomRadius;    // of the window's corners; outside them the key colour shows
  Pixel fill, outline, inner;        // inner: the line where the frame meets the client
  CaptionLook active, inactive;
};

inline constexpr FrameTheme kLightFrame{
    5, 6, 33, 5, 7, 3,
    rgb(212, 217, 224), rgb(104, 114, 130), rgb(178, 184, 194),
    {rgb(100, 152, 216), rgb(52, 104, 174), rgb(40, 82, 144), rgb(156, 194, 240)},
    {rgb(243, 244, 246), rgb(221, 224, 229), rgb(172, 178, 188), rgb(252, 252, 253)}};

inline constexpr FrameTheme kDarkFrame{
    9, 9, 40, 9, 12, 8,
    rgb(58, 62, 70), rgb(18, 20, 24), rgb(96, 102, 114),
    {rgb(86, 92, 106), rgb(40, 44, 52), rgb(14, 16, 20), rgb(132, 140, 156)},
    {rgb(104, 106, 112), rgb(78, 80, 86), rgb(40, 42, 46), rgb(126, 128, 134)}};

// Frame order of push-button-like pictures: 1 normal, 2 pressed, 3 disabled, 4 hot, 5 focused.
enum class State { Normal, Pressed, Disabled, Hot, Focused };
inline constexpr State kButtonStates[] = {State::Normal, State::Pressed, State::Disabled, State::Hot, State::Focused};

struct Look {
  Pixel top, bottom;  // fill gradient
  Pixel edge;         // outline
  Pixel glyph;
};

constexpr Look lookOf(State s) {
  switch (s) {
    case State::Pressed: return {rgb(198, 216, 240), rgb(218, 230, 247), rgb(58, 108, 176), rgb(24, 60, 120)};
    case State::Disabled: return {rgb(238, 238, 239), rgb(234, 234, 235), rgb(192, 194, 198), kGlyphDisabled};
    case State::Hot: return {rgb(250, 252, 255), rgb(218, 233, 251), rgb(76, 136, 206), rgb(30, 78, 146)};
    case State::Focused: return {rgb(255, 255, 255), rgb(230, 232, 236), rgb(62, 124, 200), kGlyph};
    case State::Normal: break;
  }
  return {rgb(255, 255, 255), rgb(228, 230, 234), rgb(146, 152, 162), kGlyph};
}

}  // namespace dz::skingen
