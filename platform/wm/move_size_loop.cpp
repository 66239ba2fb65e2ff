/*
 * Runs the mouse-captured modal loops that move or size a window and that hold a caption button
 * down. Each loop fetches its own messages until input ends it, capture leaves the window, the
 * window goes or a quit arrives. It offers each message to the MSGF_MOVESIZE filter first and
 * dispatches anything that is not mouse or keyboard input.
 */
#include "platform/wm/move_size_loop.h"

#include <algorithm>
#include <cstdlib>

#include "platform/wm/window_system.h"

namespace dz::wm {
namespace {

bool isKeyboardNoise(MessageId m) { return isKeyboardMessage(m) && m != WM_KEYDOWN && m != WM_SYSKEYDOWN; }

}  // namespace

gfx::Rect MoveSizeLoop::sizedRect(const gfx::Rect& original, WParam edge, gfx::Point delta, const MinMaxInfo& limits) {
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  // max(least, most) keeps std::clamp from getting a range whose top is below its bottom, so when
  // the two cross the minimum wins.
  auto clampLength = [](int length, int least, int most) { return std::clamp(length, least, std::max(least, most)); };
  gfx::Rect r = original;
  if (left || right) {
    // Dragging the left edge right shrinks the width, hence the negated delta. With WMSZ_LEFT,
    // width 200, delta.x 30 and a minimum of 180, the width clamps from 170 to 180; the right side
    // stays put and the left edge moves only 20.
    const int width = clampLength(original.width() + (left ? -delta.x : delta.x), limits.minTrackSize.width,
                                  limits.maxTrackSize.width);
    if (left) r.left = r.right - width;
    else r.right = r.left + width;
  }
  if (top || bottom) {
    const int height = clampLength(original.height() + (top ? -delta.y : delta.y), limits.minTrackSize.height,
                                   limits.maxTrackSize.height);
    if (top) r.top = r.bottom - height;
    else r.bottom = r.top + height;
  }
  return r;
}

namespace {

constexpr int kKeyboardStep = 8;  // pixels per arrow key press

// The edge an arrow key picks when sizing from the keyboard starts without one.
WParam edgeForArrow(VirtualKey key) {
  switch (key) {
    case VK_LEFT: return WMSZ_LEFT;
    case VK_RIGHT: return WMSZ_RIGHT;
    case VK_UP: return WMSZ_TOP;
    default: return WMSZ_BOTTOM;
  }
}

bool isArrow(WParam key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

gfx::Point arrowDelta(WParam key) {
  switch (key) {
    case VK_LEFT: return {-kKeyboardStep, 0};
    case VK_RIGHT: return {kKeyboardStep, 0};
    case VK_UP: return {0, -kKeyboardStep};
    default: return {0, kKeyboardStep};
  }
}

}  // namespace

void MoveSizeLoop::run(WindowSystem& ws, Hwnd h, WParam command, gfx::Point start) {
  const WParam kind = command & kSysCommandMask;
  WParam detail = command & ~kSysCommandMask;
  if (!ws.isWindow(h) || ws.isMinimized(h) || ws.isMaximized(h)) return;
  if (kind == SC_SIZE && !(ws.style(h) & WS_THICKFRAME)) return;
  // Without the left button held the keys move or size: arrows step, Enter keeps, Escape
  // puts the window back.
  const bool byKeyboard = !ws.isKeyDown(VK_LBUTTON);
  // Every placement is this rectangle plus the total offset, so clamping never builds up and
  // Escape restores it exactly.
  const gfx::Rect original = ws.rectInParent(h);
  const MinMaxInfo limits = ws.queryMinMaxInfo(h);
  // A press on the caption becomes a drag only once the pointer has moved a little.
  bool dragging = byKeyboard || !(kind == SC_MOVE && detail == SC_MOVE_BY_CAPTION);
  gfx::Point delta;
  auto place = [&] {
    const gfx::Rect r = kind == SC_MOVE ? original.offset(delta) : sizedRect(original, detail, delta, limits);
    ws.setWindowPos(h, {}, r.left, r.top, r.width(), r.height(),
                    SWP_NOZORDER | SWP_NOACTIVATE | (kind == SC_MOVE ? SWP_NOSIZE : 0));
  };
  ws.sendMessage(h, WM_ENTERSIZEMOVE);
  ws.setCapture(h);
  // The loop also ends when a dispatched message destroys the window or moves the capture
  // elsewhere.
  while (ws.isWindow(h) && ws.capture() == h) {
    Message m;
    if (!ws.getMessage(m)) {
      // The quit is posted again so the caller's own message loop also sees it, with its code.
      ws.postQuitMessage(int(m.wParam));
      break;
    }
    if (ws.callMessageFilter(m, MSGF_MOVESIZE) || isKeyboardNoise(m.message)) continue;
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      if (m.wParam == VK_ESCAPE) {
        ws.setWindowPos(h, {}, original.left, original.top, original.width(), original.height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      }
      if (!byKeyboard) continue;
      if (m.wParam == VK_RETURN) break;
      if (!isArrow(m.wParam)) continue;
      // Keyboard sizing begun without an edge: the first arrow only picks the edge. For example,
      // Right sets WMSZ_RIGHT, and the next Right widens the window by 8.
      if (kind == SC_SIZE && detail == 0) {
        detail = edgeForArrow(VirtualKey(m.wParam));
        continue;
      }
      delta = delta + arrowDelta(m.wParam);
      place();
      continue;
    }
    if (!isClientMouseMessage(m.message) && !isNonClientMouseMessage(m.message)) {
      ws.dispatchMessage(m);
      continue;
    }
    if (m.message == WM_LBUTTONUP) break;
    if (byKeyboard) {
      if (m.message == WM_LBUTTONDOWN) break;  // a click ends keyboard moving where it is
      continue;
    }
    if (m.message != WM_MOUSEMOVE) continue;
    // This is the whole offset from the pressed point, not the step since the last move.
    delta = m.pt - start;
    if (!dragging) {
      // The loop waits while both axes stay under the drag thresholds. With thresholds 4 and 4,
      // (3,2) waits and (5,0) starts the drag, placing the window the full 5 pixels away.
      if (std::abs(delta.x) < ws.systemMetric(SM_CXDRAG) && std::abs(delta.y) < ws.systemMetric(SM_CYDRAG)) continue;
      dragging = true;
    }
    place();
  }
  // Capture is released only while this window still holds it, so a capture taken by another
  // window is left alone.
  if (ws.capture() == h) ws.releaseCapture();
  if (ws.isWindow(h)) ws.sendMessage(h, WM_EXITSIZEMOVE);
}

// Returns false at once unless the left button is down. The button shows pressed only while the
// window's own WM_NCHITTEST answers `hit`. The result is true only when the loop ends by release
// with the window alive, capture still held and the pointer over the button.
bool MoveSizeLoop::trackFrameButton(WindowSystem& ws, Hwnd h, LResult hit) {
  auto show = [&](bool pressed) {
    if (Window* w = ws.find(h)) {
      w->pressedFrameButton = pressed ? hit : HTNOWHERE;
      ws.redrawFrameNow(h);
    }
  };
  if (!ws.isKeyDown(VK_LBUTTON)) return false;
  bool over = true;
  show(true);
  ws.setCapture(h);
  while (ws.isWindow(h) && ws.capture() == h) {
    Message m;
    if (!ws.getMessage(m)) {
      ws.postQuitMessage(int(m.wParam));
      over = false;
      break;
    }
    if (ws.callMessageFilter(m, MSGF_MOVESIZE) || isKeyboardMessage(m.message)) continue;
    if (!isClientMouseMessage(m.message) && !isNonClientMouseMessage(m.message)) {
      ws.dispatchMessage(m);
      continue;
    }
    if (m.message == WM_LBUTTONUP) break;
    if (m.message != WM_MOUSEMOVE) continue;
    const bool nowOver = ws.sendMessage(h, WM_NCHITTEST, 0, pointToLParam(m.pt)) == hit;
    if (nowOver != over) show(over = nowOver);
  }
  const bool completed = ws.isWindow(h) && ws.capture() == h;
  if (ws.capture() == h) ws.releaseCapture();
  show(false);
  return completed && over;
}

}  // namespace dz::wm
