#pragma once
// One native window for each visible top-level window of ours, stacked in the same order:
// sync() creates the missing ones (moving a window that would lie partly off the usable area
// of the screen inside when it is first shown), updates the others, drops those no longer
// shown (hidden, destroyed), restacks those out of place when the order changed, and asks the window manager to
// activate the window we activated. What the window manager does (focus, iconify, moves) comes
// back through the input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/host/sdl/native_window.h"
#include "platform/wm/types.h"

namespace dz::wm {
class WindowSystem;
}

namespace dz::host {

class NativeWindowSet {
 public:
  explicit NativeWindowSet(int scale) : scale_(scale) {}

  void sync(wm::WindowSystem& ws);
  int scale() const { return scale_; }
  // Null when no native window of ours has that SDL id.
  wm::Hwnd hwndOf(std::uint32_t sdlId) const;
  NativeWindow* find(std::uint32_t sdlId) const;
  NativeWindow* find(wm::Hwnd h) const;
  // The window manager gave the keyboard focus to the native window of `h`.
  void focusedByDesktop(wm::Hwnd h) { desktopFocus_ = h; }

 private:
  void placeOnScreen(wm::WindowSystem& ws, wm::Hwnd h);
  bool followActivation(wm::WindowSystem& ws);

  int scale_;
  std::vector<std::unique_ptr<NativeWindow>> windows_;  // bottom first
  std::vector<wm::Hwnd> stacked_;                       // the order last given to the native windows
  std::unordered_set<wm::Hwnd> placed_;                 // windows already shown once
  wm::Hwnd lastActive_;                                 // our active window at the last sync
  wm::Hwnd desktopFocus_;                               // the one the window manager focused last
};

// The first position (bottom first) where `now` differs from how the desktop stacks our windows
// after `before`: the windows still shown keep their order, and new ones are mapped on top in
// turn. now.size() when nothing needs raising.
std::size_t firstOutOfPlace(const std::vector<wm::Hwnd>& before, const std::vector<wm::Hwnd>& now);

}  // namespace dz::host
