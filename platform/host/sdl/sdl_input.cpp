#include "platform/host/sdl/sdl_input.h"

#include <SDL.h>

#include <utility>

#include "platform/gfx/utf8.h"
#include "platform/host/sdl/native_ops.h"
#include "platform/host/sdl/native_window_set.h"
#include "platform/host/sdl/sdl_keys.h"
#include "platform/wm/window_system.h"

namespace dz::host {
namespace {

constexpr int kWheelNotch = 120;

std::optional<wm::MouseButton> buttonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return wm::MouseButton::Left;
    case SDL_BUTTON_RIGHT: return wm::MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return wm::MouseButton::Middle;
    default: return std::nullopt;
  }
}

// Our screen point of a native screen point: the block of scale × scale pixels it lies in.
gfx::Point unscaled(gfx::Point native, int scale) {
  auto down = [scale](int v) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); };
  return {down(native.x), down(native.y)};
}

}  // namespace

// The screen position of a pointer event over one of our native windows. The display server is
// asked where the pointer is: an event's window-relative position refers to where the window was
// when the event was made, and while a caption drag moves the window that is no longer where it
// is, which would make the drag feed on its own moves.
std::optional<gfx::Point> SdlInput::pointerOnScreen(const NativeWindowSet& natives, std::uint32_t windowId, int x,
                                                    int y) const {
  const NativeWindow* w = natives.find(windowId);
  if (!w) return std::nullopt;
  if (const std::optional<gfx::Point> p = nativePointerPosition(w->sdlWindow())) return unscaled(*p, scale_);
  int left = 0, top = 0;
  SDL_GetWindowPosition(w->sdlWindow(), &left, &top);
  return unscaled({left + x, top + y}, scale_);
}

// What the window manager did to a native window goes through our own paths: a close request is
// the close command, iconifying and restoring are the minimise and restore commands, so the
// window's own handling runs as for its caption buttons.
void SdlInput::windowEvent(const SDL_WindowEvent& e, wm::WindowSystem& ws, NativeWindowSet& natives) {
  NativeWindow* w = natives.find(e.windowID);
  if (!w) return;
  const wm::Hwnd h = w->hwnd();
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: w->needFullPresent(); break;
    case SDL_WINDOWEVENT_CLOSE:
      ws.postMessage(h, wm::WM_SYSCOMMAND, wm::SC_CLOSE, wm::pointToLParam(ws.cursorPos()));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Tooltips and menus never become active, whoever gives them the focus.
      if (!takesActivation(w->role())) break;
      natives.focusedByDesktop(h);
      ws.activateFromDesktop(h);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (takesActivation(w->role())) keyboardLeft_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      w->setIconic(true);
      if (!ws.isMinimized(h)) ws.postMessage(h, wm::WM_SYSCOMMAND, wm::SC_MINIMIZE, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      w->setIconic(false);
      w->needFullPresent();
      if (ws.isMinimized(h)) ws.postMessage(h, wm::WM_SYSCOMMAND, wm::SC_RESTORE, 0);
      break;
    case SDL_WINDOWEVENT_MOVED: {
      const gfx::Point topLeft = unscaled({e.data1, e.data2}, scale_);
      if (ws.isMinimized(h) || topLeft == ws.windowRect(h).topLeft()) break;
      w->movedTo(topLeft);
      ws.setWindowPos(h, {}, topLeft.x, topLeft.y, 0, 0, wm::SWP_NOSIZE | wm::SWP_NOZORDER | wm::SWP_NOACTIVATE);
      break;
    }
    default: break;
  }
}

void SdlInput::translate(const SDL_Event& e, wm::WindowSystem& ws, NativeWindowSet& natives) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (const auto p = pointerOnScreen(natives, e.motion.windowID, e.motion.x, e.motion.y)) pointerAt(ws, *p);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::optional<wm::MouseButton> button = buttonFromSdl(e.button.button);
      const auto p = pointerOnScreen(natives, e.button.windowID, e.button.x, e.button.y);
      if (!button || !p) break;
      pointerAt(ws, *p);
      ws.postMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN, *p);
      // Released outside our windows after a drag: the pointer is elsewhere now.
      if (e.type == SDL_MOUSEBUTTONUP && !SDL_GetMouseFocus()) pointerLeft(ws);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (const auto p = pointerOnScreen(natives, e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY)) {
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches) ws.postMouseWheel(*p, notches * kWheelNotch);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const std::optional<wm::VirtualKey> key = virtualKeyFromSdl(e.key.keysym.sym)) {
        const bool down = e.type == SDL_KEYDOWN;
        ws.postKey(*key, down);
        const std::optional<char32_t> typed = wm::controlCharacterOf(*key);
        if (down && typed && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT))) ws.postChar(*typed);
      }
      break;
    case SDL_TEXTINPUT: {
      gfx::Utf8Reader reader(e.text.text);
      while (!reader.atEnd()) ws.postChar(reader.next());
      break;
    }
    case SDL_WINDOWEVENT:
      // Over none of our windows, and no button holds the pointer to one.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE && !SDL_GetMouseFocus() && !SDL_GetMouseState(nullptr, nullptr)) {
        pointerLeft(ws);
      }
      windowEvent(e.window, ws, natives);
      break;
    case SDL_QUIT: ws.postQuitMessage(0); break;
    default: break;
  }
}

void SdlInput::settleFocus(wm::WindowSystem& ws, NativeWindowSet& natives) {
  if (!std::exchange(keyboardLeft_, false) || SDL_GetKeyboardFocus() || !ws.activeWindow()) return;
  natives.focusedByDesktop({});
  ws.deactivateForDesktop();
}

void SdlInput::pointerAt(wm::WindowSystem& ws, gfx::Point screen) {
  if (lastPointer_ == screen) return;
  lastPointer_ = screen;
  ws.postMouseMove(screen);
}

void SdlInput::pointerLeft(wm::WindowSystem& ws) {
  lastPointer_.reset();
  ws.postMouseOutside();
}

}  // namespace dz::host
