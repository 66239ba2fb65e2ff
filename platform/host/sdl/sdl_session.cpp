#include "platform/host/sdl/sdl_session.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace dz::host {
namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

std::string noDisplayMessage() {
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    return "no display found (DISPLAY is not set); run it on a desktop or under xvfb-run";
  }
  const char* display = std::getenv("DISPLAY");
  return std::string("cannot open the display") + (isSet("DISPLAY") ? std::string(" ") + display : "") + ": " +
         SDL_GetError();
}

}  // namespace

SdlSession::SdlSession() {
  // Window surfaces go straight to the X server: a GL texture behind them would make every
  // present cost a render pass (and a software GL burns the CPU).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing a native window is a request to our window, not the end of the program.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click that activates a window is also a click in it, as our window system expects.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw HostError(noDisplayMessage());
  SDL_StartTextInput();
}

SdlSession::~SdlSession() { SDL_Quit(); }

gfx::Size SdlSession::screenSize() const {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) throw HostError(std::string("cannot read the display size: ") + SDL_GetError());
  return {bounds.w, bounds.h};
}

}  // namespace dz::host
