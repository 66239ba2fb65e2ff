#pragma once
// List views in report mode (class "SysListView32"): a header child with the columns on top,
// rows of text cells below, the window's own scroll bars (vertical by rows, horizontal by
// pixels) and the scroll-bar tracking of StandardScrollBars, also when a press on a bar comes
// as a WM_NCLBUTTONDOWN that another window sends.
//
// Mouse: a press selects the row under it (Ctrl toggles, Shift extends, without
// LVS_SINGLESEL) or, below the rows and right of the columns, clears the selection; the parent
// gets NM_CLICK on release, NM_DBLCLK on a double click, NM_RCLICK on a right press, each with
// the row and cell under the mouse (-1 when none). Keys: Up, Down, Page Up, Page Down, Home and
// End move the focused row and the selection, Space selects, Enter sends NM_RETURN; every key
// is first reported as LVN_KEYDOWN. Each change of a row's state is an LVN_ITEMCHANGED.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kListViewClass = "SysListView32";

bool registerListViewClass(wm::WindowSystem& ws);

}  // namespace dz::controls
