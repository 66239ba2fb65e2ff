#pragma once
// What SDL does not offer for a plain window, done through its native handle where the
// platform allows: its shape, the hints the window manager reads (class, type, owner), raising
// it without taking the keyboard focus, asking the window manager to activate it, the pointer's
// screen position as the display server has it now, and the desktop's density. Built with X11
// support when the X libraries are found; elsewhere shapes and hints are not set and raising
// and activating go through SDL.
#include <optional>

#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"
#include "platform/host/sdl/display_scale.h"
#include "platform/host/sdl/window_role.h"

struct SDL_Window;

namespace dz::host {

// Shapes the window (input and output) to `region` (window coordinates); nothing restores the
// whole window. Each rectangle is multiplied by `scale`. False when the platform cannot shape
// windows.
bool setNativeShape(SDL_Window* window, const std::optional<gfx::Region>& region, int scale);

// Before the window is first shown: the class "dedozo", the window type of `role`, and the
// owner's window as the one it is transient for (null: none).
void setNativeHints(SDL_Window* window, WindowRole role, SDL_Window* transientFor);

// Asks the window manager to activate the window (raise it and give it the keyboard focus).
void requestActivation(SDL_Window* window);

// Puts the window above its siblings.
void raiseNativeWindow(SDL_Window* window);

// Where the pointer is on the screen now, asked of the display server that shows `window`;
// nothing where the platform cannot tell.
std::optional<gfx::Point> nativePointerPosition(SDL_Window* window);

// The density the desktop announces (GDK_SCALE, and the Xft.dpi resource of the X display).
DesktopDensity desktopDensity();

}  // namespace dz::host
