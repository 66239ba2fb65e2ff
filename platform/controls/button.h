#pragma once
// Push buttons and group boxes (class "Button"). A push button clicks (BN_CLICKED to the
// parent) when the left button is released over it after a press on it, when Space is
// released after being pressed on it, on Enter, and on BM_CLICK. It shows pushed while held,
// a lighter face under the pointer, a dark frame when it is the default button or has the
// focus, a focus rectangle, and embossed grey text when disabled.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kButtonClass = "Button";

bool registerButtonClass(wm::WindowSystem& ws);

}  // namespace dz::controls
