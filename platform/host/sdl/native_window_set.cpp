#include "platform/host/sdl/native_window_set.h"

#include <algorithm>

#include "platform/host/sdl/native_ops.h"
#include "platform/wm/window_system.h"

namespace dz::host {

void NativeWindowSet::sync(wm::WindowSystem& ws) {
  std::vector<wm::Hwnd> order = ws.presentationOrder();
  // A window without area has nothing to show (and SDL has no empty windows).
  std::erase_if(order, [&](wm::Hwnd h) { return ws.windowRect(h).isEmpty(); });

  std::vector<std::unique_ptr<NativeWindow>> next;
  next.reserve(order.size());
  for (wm::Hwnd h : order) {
    const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->hwnd() == h; });
    next.push_back(it == windows_.end() ? std::make_unique<NativeWindow>(ws, h) : std::move(*it));
    if (it != windows_.end()) windows_.erase(it);
  }
  windows_ = std::move(next);  // what was left behind is no longer presented
  for (const auto& w : windows_) w->update(ws);
  // New windows are mapped on top of everything, so they too change the order.
  if (order != stacked_) {
    for (const auto& w : windows_) raiseNativeWindow(w->sdlWindow());
    stacked_ = std::move(order);
  }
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

}  // namespace dz::host
