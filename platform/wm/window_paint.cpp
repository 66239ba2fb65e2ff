// Update regions, device contexts and the painting of windows into their surfaces.
#include "platform/wm/window_system.h"

namespace dz::wm {
namespace {

// The client area in its own coordinates, with the origin at (0, 0).
gfx::Rect clientBounds(const Window& w) { return {0, 0, w.client.width(), w.client.height()}; }

// Whether invalidating any part of w (without children) would add nothing: its whole client
// area is pending already (to be erased, if asked), and so is its frame if it has one.
bool wholeUpdatePending(const Window& w, bool erase) {
  const gfx::Rect whole{0, 0, w.rect.width(), w.rect.height()};
  return w.children.empty() && w.update == gfx::Region(clientBounds(w)) && (!erase || w.eraseNeeded) &&
         (w.frameNeeded || w.client == whole);
}

}  // namespace

// The result is in the coordinates of the top-level surface, and is empty when the window is not
// shown on screen.
gfx::Region WindowSystem::visibleRegion(const Window& w, bool wholeWindow) const {
  if (!isShownOnScreen(w.handle)) return {};
  const gfx::Point origin = surfaceOrigin(w);
  const gfx::Rect area = wholeWindow ? gfx::Rect{0, 0, w.rect.width(), w.rect.height()} : w.client;
  gfx::Region visible(area.offset(origin));
  if (w.region) visible &= w.region->offset(origin);
  // Each ancestor's client area (and region) bounds what its descendants show; siblings
  // stacked above are left out where WS_CLIPSIBLINGS asks for it.
  for (const Window* c = &w; !isTopLevel(*c) && !visible.isEmpty();) {
    // The ancestor walk stops at the top-level window or as soon as nothing visible is left.
    const Window& p = *find(c->parent);
    const gfx::Point parentOrigin = surfaceOrigin(p);
    visible &= gfx::Region(p.client.offset(parentOrigin));
    if (p.region) visible &= p.region->offset(parentOrigin);
    if (c->style & WS_CLIPSIBLINGS) siblingIndexOf(p).subtractSiblingsAbove(c->handle, parentOrigin + p.client.topLeft(), visible);
    c = &p;
  }
  // Children with a visible style are cut out using their shapes in the parent, moved from client
  // coordinates into surface coordinates.
  if (w.style & WS_CLIPCHILDREN) {
    const gfx::Point clientOrigin = origin + w.client.topLeft();
    std::vector<gfx::Region> shown;
    for (Hwnd c : w.children) {
      const Window& child = *find(c);
      if (child.visibleStyle()) shown.push_back(shapeInParent(child).offset(clientOrigin));
    }
    visible -= gfx::Region::unionOf(std::move(shown));
  }
  return visible;
}

SiblingIndex::Child WindowSystem::indexEntryOf(const Window& w) const {
  return {w.handle, w.rect, w.region ? &*w.region : nullptr, w.visibleStyle()};
}

// The index is built on first use from the current children and kept until childChanged or
// unlinkFromParent alter it.
SiblingIndex& WindowSystem::siblingIndexOf(const Window& parent) const {
  if (!parent.siblingIndex) {
    std::vector<SiblingIndex::Child> children;
    children.reserve(parent.children.size());
    for (Hwnd h : parent.children) children.push_back(indexEntryOf(*find(h)));
    parent.siblingIndex = std::make_shared<SiblingIndex>(children, clientBounds(parent));
  }
  return *parent.siblingIndex;
}

void WindowSystem::childChanged(const Window& w) {
  const Window* p = find(w.parent);
  // When the index cannot take the new entry in place, it is dropped and rebuilt by the next
  // siblingIndexOf call.
  if (p && p->siblingIndex && !p->siblingIndex->update(indexEntryOf(w))) p->siblingIndex.reset();
}

// clientRegion is in w's client coordinates. Only its part inside the client bounds is added to
// the update region. With allChildren, the same area is passed on to each child it touches.
void WindowSystem::invalidateInternal(Window& w, const gfx::Region& clientRegion, bool erase, bool frame,
                                      bool allChildren) {
  const gfx::Region added = clientRegion.intersected(gfx::Region(clientBounds(w)));
  if (!added.isEmpty()) {
    w.update |= added;
    if (erase) w.eraseNeeded = true;
    notePaintPending();
  }
  if (frame) {
    w.frameNeeded = true;
    notePaintPending();
  }
  if (!allChildren || clientRegion.isEmpty() || w.children.empty()) return;
  siblingIndexOf(w).forEachChildMeeting(clientRegion.bounds(), [&](Hwnd c) {
    Window& child = *find(c);
    // A child whose whole update is already pending is not touched, but the paint flag is still
    // raised so the scan will visit it.
    if (wholeUpdatePending(child, erase)) {
      paintMayBePending_ = true;
      return;
    }
    // Example: a child at (10, 10) with its client at (4, 30). A parent client point (20, 50)
    // becomes (10, 40) in the child window and (6, 10) in its client. Any part outside the client
    // also marks the child's frame.
    const gfx::Region part = clientRegion.intersected(gfx::Region(child.rect)).offset(-child.rect.left, -child.rect.top);
    if (part.isEmpty()) return;
    const gfx::Region inClient = part.intersected(gfx::Region(child.client));
    const bool childFrame = !part.subtracted(gfx::Region(child.client)).isEmpty();
    invalidateInternal(child, inClient.offset(-child.client.left, -child.client.top), erase, childFrame, true);
  });
}

void WindowSystem::invalidateFrame(Hwnd h) {
  if (Window* w = find(h)) {
    w->frameNeeded = true;
    notePaintPending();
  }
}

void WindowSystem::redrawFrameNow(Hwnd h) {
  invalidateFrame(h);
  if (isShownOnScreen(h)) paintNow(h);
}

void WindowSystem::invalidateWhole(Window& w) {
  invalidateInternal(w, gfx::Region(clientBounds(w)), true, true, true);
}

// A window without WS_CLIPCHILDREN paints over its children: whatever it is about to paint
// must be painted again by the children stacked over it.
void WindowSystem::propagateUpdateToChildren(Window& w) {
  // The update is cleared and invalidated again with allChildren. This restores the update region,
  // clipped to the client area, and gives each child stacked over it the matching part.
  if ((w.style & WS_CLIPCHILDREN) || w.update.isEmpty() || w.children.empty()) return;
  const gfx::Region update = w.update;
  const bool erase = w.eraseNeeded;
  w.update = {};
  invalidateInternal(w, update, erase, false, true);
}

void WindowSystem::resizeSurface(Window& w) {
  // The bitmap is filled with the button-face color, and the whole bitmap is marked as damage for
  // presentation.
  w.surface->bitmap.resize(w.rect.width(), w.rect.height(), settings_.colors().pixel(gfx::SystemColor::ButtonFace));
  w.surface->damage = gfx::Region(w.surface->bitmap.bounds());
}

// ---- public invalidation

bool WindowSystem::invalidateRect(Hwnd h, std::optional<gfx::Rect> rect, bool erase) {
  Window* w = find(h);
  if (!w) return false;
  // A missing rectangle means the whole client area. Children are not invalidated here.
  invalidateInternal(*w, gfx::Region(rect.value_or(clientBounds(*w))), erase, false, false);
  return true;
}

bool WindowSystem::invalidateRegion(Hwnd h, const gfx::Region& region, bool erase) {
  Window* w = find(h);
  if (!w) return false;
  invalidateInternal(*w, region, erase, false, false);
  return true;
}

bool WindowSystem::validateRect(Hwnd h, std::optional<gfx::Rect> rect) {
  Window* w = find(h);
  if (!w) return false;
  w->update -= gfx::Region(rect.value_or(clientBounds(*w)));
  // The erase request is dropped only once nothing is left to paint.
  if (w->update.isEmpty()) w->eraseNeeded = false;
  return true;
}

bool WindowSystem::redrawWindow(Hwnd h, const gfx::Region* region, unsigned flags) {
  Window* w = find(h);
  if (!w) return false;
  const gfx::Region area = region ? *region : gfx::Region(clientBounds(*w));
  if (flags & RDW_INVALIDATE) {
    invalidateInternal(*w, area, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, (flags & RDW_ALLCHILDREN) != 0);
  }
  if (flags & RDW_VALIDATE) {
    w->update -= area;
    // With RDW_VALIDATE, the frame request is cleared only when RDW_FRAME is given without
    // RDW_NOFRAME.
    if ((flags & RDW_NOERASE) || w->update.isEmpty()) w->eraseNeeded = false;
    if ((flags & RDW_FRAME) && !(flags & RDW_NOFRAME)) w->frameNeeded = false;
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    // RDW_UPDATENOW and RDW_ERASENOW are handled alike: with RDW_NOCHILDREN only h is painted;
    // otherwise its whole subtree is.
    if (flags & RDW_NOCHILDREN) {
      if (isShownOnScreen(h)) paintNow(h);
    } else {
      updateTree(h);
    }
  }
  return true;
}

gfx::Region WindowSystem::updateRegion(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->update : gfx::Region();
}

void WindowSystem::updateWindow(Hwnd h) { updateTree(h); }

// ---- painting

std::optional<Hwnd> WindowSystem::findWindowToPaint() {
  // The scan starts again at the desktop whenever notePaintPending or unlinkFromParent restarts
  // it.
  if (!paintMayBePending_) return std::nullopt;
  const std::optional<Hwnd> next = paintScan_.next(desktop_, [this](Hwnd h) { return find(h); });
  // Only windows that are not shown are left; showing them invalidates them again.
  if (!next) paintMayBePending_ = false;
  return next;
}

void WindowSystem::notePaintPending() {
  paintMayBePending_ = true;
  paintScan_.restart();
}

void WindowSystem::paintNow(Hwnd h) {
  Window* w = find(h);
  if (!w) return;
  propagateUpdateToChildren(*w);
  // The frame is painted before the client area. Its flag is cleared first, so a frame invalidated
  // while WM_NCPAINT runs stays pending.
  if (w->frameNeeded) {
    w->frameNeeded = false;
    sendMessage(h, WM_NCPAINT);
    if (!(w = find(h))) return;
  }
  if (w->update.isEmpty()) return;
  // Only the region pending before WM_PAINT is subtracted, so areas invalidated during painting
  // stay pending.
  const gfx::Region before = w->update;
  sendMessage(h, WM_PAINT);
  if (!(w = find(h))) return;
  // A procedure that did not validate would be asked again forever.
  w->update -= before;
  if (w->update.isEmpty()) w->eraseNeeded = false;
}

void WindowSystem::updateTree(Hwnd h) {
  if (!isShownOnScreen(h)) return;
  if (const Window* w = find(h); w && (w->frameNeeded || !w->update.isEmpty())) paintNow(h);
  const Window* w = find(h);
  if (!w) return;
  // The children are copied because painting may change the list. They are visited from the back
  // of the vector to the front, the same reverse walk presentationOrder uses.
  const std::vector<Hwnd> kids = w->children;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) updateTree(*it);
}

