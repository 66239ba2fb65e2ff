/*
 * Implements the header control: a row of sections laid out from the left by width alone and
 * edited through HDM_ messages. The mouse either drags a section's right divider to resize it
 * (sizing_) or, with HDS_BUTTONS, presses a section like a button (pressed_ and pressedShown_);
 * both take capture and finish in endMouse. Notifications go out through notify: HDN_BEGINTRACK
 * can refuse a resize, HDN_TRACK and HDN_ITEMCHANGED follow each width change, and HDN_ENDTRACK
 * and HDN_ITEMCLICK follow the release. Positions are always summed again from the widths, so
 * items_ is the only geometry kept.
 */
#include "platform/controls/header.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/paint_tools.h"

namespace dz::controls {
namespace {

using namespace wm;

// The divider zone is 8 pixels wide: from 4 left of the edge up to, but not including, 4 right of
// it.
constexpr int kDividerReach = 4;  // pixels each side of a section's right edge that size it
constexpr int kTextPadding = 6;

class Header final : public Control {
 public:
  Header(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h) {}

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case HDM_GETITEMCOUNT: return LResult(items_.size());
      case HDM_INSERTITEM: {
        const auto* item = pointerFromParam<const HeaderItem>(l);
        if (!item) return -1;
        // An index past the end appends; the index actually used is returned.
        const std::size_t at = std::min(std::size_t(w), items_.size());
        items_.insert(items_.begin() + std::ptrdiff_t(at), sanitized(*item));
        invalidate();
        return LResult(at);
      }
      case HDM_DELETEITEM:
        if (w >= items_.size()) return 0;
        items_.erase(items_.begin() + std::ptrdiff_t(w));
        invalidate();
        return 1;
      case HDM_GETITEM: {
        auto* out = pointerFromParam<HeaderItem>(l);
        if (!out || w >= items_.size()) return 0;
        *out = items_[w];
        return 1;
      }
      case HDM_SETITEM: {
        const auto* item = pointerFromParam<const HeaderItem>(l);
        if (!item || w >= items_.size()) return 0;
        items_[w] = sanitized(*item);
        invalidate();
        // Only HDM_SETITEM sends HDN_ITEMCHANGED; inserting and deleting do not.
        changed(int(w));
        return 1;
      }
      case HDM_GETITEMRECT: {
        auto* out = pointerFromParam<gfx::Rect>(l);
        if (!out || w >= items_.size()) return 0;
        *out = itemRect(int(w));
        return 1;
      }
      case HDM_HITTEST: {
        auto* test = pointerFromParam<HeaderHitTest>(l);
        if (!test) return -1;
        *test = hitTest(test->pt);
        return test->item;
      }
      // -1 while nothing is pressed or while the pointer has moved off the pressed section.
      case HDM_GETPRESSED: return pressedShown_ ? pressed_ : -1;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: mouseDown(pointFromLParam(l), m == WM_LBUTTONDBLCLK); return 0;
      case WM_MOUSEMOVE: mouseMove(pointFromLParam(l)); return 0;
      case WM_LBUTTONUP: mouseUp(pointFromLParam(l)); return 0;
      case WM_CAPTURECHANGED:
        // Losing capture in the middle of a drag or press cancels it without HDN_ENDTRACK or
        // HDN_ITEMCLICK.
        if (pressed_ >= 0 || sizing_ >= 0) endMouse();
        return 0;
      case WM_ERASEBKGND: return 1;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void fontChanged() override { invalidate(); }

  void paintClient(gfx::DeviceContext& dc) override {
    const gfx::Rect client = clientRect();
    dc.setFont(font());
    int right = 0;
    for (int i = 0; i < int(items_.size()); ++i) {
      const gfx::Rect r = itemRect(i);
      right = r.right;
      // An empty section draws nothing but still sets where the next one starts.
      if (r.isEmpty()) continue;
      FaceLook look;
      look.pressed = pressedShown_ && pressed_ == i;
      // Text is laid out in the face's interior, narrowed on both sides by kTextPadding - 2
      // pixels.
      gfx::Rect content = drawFace(dc, r, look).inflated(-(kTextPadding - 2), 0);
      const HeaderItem& item = items_[std::size_t(i)];
      const unsigned align = item.format == HDF_RIGHT    ? gfx::TextFormat::Right
                             : item.format == HDF_CENTER ? gfx::TextFormat::Center
                                                         : gfx::TextFormat::Left;
      const unsigned format = align | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis;
      if (enabled()) {
        dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
        dc.setTextColor(gfx::clBtnText);
        dc.drawText(item.text, content, format);
      } else {
        drawEmbossedText(dc, item.text, content, format);
      }
    }
    // The room right of the last section is an empty section.
    if (right < client.right) drawFace(dc, {right, 0, client.right + 2, client.bottom}, {});
  }

 private:
  // A section is never wider than a window can be, so the sum of the sections stays inside int.
  static HeaderItem sanitized(HeaderItem item) {
    item.width = wm::clampWindowExtent(item.width);
    return item;
  }

