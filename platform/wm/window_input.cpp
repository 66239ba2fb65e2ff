// Input: queuing raw input, routing it to windows (capture, hit-testing, focus), double
// clicks, mouse-leave tracking, capture, focus, activation and enabling.
#include <cstdlib>

#include "platform/wm/window_system.h"

namespace dz::wm {
namespace {

VirtualKey buttonKey(MouseButton b) {
  switch (b) {
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    case MouseButton::Left: break;
  }
  return VK_LBUTTON;
}

}  // namespace

// ---- queuing

void WindowSystem::postMouseMove(gfx::Point screen) {
  // Each post only stamps the event with the monotonic time and queues it. routeInput later
  // updates the cursor and key state and picks the target.
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.pt = screen;
  e.time = clock_.monotonicMs();
  queue_.postInput(e);
}

void WindowSystem::postMouseButton(MouseButton button, bool down, gfx::Point screen) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.pt = screen;
  e.button = button;
  e.down = down;
  e.time = clock_.monotonicMs();
  queue_.postInput(e);
}

void WindowSystem::postMouseWheel(gfx::Point screen, int delta) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseWheel;
  e.pt = screen;
  e.wheelDelta = delta;
  e.time = clock_.monotonicMs();
  queue_.postInput(e);
}

void WindowSystem::postMouseOutside() {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseOutside;
  e.time = clock_.monotonicMs();
  queue_.postInput(e);
}

void WindowSystem::postKey(VirtualKey key, bool down) {
  // Keys outside the table are dropped because routeInput indexes input_.keys with them.
  if (key >= kVirtualKeyCount) return;
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  e.time = clock_.monotonicMs();
  queue_.postInput(e);
}

void WindowSystem::postChar(char32_t ch) {
  InputEvent e;
  e.kind = InputEvent::Kind::Char;
  e.ch = ch;
  e.time = clock_.monotonicMs();
  queue_.postInput(e);
}

// ---- routing

