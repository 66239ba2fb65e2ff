#pragma once
// What kind of desktop window stands for one of our top-level windows, which is what the
// window manager is told: how to decorate, stack and focus it, and whether the task bar shows it.
#include "platform/wm/types.h"

namespace dz::wm {
class WindowSystem;
}

namespace dz::host {

enum class WindowRole {
  Normal,     // a window of its own, with a task-bar entry
  Dialog,     // owned by another window (a form it opened, a message box)
  Utility,    // a tool window
  Tooltip,    // never takes the focus
  PopupMenu,  // a drop-down or context menu
};

WindowRole windowRoleOf(const wm::WindowSystem& ws, wm::Hwnd top);

// Only windows without an owner (and no tool windows, tooltips or menus) have a task-bar entry.
bool inTaskBar(WindowRole role);

// Tooltips and menus are never activated, by us or by the window manager.
bool takesActivation(WindowRole role);

// Tooltips and menus are placed by whoever shows them; the others are moved onto the screen
// when they are first shown.
bool movedOntoScreen(WindowRole role);

}  // namespace dz::host
