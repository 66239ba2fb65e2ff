/*
 * Classifies a top-level window by its class name, extended style and owner, and answers what the
 * desktop should do for each role.
 */
#include "platform/host/sdl/window_role.h"

#include "platform/wm/window_system.h"

namespace dz::host {
namespace {

// The system classes of tooltips and of popup menus.
constexpr const char* kTooltipClass = "tooltips_class32";
constexpr const char* kPopupMenuClass = "#32768";

}  // namespace

// The checks run in this order, so an owned tooltip or menu keeps its own role, and an owned tool
// window is Utility, not Dialog.
WindowRole windowRoleOf(const wm::WindowSystem& ws, wm::Hwnd top) {
  const std::string cls = ws.className(top);
  if (cls == kTooltipClass) return WindowRole::Tooltip;
  if (cls == kPopupMenuClass) return WindowRole::PopupMenu;
  if (ws.exStyle(top) & wm::WS_EX_TOOLWINDOW) return WindowRole::Utility;
  if (ws.owner(top)) return WindowRole::Dialog;
  return WindowRole::Normal;
}

bool inTaskBar(WindowRole role) { return role == WindowRole::Normal; }

bool takesActivation(WindowRole role) { return role != WindowRole::Tooltip && role != WindowRole::PopupMenu; }

bool movedOntoScreen(WindowRole role) { return role != WindowRole::Tooltip && role != WindowRole::PopupMenu; }

}  // namespace dz::host
