/*
 * Implements the dialog window class and the keyboard handling used while a dialog runs modally.
 * DialogWindow records one result the first time it is ended, by a push-button click, a WM_COMMAND
 * carrying an id, WM_CLOSE or DM_ENDDIALOG, and reports it through DM_GETRESULT. runDialog
 * installs a message-filter hook that passes filtered messages to handleDialogKey, then runs the
 * window system's modal loop until DM_GETRESULT stops returning kDialogRunning. Tab stops and the
 * default button are looked up again from the dialog's children on each use, so nothing is cached
 * between keys.
 */
#include "platform/controls/dialog.h"

#include <algorithm>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/control.h"

namespace dz::controls {
namespace {

using namespace wm;

// True only for windows of the button class whose type bits are a plain or default push button;
// every other button type gives false.
bool isPushButton(WindowSystem& ws, Hwnd h) {
  if (ws.className(h) != kButtonClass) return false;
  const std::uint32_t type = ws.style(h) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Children that take the focus by Tab, in creation order.
std::vector<Hwnd> tabStops(WindowSystem& ws, Hwnd dialog) {
  std::vector<Hwnd> out;
  const std::vector<Hwnd> children = ws.children(dialog);
  // Walks the children in the reverse of the order ws.children returns them, so Tab visits them in
  // that reversed order.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const std::uint32_t s = ws.style(*it);
    // A child counts only when it has WS_TABSTOP, is visible and is not disabled, so hidden or
    // disabled children are skipped entirely.
    if ((s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED)) out.push_back(*it);
  }
  return out;
}

// Returns the first enabled default push button among the children, or a null handle when there is
// none.
Hwnd defaultButton(WindowSystem& ws, Hwnd dialog) {
  for (Hwnd child : ws.children(dialog)) {
    if (isPushButton(ws, child) && (ws.style(child) & BS_TYPEMASK) == BS_DEFPUSHBUTTON && ws.isEnabled(child)) {
      return child;
    }
  }
  return {};
}

void moveFocus(WindowSystem& ws, Hwnd dialog, int step) {
  const std::vector<Hwnd> stops = tabStops(ws, dialog);
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), ws.focus());
  const int n = int(stops.size());
  // Adding n keeps the left side of % non-negative: with 3 stops and focus on index 0, step -1
  // gives (0 - 1 + 3) % 3 = 2, which wraps to the last stop. When the focus is not on a stop,
  // forward goes to the first stop and backward to the last.
  const int index = at == stops.end() ? (step > 0 ? 0 : n - 1) : (int(at - stops.begin()) + step + n) % n;
  ws.setFocus(stops[std::size_t(index)]);
}

class DialogWindow final : public Control {
 public:
  DialogWindow(WindowSystem& ws, Hwnd h, const CreateStruct& cs) : Control(ws, h) {
    // Without options in the creation parameter, closeId_ keeps IDCANCEL; a close id of 0 stops
    // WM_CLOSE and Cancel from ending the dialog.
    if (const auto* options = pointerFromParam<const DialogOptions>(cs.createParams)) closeId_ = options->closeId;
  }

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case WM_COMMAND: {
        const Hwnd control = Hwnd::fromParam(l);
        if (control) {
          // A command from a control ends the dialog only when it is BN_CLICKED from a push button
          // that is a child of this dialog; the result is that button's control id.
          if (hiWord(w) == BN_CLICKED && ws().isChild(hwnd(), control) && isPushButton(ws(), control)) {
            end(ws().controlId(control));
          }
        } else if (loWord(w) == unsigned(IDCANCEL)) {
          if (closeId_ != 0) end(closeId_);
        } else if (loWord(w) != 0) {
          end(int(loWord(w)));
        }
        return 0;
      }
      case WM_CLOSE:
        if (closeId_ != 0) end(closeId_);
        return 0;
      case WM_SETFOCUS: {
        // The default button takes the focus first, else the first tab stop, so the dialog keeps
        // the focus itself only when no child can take it.
        Hwnd target = defaultButton(ws(), hwnd());
        if (!target) {
          const std::vector<Hwnd> stops = tabStops(ws(), hwnd());
          if (!stops.empty()) target = stops.front();
        }
        if (target) ws().setFocus(target);
        return 0;
      }
      // The result travels in wParam; the cast through intptr_t keeps negative results.
      case DM_ENDDIALOG: end(int(std::intptr_t(w))); return 0;
      case DM_GETRESULT: return result_;
      default: return Control::handle(m, w, l);
    }
  }

 private:
  void end(int result) {
    // Only the first end counts, so later clicks or DM_ENDDIALOG cannot overwrite a result already
    // set.
    if (result_ == kDialogRunning) result_ = result;
  }

  int closeId_ = IDCANCEL;
  LResult result_ = kDialogRunning;
};

}  // namespace

