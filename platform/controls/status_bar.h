#pragma once
// Status bars (class "msctls_statusbar32"): parts with a lowered, raised or no bevel and their
// text, or in simple mode one text across the bar. With SBARS_SIZEGRIP a grip in the
// bottom-right corner starts sizing the top-level window when pressed. WM_SETTEXT sets the
// first part's text. The bar keeps the geometry it is given.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kStatusBarClass = "msctls_statusbar32";

bool registerStatusBarClass(wm::WindowSystem& ws);

}  // namespace dz::controls
