#pragma once
// Turns SDL events into the input of our window system: the pointer in screen coordinates
// (divided by the scale), buttons, wheel, keys (with the control characters a key types), text;
// and what the window manager did to a native window: a close request, activation, iconifying
// and restoring, moving. Tells a native window when it must be presented again in full.
#include <cstdint>
#include <optional>

#include "platform/gfx/geometry.h"

union SDL_Event;
struct SDL_WindowEvent;

namespace dz::wm {
class WindowSystem;
}

namespace dz::host {

class NativeWindowSet;

class SdlInput {
 public:
  explicit SdlInput(int scale) : scale_(scale) {}

  void translate(const SDL_Event& e, wm::WindowSystem& ws, NativeWindowSet& natives);
  // After a batch of events: when one of our windows lost the keyboard and none of ours has it
  // now, another program has it, and our active window is deactivated. Waiting for the batch's
  // end keeps a move of the keyboard between two of our windows from deactivating in between.
  void settleFocus(wm::WindowSystem& ws, NativeWindowSet& natives);

 private:
  void pointerAt(wm::WindowSystem& ws, gfx::Point screen);
  void pointerLeft(wm::WindowSystem& ws);
  std::optional<gfx::Point> pointerOnScreen(const NativeWindowSet& natives, std::uint32_t windowId, int x, int y) const;
  void windowEvent(const SDL_WindowEvent& e, wm::WindowSystem& ws, NativeWindowSet& natives);

  int scale_;

  std::optional<gfx::Point> lastPointer_;  // the last position posted, to drop repeats
  bool keyboardLeft_ = false;              // one of our windows lost the keyboard in this batch
};

}  // namespace dz::host
