#pragma once
// Drop-down lists (class "ComboBox", CBS_DROPDOWNLIST): the selected item's text in a sunken
// field with a drop-down button. Pressing opens the item list, a topmost popup (class
// "ComboLBox") below the field, or above it when there is no room, holding at most
// kVisibleItems items with a scroll bar beyond that. In the open list the item under the
// pointer is highlighted; a release on an item takes it (CBN_SELCHANGE when it differs), a
// press outside closes the list without a choice. Closed, Up and Down choose the neighbouring
// item at once. Disabled, the text and the arrow are grey.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kComboBoxClass = "ComboBox";
inline constexpr const char* kComboListClass = "ComboLBox";
inline constexpr int kComboVisibleItems = 8;

bool registerComboBoxClasses(wm::WindowSystem& ws);

}  // namespace dz::controls
