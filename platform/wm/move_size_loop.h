#pragma once
// The modal loops the default procedure runs with the mouse captured: dragging a window by its
// caption, sizing it by its border, and holding a caption button down. Other messages (timers,
// painting) are dispatched as usual meanwhile.
#include "platform/gfx/geometry.h"
#include "platform/wm/messages.h"
#include "platform/wm/types.h"

namespace dz::wm {

class WindowSystem;

class MoveSizeLoop {
 public:
  // `command` is SC_MOVE or SC_SIZE with its detail bits; `start` the screen point pressed.
  static void run(WindowSystem& ws, Hwnd h, WParam command, gfx::Point start);
  // Holds the caption button `hit` pressed while the pointer is over it; true when the
  // button is released over it.
  static bool trackFrameButton(WindowSystem& ws, Hwnd h, LResult hit);

  // The rectangle after dragging edge `edge` (WMSZ_*) by `delta`, kept within the limits.
  static gfx::Rect sizedRect(const gfx::Rect& original, WParam edge, gfx::Point delta, const MinMaxInfo& limits);
};

}  // namespace dz::wm
