#include "platform/host/sdl/native_window_set.h"

#include <algorithm>
#include <ranges>

#include "platform/host/sdl/native_ops.h"
#include "platform/host/sdl/sdl_session.h"
#include "platform/host/sdl/window_placement.h"
#include "platform/wm/window_system.h"

namespace dz::host {

void NativeWindowSet::sync(wm::WindowSystem& ws) {
  // Minimised windows keep their native window, iconified; a window without area has nothing
  // to show (and SDL has no empty windows).
  std::vector<wm::Hwnd> order;
  for (wm::Hwnd h : ws.topLevelWindows() | std::views::reverse) {
    if (ws.isVisible(h) && !ws.windowRect(h).isEmpty()) order.push_back(h);
  }

  std::vector<std::unique_ptr<NativeWindow>> next;
  next.reserve(order.size());
  for (wm::Hwnd h : order) {
    const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->hwnd() == h; });
    if (it == windows_.end()) {
      placeOnScreen(ws, h);
      next.push_back(std::make_unique<NativeWindow>(ws, h, scale_));
    } else {
      next.push_back(std::move(*it));
      windows_.erase(it);
    }
  }
  windows_ = std::move(next);  // what was left behind is no longer shown
  for (const auto& w : windows_) {
    const NativeWindow* owner = find(ws.owner(w->hwnd()));
    w->update(ws, owner ? owner->sdlWindow() : nullptr);
  }
  // Activating raises a window too, perhaps above a topmost one: restack after it.
  if (followActivation(ws)) stacked_.clear();
  // New windows are mapped on top of everything, so they too change the order.
  if (order != stacked_) {
    for (const auto& w : windows_) {
      if (w->showing()) raiseNativeWindow(w->sdlWindow());
    }
    stacked_ = std::move(order);
  }
  std::erase_if(placed_, [&](wm::Hwnd h) { return !ws.isWindow(h); });
}

void NativeWindowSet::placeOnScreen(wm::WindowSystem& ws, wm::Hwnd h) {
  if (ws.isMinimized(h) || !movedOntoScreen(windowRoleOf(ws, h)) || !placed_.insert(h).second) return;
  const gfx::Rect usable = displayUsableArea();
  const gfx::Rect area{usable.left / scale_, usable.top / scale_, usable.right / scale_, usable.bottom / scale_};
  if (area.isEmpty()) return;
  const gfx::Rect rect = ws.windowRect(h);
  const gfx::Rect fitted = fitInside(rect, area);
  if (fitted != rect) {
    ws.setWindowPos(h, {}, fitted.left, fitted.top, 0, 0, wm::SWP_NOSIZE | wm::SWP_NOZORDER | wm::SWP_NOACTIVATE);
  }
}

bool NativeWindowSet::followActivation(wm::WindowSystem& ws) {
  const wm::Hwnd active = ws.activeWindow();
  if (active == lastActive_) return false;
  lastActive_ = active;
  if (active == desktopFocus_) return false;  // the window manager's own doing
  const NativeWindow* w = find(active);
  if (!w || !w->showing() || !takesActivation(w->role())) return false;
  requestActivation(w->sdlWindow());
  desktopFocus_ = active;
  return true;
}

wm::Hwnd NativeWindowSet::hwndOf(std::uint32_t sdlId) const {
  const NativeWindow* w = find(sdlId);
  return w ? w->hwnd() : wm::Hwnd();
}

NativeWindow* NativeWindowSet::find(std::uint32_t sdlId) const {
  for (const auto& w : windows_) {
    if (w->sdlId() == sdlId) return w.get();
  }
  return nullptr;
}

NativeWindow* NativeWindowSet::find(wm::Hwnd h) const {
  if (!h) return nullptr;
  for (const auto& w : windows_) {
    if (w->hwnd() == h) return w.get();
  }
  return nullptr;
}

}  // namespace dz::host
