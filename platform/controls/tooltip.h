#pragma once
// Tooltips (class "tooltips_class32"), in particular balloon tips (TTS_BALLOON): a rounded
// body with a stem whose point sits at the pointer, a bold title with an optional icon
// (information, warning, error), multi-line text, settable background and text colours.
// The window is a topmost popup that is never activated and lets the mouse through. Timing:
// the tip shows once the pointer has been in a tool for the initial delay (kInitialDelayMs
// unless TTM_SETDELAYTIME says otherwise) and hides when the pointer leaves the tool, on any
// button press in it, or after the auto-pop delay; after a press or an auto-pop it shows
// again only once the pointer has left the tool.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kToolTipClass = "tooltips_class32";

struct ToolTipTiming {
  static constexpr int kInitialDelayMs = 500;
  static constexpr int kAutoPopDelayMs = 5000;
};

bool registerToolTipClass(wm::WindowSystem& ws);

}  // namespace dz::controls
