/*
 * Creates a topmost balloon tip window owned by the control's window and registers that whole
 * window as its one tool. It then sets the tip's colours and its title with icon by sending
 * messages to the tip. The control must already have a handle, since both the owner and the tool
 * id come from it.
 */
#include "ui/balloon_hint.h"

#include <string>

#include "platform/controls/control_messages.h"
#include "platform/controls/tooltip.h"

namespace dz::ui {

void AddBalloonHint(fw::TWinControl& control, int icon, std::string_view title, std::string_view text,
                    gfx::ColorRef background, gfx::ColorRef textColor) {
  using namespace controls;
  wm::WindowSystem& ws = control.Windows();
  const wm::Hwnd owner = control.Handle();
  const wm::Hwnd tip = ws.createWindow(wm::WS_EX_TOPMOST, kToolTipClass, "",
                                       wm::WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP | TTS_NOPREFIX, {0, 0, 0, 0}, owner);
  if (!tip) return;
  // Only the z order changes: the tip goes to the topmost band without being moved, sized or
  // activated.
  ws.setWindowPos(tip, wm::HWND_TOPMOST, 0, 0, 0, 0, wm::SWP_NOMOVE | wm::SWP_NOSIZE | wm::SWP_NOACTIVATE);
  // The tool id is the owner's handle, marked by TTF_IDISHWND, so the tool is the whole window.
  // TTF_SUBCLASS has the tip watch that window's mouse messages itself.
  const ToolInfo tool{TTF_IDISHWND | TTF_SUBCLASS, owner, owner.value(), {}, std::string(text)};
  ws.sendMessage(tip, TTM_ADDTOOL, 0, wm::pointerToLParam(&tool));
  ws.sendMessage(tip, TTM_SETTIPBKCOLOR, background);
  ws.sendMessage(tip, TTM_SETTIPTEXTCOLOR, textColor);
  const std::string titleText(title);
  // Keeps the icon in 0..3 for negative numbers too: -1 % 4 is -1, plus 4 gives 3, so -1 means the
  // error icon, and 5 means 1.
  ws.sendMessage(tip, TTM_SETTITLE, wm::WParam(((icon % 4) + 4) % 4), wm::pointerToLParam(&titleText));
}

}  // namespace dz::ui
