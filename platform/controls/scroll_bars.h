#pragma once
// A window's own scroll bars, in its non-client area where the frame leaves room for them
// (WS_HSCROLL, WS_VSCROLL). A control that wants them owns one StandardScrollBars and passes
// it the SBM_* messages, the frame painting and the non-client presses on the bars.
//
// Pressing on a bar — a real press, or a WM_NCLBUTTONDOWN with HTHSCROLL or HTVSCROLL that
// another window sends while the left button is down — runs the tracking loop: a press on an
// arrow scrolls a line and repeats while held over it, a press beside the thumb scrolls a page
// and repeats until the thumb reaches the pointer, and the thumb follows the pointer while
// dragged (SB_THUMBTRACK, then SB_THUMBPOSITION). SB_ENDSCROLL ends every action. The window
// itself gets these as WM_HSCROLL / WM_VSCROLL (lParam 0) and moves its position.
#include <optional>

#include "platform/controls/control_messages.h"
#include "platform/gfx/dc.h"
#include "platform/wm/window_system.h"

namespace dz::controls {

class StandardScrollBars {
 public:
  // Repeat timing of arrows and pages while the button is held.
  static constexpr int kFirstRepeatMs = 350;
  static constexpr int kRepeatMs = 50;
  static constexpr int kMinThumb = 8;

  StandardScrollBars(wm::WindowSystem& ws, wm::Hwnd h) : ws_(ws), hwnd_(h) {}

  // Sets the fields named by the mask. The position is kept within min .. max - page + 1. A bar
  // that cannot scroll is hidden, or shown disabled with SIF_DISABLENOSCROLL; showing or
  // hiding it changes the window's style and frame. Returns the position.
  int setInfo(int bar, const ScrollInfo& info, bool redraw);
  ScrollInfo info(int bar) const;
  ScrollBarInfo barInfo(int bar) const;

  // SBM_SETSCROLLINFO, SBM_GETSCROLLINFO, SBM_GETSCROLLBARINFO; nothing for other messages.
  std::optional<LResult> handleMessage(MessageId m, WParam w, LParam l);
  // Paints the shown bars into a context of the whole window (window coordinates).
  void paint(gfx::DeviceContext& dc) const;
  // Runs the tracking loop for a press at a screen point on the bar.
  void track(int bar, gfx::Point screen);

 private:
  struct Bar {
    ScrollInfo info;
    bool keepDisabled = false;  // SIF_DISABLENOSCROLL was given
    int pressedPart = 0;        // kScrollBarPart* held by the tracking loop, 0 none
    bool thumbDragged = false;  // the thumb is shown at info.trackPos
  };
  struct Geometry {
    bool shown = false;
    bool enabled = false;
    bool vertical = false;
    gfx::Rect bar;  // window coordinates
    int arrow = 0;
    int trackStart = 0, trackEnd = 0;  // along the bar, from its start
    int thumbStart = 0, thumbEnd = 0;  // equal: no thumb
    gfx::Rect along(int from, int to) const;  // a slice of the bar across its whole width
  };

  Geometry geometry(int bar) const;
  bool canScroll(const ScrollInfo& info) const;
  int maxPosition(const ScrollInfo& info) const;
  int partAt(const Geometry& g, gfx::Point window) const;
  // The position that puts the thumb's start at `thumbStart` (along the bar).
  int positionForThumb(const Geometry& g, const ScrollInfo& info, int thumbStart) const;
  void send(int bar, unsigned code, int position);
  void redrawFrame();
  void paintBar(gfx::DeviceContext& dc, const Geometry& g, const Bar& state) const;

  wm::WindowSystem& ws_;
  wm::Hwnd hwnd_;
  Bar bars_[2];
};

}  // namespace dz::controls
