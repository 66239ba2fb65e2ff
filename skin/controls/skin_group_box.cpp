/*
 * Paints a group box as a rounded frame in the shadow colour, with the caption on the background
 * over its top edge. For a framework control, beforeMessage takes over WM_PAINT. paint then draws
 * the filled background, frame and caption into an offscreen bitmap, lets the box paint its child
 * controls onto that bitmap and copies it out. Without a framework control, the frame is drawn
 * straight onto the DC, over the control's own etched frame.
 */
#include "skin/controls/skin_group_box.h"

#include "framework/win_control.h"

namespace dz::skin {

bool TSkinGroupBox::beforeMessage(fw::TMessage& m) {
  if (m.Msg != wm::WM_PAINT || control() == nullptr) return true;
  // A framework group box is painted by the skin alone.
  paintInsteadOfControl(m);
  return false;
}

void TSkinGroupBox::drawFrame(gfx::DeviceContext& dc, const gfx::Rect& r, bool ownFill) {
  const gfx::ColorRef background = context().background();
  dc.setFont(font());
  const int y = frameTop(dc);
  if (ownFill) {
    dc.fillRect(r, background);
  } else {
    // Over the control's own etched frame.
    const gfx::Rect frame{0, y, r.width(), r.height()};
    dc.frameRect(frame, gfx::Brush::solid(background));
    dc.frameRect(frame.inflated(-1, -1), gfx::Brush::solid(background));
  }
  gfx::Pen pen;
  pen.color = context().colour(ColourSlot::ButtonShadow);
  dc.setPen(pen);
  dc.setBrush(gfx::Brush::clear());
  dc.roundRect({1, y, r.width() - 1, r.height() - 1}, 5, 5);
  const std::string text = caption();
  if (text.empty()) return;
  dc.setTextColor(fontColour(context().colour(ColourSlot::WindowText)));
  dc.setBackgroundMode(gfx::BackgroundMode::Opaque);
  dc.setBackgroundColor(background);
  const int width = dc.textExtent(text).width;
  const bool rightToLeft = (ws().exStyle(handle()) & wm::WS_EX_RIGHT) != 0;
  // The caption starts 8 pixels from the left, or ends 8 pixels from the right edge when
  // WS_EX_RIGHT is set. Its opaque background hides the frame line behind the text.
  dc.textOut(rightToLeft ? r.width() - 8 - width : r.left + 8, r.top, text);
}

void TSkinGroupBox::paint(gfx::DeviceContext& dc, const gfx::Rect& r) {
  auto* box = fw::As<fw::TWinControl>(control());
  if (box == nullptr) {
    drawFrame(dc, r, false);
    return;
  }
  gfx::Bitmap* bitmap = offscreen_.prepare(r.size());
  if (bitmap == nullptr) return;
  gfx::DeviceContext canvas = canvasOn(*bitmap);
  drawFrame(canvas, r, true);
  box->PaintControls(canvas);
  dc.bitBlt(r, *bitmap, {0, 0});
}

}  // namespace dz::skin
