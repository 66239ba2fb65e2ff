#pragma once
// Labels (class "Static"): text left-aligned, centred or right-aligned from the top, wrapped
// at spaces to the label's width unless SS_NOWORDWRAP, or an icon (SS_ICON with STM_SETICON).
// Labels are transparent to the mouse. Colours come from the parent's WM_CTLCOLORSTATIC.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kStaticClass = "Static";

bool registerStaticClass(wm::WindowSystem& ws);

}  // namespace dz::controls
