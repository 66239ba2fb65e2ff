// Creating and destroying windows.
#include <algorithm>
#include <stdexcept>

#include "platform/wm/window_system.h"

namespace dz::wm {

// Handles come from a running counter; a counter that reads zero is reported as exhaustion with
// std::length_error instead of being handed out as a handle.
Hwnd WindowSystem::allocateHandle() {
  if (nextHandle_ == 0) throw std::length_error("window handles exhausted");
  return Hwnd(nextHandle_++);
}

// Only the CW_USEDEFAULT markers in cs.x and cs.cx are tested: cs.y and cs.cy follow them. For a
// 1920x1080 screen a top-level window gets position (192, 108) and size 1440x810, while a child
// gets 0 for all four. Explicit values pass through, and every value is then clamped.
gfx::Rect WindowSystem::defaultCreateRect(const CreateStruct& cs) const {
  const gfx::Size screen = screenSize();
  const bool child = (cs.style & WS_CHILD) != 0;
  int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
  if (x == CW_USEDEFAULT) {
    x = child ? 0 : screen.width / 10;
    y = child ? 0 : screen.height / 10;
  }
  if (cx == CW_USEDEFAULT) {
    cx = child ? 0 : screen.width * 3 / 4;
    cy = child ? 0 : screen.height * 3 / 4;
  }
  return gfx::Rect::fromSize(clampWindowCoordinate(x), clampWindowCoordinate(y), clampWindowExtent(cx), clampWindowExtent(cy));
}

// Packs the arguments into a CreateStruct, taking cx and cy from the rectangle's width and height,
// and forwards to the CreateStruct overload.
Hwnd WindowSystem::createWindow(std::uint32_t exStyle, std::string_view className, std::string_view text,
                                std::uint32_t style, const gfx::Rect& rect, Hwnd parent, int id,
                                LParam createParams) {
  CreateStruct cs;
  cs.createParams = createParams;
  cs.parent = parent;
  cs.id = id;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.width();
  cs.cy = rect.height();
  cs.style = style;
  cs.exStyle = exStyle;
  cs.windowName = std::string(text);
  cs.className = std::string(className);
  return createWindow(std::move(cs));
}

// An unknown class yields the empty handle. A child needs a live parent other than the desktop. A
// non-child always has the desktop as parent, and any other parent it names becomes its owner
// through topLevelOf.
Hwnd WindowSystem::createWindow(CreateStruct cs) {
  const auto cls = classes_.find(cs.className);
  if (!cls) return {};
  Hwnd parentHandle = desktop_;
  Hwnd ownerHandle;
  if (cs.style & WS_CHILD) {
    if (!isWindow(cs.parent) || cs.parent == desktop_) return {};
    parentHandle = cs.parent;
  } else if (cs.parent && cs.parent != desktop_) {
    if (!isWindow(cs.parent)) return {};
    ownerHandle = topLevelOf(cs.parent);
  }

  // The record is stored and linked at the top of its siblings before the CBT hook runs, so the
  // hook can already look the window up by its handle.
  auto record = std::make_unique<Window>();
  Window& w = *record;
  w.handle = allocateHandle();
  w.windowClass = cls;
  w.proc = cls->proc;
  w.parent = parentHandle;
  w.owner = ownerHandle;
  w.text = cs.windowName;
  const Hwnd h = w.handle;
  auto applyCreateStruct = [this, &cs](Window& win) {
    // WS_VISIBLE is stripped here and applied at the end through showWindow, once creation has
    // succeeded.
    win.style = cs.style & ~WS_VISIBLE;
    win.exStyle = cs.exStyle;
    win.id = (cs.style & WS_CHILD) ? cs.id : 0;
    win.rect = defaultCreateRect(cs);
    win.normalRect = win.rect;
    win.client = {0, 0, win.rect.width(), win.rect.height()};
  };
  applyCreateStruct(w);
  windows_.emplace(h, std::move(record));
  linkIntoParent(w, HWND_TOP);

  CbtCreateWindow cbt{&cs, HWND_TOP};
  // A nonzero hook result vetoes creation; the window is dropped without any messages being sent.
  if (hooks_.callFirst(WH_CBT, HCBT_CREATEWND, h.toWParam(), pointerToLParam(&cbt)) != 0) {
    forgetWindow(h);
    return {};
  }
  // Every message or hook may destroy the window, so the record is looked up again after each one,
  // and its absence ends creation with the empty handle.
  if (Window* win = find(h)) {
    applyCreateStruct(*win);  // the hook may have changed the geometry or the styles
    childChanged(*win);
  } else {
    return {};
  }

  // Returning 0 from WM_NCCREATE refuses creation; the window still gets WM_NCDESTROY before its
  // record is forgotten.
  if (sendMessage(h, WM_NCCREATE, 0, pointerToLParam(&cs)) == 0) {
    if (isWindow(h)) {
      sendMessage(h, WM_NCDESTROY);
      forgetWindow(h);
    }
    return {};
  }
  Window* win = find(h);
  if (!win) return {};
  gfx::Rect clientInParent = win->rect;
  // WM_NCCALCSIZE receives the window rectangle in parent coordinates and shrinks it to the client
  // area. The result is made window-relative: with a rect at (100, 50) and a returned client at
  // (104, 80), the client starts at (4, 30).
  sendMessage(h, WM_NCCALCSIZE, 0, pointerToLParam(&clientInParent));
  if (!(win = find(h))) return {};
  win->client = clampClientRect(clientInParent.offset(-win->rect.left, -win->rect.top), win->size());
  if (isTopLevel(*win)) {
    win->surface = std::make_shared<Surface>();
    resizeSurface(*win);
  }

  // A WM_CREATE result of -1 goes through the full destroyWindow path, because the window has
  // already received WM_NCCREATE.
  if (sendMessage(h, WM_CREATE, 0, pointerToLParam(&cs)) == -1) {
    destroyWindow(h);
    return {};
  }
  if (!(win = find(h))) return {};
  win->life = Window::Life::Alive;
  const gfx::Rect client = win->client;
  // WM_MOVE reports the client origin in parent coordinates, which is the window position plus the
  // client offset.
  const gfx::Point clientOrigin = win->rect.topLeft() + client.topLeft();
  sendMessage(h, WM_SIZE, SIZE_RESTORED, sizeToLParam(client.size()));
  sendMessage(h, WM_MOVE, 0, pointToLParam(clientOrigin));
  if ((cs.style & WS_VISIBLE) && isWindow(h)) showWindow(h, SW_SHOW);
  return isWindow(h) ? h : Hwnd{};
}

// Refuses a missing window, the desktop and a window already being destroyed, which also stops
// reentrant calls made from WM_DESTROY handlers. A CBT hook may veto the destruction.
bool WindowSystem::destroyWindow(Hwnd h) {
  Window* w = find(h);
  if (!w || h == desktop_ || w->life == Window::Life::Destroying) return false;
  if (hooks_.callFirst(WH_CBT, HCBT_DESTROYWND, h.toWParam(), 0) != 0) return false;
  if (!(w = find(h))) return true;
  if (isTopLevel(*w)) {
    // Windows owned by a top-level window are destroyed before it.
    for (Hwnd other : topLevelWindows()) {
      const Window* o = find(other);
      if (o && o->owner == h) destroyWindow(other);
    }
  }
  if (!(w = find(h))) return true;
  // Hiding first lets setWindowPos repaint whatever the window covered, while the window still
  // exists.
  if (w->visibleStyle()) {
    setWindowPos(h, {}, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  loseInputInside(h);
  destroyTree(h);
  return true;
}

void WindowSystem::destroyTree(Hwnd h) {
  Window* w = find(h);
  if (!w) return;
  // The mark is set before any message is sent, so nested destroyWindow calls and the child loop
  // below skip this window.
  w->life = Window::Life::Destroying;
  // WM_DESTROY reaches a parent before its children, and WM_NCDESTROY reaches it after all of its
  // children have been torn down.
  sendMessage(h, WM_DESTROY);
  for (Hwnd child : children(h)) {
    const Window* c = find(child);
    if (!c || c->life == Window::Life::Destroying) continue;
    hooks_.callFirst(WH_CBT, HCBT_DESTROYWND, child.toWParam(), 0);  // a child cannot refuse
    destroyTree(child);
  }
  if (!isWindow(h)) return;
  sendMessage(h, WM_NCDESTROY);
  forgetWindow(h);
}

void WindowSystem::forgetWindow(Hwnd h) {
  Window* w = find(h);
  if (!w) return;
  // Children left over (a window destroyed before its creation completed) go with it.
  for (Hwnd child : w->children) forgetWindow(child);
  // The window is unlinked and its timers, queued messages and system menu are released. Windows
  // it owned lose their owner, and input state that names it is cleared. The record is erased
  // last, because w refers into it.
  unlinkFromParent(*w);
  timers_.killAll(h);
  queue_.removeMessagesFor(h);
  if (w->systemMenu) menus_.destroy(w->systemMenu);
  for (auto& [handle, other] : windows_) {
    if (other->owner == h) other->owner = {};
  }
  if (input_.capture == h) input_.capture = {};
  if (input_.focus == h) input_.focus = {};
  if (input_.active == h) input_.active = {};
  if (input_.tracking.hwnd == h) input_.tracking = {};
  if (input_.lastClick && input_.lastClick->hwnd == h) input_.lastClick.reset();
  windows_.erase(h);
}

// Only child windows can be moved. The call fails for the desktop on either side, for the window
// itself as the new parent, and when isChild(h, newParent) holds. On success it returns the
// previous parent.
Hwnd WindowSystem::setParent(Hwnd h, Hwnd newParent) {
  Window* w = find(h);
  Window* p = find(newParent);
  if (!w || !p || isTopLevel(*w) || h == desktop_ || newParent == desktop_ || newParent == h ||
      isChild(h, newParent)) {
    return {};
  }
  const Hwnd oldParent = w->parent;
  if (oldParent == newParent) return oldParent;
  const bool wasShown = isShownOnScreen(h);
  // The old area is invalidated in the old parent while the window still sits there in its old
  // coordinates.
  if (wasShown) invalidateInternal(*find(oldParent), shapeInParent(*w), true, false, true);
  unlinkFromParent(*w);
  w->parent = newParent;
  linkIntoParent(*w, HWND_TOP);
  // Capture, focus and similar input state inside the window are dropped when the new parent
  // leaves it off screen.
  if (!isShownOnScreen(h)) loseInputInside(h);
  if ((w = find(h)) && isShownOnScreen(h)) invalidateWhole(*w);
  return oldParent;
}

void WindowSystem::linkIntoParent(Window& w, Hwnd insertAfter) { restack(w, insertAfter); }

void WindowSystem::unlinkFromParent(Window& w) {
  if (Window* p = find(w.parent)) {
    std::erase(p->children, w.handle);
    // Changing a children list restarts the paint scan. A built sibling index only has the entry
    // removed; it is not rebuilt.
    paintScan_.restart();
    if (p->siblingIndex) p->siblingIndex->remove(w.handle);
  }
}

}  // namespace dz::wm
