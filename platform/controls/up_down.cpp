/*
 * Runs the up-down spinner: handle() routes mouse, timer, key and UDM_ messages, and every
 * position change goes through step(), which asks the parent with UDN_DELTAPOS, moves pos_ within
 * the range and reports it by WM_VSCROLL or WM_HSCROLL. A press captures the mouse and arms
 * kRepeatTimer; release() undoes both and sends SB_ENDSCROLL.
 */
#include "platform/controls/up_down.h"

#include <algorithm>

#include "platform/controls/control.h"
#include "platform/controls/paint_tools.h"

namespace dz::controls {
namespace {

using namespace wm;

constexpr std::uintptr_t kRepeatTimer = 1;

enum Half { kNone = 0, kIncrease = 1, kDecrease = 2 };

class UpDown final : public Control {
 public:
  UpDown(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h) {}

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case WM_LBUTTONDOWN: press(halfAt(pointFromLParam(l))); return 0;
      case WM_MOUSEMOVE:
        // While held, only the pressed look follows the pointer; leaving the half does not end the
        // press.
        if (held_ != kNone) showPressed(halfAt(pointFromLParam(l)) == held_);
        return 0;
      case WM_TIMER:
        if (w != kRepeatTimer) return Control::handle(m, w, l);
        repeat();
        return 0;
      case WM_LBUTTONUP:
        if (held_ != kNone) release();
        return 0;
      case WM_CAPTURECHANGED:
        // l names the window taking the capture; losing it to another window ends the press as a
        // button-up would.
        if (held_ != kNone && Hwnd::fromParam(l) != hwnd()) release();
        return 0;
      case WM_KEYDOWN: {
        if (!(style() & UDS_ARROWKEYS)) return 0;
        const bool horizontal = style() & UDS_HORZ;
        if (w == (horizontal ? VK_RIGHT : VK_UP)) step(+1);
        if (w == (horizontal ? VK_LEFT : VK_DOWN)) step(-1);
        return 0;
      }
      case WM_ERASEBKGND: return 1;
      // min_ may exceed max_; that inverted range is kept, and step() still moves towards max_ for
      // +1.
      case UDM_SETRANGE:
        min_ = int(std::intptr_t(w));
        max_ = int(l);
        pos_ = clamped(pos_);
        return 0;
      case UDM_GETRANGE:
        if (auto* lo = pointerFromParam<int>(w)) *lo = min_;
        if (auto* hi = pointerFromParam<int>(l)) *hi = max_;
        return 0;
      case UDM_SETPOS: {
        const int previous = pos_;
        pos_ = clamped(int(l));
        return previous;
      }
      case UDM_GETPOS: return pos_;
      case UDM_GETPRESSED: return pressedShown_ ? held_ : kNone;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void paintClient(gfx::DeviceContext& dc) override {
    const bool horizontal = style() & UDS_HORZ;
    for (Half half : {kIncrease, kDecrease}) {
      const gfx::Rect box = halfRect(half);
      FaceLook look;
      look.pressed = pressedShown_ && held_ == half;
      drawFace(dc, box, look);
      const ArrowDirection direction = horizontal ? (half == kIncrease ? ArrowDirection::Right : ArrowDirection::Left)
                                                  : (half == kIncrease ? ArrowDirection::Up : ArrowDirection::Down);
      drawArrow(dc, look.pressed ? box.offset(1, 1) : box, direction, enabled());
    }
  }

 private:
  // With a client 21 pixels high, middle is 10: the top half (increase, unless horizontal) covers
  // rows 0..10 and the bottom 10..21, so the odd row or column goes to the second half.
  gfx::Rect halfRect(Half half) const {
    const gfx::Rect c = clientRect();
    if (style() & UDS_HORZ) {
      const int middle = c.width() / 2;
      return half == kDecrease ? gfx::Rect{0, 0, middle, c.bottom} : gfx::Rect{middle, 0, c.right, c.bottom};
    }
    const int middle = c.height() / 2;
    return half == kIncrease ? gfx::Rect{0, 0, c.right, middle} : gfx::Rect{0, middle, c.right, c.bottom};
  }
  Half halfAt(gfx::Point p) const {
    for (Half half : {kIncrease, kDecrease}) {
      if (halfRect(half).contains(p)) return half;
    }
    return kNone;
  }

  int clamped(int position) const { return std::clamp(position, std::min(min_, max_), std::max(min_, max_)); }

  void press(Half half) {
    if (half == kNone) return;
    held_ = half;
    pressedShown_ = true;
    repeating_ = false;
    ws().setCapture(hwnd());
    invalidate();
    step(half == kIncrease ? +1 : -1);
    // step() sends messages to the parent, which may end the press; the timer is armed only if the
    // button is still held.
    if (held_ != kNone) ws().setTimer(hwnd(), kRepeatTimer, UpDownTiming::kFirstRepeatMs);
  }

  void repeat() {
    if (held_ == kNone) return;
    // The first tick comes after kFirstRepeatMs and re-arms the same timer id at kRepeatMs for the
    // rest of the press.
    if (!repeating_) {
      repeating_ = true;
      ws().setTimer(hwnd(), kRepeatTimer, UpDownTiming::kRepeatMs);
    }
    // Off the held half, ticks continue but skip stepping, so repeating resumes when the pointer
    // returns.
    if (pressedShown_) step(held_ == kIncrease ? +1 : -1);
  }

  void release() {
    // held_ is cleared first, so a WM_CAPTURECHANGED arriving during releaseCapture finds nothing
    // held and does not release again.
    held_ = kNone;
    pressedShown_ = false;
    ws().killTimer(hwnd(), kRepeatTimer);
    if (ws().capture() == hwnd()) ws().releaseCapture();
    invalidate();
    scrollNotify(SB_ENDSCROLL);
  }

  void showPressed(bool pressed) {
    if (pressed == pressedShown_) return;
    pressedShown_ = pressed;
    invalidate();
  }

  // One step in a direction (+1 towards the range's max).
  void step(int direction) {
    UpDownNotify info;
    info.pos = pos_;
    info.delta = direction;
    if (notify(UDN_DELTAPOS, info) != 0) return;
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // long long keeps INT_MAX + 1 from overflowing. The direction flips for an inverted range:
    // with min_ 10, max_ 0 and pos_ 5, a +1 step gives 4, a step towards max_.
    const long long wanted = (long long)pos_ + (max_ >= min_ ? direction : -direction);
    // Past an end the position stops there, or with UDS_WRAP jumps to the other end: 100 + 1 on
    // 0..100 gives 0.
    if (wanted > hi) {
      pos_ = style() & UDS_WRAP ? lo : hi;
    } else if (wanted < lo) {
      pos_ = style() & UDS_WRAP ? hi : lo;
    } else {
      pos_ = int(wanted);
    }
    scrollNotify(SB_THUMBPOSITION);
  }

  void scrollNotify(unsigned code) {
    const MessageId m = style() & UDS_HORZ ? WM_HSCROLL : WM_VSCROLL;
    ws().sendMessage(ws().parent(hwnd()), m, scrollWParam(code, pos_), hwnd().toLParam());
  }

  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  Half held_ = kNone;       // the half the left button went down on
  bool pressedShown_ = false;  // the pointer is over the held half
  bool repeating_ = false;
};

}  // namespace

bool registerUpDownClass(wm::WindowSystem& ws) { return registerControlClass<UpDown>(ws, kUpDownClass); }

}  // namespace dz::controls
