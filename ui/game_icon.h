#pragma once
// The game's icon in its windows: the picture tools/icongen draws (the one the desktop shows
// for the program) made the application icon of the window system, so every game window
// answers it to WM_GETICON, draws it in its caption and hands it to the desktop's task bar.
#include <cstdint>
#include <span>

#include "platform/gfx/bitmap.h"
#include "platform/wm/window_system.h"

namespace dz::ui {

// The icon's pixels at `size` (0xAARRGGBB, rows top to bottom, real alpha) as drawn at build
// time; empty for a size that was not drawn. The sizes drawn are those of the window system's
// small and large icons (16 and 32). Defined in the generated game_icon_pixels.cpp.
std::span<const std::uint32_t> GameIconPixels(int size);

// The icon at `size` the way windows keep icons: mostly covered pixels opaque, the others the
// key colour; an empty bitmap for a size that was not drawn.
gfx::Bitmap GameIcon(int size);

// Makes the game's icon the application icon at the system's small and large icon sizes; if
// either size was not drawn, the built-in icons stay.
void InstallGameIcon(wm::WindowSystem& windows);

}  // namespace dz::ui
