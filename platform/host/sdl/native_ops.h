#pragma once
// What SDL does not offer for a plain window, done through its native handle where the
// platform allows: its shape, raising it without taking the keyboard focus, and the pointer's
// screen position as the display server has it now. Built with X11
// support when the X libraries are found; elsewhere shapes are not set and raising goes
// through SDL.
#include <optional>

#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"

struct SDL_Window;

namespace dz::host {

// Shapes the window (input and output) to `region` (window coordinates); nothing restores the
// whole window. False when the platform cannot shape windows.
bool setNativeShape(SDL_Window* window, const std::optional<gfx::Region>& region);

// Puts the window above its siblings.
void raiseNativeWindow(SDL_Window* window);

// Where the pointer is on the screen now, asked of the display server that shows `window`;
// nothing where the platform cannot tell.
std::optional<gfx::Point> nativePointerPosition(SDL_Window* window);

}  // namespace dz::host
