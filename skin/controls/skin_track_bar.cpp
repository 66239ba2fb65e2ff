/*
 * Lets the track bar paint itself but answers its custom-draw notifications, whether reflected or
 * direct, so the skin can draw the channel and thumb. At pre-paint it asks for item notifications.
 * At item pre-paint it reads the channel or thumb rect from the control and draws that part from
 * the skin. It then tells the control to skip its own drawing of that part.
 */
#include "skin/controls/skin_track_bar.h"

#include <algorithm>

#include "platform/controls/control_messages.h"

namespace dz::skin {

namespace {

using namespace controls;

const TDataSkinObject* present(const TDataSkinObject* e) { return e != nullptr && !e->bitmap.isEmpty() ? e : nullptr; }

}  // namespace

bool TSkinTrackBar::beforeMessage(fw::TMessage& m) {
  if (m.Msg != fw::CN_NOTIFY && m.Msg != wm::WM_NOTIFY) return true;
  auto* cd = wm::pointerFromParam<CustomDraw>(m.LParam);
  // Only custom-draw notifications from this control's own window are handled here; all others
  // pass on.
  if (cd == nullptr || cd->hdr.code != NM_CUSTOMDRAW || cd->hdr.from != handle()) return true;
  m.Result = customDraw(*cd);
  return false;
}

wm::LResult TSkinTrackBar::customDraw(CustomDraw& cd) {
  if (cd.stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  // Any stage other than item pre-paint, or a notification without a DC, is left to the control's
  // default drawing.
  if (cd.stage != CDDS_ITEMPREPAINT || cd.dc == nullptr) return CDRF_DODEFAULT;
  const bool vertical = (ws().style(handle()) & TBS_VERT) != 0;
  gfx::Rect r;
  switch (cd.item) {
    case TBCD_CHANNEL:
      callOwn(TBM_GETCHANNELRECT, 0, wm::pointerToLParam(&r));
      drawChannel(*cd.dc, r, vertical);
      return CDRF_SKIPDEFAULT;
    case TBCD_THUMB:
      callOwn(TBM_GETTHUMBRECT, 0, wm::pointerToLParam(&r));
      drawThumb(*cd.dc, r, vertical);
      return CDRF_SKIPDEFAULT;
    default: return CDRF_DODEFAULT;
  }
}

void TSkinTrackBar::drawChannel(gfx::DeviceContext& dc, const gfx::Rect& channel, bool vertical) {
  const TDataSkinObject* e = present(elements().element(vertical ? SkinElement::TrackVert : SkinElement::Track));
  if (e == nullptr || channel.isEmpty()) return;
  const gfx::Rect frame = frameRect(e->bitmap, std::max(e->frames, 1), 1);
  gfx::Rect to = channel;
  Margins margins;
  if (vertical) {
    // At the element's own width, centred across the channel: top cap, stretched middle, bottom cap.
    to.left = channel.left + (channel.width() - frame.width()) / 2;
    to.right = to.left + frame.width();
    margins.top = e->topHeight;
    margins.bottom = e->bottomHeight;
  } else {
    // At its own height, centred when the channel is taller: left cap, middle, right cap.
    if (channel.height() > frame.height()) to.top = channel.top + (channel.height() - frame.height()) / 2;
    to.bottom = to.top + frame.height();
    margins.left = e->leftWidth;
    margins.right = e->rightWidth;
  }
  overlay(dc, to, offscreen_, [&](gfx::Bitmap& b) {
    drawNineSlice(b, b.bounds(), e->bitmap, frame, margins, Centre::Stretch, e->transparent ? Blend::Transparent : Blend::Opaque);
  });
}

void TSkinTrackBar::drawThumb(gfx::DeviceContext& dc, const gfx::Rect& thumb, bool vertical) {
  if (thumb.isEmpty()) return;
  const TDataSkinObject* e = present(elements().element(vertical ? SkinElement::ThumbVert : SkinElement::ThumbHorz));
  // Without a thumb element, the thumb is a rectangle filled with the background and outlined in
  // the shadow colour.
  if (e == nullptr) {
    gfx::Pen pen;
    pen.color = context().colour(ColourSlot::ButtonShadow);
    dc.setPen(pen);
    dc.setBrush(gfx::Brush::solid(context().background()));
    dc.rectangle(thumb);
    return;
  }
  overlay(dc, thumb, offscreen_, [&](gfx::Bitmap& b) {
    // Uses frame 2, or frame 1 when the element has only one frame, stretched over the whole thumb
    // rect.
    const gfx::Rect from = frameRect(e->bitmap, std::max(e->frames, 1), std::min(2, std::max(e->frames, 1)));
    stretchCopy(b, b.bounds(), e->bitmap, from, e->transparent ? Blend::Transparent : Blend::Opaque);
  });
}

}  // namespace dz::skin
