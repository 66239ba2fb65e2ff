#pragma once
// One native window for each window our window system presents, stacked in the same order:
// sync() creates the missing ones, updates the others, drops those no longer presented
// (hidden, minimised, destroyed) and restacks when the order changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/sdl/native_window.h"
#include "platform/wm/types.h"

namespace dz::wm {
class WindowSystem;
}

namespace dz::host {

class NativeWindowSet {
 public:
  void sync(wm::WindowSystem& ws);
  // Null when no native window of ours has that SDL id.
  wm::Hwnd hwndOf(std::uint32_t sdlId) const;
  NativeWindow* find(std::uint32_t sdlId) const;

 private:
  std::vector<std::unique_ptr<NativeWindow>> windows_;  // bottom first
  std::vector<wm::Hwnd> stacked_;                       // the order last given to the native windows
};

}  // namespace dz::host
