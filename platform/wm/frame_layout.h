#pragma once
// The geometry of the default window frame, decided by the styles: outer border (thin, dialog
// or sizing), caption bar with icon and buttons, client edge and scroll-bar room. Used by the
// default WM_NCCALCSIZE, WM_NCHITTEST and WM_NCPAINT. All rectangles in window coordinates;
// an absent part has an empty rectangle.
#include <cstdint>

#include "platform/gfx/geometry.h"
#include "platform/wm/messages.h"
#include "platform/wm/system_settings.h"

namespace dz::wm {

enum class FrameKind { None, Thin, Dialog, Sizing };

struct FrameLayout {
  gfx::Size window;
  FrameKind kind = FrameKind::None;
  int border = 0;      // outer frame thickness on every side
  int edge = 0;        // client edge thickness inside the frame (and caption)
  gfx::Rect caption;   // the caption bar
  gfx::Rect menuBar;   // between the caption and the client area
  gfx::Rect icon;      // the window icon (system menu)
  gfx::Rect closeButton, maxButton, minButton, helpButton;
  gfx::Rect vscroll, hscroll, sizeBox;
  gfx::Rect client;

  static FrameLayout compute(std::uint32_t style, std::uint32_t exStyle, gfx::Size window,
                             const SystemSettings& settings, bool menuBar = false);

  // HT* code of a point in window coordinates. `sizable` is false for a maximised window,
  // whose sizing border does not size.
  LResult hitTest(gfx::Point p, bool sizable) const;
};

}  // namespace dz::wm
