#pragma once
// The message-box and balloon-title icons, drawn here: information (a blue disc with "i"),
// warning (a yellow triangle with "!"), error (a red disc with a white cross) and question
// (a blue disc with "?"). Pixels around the shape are the key colour (transparent).
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font_engine.h"
#include "platform/wm/window_system.h"

namespace dz::controls {

enum class StandardIcon { Information, Warning, Error, Question };

gfx::Bitmap drawStandardIcon(StandardIcon icon, int size, gfx::FontEngine& fonts);

// The icon registered with the window system; made on first use and kept with the system.
wm::IconId standardIcon(wm::WindowSystem& ws, StandardIcon icon, int size);

}  // namespace dz::controls
