#pragma once
// The icon a window answers, as the caption and the skin component draw it.
#include "platform/gfx/bitmap.h"
#include "platform/wm/types.h"

namespace dz::wm {
class WindowSystem;
}

namespace dz::skin {

// The window's icon (its small one, else its big one) at the small icon size on the key colour,
// which marks what is not icon; all key colour when the window answers none.
gfx::Bitmap smallIconOf(wm::WindowSystem& ws, wm::Hwnd window);

}  // namespace dz::skin