  gfx::Rect itemRect(int index) const {
    int left = 0;
    // A section's left edge is the sum of the widths before it: with widths 50 and 80, section 2
    // starts at 130.
    for (int i = 0; i < index; ++i) left += items_[std::size_t(i)].width;
    return {left, 0, left + items_[std::size_t(index)].width, clientRect().height()};
  }

  HeaderHitTest hitTest(gfx::Point p) const {
    HeaderHitTest out;
    out.pt = p;
    if (!clientRect().contains(p)) return out;
    int left = 0;
    // Dividers first, from the right, so a zero-width section's edge is still reachable.
    for (int i = int(items_.size()) - 1; i >= 0; --i) {
      const int edge = itemRect(i).right;
      // For an edge at 130, x from 126 to 133 hits the divider.
      if (p.x >= edge - kDividerReach && p.x < edge + kDividerReach) {
        out.item = i;
        out.onDivider = true;
        return out;
      }
    }
    for (int i = 0; i < int(items_.size()); ++i) {
      const int width = items_[std::size_t(i)].width;
      if (p.x >= left && p.x < left + width) {
        out.item = i;
        return out;
      }
      left += width;
    }
    return out;
  }

  void mouseDown(gfx::Point p, bool doubleClick) {
    const HeaderHitTest hit = hitTest(p);
    if (hit.item < 0) return;
    if (hit.onDivider) {
      // A double-click on a divider is ignored.
      if (doubleClick) return;
      HeaderNotify info;
      info.item = hit.item;
      info.width = items_[std::size_t(hit.item)].width;
      // A nonzero answer to HDN_BEGINTRACK refuses the resize.
      if (notify(HDN_BEGINTRACK, info) != 0) return;
      sizing_ = hit.item;
      // The grab offset keeps the width from jumping: a press at x 132 on an edge at 130 stores 2,
      // so later widths are pointer x - 2 - left.
      sizingGrab_ = p.x - itemRect(hit.item).right;
      ws().setCapture(hwnd());
      return;
    }
    // Without HDS_BUTTONS, clicks on a section body do nothing.
    if (!(style() & HDS_BUTTONS)) return;
    pressed_ = hit.item;
    pressedShown_ = true;
    ws().setCapture(hwnd());
    invalidate();
  }

  void mouseMove(gfx::Point p) {
    if (sizing_ >= 0) {
      // The width is clamped at 0 when the pointer goes left of the section's start.
      const int width = std::max(0, p.x - sizingGrab_ - itemRect(sizing_).left);
      if (width == items_[std::size_t(sizing_)].width) return;
      items_[std::size_t(sizing_)].width = width;
      invalidate();
      HeaderNotify info;
      info.item = sizing_;
      info.width = width;
      notify(HDN_TRACK, info);
      changed(sizing_);
      return;
    }
    if (pressed_ >= 0) {
      const bool over = itemRect(pressed_).contains(p);
      // A repaint happens only when the pointer crosses the pressed section's boundary.
      if (over != pressedShown_) {
        pressedShown_ = over;
        invalidate();
      }
    }
  }

  void mouseUp(gfx::Point p) {
    const int sized = sizing_;
    // A click counts only when the button is released inside the section it went down on. This
    // state is read before endMouse clears it.
    const int clicked = pressed_ >= 0 && itemRect(pressed_).contains(p) ? pressed_ : -1;
    if (ws().capture() == hwnd()) ws().releaseCapture();
    endMouse();
    if (sized >= 0) {
      HeaderNotify info;
      info.item = sized;
      info.width = items_[std::size_t(sized)].width;
      notify(HDN_ENDTRACK, info);
    }
    if (clicked >= 0) {
      HeaderNotify info;
      info.item = clicked;
      info.width = items_[std::size_t(clicked)].width;
      notify(HDN_ITEMCLICK, info);
    }
  }

  void endMouse() {
    sizing_ = -1;
    // A repaint is needed only if a press was being shown.
    if (pressed_ >= 0) invalidate();
    pressed_ = -1;
    pressedShown_ = false;
  }

  void changed(int index) {
    HeaderNotify info;
    info.item = index;
    info.width = items_[std::size_t(index)].width;
    notify(HDN_ITEMCHANGED, info);
  }

  std::vector<HeaderItem> items_;
  int pressed_ = -1;  // the section the left button went down on
  bool pressedShown_ = false;
  int sizing_ = -1;   // the section whose right edge is being dragged
  int sizingGrab_ = 0;
};

}  // namespace

bool registerHeaderClass(wm::WindowSystem& ws) {
  // With CS_DBLCLKS, the second click of a pair arrives as WM_LBUTTONDBLCLK, which presses a
  // section like a single click but is ignored on a divider.
  return registerControlClass<Header>(ws, kHeaderClass, wm::CS_DBLCLKS);
}

}  // namespace dz::controls
