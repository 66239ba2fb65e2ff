/*
 * Paints a combo box's drop-down button, or with style 2 a skin strip over the whole control, on
 * top of what the control painted, and tracks hover and press on the button. Every message still
 * reaches the control: beforeMessage only marks a press inside the button rectangle the control
 * reports through CB_GETCOMBOBOXINFO, and afterMessage clears the marks and asks for repaints.
 * paint, run by the base class after the control's WM_PAINT, copies the control's pixels into the
 * offscreen bitmap, draws over them and copies them back.
 */
#include "skin/controls/skin_combo_box.h"

#include <algorithm>

#include "platform/controls/control_messages.h"

namespace dz::skin {

namespace {

using namespace controls;

}  // namespace

// Disabled gives 3 whatever else holds; a focused, enabled, unpressed box gets 4.
int TSkinComBox::frameFor(bool enabled, bool pressed, bool hot) {
  if (!enabled) return 3;
  if (pressed) return 2;
  return hot ? 4 : 1;
}

const TDataSkinBorder* TSkinComBox::button() const {
  const TDataSkinBorder* e = elements().element(SkinBorderElement::ComboButton);
  // An element without a bitmap counts as absent, and then every message passes through untouched
  // and nothing is painted.
  return e != nullptr && !e->bitmap.isEmpty() ? e : nullptr;
}

gfx::Rect TSkinComBox::buttonRect() const {
  ComboBoxInfo info;
  // The control reports its own button rectangle; it is compared with the mouse points of its
  // messages.
  ws().sendMessage(handle(), CB_GETCOMBOBOXINFO, 0, wm::pointerToLParam(&info));
  return info.button;
}

bool TSkinComBox::beforeMessage(fw::TMessage& m) {
  if (button() == nullptr) return true;
  switch (m.Msg) {
    case wm::WM_LBUTTONDOWN:
    case wm::WM_LBUTTONDBLCLK:
      if (buttonRect().contains(wm::pointFromLParam(m.LParam))) {
        mouse_ |= kPressed;
        repaint();
      }
      // The press is marked but not eaten, so the control still opens its list.
      return true;
    default: return true;
  }
}

void TSkinComBox::afterMessage(fw::TMessage& m) {
  if (button() == nullptr) return;
  switch (m.Msg) {
    case wm::WM_MOUSEMOVE: {
      const bool over = enabled() && buttonRect().contains(wm::pointFromLParam(m.LParam));
      // Only a change of hover state repaints, not every move inside the button.
      if (over != bool(mouse_ & kHover)) {
        mouse_ = over ? (mouse_ | kHover) : (mouse_ & ~unsigned(kHover));
        if (over) ws().trackMouseEvent(handle(), wm::TME_LEAVE);
        repaint();
      }
      break;
    }
    case wm::WM_LBUTTONDOWN:
    case wm::WM_LBUTTONDBLCLK:
      // The list may have opened and closed within the press.
      if (!ws().isKeyDown(wm::VK_LBUTTON) && (mouse_ & kPressed)) {
        // With the left button already up after the control's handling, the pressed mark is
        // cleared here rather than waiting for WM_LBUTTONUP.
        mouse_ &= ~unsigned(kPressed);
        repaint();
      }
      break;
    case wm::WM_LBUTTONUP:
      if (mouse_ & kPressed) {
        mouse_ &= ~unsigned(kPressed);
        repaint();
      }
      break;
    case wm::WM_MOUSELEAVE:
    case fw::CM_MOUSELEAVE:
      // The window's and the framework's leave messages both clear hover.
      if (mouse_ & kHover) {
        mouse_ &= ~unsigned(kHover);
        repaint();
      }
      break;
    case wm::WM_DRAWITEM:
    // Owner-drawn items and frame painting can cover the button, so it is painted again.
    case wm::WM_NCPAINT: repaint(); break;
    case wm::WM_SETFOCUS:
    case wm::WM_KILLFOCUS: break;  // the control repaints itself
    default: TSkinControl::afterMessage(m); break;
  }
}

void TSkinComBox::paint(gfx::DeviceContext& dc, const gfx::Rect& r) {
  const TDataSkinBorder* e = button();
  if (e == nullptr) return;
  ComboBoxInfo info;
  ws().sendMessage(handle(), CB_GETCOMBOBOXINFO, 0, wm::pointerToLParam(&info));
  // Nothing is drawn while the control reports its button invisible.
  if (info.buttonState & STATE_SYSTEM_INVISIBLE) return;
  // Pressed when this painter marked a press or when the control reports its button pressed.
  const bool pressed = (mouse_ & kPressed) || (info.buttonState & STATE_SYSTEM_PRESSED);
  const int frame = frameFor(enabled(), pressed, focused() || (mouse_ & kHover));
  const bool rightToLeft = (ws().exStyle(handle()) & wm::WS_EX_RTLREADING) != 0;
  if (e->style == 2) {
    // The combined strip: its key-coloured middle lets the control's text show through.
    // Right to left: the mirrored strip, whose frames run in the other order.
    const TDataSkinObject* strip = rightToLeft ? elements().element(SkinElement::SunkEdge) : e;
    if (strip == nullptr) return;
    // The mirrored strip's frames run backwards: with 5 frames, frame 2 maps to 5 + 1 - 2 = 4.
    const int shown = rightToLeft ? std::max(strip->frames, 1) + 1 - frame : frame;
    overlay(dc, r, offscreen_, [&](gfx::Bitmap& b) { drawElementFrame(b, b.bounds(), *strip, shown, true); });
    return;
  }
  const int width = ws().systemMetric(wm::SM_CXHSCROLL);
  // The box is one horizontal-scroll-arrow wide and 2 pixels inside the edge, on the right (left
  // for right to left); r (0,0,120,24) with width 17 gives (101,2,118,22).
  gfx::Rect box{r.right - 2 - width, r.top + 2, r.right - 2, r.bottom - 2};
  if (rightToLeft) box = {r.left + 2, r.top + 2, r.left + 2 + width, r.bottom - 2};
  overlay(dc, r, offscreen_, [&](gfx::Bitmap& b) {
    if (const TDataSkinObject* sunk = elements().element(SkinElement::SunkEdge); sunk != nullptr && e->style != 1) {
      // Only the frame: the text area keeps what the control painted there.
      drawElementFrame(b, b.bounds(), *sunk, frame);
      // The item area is copied back from dc, offset by r's origin, over the frame just drawn.
      canvasOn(b).bitBlt(info.item, dc, info.item.topLeft() + r.topLeft());
    }
    // Without bitmap2, the normal picture and frame order are used even right to left.
    const bool mirrored = rightToLeft && !e->bitmap2.isEmpty();
    const gfx::Bitmap& picture = mirrored ? e->bitmap2 : e->bitmap;
    const int frames = std::max(e->frames, 1);
    const int shown = std::clamp(mirrored ? frames + 1 - frame : frame, 1, frames);
    drawNineSlice(b, box, picture, frameRect(picture, frames, shown),
                  {e->leftWidth, e->topHeight, e->rightWidth, e->bottomHeight}, e->tile == 1 ? Centre::Tile : Centre::Stretch,
                  Blend::Transparent);
    // An ExtraImages glyph of the same frame is centred in the box at its own size; a 7x4 glyph in
    // a 17x20 box sits at offset (5,8).
    if (const TDataSkinObject* extra = elements().element(SkinElement::ExtraImages); extra != nullptr && !extra->bitmap.isEmpty()) {
      const gfx::Rect glyph = frameRect(extra->bitmap, std::max(extra->frames, 1), std::clamp(frame, 1, std::max(extra->frames, 1)));
      const gfx::Rect to = gfx::Rect::fromSize(box.left + (box.width() - glyph.width()) / 2,
                                               box.top + (box.height() - glyph.height()) / 2, glyph.width(), glyph.height());
      stretchCopy(b, to, extra->bitmap, glyph, Blend::Transparent);
    }
  });
}

}  // namespace dz::skin