// Every DC draws into the top-level window's surface. Its origin is the window's, or client's,
// position in that surface, and its clip is the visible region, narrowed to clientLimit when one
// is given.
WindowDc WindowSystem::makeDc(const Window& w, bool wholeWindow, const gfx::Region* clientLimit) {
  const Window& top = *find(topLevelOf(w.handle));
  const gfx::Point origin = surfaceOrigin(w) + (wholeWindow ? gfx::Point{} : w.client.topLeft());
  gfx::Region clip = visibleRegion(w, wholeWindow);
  if (clientLimit) clip &= clientLimit->offset(origin);
  return WindowDc(top.surface, &settings_.colors(), &fonts(), origin, std::move(clip));
}

WindowDc WindowSystem::getDC(Hwnd h) {
  const Window* w = find(h);
  // The desktop has no surface, so it gets an empty WindowDc.
  if (!w || h == desktop_) return WindowDc();
  return makeDc(*w, false, nullptr);
}

WindowDc WindowSystem::getWindowDC(Hwnd h) {
  const Window* w = find(h);
  if (!w || h == desktop_) return WindowDc();
  return makeDc(*w, true, nullptr);
}

WindowDc WindowSystem::beginPaint(Hwnd h, PaintInfo& info) {
  Window* w = find(h);
  if (!w || h == desktop_) return WindowDc();
  propagateUpdateToChildren(*w);
  // The pending update and erase request are taken at once and the DC is clipped to that update,
  // so WM_PAINT draws only what was invalid.
  const gfx::Region region = std::exchange(w->update, {});
  const bool erase = std::exchange(w->eraseNeeded, false);
  WindowDc dc = makeDc(*w, false, &region);
  info.region = region;
  info.rect = region.bounds();
  info.erase = false;
  if (erase) {
    // The DC state is saved around WM_ERASEBKGND, so changes made by the handler do not reach
    // WM_PAINT. info.erase stays true only when the handler returned 0.
    const gfx::DeviceContext::State saved = dc->saveState();
    const LResult erased = sendMessage(h, WM_ERASEBKGND, pointerToWParam(&dc.dc()));
    dc->restoreState(saved);
    info.erase = erased == 0;
  }
  return dc;
}

// ---- presentation

std::vector<Hwnd> WindowSystem::presentationOrder() const {
  std::vector<Hwnd> order;
  const auto& tops = find(desktop_)->children;
  // Only top-level windows that are shown on screen are listed, walking the desktop's children
  // from the back of the vector to the front.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if (isShownOnScreen(*it)) order.push_back(*it);
  }
  return order;
}

const gfx::Bitmap* WindowSystem::surfaceBitmap(Hwnd top) const {
  const Window* w = find(top);
  // Only top-level windows own a surface; for any other handle the result is null.
  return (w && w->surface) ? &w->surface->bitmap : nullptr;
}

gfx::Region WindowSystem::takeDamage(Hwnd top) {
  Window* w = find(top);
  if (!w || !w->surface) return {};
  // The accumulated damage is returned and reset, so each damaged area is reported once.
  return std::exchange(w->surface->damage, {});
}

}  // namespace dz::wm
