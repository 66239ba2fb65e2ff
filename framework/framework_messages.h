#pragma once
// The framework's own messages (0xB000–0xBFFF) and the record that carries a message through a
// control's WindowProc.
//
// Five numbers are fixed because other code (the skin engine) relies on them: dialog key
// 0xB005, focus changed 0xB007, enabled changed 0xB00C, mouse leave 0xB014, menu changed
// 0xB015. Reflected notifications are 0xBC00 plus the window-system message a child sent its
// parent: a parent passes WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL and WM_CTLCOLOR* about a
// framework control back to that control as CN_COMMAND, CN_NOTIFY (0xBC4E) and so on.
#include <functional>

#include "platform/wm/messages.h"
#include "platform/wm/types.h"

namespace dz::fw {

using wm::Hwnd;
using wm::LParam;
using wm::LResult;
using wm::MessageId;
using wm::WParam;

struct TMessage {
  wm::MessageId Msg = 0;
  wm::WParam WParam = 0;
  wm::LParam LParam = 0;
  wm::LResult Result = 0;
};

// A control's message handler; see TControl::WindowProc.
using TWndMethod = std::function<void(TMessage&)>;

// wParam the virtual key (Tab, Enter, Escape); a control that acts on it sets Result to 1.
// Sent to the form first, which moves the focus on Tab, then passes Enter and Escape to its
// controls (default and cancel buttons).
constexpr MessageId CM_DIALOGKEY = 0xB005;
// lParam the TWinControl* that got the focus; sent to the form and passed on to every control.
constexpr MessageId CM_FOCUSCHANGED = 0xB007;
// The control's Enabled changed.
constexpr MessageId CM_ENABLEDCHANGED = 0xB00C;
// The pointer left the control.
constexpr MessageId CM_MOUSELEAVE = 0xB014;
// A form's main menu changed: set, replaced, or its items added, removed or changed.
constexpr MessageId CM_MENUCHANGED = 0xB015;

// The framework's other messages.
constexpr MessageId CM_MOUSEENTER = 0xB100;          // the pointer came over the control
constexpr MessageId CM_VISIBLECHANGED = 0xB101;      // wParam the new Visible
constexpr MessageId CM_COLORCHANGED = 0xB102;
constexpr MessageId CM_FONTCHANGED = 0xB103;
constexpr MessageId CM_TEXTCHANGED = 0xB104;
constexpr MessageId CM_PARENTCOLORCHANGED = 0xB105;  // the parent's colour changed
constexpr MessageId CM_PARENTFONTCHANGED = 0xB106;   // the parent's font changed

constexpr MessageId CN_BASE = 0xBC00;
constexpr MessageId CN_COMMAND = CN_BASE + wm::WM_COMMAND;
constexpr MessageId CN_NOTIFY = CN_BASE + wm::WM_NOTIFY;
constexpr MessageId CN_HSCROLL = CN_BASE + wm::WM_HSCROLL;
constexpr MessageId CN_VSCROLL = CN_BASE + wm::WM_VSCROLL;
constexpr MessageId CN_CTLCOLORBTN = CN_BASE + wm::WM_CTLCOLORBTN;
constexpr MessageId CN_CTLCOLOREDIT = CN_BASE + wm::WM_CTLCOLOREDIT;
constexpr MessageId CN_CTLCOLORSTATIC = CN_BASE + wm::WM_CTLCOLORSTATIC;
constexpr MessageId CN_CTLCOLORLISTBOX = CN_BASE + wm::WM_CTLCOLORLISTBOX;

static_assert(CN_NOTIFY == 0xBC4E);

}  // namespace dz::fw
