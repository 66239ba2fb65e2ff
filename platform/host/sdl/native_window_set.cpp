#include "platform/host/sdl/native_window_set.h"

#include <algorithm>
#include <iterator>
#include <ranges>

#include "platform/host/sdl/native_ops.h"
#include "platform/host/sdl/sdl_session.h"
#include "platform/host/sdl/window_placement.h"
#include "platform/wm/window_system.h"

namespace dz::host {

std::size_t firstOutOfPlace(const std::vector<wm::Hwnd>& before, const std::vector<wm::Hwnd>& now) {
  std::vector<wm::Hwnd> shown;
  shown.reserve(now.size());
  std::ranges::copy_if(before, std::back_inserter(shown), [&](wm::Hwnd h) { return std::ranges::count(now, h) > 0; });
  std::ranges::copy_if(now, std::back_inserter(shown), [&](wm::Hwnd h) { return std::ranges::count(before, h) == 0; });
  return std::size_t(std::ranges::mismatch(shown, now).in2 - now.begin());
}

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
  // Activating raises a window too, perhaps above a topmost one: restack all after it. Otherwise
  // only the windows from the first one out of place up are raised, so windows of ours coming and
  // going (a tooltip) leave another program's windows above ours where they are.
  const std::size_t from = followActivation(ws) ? 0 : firstOutOfPlace(stacked_, order);
  for (std::size_t i = from; i < windows_.size(); ++i) {
    if (windows_[i]->showing()) raiseNativeWindow(windows_[i]->sdlWindow());
  }
  stacked_ = std::move(order);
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
