#pragma once
// Our windows on a real desktop through SDL2: every shown top-level window is a borderless
// native window at its own place, shaped by its window region, topmost ones kept on top, its
// pixels copied from its backing bitmap where they changed, each pixel shown as a block of
// scale × scale screen pixels. The mouse, the keyboard, text input and what the window manager
// does (close requests, activation, iconifying, moves) are fed to the window system; the pointer
// takes the shape the window system chose. Waiting
// blocks until input arrives or the next timer is due, so an idle program uses no CPU.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/host/sdl/native_window_set.h"
#include "platform/host/sdl/sdl_cursors.h"
#include "platform/host/sdl/sdl_input.h"
#include "platform/host/sdl/sdl_session.h"
#include "platform/wm/clock.h"
#include "platform/wm/window_system.h"

namespace dz::host {

class SdlHost final : public wm::Host {
 public:
  struct Options {
    // Screen pixels per pixel of ours, 1 to kMaxScale; 0: the DEDOZO_SCALE variable when it is
    // set, else what the desktop's density asks for.
    int scale = 0;
    gfx::FontEngine* fonts = nullptr;  // shared engine; the window system starts its own when null
  };

  // Throws HostError, with a message fit for the user, when there is no display or
  // DEDOZO_SCALE is not a scale.
  SdlHost();
  explicit SdlHost(const Options& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  wm::WindowSystem& windows() { return *windows_; }
  const wm::Clock& clock() const { return clock_; }
  int scale() const { return natives_.scale(); }

  // Brings the native windows in step with ours.
  void present() { natives_.sync(*windows_); }

  void waitForInput(wm::WindowSystem& windows, std::optional<std::int64_t> deadlineMs) override;
  void pollInput(wm::WindowSystem& windows) override;

 private:
  SdlSession session_;
  wm::SystemClock clock_;
  NativeWindowSet natives_;
  std::unique_ptr<wm::WindowSystem> windows_;
  SdlInput input_;
  SdlCursors cursors_;  // freed before the session ends
};

// How long to wait for input (SDL_WaitEventTimeout's milliseconds; -1: no limit) when the next
// timer is due at `deadlineMs` and the clock shows `nowMs`.
int waitTimeoutMs(std::optional<std::int64_t> deadlineMs, std::int64_t nowMs);

}  // namespace dz::host