bool registerDialogClass(WindowSystem& ws) {
  return registerControlClass<DialogWindow>(ws, kDialogClass, 0, gfx::clBtnFace);
}

bool handleDialogKey(WindowSystem& ws, Hwnd dialog, const Message& m) {
  // Messages to windows outside this dialog are left to normal dispatch.
  if (m.hwnd != dialog && !ws.isChild(dialog, m.hwnd)) return false;
  // Tab, Enter and Escape characters are consumed because their WM_KEYDOWN already acted, so the
  // focused child does not also receive them as characters.
  if (m.message == WM_CHAR) return m.wParam == '\t' || m.wParam == '\r' || m.wParam == 0x1B;
  if (m.message != WM_KEYDOWN) return false;
  // Arrow keys move the focus only while a push button has it, so edits and other controls keep
  // their own arrow handling.
  const bool onButton = isPushButton(ws, ws.focus());
  switch (m.wParam) {
    case VK_TAB: moveFocus(ws, dialog, ws.isKeyDown(VK_SHIFT) ? -1 : 1); return true;
    case VK_LEFT:
    case VK_UP:
      if (!onButton) return false;
      moveFocus(ws, dialog, -1);
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      if (!onButton) return false;
      moveFocus(ws, dialog, 1);
      return true;
    case VK_RETURN: {
      // Enter clicks the focused push button if it belongs to this dialog, else the default
      // button; with neither, the key passes through.
      const Hwnd target = onButton && ws.isChild(dialog, ws.focus()) ? ws.focus() : defaultButton(ws, dialog);
      if (!target) return false;
      ws.sendMessage(target, BM_CLICK);
      return true;
    }
    case VK_ESCAPE:
      // Escape takes the same WM_COMMAND path as a Cancel click, so whether it ends the dialog
      // depends on closeId_.
      ws.sendMessage(dialog, WM_COMMAND, makeWParam(unsigned(IDCANCEL), BN_CLICKED), 0);
      return true;
    default: return false;
  }
}

int runDialog(WindowSystem& ws, Hwnd dialog) {
  if (!ws.isWindow(dialog)) return 0;
  HookId hook = 0;
  // hook is captured by reference because the lambda needs its own id to chain, and that id is
  // known only after setHook returns; unhook runs before the function returns.
  hook = ws.setHook(WH_MSGFILTER, [&ws, dialog, &hook](int code, WParam w, LParam l) -> LResult {
    const auto* m = pointerFromParam<const Message>(l);
    // Returning 1 marks the message as consumed; only the dialog-box filter code is handled.
    if (code == MSGF_DIALOGBOX && m && handleDialogKey(ws, dialog, *m)) return 1;
    return ws.callNextHook(hook, code, w, l);
  });
  // runModal polls this; the dialog counts as ended once its result differs from kDialogRunning.
  const auto ended = [&] { return ws.sendMessage(dialog, DM_GETRESULT) != kDialogRunning; };
  ws.runModal(dialog, ended);
  ws.unhook(hook);
  // The dialog may have been destroyed during the modal loop; then the result is 0.
  if (!ws.isWindow(dialog)) return 0;
  const LResult result = ws.sendMessage(dialog, DM_GETRESULT);
  ws.showWindow(dialog, SW_HIDE);
  // If the loop stopped without the dialog ending, the result is still kDialogRunning and 0 is
  // returned.
  return result == kDialogRunning ? 0 : int(result);
}

}  // namespace dz::controls
