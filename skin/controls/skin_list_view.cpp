/*
 * TSkinScrollbar places two TWScrollbar overlays over a control's own scroll bars, but only when
 * the skin's ScrollbarArrows element has a bitmap. It makes them follow the bars after paints,
 * moves, scrolls and state changes, and fills the corner square between two shown bars.
 * TSkinListView sets FixedColor to the skin background, attaches the overlays and also skins the
 * list's header window.
 */
#include "skin/controls/skin_list_view.h"

#include "framework/colors.h"
#include "platform/controls/control_messages.h"

namespace dz::skin {

void TSkinScrollbar::attached() {
  const TDataSkinObject* arrows = elements().element(SkinElement::ScrollbarArrows);
  if (arrows == nullptr || arrows->bitmap.isEmpty()) return;  // the control keeps its own bars
  horizontal_ = std::make_unique<TWScrollbar>(context(), handle(), controls::SB_HORZ);
  vertical_ = std::make_unique<TWScrollbar>(context(), handle(), controls::SB_VERT);
  followBars();
}

void TSkinScrollbar::detaching() {
  horizontal_.reset();
  vertical_.reset();
}

void TSkinScrollbar::followBars() {
  // attached creates both overlays together, so checking horizontal_ also covers vertical_.
  if (!horizontal_) return;
  horizontal_->follow();
  vertical_->follow();
}

void TSkinScrollbar::paintCorner() {
  if (!horizontal_) return;
  const gfx::Rect h = horizontal_->placedRect(), v = vertical_->placedRect();
  if (h.isEmpty() || v.isEmpty()) return;
  // The square between two shown bars, in the control's window coordinates.
  const gfx::Point origin = ws().rectInParent(handle()).topLeft();
  // Takes the vertical bar's x span and the horizontal bar's y span, then moves them from parent
  // coordinates into the control's window coordinates.
  const gfx::Rect corner = gfx::Rect{v.left, h.top, v.right, h.bottom}.offset(-origin.x, -origin.y);
  if (wm::WindowDc dc = ws().getWindowDC(handle())) dc->fillRect(corner, context().background());
}

void TSkinScrollbar::afterMessage(fw::TMessage& m) {
  switch (m.Msg) {
    case wm::WM_PAINT:
    case wm::WM_NCPAINT:
      followBars();
      paintCorner();
      break;
    case wm::WM_WINDOWPOSCHANGED:
    case wm::WM_SHOWWINDOW:
    case wm::WM_ENABLE:
    case wm::WM_VSCROLL:
    case wm::WM_HSCROLL:
    case wm::WM_STYLECHANGED:
    case fw::CM_ENABLEDCHANGED:
    case fw::CM_VISIBLECHANGED: followBars(); break;
    default: break;
  }
}

void TSkinListView::attached() {
  setProperty("FixedColor", fw::ColorToString(context().background()).c_str());
  TSkinScrollbar::attached();
  const wm::Hwnd header = wm::Hwnd::fromParam(ws().sendMessage(handle(), controls::LVM_GETHEADER));
  if (header) header_.attach(context(), header);
}

void TSkinListView::detaching() {
  // The header is released before the overlays, in the reverse of the order in which they were
  // attached.
  header_.release();
  TSkinScrollbar::detaching();
}

}  // namespace dz::skin
