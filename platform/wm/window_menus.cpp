// Menus of windows: menu bars, system menus, the popup menu window class and the entry points
// of the menu loop.
#include "platform/wm/frame_layout.h"
#include "platform/wm/menu_loop.h"
#include "platform/wm/window_system.h"

namespace dz::wm {
namespace {

// One row of the system menu: a null text stands for a separator.
struct SystemEntry {
  const char* text;
  WParam command;
};
constexpr SystemEntry kSystemEntries[] = {
    {"&Restore", SC_RESTORE}, {"&Move", SC_MOVE},     {"&Size", SC_SIZE},
    {"Mi&nimize", SC_MINIMIZE}, {"Ma&ximize", SC_MAXIMIZE}, {nullptr, 0},
    {"&Close\tAlt+F4", SC_CLOSE},
};

}  // namespace

// Child windows never have a menu bar, even when a menu handle is set on them.
bool WindowSystem::hasMenuBar(const Window& w) const { return !(w.style & WS_CHILD) && menus_.isMenu(w.menu); }

bool WindowSystem::setMenu(Hwnd h, Hmenu menu) {
  Window* w = find(h);
  // A null menu is accepted and removes the bar. Child windows, the desktop and invalid menu
  // handles are refused.
  if (!w || h == desktop_ || (w->style & WS_CHILD) || (menu && !menus_.isMenu(menu))) return false;
  w->menu = menu;
  // SWP_FRAMECHANGED makes the frame layout be recomputed, so the menu bar area appears, changes
  // or disappears.
  setWindowPos(h, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

Hmenu WindowSystem::menu(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->menu : Hmenu{};
}

bool WindowSystem::drawMenuBar(Hwnd h) {
  const Window* w = find(h);
  if (!w || !hasMenuBar(*w)) return false;
  invalidateFrame(h);
  return true;
}

// Item rectangles are laid out in the frame's menu bar area, in window coordinates, and then
// shifted by the window's screen origin.
std::vector<gfx::Rect> WindowSystem::menuBarItemRects(Hwnd h) const {
  const Window* w = find(h);
  if (!w || !hasMenuBar(*w)) return {};
  const FrameLayout layout = FrameLayout::compute(w->style, w->exStyle, w->size(), settings_, true);
  MenuPainter painter(settings_, const_cast<WindowSystem*>(this)->fonts());
  std::vector<gfx::Rect> rects = painter.layoutBar(*menus_.items(w->menu), layout.menuBar);
  const gfx::Point origin = screenOrigin(*w);
  for (gfx::Rect& r : rects) r = r.offset(origin.x, origin.y);
  return rects;
}

Hmenu WindowSystem::systemMenu(Hwnd h) {
  Window* w = find(h);
  // A menu is offered only when both bits of WS_CAPTION are set and WS_SYSMENU is present.
  if (!w || (w->style & WS_CAPTION) != WS_CAPTION || !(w->style & WS_SYSMENU)) return {};
  // The menu is built lazily, and built again if the stored handle is no longer a menu. Close is
  // marked as the default item.
  if (!menus_.isMenu(w->systemMenu)) {
    w->systemMenu = menus_.create();
    for (const SystemEntry& e : kSystemEntries) {
      menus_.append(w->systemMenu, e.text ? menuEntry(e.text, unsigned(e.command)) : menuEntry("", 0, MF_SEPARATOR));
    }
    menus_.setFlags(w->systemMenu, unsigned(SC_CLOSE), MenuBy::Command, MF_DEFAULT, MF_DEFAULT);
  }
  return w->systemMenu;
}

void WindowSystem::updateSystemMenu(Hwnd h, Hmenu menu) {
  const std::uint32_t s = style(h);
  const bool minimized = isMinimized(h), maximized = isMaximized(h);
  // Example: a maximized window with WS_THICKFRAME and WS_MINIMIZEBOX gets Restore and Minimize
  // enabled, and Move, Size and Maximize grayed. Close is always enabled.
  const std::pair<WParam, bool> enabled[] = {
      {SC_RESTORE, minimized || maximized},
      {SC_MOVE, !maximized},
      {SC_SIZE, (s & WS_THICKFRAME) && !minimized && !maximized},
      {SC_MINIMIZE, (s & WS_MINIMIZEBOX) && !minimized},
      {SC_MAXIMIZE, (s & WS_MAXIMIZEBOX) && !maximized},
      {SC_CLOSE, true},
  };
  for (const auto& [command, on] : enabled) {
    // Only the kMenuUnusable bits are written: grayed when disabled, cleared when enabled.
    menus_.setFlags(menu, unsigned(command), MenuBy::Command, kMenuUnusable, on ? 0 : MF_GRAYED);
  }
}

std::optional<unsigned> WindowSystem::runMenuLoop(MenuLoop& loop,
                                                  const std::function<std::optional<unsigned>()>& body) {
  // Only one menu loop runs at a time, and a nested request returns nullopt. menuLoop_ points at
  // the caller's stack object and is set only while body runs.
  if (menuLoop_) return std::nullopt;
  menuLoop_ = &loop;
  const std::optional<unsigned> result = body();
  menuLoop_ = nullptr;
  return result;
}

std::optional<unsigned> WindowSystem::trackPopupMenu(Hmenu menu, unsigned flags, gfx::Point screen, Hwnd owner) {
  if (!menus_.isMenu(menu) || !isWindow(owner) || owner == desktop_) return std::nullopt;
  MenuLoop loop(*this, owner, MenuLoop::Kind::Popup, flags);
  const std::optional<unsigned> result = runMenuLoop(loop, [&] { return loop.runPopup(menu, screen); });
  // A result of 0 means nothing was chosen. With TPM_RETURNCMD the command is only returned;
  // otherwise the owner also receives it as WM_COMMAND.
  if (result && *result && !(flags & TPM_RETURNCMD)) sendMessage(owner, WM_COMMAND, makeWParam(*result, 0), 0);
  return result;
}

std::optional<unsigned> WindowSystem::trackSystemMenu(Hwnd h, gfx::Point screen) {
  const Hmenu menu = systemMenu(h);
  // inMenuLoop is checked before updateSystemMenu, so a refused request leaves the item states
  // unchanged.
  if (!menu || inMenuLoop()) return std::nullopt;
  updateSystemMenu(h, menu);
  MenuLoop loop(*this, h, MenuLoop::Kind::SystemMenu, 0);
  const std::optional<unsigned> result = runMenuLoop(loop, [&] { return loop.runPopup(menu, screen); });
  // A chosen system-menu item is delivered as WM_SYSCOMMAND carrying the SC_ value, not as
  // WM_COMMAND.
  if (result && *result) sendMessage(h, WM_SYSCOMMAND, WParam(*result), 0);
  return result;
}

std::optional<unsigned> WindowSystem::trackMenuBar(Hwnd h, int item, bool open, bool selectFirst) {
  const Window* w = find(h);
  if (!w || !hasMenuBar(*w)) return std::nullopt;
  MenuLoop loop(*this, h, MenuLoop::Kind::MenuBar, 0);
  const std::optional<unsigned> result = runMenuLoop(loop, [&] { return loop.runBar(item, open, selectFirst); });
  if (result && *result) sendMessage(h, WM_COMMAND, makeWParam(*result, 0), 0);
  return result;
}

// Only asks the running loop to cancel; it returns false when no loop is running.
bool WindowSystem::endMenu() {
  if (!menuLoop_) return false;
  menuLoop_->cancel();
  return true;
}

std::vector<Hwnd> WindowSystem::openMenuWindows() const { return menuLoop_ ? menuLoop_->windows() : std::vector<Hwnd>{}; }

std::optional<gfx::Rect> WindowSystem::menuItemRect(Hwnd menuWindow, int position) const {
  return menuLoop_ ? menuLoop_->entryRect(menuWindow, position) : std::nullopt;
}

LResult WindowSystem::menuWindowProc(Hwnd h, MessageId m, WParam w, LParam l) {
  Window* win = find(h);
  if (!win) return 0;
  switch (m) {
    case WM_NCCREATE:
      // The menu shown by a popup window arrives through the create parameters and is kept for
      // MN_GETHMENU and for painting.
      if (const auto* cs = pointerFromParam<CreateStruct>(l)) win->shownMenu = Hmenu::fromParam(cs->createParams);
      return defWindowProc(h, m, w, l);
    case MN_GETHMENU: return LResult(win->shownMenu.value());
    // Clicking a menu window never activates it, so the window that opened the menu keeps
    // activation.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: {
      gfx::DeviceContext* dc = dcFromWParam(w);
      if (!dc) return 0;
      dc->fillRect(clientRect(h), gfx::systemColor(gfx::SystemColor::Menu));
      // Returning 1 tells beginPaint the background is erased, so PaintInfo::erase ends up false.
      return 1;
    }
    case WM_PAINT: {
      PaintInfo info;
      // beginPaint runs even when no loop shows this window, which still clears the pending update
      // region.
      WindowDc dc = beginPaint(h, info);
      if (menuLoop_ && menuLoop_->showsWindow(h)) menuLoop_->paintEntries(h, dc.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      if (gfx::DeviceContext* dc = dcFromWParam(w); dc && menuLoop_ && menuLoop_->showsWindow(h)) {
        menuLoop_->paintEntries(h, *dc);
      }
      return 0;
    default: return defWindowProc(h, m, w, l);
  }
}

}  // namespace dz::wm
