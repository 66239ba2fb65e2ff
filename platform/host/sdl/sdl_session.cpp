#include "platform/host/sdl/sdl_session.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace dz::host {
namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Where there is no display SDL still starts, with a driver that shows nothing.
bool showsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

std::string cannotOpenMessage(const char* why) {
  const char* display = std::getenv("DISPLAY");
  return std::string("cannot open the display") + (isSet("DISPLAY") ? std::string(" ") + display : "") + " (" +
         why + "); run it on a desktop or under xvfb-run";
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
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    throw HostError("no display found (DISPLAY is not set); run it on a desktop or under xvfb-run");
  }
  // With only an X display named, SDL need not try the others (SDL_VIDEODRIVER still decides).
  if (!isSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw HostError(cannotOpenMessage(SDL_GetError()));
  if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || showsNothing(driver)) {
    SDL_Quit();
    throw HostError(cannotOpenMessage("no video driver that shows windows"));
  }
  SDL_StartTextInput();
}

SdlSession::~SdlSession() { SDL_Quit(); }

gfx::Size SdlSession::screenSize() const {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) throw HostError(std::string("cannot read the display size: ") + SDL_GetError());
  return {bounds.w, bounds.h};
}

gfx::Rect displayUsableArea() {
  SDL_Rect bounds;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0) return {};
  return gfx::Rect::fromSize(bounds.x, bounds.y, bounds.w, bounds.h);
}

}  // namespace dz::host
