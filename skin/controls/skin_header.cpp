/*
 * Paints a column header from the skin's Headerbar element, but only while that element has a
 * bitmap; otherwise every message passes to the control. paint fills an offscreen bitmap with the
 * background colour. It then asks the control for its item count, its pressed item, and each
 * item's rect and data. For each non-empty section it draws a frame and the item's text, and
 * finally copies the bitmap to the DC.
 */
#include "skin/controls/skin_header.h"

#include "platform/controls/control_messages.h"

namespace dz::skin {

namespace {

using namespace controls;

}  // namespace

const TDataSkinObject* TSkinHeader::bar() const {
  const TDataSkinObject* e = elements().element(SkinElement::Headerbar);
  return e != nullptr && !e->bitmap.isEmpty() ? e : nullptr;
}

bool TSkinHeader::beforeMessage(fw::TMessage& m) {
  if (bar() == nullptr) return true;
  switch (m.Msg) {
    case wm::WM_PAINT:
      paintInsteadOfControl(m);
      return false;
    // The erase is answered as done without drawing anything; paint later covers the whole rect
    // from the bitmap.
    case wm::WM_ERASEBKGND: m.Result = 1; return false;
    default: return true;
  }
}

void TSkinHeader::paint(gfx::DeviceContext& dc, const gfx::Rect& r) {
  const TDataSkinObject* e = bar();
  if (e == nullptr) return;
  gfx::Bitmap* bitmap = offscreen_.prepare(r.size());
  if (bitmap == nullptr) return;
  bitmap->fill(ws().settings().colors().resolve(context().background()));
  gfx::DeviceContext canvas = canvasOn(*bitmap);
  canvas.setFont(font());
  canvas.setTextColor(enabled() ? context().colour(ColourSlot::WindowText) : gfx::clBtnShadow);
  canvas.setBackgroundMode(gfx::BackgroundMode::Transparent);
  const int count = int(callOwn(HDM_GETITEMCOUNT));
  const int pressed = int(callOwn(HDM_GETPRESSED));
  for (int i = 0; i < count; ++i) {
    gfx::Rect section;
    callOwn(HDM_GETITEMRECT, wm::WParam(i), wm::pointerToLParam(&section));
    if (section.isEmpty()) continue;
    drawElementFrame(*bitmap, section, *e, i == pressed ? 2 : 1);
    HeaderItem item;
    callOwn(HDM_GETITEM, wm::WParam(i), wm::pointerToLParam(&item));
    const unsigned align = item.format == HDF_RIGHT    ? gfx::TextFormat::Right
                           : item.format == HDF_CENTER ? gfx::TextFormat::Center
                                                       : gfx::TextFormat::Left;
    // Text is inset 6 pixels on each side of the section and is cut with an ellipsis at its end.
    gfx::Rect text = section.inflated(-6, 0);
    canvas.drawText(item.text, text,
                    align | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis |
                        gfx::TextFormat::NoPrefix);
  }
  dc.bitBlt(r, *bitmap, {0, 0});
}

}  // namespace dz::skin
