#pragma once
// Column headers (class "SysHeader32"): sections side by side with their text, width and
// alignment. With HDS_BUTTONS a section shows pressed while the left button is held on it and
// reports HDN_ITEMCLICK when released on it. Dragging the few pixels around a section's right
// edge resizes it (HDN_BEGINTRACK, HDN_TRACK, HDN_ENDTRACK, then HDN_ITEMCHANGED); a
// double-click there does nothing more. Notifications go to the parent.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kHeaderClass = "SysHeader32";

bool registerHeaderClass(wm::WindowSystem& ws);

}  // namespace dz::controls
