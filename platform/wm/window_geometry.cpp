// Positions, sizes, stacking, showing and window regions.
#include <algorithm>

#include "platform/wm/window_system.h"
#include "platform/wm/z_order.h"

namespace dz::wm {
namespace {

// Normal leaves the switch and falls through to SIZE_RESTORED.
WParam sizeCode(ShowState s) {
  switch (s) {
    case ShowState::Minimized: return SIZE_MINIMIZED;
    case ShowState::Maximized: return SIZE_MAXIMIZED;
    case ShowState::Normal: break;
  }
  return SIZE_RESTORED;
}

}  // namespace

// ---- coordinates

gfx::Point WindowSystem::screenOrigin(const Window& w) const {
  // A top-level window's rect is already in screen coordinates. A child adds its rect to the
  // parent's client origin, recursing up to the top-level window.
  if (isTopLevel(w) || w.handle == desktop_) return w.rect.topLeft();
  const Window& p = *find(w.parent);
  return screenOrigin(p) + p.client.topLeft() + w.rect.topLeft();
}

gfx::Point WindowSystem::surfaceOrigin(const Window& w) const {
  // Surface coordinates start at the top-level window's own top-left, so the recursion ends at
  // zero there rather than at the screen position.
  if (isTopLevel(w) || w.handle == desktop_) return {};
  const Window& p = *find(w.parent);
  return surfaceOrigin(p) + p.client.topLeft() + w.rect.topLeft();
}

gfx::Rect WindowSystem::windowRect(Hwnd h) const {
  const Window* w = find(h);
  if (!w) return {};
  const gfx::Point o = screenOrigin(*w);
  return gfx::Rect::fromSize(o.x, o.y, w->rect.width(), w->rect.height());
}

gfx::Rect WindowSystem::rectInParent(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->rect : gfx::Rect{};
}

gfx::Rect WindowSystem::clientRect(Hwnd h) const {
  const Window* w = find(h);
  // w->client is relative to the window's top-left. The rect returned here puts the client area's
  // top-left at 0,0.
  return w ? gfx::Rect{0, 0, w->client.width(), w->client.height()} : gfx::Rect{};
}

gfx::Rect WindowSystem::clientRectInWindow(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->client : gfx::Rect{};
}

gfx::Point WindowSystem::clientToScreen(Hwnd h, gfx::Point p) const {
  const Window* w = find(h);
  return w ? p + screenOrigin(*w) + w->client.topLeft() : p;
}

gfx::Point WindowSystem::screenToClient(Hwnd h, gfx::Point p) const {
  const Window* w = find(h);
  return w ? p - screenOrigin(*w) - w->client.topLeft() : p;
}

gfx::Point WindowSystem::mapPoint(Hwnd from, Hwnd to, gfx::Point p) const {
  // A null handle on either side stands for the screen; for example, mapPoint({}, to, p) equals
  // screenToClient(to, p).
  const gfx::Point screen = from ? clientToScreen(from, p) : p;
  return to ? screenToClient(to, screen) : screen;
}

// ---- state queries

bool WindowSystem::isVisible(Hwnd h) const {
  const Window* w = find(h);
  if (!w) return false;
  // True only when the window and every ancestor below the desktop carry WS_VISIBLE. Minimisation
  // is not checked here.
  for (; w && w->handle != desktop_; w = find(w->parent)) {
    if (!w->visibleStyle()) return false;
  }
  return true;
}

bool WindowSystem::isShownOnScreen(Hwnd h) const {
  const Window* w = find(h);
  // Unlike isVisible, this is false for the desktop and for anything inside a minimised top-level
  // window.
  if (!w || h == desktop_) return false;
  for (;;) {
    if (!w->visibleStyle()) return false;
    if (isTopLevel(*w)) return w->state != ShowState::Minimized;
    w = find(w->parent);
  }
}

bool WindowSystem::isEnabled(Hwnd h) const {
  const Window* w = find(h);
  if (!w) return false;
  for (; w && w->handle != desktop_; w = find(w->parent)) {
    // A single disabled ancestor disables the whole subtree.
    if (w->disabledStyle()) return false;
  }
  return true;
}

bool WindowSystem::isMinimized(Hwnd h) const {
  const Window* w = find(h);
  return w && w->state == ShowState::Minimized;
}

bool WindowSystem::isMaximized(Hwnd h) const {
  const Window* w = find(h);
  return w && w->state == ShowState::Maximized;
}

WindowPlacement WindowSystem::placement(Hwnd h) const {
  const Window* w = find(h);
  if (!w) return {};
  // In the normal state the live rect is the placement. Otherwise normalRect holds the rect to
  // restore to.
  return {w->state, w->state == ShowState::Normal ? w->rect : w->normalRect};
}

// ---- z-order

void WindowSystem::restack(Window& w, Hwnd insertAfter) {
  // The child list is ordered front first. The group is the windows owned by w, in their current
  // order, followed by w itself, and it moves as one block.
  Window& p = *find(w.parent);
  std::vector<Hwnd>& list = p.children;
  const bool topLevel = isTopLevel(w);
  // A top-level window takes the windows it owns along, keeping them above it.
  std::vector<Hwnd> group;
  if (topLevel) {
    for (Hwnd h : list) {
      // The owner chain is followed, so windows owned through another owned window move too.
      for (Hwnd o = owner(h); o; o = owner(o)) {
        if (o == w.handle) {
          group.push_back(h);
          break;
        }
      }
    }
  }
  group.push_back(w.handle);
  for (Hwnd h : group) std::erase(list, h);
  if (topLevel && insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
  if (topLevel && insertAfter == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
  auto pos = list.begin();
  // An insertAfter that is not in the list falls back to the front, the same place as HWND_TOP,
  // HWND_TOPMOST and HWND_NOTOPMOST.
  if (insertAfter == HWND_BOTTOM) {
    pos = list.end();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    const auto sibling = std::find(list.begin(), list.end(), insertAfter);
    if (sibling != list.end()) pos = sibling + 1;
  }
  list.insert(pos, group.begin(), group.end());
  // A child rising to the top keeps its parent's index; other moves in the order drop it.
  if (p.siblingIndex && !topLevel && insertAfter == HWND_TOP) p.siblingIndex->raiseToTop(indexEntryOf(w));
  else p.siblingIndex.reset();
  // The raw insert is followed by normalizeTopLevelOrder on the desktop's children, which receives
  // owner and topmost lookups.
  if (topLevel) normalizeTopLevels();
  paintScan_.restart();
}

void WindowSystem::normalizeTopLevels() {
  Window& desktop = *find(desktop_);
  normalizeTopLevelOrder(
      desktop.children, [this](Hwnd h) { return owner(h); },
      [this](Hwnd h) { return (exStyle(h) & WS_EX_TOPMOST) != 0; });
}

bool WindowSystem::bringWindowToTop(Hwnd h) {
  // SWP_NOMOVE | SWP_NOSIZE make the zero position and size irrelevant. Without SWP_NOACTIVATE, a
  // shown top-level window is also activated.
  return setWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// ---- moving, sizing, showing

gfx::Region WindowSystem::shapeInParent(const Window& w) const {
  // The window region is in window coordinates, hence the offset by the rect's top-left.
  gfx::Region shape(w.rect);
  if (w.region) shape &= w.region->offset(w.rect.topLeft());
  return shape;
}

gfx::Rect WindowSystem::computeClientRect(Hwnd h, const gfx::Rect& newRect, const gfx::Rect& oldRect,
                                          WindowPos* pos) {
  const Window* w = find(h);
  NcCalcSizeParams params;
  params.rects[0] = newRect;
  params.rects[1] = oldRect;
  // rects[0] is the proposed window rect and rects[1] the old one. rects[2] is the old client
  // area, moved into the same coordinates as oldRect.
  params.rects[2] = w->client.offset(oldRect.topLeft());
  params.pos = pos;
  sendMessage(h, WM_NCCALCSIZE, 1, pointerToLParam(&params));
  // The handler leaves the client area in rects[0]. For example, a new rect at (100,50) with a
  // handler answer of (104,73)-(296,146) gives (4,23)-(196,96), which is then clamped to the new
  // size.
  return clampClientRect(params.rects[0].offset(-newRect.left, -newRect.top), newRect.size());
}

bool WindowSystem::setWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy, unsigned flags) {
  Window* w = find(h);
  if (!w || h == desktop_) return false;
  // pos is passed by pointer to WM_WINDOWPOSCHANGING and WM_NCCALCSIZE, so their handlers can
  // rewrite position, size, flags and insertAfter before these take effect.
  WindowPos pos{h, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = w->rect.width();
    pos.cy = w->rect.height();
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    sendMessage(h, WM_WINDOWPOSCHANGING, 0, pointerToLParam(&pos));
    // Any sent message can destroy the window, so w is looked up again after each send. If the
    // window is gone, the call ends.
    if (!(w = find(h))) return false;
  }
  // The flags are read again because WM_WINDOWPOSCHANGING may have changed them.
  flags = pos.flags;
  const gfx::Rect oldRect = w->rect;
  const gfx::Rect oldClient = w->client;
  const gfx::Rect newRect = gfx::Rect::fromSize(clampWindowCoordinate(pos.x), clampWindowCoordinate(pos.y),
                                                clampWindowExtent(pos.cx), clampWindowExtent(pos.cy));
  const bool sized = newRect.size() != oldRect.size();
  const bool moved = newRect.topLeft() != oldRect.topLeft();
  const bool frameChanged = (flags & SWP_FRAMECHANGED) != 0;
  gfx::Rect newClient = oldClient;
  if (sized || frameChanged) {
    newClient = computeClientRect(h, newRect, oldRect, &pos);
    if (!(w = find(h))) return false;
  }

  const bool topLevel = isTopLevel(*w);
  // The old shape is taken before the rect changes. A window that was not shown exposes nothing.
  const gfx::Region oldShape = isShownOnScreen(h) ? shapeInParent(*w) : gfx::Region();
  const bool show = (flags & SWP_SHOWWINDOW) && !w->visibleStyle();
  const bool hide = (flags & SWP_HIDEWINDOW) && w->visibleStyle();
  const bool restacked = !(flags & SWP_NOZORDER);
  w->rect = newRect;
  w->client = newClient;
  // While minimised or maximised, normalRect keeps the rect to restore to.
  if (w->state == ShowState::Normal) w->normalRect = newRect;
  if (show) w->style |= WS_VISIBLE;
  if (hide) w->style &= ~WS_VISIBLE;
  if (show || hide) paintScan_.restart();
  childChanged(*w);
  if (restacked) restack(*w, pos.insertAfter);
  if (topLevel && sized) resizeSurface(*w);

  if (!(flags & SWP_NOREDRAW)) {
    const bool shownNow = isShownOnScreen(h);
    if (topLevel) {
      // A top-level window has a surface of its own: moving and restacking need no painting.
      if (shownNow && (sized || frameChanged || show)) invalidateWhole(*w);
    } else if (sized || moved || frameChanged || show || hide || restacked) {
      // A child paints into its parent, so the parent invalidates both the area the child left and
      // the area it now covers. For example, a 50x20 child moved from (0,0) to (10,0) gives
      // (0,0)-(60,20).
      gfx::Region exposed = oldShape;
      if (shownNow) exposed |= shapeInParent(*w);
      invalidateInternal(*find(w->parent), exposed, true, false, true);
    }
  }
  // Focus, capture and activation leave a hidden window before WM_WINDOWPOSCHANGED is sent.
  if (hide) loseInputInside(h);
  if (!(w = find(h))) return true;
  // Without SWP_NOACTIVATE, even a plain move activates a top-level window that is on screen.
  if (topLevel && !(flags & SWP_NOACTIVATE) && isShownOnScreen(h)) activate(h, false);
  if (!(w = find(h))) return true;

  // WM_MOVE and WM_SIZE follow when the window or its client area moved or changed size.
  WindowPos changed = pos;
  // The client area can move while the window stays put, for example when WM_NCCALCSIZE returns a
  // taller caption.
  const bool clientMoved = oldRect.topLeft() + oldClient.topLeft() != newRect.topLeft() + newClient.topLeft();
  const bool clientSized = oldClient.size() != newClient.size();
  // SWP_NOMOVE and SWP_NOSIZE are rebuilt from what actually changed, not from the caller's flags.
  changed.flags = (flags & ~(SWP_NOMOVE | SWP_NOSIZE)) | (moved || clientMoved ? 0 : SWP_NOMOVE) |
                  (sized || clientSized ? 0 : SWP_NOSIZE);
  sendMessage(h, WM_WINDOWPOSCHANGED, 0, pointerToLParam(&changed));
  // The window may now lie elsewhere relative to the cursor, so any pending mouse-leave tracking
  // is checked again.
  updateMouseTracking();
  return true;
}

bool WindowSystem::moveWindow(Hwnd h, const gfx::Rect& rect, bool repaint) {
  return setWindowPos(h, {}, rect.left, rect.top, rect.width(), rect.height(),
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool WindowSystem::showWindow(Hwnd h, ShowCommand command) {
  Window* w = find(h);
  if (!w || h == desktop_) return false;
  const bool wasVisible = w->visibleStyle();
  if (command == SW_HIDE) {
    if (!wasVisible) return false;
    // WM_SHOWWINDOW with 0 is sent before the hide, while the window is still visible.
    sendMessage(h, WM_SHOWWINDOW, 0);
    setWindowPos(h, {}, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  bool activateIt = true;
  // changeShowState moves and sizes the window itself. The setWindowPos call below only shows and
  // raises it.
  switch (command) {
    case SW_SHOWNORMAL:
    case SW_RESTORE: changeShowState(h, ShowState::Normal); break;
    case SW_SHOWNOACTIVATE:
      changeShowState(h, ShowState::Normal);
      activateIt = false;
      break;
    case SW_SHOWMAXIMIZED: changeShowState(h, ShowState::Maximized); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      changeShowState(h, ShowState::Minimized);
      activateIt = false;
      break;
    case SW_SHOWNA: activateIt = false; break;
    case SW_SHOW:
    case SW_HIDE: break;
  }
  // The result is the visibility before the call, even when the window died during the change.
  if (!(w = find(h))) return wasVisible;
  if (!wasVisible) sendMessage(h, WM_SHOWWINDOW, 1);
  if (!(w = find(h))) return wasVisible;
  const bool topLevel = isTopLevel(*w);
  unsigned flags = SWP_NOMOVE | SWP_NOSIZE | (wasVisible ? 0 : SWP_SHOWWINDOW);
  // A child, or a command that must not activate, is neither activated nor raised.
  if (!(activateIt && topLevel)) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  setWindowPos(h, HWND_TOP, 0, 0, 0, 0, flags);
  return wasVisible;
}

MinMaxInfo WindowSystem::queryMinMaxInfo(Hwnd h) {
  MinMaxInfo info;
  // These are the defaults WM_GETMINMAXINFO may change. Tracking may reach the screen size plus a
  // sizing frame on each side, for example 1024 + 2*4 = 1032 wide.
  info.maxSize = {systemMetric(SM_CXMAXIMIZED), systemMetric(SM_CYMAXIMIZED)};
  info.maxPosition = {0, 0};
  info.minTrackSize = {systemMetric(SM_CXMINTRACK), systemMetric(SM_CYMINTRACK)};
  info.maxTrackSize = {screenSize().width + 2 * systemMetric(SM_CXFRAME),
                       screenSize().height + 2 * systemMetric(SM_CYFRAME)};
  sendMessage(h, WM_GETMINMAXINFO, 0, pointerToLParam(&info));
  return info;
}

gfx::Rect WindowSystem::maximizedRect(Hwnd h) {
  const MinMaxInfo info = queryMinMaxInfo(h);
  return gfx::Rect::fromSize(info.maxPosition.x, info.maxPosition.y, info.maxSize.width, info.maxSize.height);
}

bool WindowSystem::changeShowState(Hwnd h, ShowState state) {
  Window* w = find(h);
  if (!w || w->state == state) return false;
  // Leaving the normal state records the current rect, so a later restore can return to it.
  if (w->state == ShowState::Normal) w->normalRect = w->rect;
  gfx::Rect target = w->rect;
  if (state == ShowState::Normal) target = w->normalRect;
  if (state == ShowState::Maximized) target = maximizedRect(h);
  if (!(w = find(h))) return false;
  // The state is set before the move, so handlers that run inside setWindowPos see the new state,
  // and setWindowPos leaves normalRect alone.
  w->state = state;
  paintScan_.restart();
  if (state == ShowState::Minimized) loseInputInside(h);
  if (!(w = find(h))) return false;
  const gfx::Size clientBefore = w->client.size();
  // SWP_FRAMECHANGED makes setWindowPos recompute the client area even when the rect is unchanged.
  setWindowPos(h, {}, target.left, target.top, target.width(), target.height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (!(w = find(h))) return false;
  // When the client size is unchanged, setWindowPos reports no size change, so WM_SIZE is sent
  // here with the new state's code.
  if (w->client.size() == clientBefore) sendMessage(h, WM_SIZE, sizeCode(state), sizeToLParam(w->client.size()));
  return true;
}

// ---- regions

bool WindowSystem::setWindowRegion(Hwnd h, std::optional<gfx::Region> region, bool redraw) {
  Window* w = find(h);
  if (!w || h == desktop_) return false;
  const bool shown = isShownOnScreen(h);
  const gfx::Region oldShape = shown ? shapeInParent(*w) : gfx::Region();
  w->region = std::move(region);
  childChanged(*w);
  if (isTopLevel(*w)) {
    // The whole surface is marked damaged even when redraw is false.
    w->surface->damage = gfx::Region(w->surface->bitmap.bounds());
    if (redraw && shown) invalidateWhole(*w);
  } else if (redraw && shown) {
    // The union of the old and new shapes covers every parent pixel the child stopped or started
    // covering.
    invalidateInternal(*find(w->parent), oldShape.united(shapeInParent(*w)), true, false, true);
  }
  updateMouseTracking();
  return true;
}

std::optional<gfx::Region> WindowSystem::windowRegion(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->region : std::nullopt;
}

Hwnd WindowSystem::childWindowFromPoint(Hwnd parentHandle, gfx::Point client) const {
  const Window* p = find(parentHandle);
  if (!p) return {};
  // Children are tried front first. Unlike in hit-testing, a disabled child can still be returned.
  for (Hwnd c : p->children) {
    const Window& child = *find(c);
    if (!child.visibleStyle()) continue;
    const gfx::Point inChild = client - child.rect.topLeft();
    if (!child.rect.contains(client)) continue;
    if (child.region && !child.region->contains(inChild)) continue;
    return c;
  }
  // When no child is under the point, the parent answers only if the point lies in its client
  // area.
  return gfx::Rect{0, 0, p->client.width(), p->client.height()}.contains(client) ? parentHandle : Hwnd{};
}

}  // namespace dz::wm
