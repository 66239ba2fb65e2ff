#pragma once
// Our windows on a real desktop through SDL2: every presented top-level window is a borderless
// native window at its own place, shaped by its window region, topmost ones kept on top, its
// pixels copied from its backing bitmap where they changed. The mouse, the keyboard and text
// input are fed to the window system. Waiting blocks until input arrives or the next timer is
// due, so an idle program uses no CPU.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/host/sdl/native_window_set.h"
#include "platform/host/sdl/sdl_input.h"
#include "platform/host/sdl/sdl_session.h"
#include "platform/wm/clock.h"
#include "platform/wm/window_system.h"

namespace dz::host {

class SdlHost final : public wm::Host {
 public:
  // Throws HostError, with a message fit for the user, when there is no display.
  explicit SdlHost(gfx::FontEngine* fonts = nullptr);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  wm::WindowSystem& windows() { return *windows_; }
  const wm::Clock& clock() const { return clock_; }

  // Brings the native windows in step with ours.
  void present() { natives_.sync(*windows_); }

  void waitForInput(wm::WindowSystem& windows, std::optional<std::int64_t> deadlineMs) override;
  void pollInput(wm::WindowSystem& windows) override;

 private:
  SdlSession session_;
  wm::SystemClock clock_;
  std::unique_ptr<wm::WindowSystem> windows_;
  NativeWindowSet natives_;
  SdlInput input_;
};

// How long to wait for input (SDL_WaitEventTimeout's milliseconds; -1: no limit) when the next
// timer is due at `deadlineMs` and the clock shows `nowMs`.
int waitTimeoutMs(std::optional<std::int64_t> deadlineMs, std::int64_t nowMs);

}  // namespace dz::host
