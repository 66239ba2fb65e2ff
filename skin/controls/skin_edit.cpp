/*
 * Draws the skin's frame over a bordered edit's border after the control has handled WM_PAINT or
 * WM_NCPAINT, and draws a two-line frame into the DC that WM_PRINT carries. All other messages go
 * on to the base class.
 */
#include "skin/controls/skin_edit.h"

namespace dz::skin {

void TSkinEdit::drawBorder() {
  const gfx::Rect outer = ws().windowRect(handle());
  const gfx::Rect client = clientRect();
  // An edit without a border (its client area is the whole window) gets no frame.
  if (client.width() >= outer.width() || client.height() >= outer.height()) return;
  wm::WindowDc dc = ws().getWindowDC(handle());
  if (!dc) return;
  // Coordinates are relative to the window, so the outer line runs along the window's edge and
  // each inflate by -1 moves one line inward.
  const gfx::Rect r{0, 0, outer.width(), outer.height()};
  const gfx::Brush white = gfx::Brush::solid(gfx::makeColorRef(255, 255, 255));
  dc->frameRect(r, gfx::Brush::solid(context().colour(ColourSlot::ButtonShadow)));
  dc->frameRect(r.inflated(-1, -1), white);
  dc->frameRect(r.inflated(-2, -2), white);
}

void TSkinEdit::afterMessage(fw::TMessage& m) {
  switch (m.Msg) {
    case wm::WM_PAINT:
    case wm::WM_NCPAINT: drawBorder(); break;
    case wm::WM_PRINT: {
      gfx::DeviceContext* dc = wm::dcFromWParam(m.WParam);
      const gfx::Rect outer = ws().windowRect(handle());
      const gfx::Rect client = clientRect();
      // Nothing is drawn unless the window is more than two pixels wider and taller than the
      // client area. For example, a client 100 wide in a window 102 wide draws nothing.
      if (dc == nullptr || client.width() + 2 >= outer.width() || client.height() + 2 >= outer.height()) break;
      const gfx::Rect r{0, 0, outer.width(), outer.height()};
      dc->frameRect(r.inflated(-1, -1), dc->brush());
      dc->frameRect(r, gfx::Brush::solid(context().colour(ColourSlot::ButtonShadow)));
      break;
    }
    default: TSkinControl::afterMessage(m); break;
  }
}

}  // namespace dz::skin
