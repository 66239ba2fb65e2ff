#pragma once
// The standard controls: one call registers every control class with a window system.
// Messages, styles and notifications: control_messages.h.
#include "platform/wm/window_system.h"

namespace dz::controls {

// Registers every standard control class; false when one of the names is already taken.
bool registerControls(wm::WindowSystem& ws);

}  // namespace dz::controls
