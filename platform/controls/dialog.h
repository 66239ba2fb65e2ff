#pragma once
// Dialog windows (class "#32770") and running them modally. A dialog ends when one of its
// push buttons is clicked (the result is the button's id; a WM_COMMAND that names the button
// only by its handle counts too), on DM_ENDDIALOG, and on WM_CLOSE or Escape with the close id
// given at creation (0: neither closes it). While it runs, its owner is disabled and the
// dialog keys work: Tab and Shift+Tab (and arrows between buttons) move the focus among the
// tab stops, Enter clicks the focused push button or else the default one.
#include "platform/controls/control_messages.h"
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kDialogClass = "#32770";

// Passed by pointer in the creation parameter; without it the close id is IDCANCEL.
struct DialogOptions {
  int closeId = IDCANCEL;
};

bool registerDialogClass(wm::WindowSystem& ws);

// Shows the dialog, runs it until it ends and hides it. Returns its result, or 0 when it was
// destroyed or the program was asked to quit.
int runDialog(wm::WindowSystem& ws, wm::Hwnd dialog);

// The dialog keys for a message to a window inside `dialog`; true when the message was used.
bool handleDialogKey(wm::WindowSystem& ws, wm::Hwnd dialog, const wm::Message& m);

}  // namespace dz::controls
