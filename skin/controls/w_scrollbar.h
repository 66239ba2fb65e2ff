#pragma once
// TWScrollbar: a small window laid exactly over one of a control's own scroll bars, painting
// that bar from the skin (arrows from the Scrollbar element, the track from VertScroll or
// HorzScroll, the thumb from VertScrollThumb or HorzScrollThumb). It does not scroll by itself:
// a press is handed to the control as WM_NCLBUTTONDOWN on its bar, so that the control's own
// tracking (auto-repeat, thumb dragging) runs, and the overlay follows what the control reports.
#include "platform/controls/control_messages.h"
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TWScrollbar {
 public:
  // `bar` is controls::SB_HORZ or SB_VERT.
  TWScrollbar(ControlPaintContext& context, wm::Hwnd control, int bar);
  ~TWScrollbar();
  TWScrollbar(const TWScrollbar&) = delete;
  TWScrollbar& operator=(const TWScrollbar&) = delete;

  // Lays the overlay over the control's bar (shown only while the control and its bar are
  // visible) and repaints it.
  void follow();
  wm::Hwnd window() const { return window_; }
  // Where the overlay is shown, in its parent's client coordinates; empty when hidden.
  gfx::Rect placedRect() const;

  // The part of a bar at a distance along it: one of controls::kScrollBarPart*.
  static int partAlong(const controls::ScrollBarInfo& info, int length, int along);

 private:
  static constexpr const char* kClassName = "TWScrollbar";
  static void registerClass(wm::WindowSystem& ws);

  wm::LResult handle(wm::MessageId m, wm::WParam w, wm::LParam l);
  void paint(gfx::DeviceContext& dc);
  controls::ScrollBarInfo info() const;
  bool vertical() const { return bar_ == controls::SB_VERT; }
  int along(gfx::Point p) const { return vertical() ? p.y : p.x; }
  void press(gfx::Point client);

  ControlPaintContext& context_;
  wm::WindowSystem& ws_;
  wm::Hwnd control_;
  wm::Hwnd window_;
  int bar_;
  int hot_ = 0;
  int pressed_ = 0;
  int pressAlong_ = 0;      // where the press was, along the bar
  int pressThumbStart_ = 0;  // the thumb's start at the press
  Offscreen offscreen_;
};

}  // namespace dz::skin
