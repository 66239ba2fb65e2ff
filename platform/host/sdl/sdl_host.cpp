/*
 * Builds the session, scale, window system and input in member order; each wait or poll first
 * syncs the native windows, then feeds SDL's queued events to the window system and settles
 * keyboard focus once per batch.
 */
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/host/sdl/display_scale.h"
#include "platform/host/sdl/native_ops.h"

namespace dz::host {
namespace {

std::optional<std::string> scaleVariable() {
  const char* value = std::getenv("DEDOZO_SCALE");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

SdlHost::SdlHost() : SdlHost(Options{}) {}

// Members start in declaration order, so SDL is up before the screen size is read, and the scale
// is chosen before the window system's screen is sized in its units.
SdlHost::SdlHost(const Options& options)
    : natives_(chooseScale(options.scale, scaleVariable(), desktopDensity(), session_.screenSize())),
      windows_(std::make_unique<wm::WindowSystem>(
          clock_, gfx::Size{session_.screenSize().width / scale(), session_.screenSize().height / scale()},
          options.fonts)),
      input_(scale()) {
  windows_->setHost(this);
}

SdlHost::~SdlHost() = default;

void SdlHost::waitForInput(wm::WindowSystem& windows, std::optional<std::int64_t> deadlineMs) {
  natives_.sync(windows);
  cursors_.show(windows.cursorShape());
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, waitTimeoutMs(deadlineMs, clock_.monotonicMs()))) return;
  // The event taken by the wait is translated first, then the rest of the queue; on a timeout
  // nothing is translated and focus is not settled.
  do {
    input_.translate(e, windows, natives_);
  } while (SDL_PollEvent(&e));
  input_.settleFocus(windows, natives_);
}

void SdlHost::pollInput(wm::WindowSystem& windows) {
  natives_.sync(windows);
  SDL_Event e;
  while (SDL_PollEvent(&e)) input_.translate(e, windows, natives_);
  input_.settleFocus(windows, natives_);
}

int waitTimeoutMs(std::optional<std::int64_t> deadlineMs, std::int64_t nowMs) {
  if (!deadlineMs) return -1;
  // Due at 1500 with the clock at 1000 gives 500; an overdue deadline gives 0, a poll; a longer
  // gap is capped at int's maximum.
  return int(std::clamp<std::int64_t>(*deadlineMs - nowMs, 0, std::numeric_limits<int>::max()));
}

}  // namespace dz::host
