#pragma once
// Single-line edits (class "Edit"): a caret, a selection (shown while focused), typing,
// Backspace and Delete, arrows, Home and End (Shift extends), Ctrl+A, mouse placement, drag
// selection and a double-click word selection. Text scrolls sideways to keep the caret in
// view. Every typed character arrives as WM_CHAR before it is inserted, so a subclass that
// does not pass one on drops it. EN_CHANGE follows every change of the text. Read-only and
// disabled edits have the button-face background; disabled text is grey.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kEditClass = "Edit";

bool registerEditClass(wm::WindowSystem& ws);

}  // namespace dz::controls