WParam WindowSystem::mouseKeyFlags() const {
  // Read from input_.keys as recorded so far. routeMouseButton updates the button first, so a
  // press includes its own button and a release does not.
  WParam flags = 0;
  if (input_.isDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (input_.isDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (input_.isDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (input_.isDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (input_.isDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

std::optional<Message> WindowSystem::routeInput(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  // Every routed message carries the event's own time and screen point, not the current ones.
  auto message = [&e](Hwnd h, MessageId m, WParam w, LParam l) { return Message{h, m, w, l, e.time, e.pt}; };
  switch (e.kind) {
    case Kind::MouseOutside:
      input_.cursorOnScreen = false;
      updateMouseTracking();
      return std::nullopt;
    case Kind::MouseMove: {
      input_.cursor = e.pt;
      input_.cursorOnScreen = true;
      updateMouseTracking();
      // The capturing window receives every move, even ones outside it, in its client coordinates.
      if (const Hwnd c = input_.capture) {
        return message(c, WM_MOUSEMOVE, mouseKeyFlags(), pointToLParam(screenToClient(c, e.pt)));
      }
      const std::optional<Hit> hit = hitTest(e.pt);
      if (!hit || !isEnabled(hit->hwnd) || hit->code == HTNOWHERE || hit->code == HTERROR) return std::nullopt;
      if (hit->code == HTCLIENT) {
        return message(hit->hwnd, WM_MOUSEMOVE, mouseKeyFlags(), pointToLParam(screenToClient(hit->hwnd, e.pt)));
      }
      // Non-client moves carry the hit code and the screen point instead of client coordinates.
      return message(hit->hwnd, WM_NCMOUSEMOVE, WParam(hit->code), pointToLParam(e.pt));
    }
    case Kind::MouseButton: return routeMouseButton(e);
    case Kind::MouseWheel: {
      input_.cursor = e.pt;
      Hwnd target = input_.capture;
      if (!target) {
        const std::optional<Hit> hit = hitTest(e.pt);
        // The wheel goes to the capture holder, else to the window under the cursor, else to the
        // focus. Its point stays in screen coordinates.
        target = hit ? hit->hwnd : input_.focus;
      }
      if (!target || !isEnabled(target)) return std::nullopt;
      return message(target, WM_MOUSEWHEEL, wheelWParam(mouseKeyFlags(), e.wheelDelta), pointToLParam(e.pt));
    }
    case Kind::Key: {
      const bool wasDown = input_.isDown(e.key);
      input_.keys[e.key] = e.down;
      // altAlone is set by an Alt press and kept through Alt's autorepeat. Any other key press or
      // any mouse button clears it.
      if (e.down) input_.altAlone = e.key == VK_MENU && (!wasDown || input_.altAlone);
      const Hwnd target = input_.focus ? input_.focus : input_.active;
      if (!target || !isEnabled(target)) return std::nullopt;
      // A key is a system key when no window has focus (it then goes to the active window), while
      // Alt is held, and for Alt and F10 themselves.
      const bool system = !input_.focus || input_.isDown(VK_MENU) || e.key == VK_MENU || e.key == VK_F10;
      const MessageId m = e.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
      // lParam holds 1 in the low bits, bit 30 when the key was already down, and bit 31 on
      // release; an autorepeat press gives 1 | 1<<30.
      const LParam flags = 1 | (wasDown ? LParam(1) << 30 : 0) | (e.down ? 0 : LParam(1) << 31);
      return message(target, m, WParam(e.key), flags);
    }
    case Kind::Char: {
      const Hwnd target = input_.focus ? input_.focus : input_.active;
      if (!target || !isEnabled(target)) return std::nullopt;
      const bool system = !input_.focus || input_.isDown(VK_MENU);
      return message(target, system ? WM_SYSCHAR : WM_CHAR, WParam(e.ch), 1);
    }
  }
  return std::nullopt;
}

std::optional<Message> WindowSystem::routeMouseButton(const InputEvent& e) {
  input_.cursor = e.pt;
  input_.cursorOnScreen = true;
  input_.keys[buttonKey(e.button)] = e.down;
  input_.altAlone = false;
  updateMouseTracking();

  // A capture holder gets the button in its client area, with no hit-testing and no
  // WM_MOUSEACTIVATE.
  Hwnd target = input_.capture;
  LResult code = HTCLIENT;
  if (!target) {
    const std::optional<Hit> hit = hitTest(e.pt);
    if (!hit) return std::nullopt;
    if (!isEnabled(hit->hwnd)) {
      // A click on a window disabled by a modal one brings the modal one forward.
      if (e.down) {
        // This activates the first shown, enabled top-level window owned, at any depth, by the
        // clicked window's top-level window.
        if (const Hwnd popup = enabledPopupOf(topLevelOf(hit->hwnd))) activate(popup, true);
      }
      return std::nullopt;
    }
    if (hit->code == HTNOWHERE || hit->code == HTERROR) return std::nullopt;
    target = hit->hwnd;
    code = hit->code;
    if (e.down) {
      const Hwnd top = topLevelOf(target);
      // The answer decides whether the top-level window is activated and whether the press is then
      // dropped.
      const LResult answer = sendMessage(target, WM_MOUSEACTIVATE, top.toWParam(), code);
      if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && top != input_.active) activate(top, true);
      // The press is also dropped when the target was destroyed during those handlers.
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT || !isWindow(target)) return std::nullopt;
    }
  }

  const bool nonClient = code != HTCLIENT;
  ButtonAction action = e.down ? ButtonAction::Down : ButtonAction::Up;
  if (e.down) {
    const Window* w = find(target);
    // Non-client presses always qualify for double clicks; client presses qualify only with
    // CS_DBLCLKS.
    const bool doubleClicksWanted = nonClient || (w->windowClass->style & CS_DBLCLKS);
    const auto& last = input_.lastClick;
    // A double click needs the same window, button and area, at most doubleClickTimeMs apart, and
    // within half the box each way. With a 4x4 box, that allows 2 pixels of movement.
    const bool isDouble = doubleClicksWanted && last && last->hwnd == target && last->button == e.button &&
                          last->nonClient == nonClient &&
                          e.time - last->time <= settings_.doubleClickTimeMs() &&
                          std::abs(e.pt.x - last->pt.x) <= systemMetric(SM_CXDOUBLECLK) / 2 &&
                          std::abs(e.pt.y - last->pt.y) <= systemMetric(SM_CYDOUBLECLK) / 2;
    if (isDouble) {
      action = ButtonAction::DoubleClick;
      input_.lastClick.reset();  // a third click starts over
    } else {
      // A press that is not a double click becomes the new first click, even in a class without
      // CS_DBLCLKS.
      input_.lastClick = InputState::Click{target, e.button, nonClient, e.time, e.pt};
    }
  }
  if (nonClient) {
    return Message{target, nonClientButtonMessage(e.button, action), WParam(code), pointToLParam(e.pt), e.time, e.pt};
  }
  return Message{target, clientButtonMessage(e.button, action), mouseKeyFlags(),
                 pointToLParam(screenToClient(target, e.pt)), e.time, e.pt};
}

// ---- hit-testing

std::optional<WindowSystem::Hit> WindowSystem::hitTest(gfx::Point screen) {
  for (Hwnd top : topLevelWindows()) {
    const Window* w = find(top);
    // Top-level windows that are not shown, or whose rect and region miss the point, are skipped.
    // If hitTestIn finds nothing, the search goes on to the next one.
    if (!w || !isShownOnScreen(top) || !w->rect.contains(screen)) continue;
    if (w->region && !w->region->contains(screen - w->rect.topLeft())) continue;
    if (w->disabledStyle()) return Hit{top, HTNOWHERE};  // it is not asked: it takes no input
    if (std::optional<Hit> hit = hitTestIn(top, screen)) return hit;
  }
  return std::nullopt;
}

// The point lies in window h. A visible, enabled child under it takes it (the child's own
// children first); a window answering HTTRANSPARENT passes it to what lies beneath.
std::optional<WindowSystem::Hit> WindowSystem::hitTestIn(Hwnd h, gfx::Point screen) {
  const Window* w = find(h);
  if (!w) return std::nullopt;
  const gfx::Point inClient = screenToClient(h, screen);
  // Children are tried only inside the client area; in the frame, the window answers for itself.
  if (gfx::Rect{0, 0, w->client.width(), w->client.height()}.contains(inClient)) {
    for (Hwnd c : children(h)) {
      const Window* child = find(c);
      if (!child || !child->visibleStyle() || child->disabledStyle() || !child->rect.contains(inClient)) continue;
      if (child->region && !child->region->contains(inClient - child->rect.topLeft())) continue;
      // A child that yields no hit lets later siblings be tried, and then h itself.
      if (std::optional<Hit> hit = hitTestIn(c, screen)) return hit;
    }
  }
  const LResult code = sendMessage(h, WM_NCHITTEST, 0, pointToLParam(screen));
  // A window destroyed while answering gives no hit.
  if (code == HTTRANSPARENT || !isWindow(h)) return std::nullopt;
  return Hit{h, code};
}

Hwnd WindowSystem::windowFromPoint(gfx::Point screen) {
  const std::optional<Hit> hit = hitTest(screen);
  return hit ? hit->hwnd : Hwnd{};
}

// The same descent as hitTestIn by geometry alone (no messages), for mouse-leave tracking.
Hwnd WindowSystem::windowAtPoint(gfx::Point screen) const {
  // Unlike hitTest, this sends no WM_NCHITTEST and does not skip disabled top-level windows. It
  // returns the deepest window found under the first top-level window containing the point.
  for (Hwnd top : find(desktop_)->children) {
    const Window* w = find(top);
    if (!isShownOnScreen(top) || !w->rect.contains(screen)) continue;
    if (w->region && !w->region->contains(screen - w->rect.topLeft())) continue;
    Hwnd at = top;
    for (bool descended = true; descended;) {
      descended = false;
      const Window& cur = *find(at);
      const gfx::Point inClient = screenToClient(at, screen);
      if (!gfx::Rect{0, 0, cur.client.width(), cur.client.height()}.contains(inClient)) break;
      for (Hwnd c : cur.children) {
        const Window& child = *find(c);
        if (!child.visibleStyle() || child.disabledStyle() || !child.rect.contains(inClient)) continue;
        if (child.region && !child.region->contains(inClient - child.rect.topLeft())) continue;
        at = c;
        descended = true;
        break;
      }
    }
    return at;
  }
  return {};
}

// ---- mouse-leave tracking

bool WindowSystem::trackMouseEvent(Hwnd h, unsigned flags) {
  const bool nonClient = (flags & TME_NONCLIENT) != 0;
  if (flags & TME_CANCEL) {
    // Cancelling clears tracking only for the same window and area, and returns true even when
    // nothing was tracked.
    if (input_.tracking.hwnd == h && input_.tracking.nonClient == nonClient) input_.tracking = {};
    return true;
  }
  // Only one request is held at a time, and a new one replaces the previous.
  if (!isWindow(h) || !(flags & TME_LEAVE)) return false;
  input_.tracking = {h, nonClient};
  // The check runs at once, so if the cursor is already outside, the leave message is posted right
  // away.
  updateMouseTracking();
  return true;
}

bool WindowSystem::isPointerIn(Hwnd h, bool nonClient) const {
  // The pointer must be over h itself by geometry, not over one of its children.
  if (!isWindow(h) || !input_.cursorOnScreen || windowAtPoint(input_.cursor) != h) return false;
  const bool inClient = clientRect(h).contains(screenToClient(h, input_.cursor));
  return nonClient ? !inClient : inClient;
}

void WindowSystem::updateMouseTracking() {
  const InputState::Tracking t = input_.tracking;
  if (!t.hwnd) return;
  if (!isWindow(t.hwnd)) {
    input_.tracking = {};
    return;
  }
  if (isPointerIn(t.hwnd, t.nonClient)) return;
  // Tracking is one-shot: it is cleared before the leave message is posted.
  input_.tracking = {};
  postMessage(t.hwnd, t.nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE);
}

// ---- capture

Hwnd WindowSystem::setCapture(Hwnd h) {
  const Hwnd old = input_.capture;
  // Capturing for the current holder or a dead handle changes nothing and sends no message.
  if (!isWindow(h) || old == h) return old;
  input_.capture = h;
  if (old) sendMessage(old, WM_CAPTURECHANGED, 0, h.toLParam());
  return old;
}

bool WindowSystem::releaseCapture() {
  const Hwnd old = input_.capture;
  if (!old) return false;
  input_.capture = {};
  sendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

// ---- focus and activation

Hwnd WindowSystem::setFocus(Hwnd h) {
  const Hwnd old = input_.focus;
  if (!h) {
    if (!old) return {};
    input_.focus = {};
    sendMessage(old, WM_KILLFOCUS, 0);
    return old;
  }
  // A refusal returns the null handle, not the previous focus.
  if (!isWindow(h) || h == desktop_ || !isEnabled(h)) return {};
  const Hwnd top = topLevelOf(h);
  // Focus can only sit in the active top-level window, so that window is activated first.
  if (top != input_.active && !activate(top, false)) return {};
  if (!isWindow(h)) return {};
  const Hwnd previous = input_.focus;
  if (previous == h) return previous;
  if (previous) sendMessage(previous, WM_KILLFOCUS, h.toWParam());
  // WM_KILLFOCUS may destroy h, so h is checked again before focus is stored.
  if (!isWindow(h)) return previous;
  input_.focus = h;
  sendMessage(h, WM_SETFOCUS, previous.toWParam());
  return previous;
}

Hwnd WindowSystem::setActiveWindow(Hwnd h) {
  const Hwnd old = input_.active;
  activate(h, false);
  return old;
}

Hwnd WindowSystem::activateFromDesktop(Hwnd h) {
  // A disabled top-level window hands activation to an enabled window it owns. The result is
  // whatever is active afterwards.
  const Hwnd top = topLevelOf(h);
  if (top && !isEnabled(top)) {
    if (const Hwnd popup = enabledPopupOf(top)) activate(popup, false);
  } else if (top) {
    activate(top, false);
  }
  return input_.active;
}

void WindowSystem::deactivateForDesktop() {
  endMenu();
  activate({}, false);
}

bool WindowSystem::setForegroundWindow(Hwnd h) { return activate(topLevelOf(h), false); }

bool WindowSystem::activate(Hwnd h, bool byMouse) {
  const Hwnd target = h ? topLevelOf(h) : Hwnd{};
  if (h && !target) return false;
  const Hwnd old = input_.active;
  if (target == old) return true;
  // Hidden, minimised or disabled targets are refused.
  if (target && (!isShownOnScreen(target) || !isEnabled(target))) return false;
  if (target) {
    CbtActivate info{byMouse, old};
    // A WH_CBT hook that returns nonzero vetoes activation before any message is sent.
    if (hooks_.callFirst(WH_CBT, HCBT_ACTIVATE, target.toWParam(), pointerToLParam(&info)) != 0) return false;
    if (!isWindow(target)) return false;
  }
  if (old && isWindow(old)) {
    // The old window is told first, with the new one in lParam.
    sendMessage(old, WM_NCACTIVATE, 0, target.toLParam());
    sendMessage(old, WM_ACTIVATE, WA_INACTIVE, target.toLParam());
  }
  input_.active = target;
  // Focus outside the new active window is dropped, which sends WM_KILLFOCUS.
  if (input_.focus && !(input_.focus == target || isChild(target, input_.focus))) setFocus({});
  // Deactivating everything succeeds. A target destroyed by the old window's handlers fails the
  // call.
  if (!target || !isWindow(target)) return !target;
  // The window is raised together with the windows it owns before it hears WM_NCACTIVATE and
  // WM_ACTIVATE.
  restack(*find(target), HWND_TOP);
  sendMessage(target, WM_NCACTIVATE, 1, old.toLParam());
  sendMessage(target, WM_ACTIVATE, byMouse ? WA_CLICKACTIVE : WA_ACTIVE, old.toLParam());
  return true;
}

Hwnd WindowSystem::enabledPopupOf(Hwnd top) const {
  for (Hwnd h : find(desktop_)->children) {
    if (h == top || !isShownOnScreen(h) || !isEnabled(h)) continue;
    for (Hwnd o = owner(h); o; o = owner(o)) {
      if (o == top) return h;
    }
  }
  return {};
}

Hwnd WindowSystem::activateNextAfter(Hwnd leaving) {
  auto usable = [&](Hwnd h) {
    return h && h != leaving && isShownOnScreen(h) && isEnabled(h) && !(exStyle(h) & WS_EX_NOACTIVATE) &&
           !isChild(leaving, h);
  };
  Hwnd next;
  // The owner of the window being left is preferred. Otherwise the front-most usable window that
  // it does not own is taken.
  if (const Hwnd o = owner(leaving); usable(o)) {
    next = o;
  } else {
    for (Hwnd h : find(desktop_)->children) {
      bool ownedByLeaving = false;
      for (Hwnd o2 = owner(h); o2; o2 = owner(o2)) ownedByLeaving |= o2 == leaving;
      if (usable(h) && !ownedByLeaving) {
        next = h;
        break;
      }
    }
  }
  // With no candidate, or when activation is refused, nothing stays active.
  if (!next || !activate(next, false)) activate({}, false);
  return input_.active;
}

void WindowSystem::loseInputInside(Hwnd h) {
  // The order matters: focus is cleared and capture released before activateNextAfter runs.
  auto inside = [&](Hwnd x) { return x && (x == h || isChild(h, x)); };
  if (inside(input_.focus)) setFocus({});
  if (inside(input_.capture)) releaseCapture();
  if (inside(input_.active)) activateNextAfter(h);
  updateMouseTracking();
}

bool WindowSystem::enableWindow(Hwnd h, bool enable) {
  Window* w = find(h);
  if (!w || h == desktop_) return false;
  const bool wasDisabled = w->disabledStyle();
  // A call that would not change the state does nothing. Either way, the result is the previous
  // disabled state.
  if (enable != wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Disabling drops focus and capture inside the window but leaves activation alone.
    auto inside = [&](Hwnd x) { return x && (x == h || isChild(h, x)); };
    if (inside(input_.focus)) setFocus({});
    if (inside(input_.capture)) releaseCapture();
  }
  // WM_ENABLE is sent after the style changes, so the handler sees the new state.
  sendMessage(h, WM_ENABLE, enable ? 1 : 0);
  return wasDisabled;
}

}  // namespace dz::wm
