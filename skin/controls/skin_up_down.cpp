/*
 * Paints both halves of an up-down control itself, either from the UpDownVert or UpDownHorz border
 * element or, without a bitmap there, as filled, framed halves with arrows. mouse_ holds a pressed
 * bit and a hover bit. beforeMessage sets the pressed bit before the control handles a click.
 * afterMessage clears it if the button is already up, and tracks hover and leave. paint then picks
 * each half's state from these bits and the cursor position.
 */
#include "skin/controls/skin_up_down.h"

#include <algorithm>

#include "platform/controls/control_messages.h"
#include "platform/controls/paint_tools.h"

namespace dz::skin {

bool TSkinUpDown::beforeMessage(fw::TMessage& m) {
  switch (m.Msg) {
    case wm::WM_PAINT:
      paintInsteadOfControl(m);
      return false;
    case wm::WM_ERASEBKGND:
      if (gfx::DeviceContext* dc = wm::dcFromWParam(m.WParam); dc != nullptr && control() == nullptr) {
        // The erase is drawn, in white, only when there is no framework control, but it is always
        // reported as done.
        dc->fillRect(clientRect(), gfx::makeColorRef(255, 255, 255));
      }
      m.Result = 1;
      return false;
    case wm::WM_LBUTTONDOWN:
    case wm::WM_LBUTTONDBLCLK:
      // The press runs the control's own auto-repeat; show it pressed meanwhile.
      mouse_ |= kPressed;
      repaint();
      return true;
    case wm::WM_LBUTTONUP: mouse_ &= ~unsigned(kPressed); return true;
    default: return true;
  }
}

void TSkinUpDown::afterMessage(fw::TMessage& m) {
  switch (m.Msg) {
    case wm::WM_LBUTTONDOWN:
    case wm::WM_LBUTTONDBLCLK:
      // The control's own press may have run its whole repeat loop already.
      if (!ws().isKeyDown(wm::VK_LBUTTON)) mouse_ &= ~unsigned(kPressed);
      repaint();
      break;
    case wm::WM_LBUTTONUP: repaint(); break;
    case wm::WM_MOUSEMOVE:
      if (!(mouse_ & kHover)) {
        mouse_ |= kHover;
        // Hover is set once on entering, with one leave request; WM_MOUSELEAVE then clears both
        // bits.
        ws().trackMouseEvent(handle(), wm::TME_LEAVE);
      }
      repaint();
      break;
    case wm::WM_MOUSELEAVE:
      mouse_ = 0;
      repaint();
      break;
    default: TSkinControl::afterMessage(m); break;
  }
}

void TSkinUpDown::drawHalf(gfx::Bitmap& bitmap, gfx::DeviceContext& canvas, const gfx::Rect& half, int state, int direction) {
  const bool vertical = direction < 2;
  const TDataSkinBorder* e = elements().element(vertical ? SkinBorderElement::UpDownVert : SkinBorderElement::UpDownHorz);
  if (e != nullptr && !e->bitmap.isEmpty()) {
    // For example, a pressed down half is state 2 in direction 1, giving frame 2 + 4 = 6, and a
    // hovered right half gives frame 4 + 4 = 8.
    const int frame = frameFor(state, direction);
    drawElementFrame(bitmap, half, *e, frame, true);
    if (!e->bitmap2.isEmpty()) {
      // The glyph comes from bitmap2 at the same frame, clamped to the frames available, and is
      // centred unscaled in the half.
      const gfx::Rect glyph = frameRect(e->bitmap2, std::max(e->frames, 1), std::clamp(frame, 1, std::max(e->frames, 1)));
      const gfx::Rect to = gfx::Rect::fromSize(half.left + (half.width() - glyph.width()) / 2,
                                               half.top + (half.height() - glyph.height()) / 2, glyph.width(), glyph.height());
      stretchCopy(bitmap, to, e->bitmap2, glyph, Blend::Transparent);
    }
    return;
  }
  // States 2 and 4 fill with the shadow colour, and the arrow's last argument is false only for
  // state 3.
  const bool lit = state == 2 || state == 4;
  canvas.fillRect(half, lit ? context().colour(ColourSlot::ButtonShadow) : context().background());
  canvas.frameRect(half, gfx::Brush::solid(context().colour(ColourSlot::ButtonDkShadow)));
  static constexpr controls::ArrowDirection arrows[] = {controls::ArrowDirection::Up, controls::ArrowDirection::Down,
                                                        controls::ArrowDirection::Left, controls::ArrowDirection::Right};
  controls::drawArrow(canvas, half.inflated(-3, -3), arrows[direction], state != 3);
}

void TSkinUpDown::paint(gfx::DeviceContext& dc, const gfx::Rect& r) {
  gfx::Bitmap* bitmap = offscreen_.prepare(r.size());
  if (bitmap == nullptr) return;
  gfx::DeviceContext canvas = canvasOn(*bitmap);
  bitmap->fill(ws().settings().colors().resolve(context().background()));
  const bool horizontal = (ws().style(handle()) & controls::UDS_HORZ) != 0;
  gfx::Rect first = r, second = r;
  if (horizontal) {
    // The control is split at half its width or height; for example, a width of 17 gives halves
    // 0..8 and 8..17.
    first.right = second.left = r.width() / 2;
  } else {
    first.bottom = second.top = r.height() / 2;
  }
  const gfx::Point cursor = ws().screenToClient(handle(), ws().cursorPos());
  const bool isEnabled = enabled();
  auto stateOf = [&](const gfx::Rect& half) {
    if (!isEnabled) return 3;
    // Only the half under the cursor can show pressed or hover; the other half stays at state 1.
    if (!half.contains(cursor)) return 1;
    if (mouse_ & kPressed) return 2;
    return (mouse_ & kHover) ? 4 : 1;
  };
  drawHalf(*bitmap, canvas, first, stateOf(first), horizontal ? 2 : 0);
  drawHalf(*bitmap, canvas, second, stateOf(second), horizontal ? 3 : 1);
  dc.bitBlt(r, *bitmap, {0, 0});
}

}  // namespace dz::skin
