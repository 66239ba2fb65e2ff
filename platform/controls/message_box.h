#pragma once
// Message boxes: a modal "#32770" dialog with an icon label, a text label and a row of push
// buttons, centred on its owner (or the screen), sized to its text (long lines wrap). The
// first button (or the one MB_DEFBUTTON2/3 names) is the default and has the focus; Enter
// clicks the focused button, Escape and the close button answer IDCANCEL when there is a
// Cancel button and IDOK in an OK-only box, and do nothing in a Yes/No box (which has no
// close button). The owner's top-level window is disabled while the box is open.
#include <string_view>

#include "platform/wm/window_system.h"

namespace dz::controls {

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONMASK = 0xF0;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;
constexpr unsigned MB_TOPMOST = 0x40000;  // the box stays above other windows

// Builds the box, hidden; null when a control class is missing.
wm::Hwnd createMessageBox(wm::WindowSystem& ws, wm::Hwnd owner, std::string_view text, std::string_view caption,
                          unsigned type);
// Shows a box and waits for the answer: IDOK, IDCANCEL, IDYES, IDNO or IDRETRY; 0 when the
// box could not be made or the program was asked to quit.
int messageBox(wm::WindowSystem& ws, wm::Hwnd owner, std::string_view text, std::string_view caption,
               unsigned type);

}  // namespace dz::controls
