#pragma once
// Turns SDL events into the input of our window system: the pointer in screen coordinates,
// buttons, wheel, keys (with the control characters a key types), text, closing requests;
// and tells a native window when it must be presented again in full.
#include <optional>

#include "platform/gfx/geometry.h"

union SDL_Event;

namespace dz::wm {
class WindowSystem;
}

namespace dz::host {

class NativeWindowSet;

class SdlInput {
 public:
  void translate(const SDL_Event& e, wm::WindowSystem& ws, NativeWindowSet& natives);

 private:
  void pointerAt(wm::WindowSystem& ws, gfx::Point screen);
  void pointerLeft(wm::WindowSystem& ws);

  std::optional<gfx::Point> lastPointer_;  // the last position posted, to drop repeats
};

}  // namespace dz::host
