#pragma once
// One borderless SDL window standing for one top-level window of ours: at its screen
// rectangle, shaped by its window region, kept on top when it is topmost, showing the pixels
// of its backing bitmap. update() brings it in step, copying only what changed.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"
#include "platform/wm/types.h"

struct SDL_Window;
struct SDL_Surface;

namespace dz::wm {
class WindowSystem;
}

namespace dz::host {

class NativeWindow {
 public:
  // Creates the native window, hidden; the first update() shows it. Throws HostError when SDL
  // cannot make a window.
  NativeWindow(wm::WindowSystem& ws, wm::Hwnd hwnd);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  wm::Hwnd hwnd() const { return hwnd_; }
  std::uint32_t sdlId() const { return sdlId_; }
  SDL_Window* sdlWindow() const { return window_; }

  void update(wm::WindowSystem& ws);
  // The native window lost what it showed (exposed) or its size changed behind our back.
  void needFullPresent() { fullPresent_ = true; }

 private:
  void followGeometry(wm::WindowSystem& ws);
  void presentDamage(wm::WindowSystem& ws);

  wm::Hwnd hwnd_;
  SDL_Window* window_;
  std::uint32_t sdlId_;
  gfx::Rect rect_;
  std::optional<gfx::Region> shape_;
  bool topmost_ = false;
  std::string title_;
  bool shown_ = false;
  bool fullPresent_ = true;
  SDL_Surface* surface_ = nullptr;  // the window surface last drawn to
};

}  // namespace dz::host
