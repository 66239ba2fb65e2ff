#pragma once
// One borderless SDL window standing for one top-level window of ours: at its screen
// rectangle, shaped by its window region, kept on top when it is topmost, iconified while it
// is minimised, typed and owned as the window manager should know it, showing the pixels of its
// backing bitmap, every pixel a scale × scale block. update() brings it in step, copying only
// what changed.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"
#include "platform/host/sdl/window_role.h"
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
  NativeWindow(wm::WindowSystem& ws, wm::Hwnd hwnd, int scale);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  wm::Hwnd hwnd() const { return hwnd_; }
  std::uint32_t sdlId() const { return sdlId_; }
  SDL_Window* sdlWindow() const { return window_; }
  WindowRole role() const { return role_; }
  // Mapped and not iconified: it can be raised and activated.
  bool showing() const { return shown_ && !iconic_; }

  // `owner` is the native window of our window's owner (null: none), for the window manager.
  void update(wm::WindowSystem& ws, SDL_Window* owner);
  // The native window lost what it showed (exposed) or its size changed behind our back.
  void needFullPresent() { fullPresent_ = true; }
  // The window manager iconified or restored the native window.
  void setIconic(bool iconic) { iconic_ = iconic; }
  // The window manager moved the native window so that our window's top-left corner is at
  // `topLeft` (our screen coordinates); it is not moved back.
  void movedTo(gfx::Point topLeft) { rect_ = rect_.offset(topLeft.x - rect_.left, topLeft.y - rect_.top); }

 private:
  void followGeometry(wm::WindowSystem& ws);
  void followShowState(wm::WindowSystem& ws);
  void presentDamage(wm::WindowSystem& ws);
  void copyToSurface(const gfx::Bitmap& bitmap, const gfx::Rect& r, SDL_Surface* surface) const;

  wm::Hwnd hwnd_;
  int scale_;
  WindowRole role_;
  SDL_Window* window_;
  std::uint32_t sdlId_;
  gfx::Rect rect_;  // ours, last given to the native window
  std::optional<gfx::Region> shape_;
  bool topmost_ = false;
  std::string title_;
  bool shown_ = false;
  bool iconic_ = false;
  bool fullPresent_ = true;
  SDL_Surface* surface_ = nullptr;  // the window surface last drawn to
};

}  // namespace dz::host
