#pragma once
// The input state of the window thread: capture, focus, activation, the pointer, the keys held
// down, mouse-leave tracking and the last click (for double-clicks).
#include <array>
#include <cstdint>
#include <optional>

#include "platform/gfx/geometry.h"
#include "platform/wm/cursor.h"
#include "platform/wm/keys.h"
#include "platform/wm/messages.h"
#include "platform/wm/types.h"

namespace dz::wm {

struct InputState {
  struct Tracking {
    Hwnd hwnd;
    bool nonClient = false;
  };
  struct Click {
    Hwnd hwnd;
    MouseButton button = MouseButton::Left;
    bool nonClient = false;
    std::int64_t time = 0;
    gfx::Point pt;
  };

  Hwnd capture;
  Hwnd focus;
  Hwnd active;
  gfx::Point cursor;
  bool cursorOnScreen = false;
  CursorShape cursorShape = CursorShape::Arrow;
  std::array<bool, kVirtualKeyCount> keys{};
  bool altAlone = false;  // Alt went down and nothing else happened since
  Tracking tracking;
  std::optional<Click> lastClick;

  bool isDown(VirtualKey k) const { return k < keys.size() && keys[k]; }
};

}  // namespace dz::wm
