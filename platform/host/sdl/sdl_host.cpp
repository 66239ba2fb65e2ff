#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace dz::host {

SdlHost::SdlHost(gfx::FontEngine* fonts)
    : windows_(std::make_unique<wm::WindowSystem>(clock_, session_.screenSize(), fonts)) {
  windows_->setHost(this);
}

SdlHost::~SdlHost() = default;

void SdlHost::waitForInput(wm::WindowSystem& windows, std::optional<std::int64_t> deadlineMs) {
  natives_.sync(windows);
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, waitTimeoutMs(deadlineMs, clock_.monotonicMs()))) return;
  do {
    input_.translate(e, windows, natives_);
  } while (SDL_PollEvent(&e));
}

void SdlHost::pollInput(wm::WindowSystem& windows) {
  natives_.sync(windows);
  SDL_Event e;
  while (SDL_PollEvent(&e)) input_.translate(e, windows, natives_);
}

int waitTimeoutMs(std::optional<std::int64_t> deadlineMs, std::int64_t nowMs) {
  if (!deadlineMs) return -1;
  return int(std::clamp<std::int64_t>(*deadlineMs - nowMs, 0, std::numeric_limits<int>::max()));
}

}  // namespace dz::host
