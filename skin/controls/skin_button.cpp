/*
 * Paints push buttons wholly from the skin's button element and takes over their mouse handling.
 * beforeMessage replaces WM_PAINT and background erasure and turns a left press into the pressed
 * state; afterMessage tracks hover, space presses and the release that clicks. The hover and
 * pressed bits of mouse_ pick the frame through frameFor, and paint composes background, frame and
 * caption in the offscreen bitmap before one copy to the screen.
 */
#include "skin/controls/skin_button.h"

#include <algorithm>

#include "framework/win_control.h"
#include "platform/controls/control_messages.h"

namespace dz::skin {

namespace {

// "||" in a caption breaks the line.
std::string withLineBreaks(std::string text) {
  // Each search resumes after the inserted pair, so "a||b||c" becomes "a\r\nb\r\nc".
  for (std::size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 2)) text.replace(at, 2, "\r\n");
  return text;
}

}  // namespace

// Order sets priority: disabled beats pressed, pressed beats hover, hover beats focus or default;
// a hovered, focused, enabled button gets 4.
int TSkinButton::frameFor(bool enabled, bool pressed, bool hover, bool focusedOrDefault) {
  if (!enabled) return 3;
  if (pressed) return 2;
  if (hover) return 4;
  return focusedOrDefault ? 5 : 1;
}

void TSkinButton::attached() {
  // For controls whose class starts with "trz" or "tel", presses go to the control untouched (see
  // beforeMessage).
  ownMouseDown_ = className().starts_with("trz") || className().starts_with("tel");
  // The button is drawn over its parent's painting when its Tag equals kTransparentTag or the
  // option xoTransparent is set.
  const bool tagged = control() != nullptr && control()->Tag() == kTransparentTag;
  transparent_ = tagged || context().option(TSkinOption::xoTransparent);
}

bool TSkinButton::beforeMessage(fw::TMessage& m) {
  switch (m.Msg) {
    case wm::WM_PAINT: {
      // Without a button bitmap the control paints itself.
      if (!hasSkin()) return true;
      paintInsteadOfControl(m);
      return false;
    }
    // Erasing is reported done without painting, since paint fills the whole client area.
    case wm::WM_ERASEBKGND: m.Result = 1; return false;
    case wm::WM_TIMER:
      ws().killTimer(handle(), 1);
      return false;
    case wm::WM_LBUTTONDOWN:
    case wm::WM_LBUTTONDBLCLK:
      // No pressed bit is set here, so the later WM_LBUTTONUP does not click through this painter.
      if (ownMouseDown_) return true;
      pressed(m);
      return false;
    default: return true;
  }
}

// The press never reaches the control, so the painter does its part: it takes focus, shows the
// pressed frame at once with a synchronous update, then raises OnMouseDown itself.
void TSkinButton::pressed(fw::TMessage& m) {
  ws().setFocus(handle());
  mouse_ |= kPressed;
  repaint();
  ws().updateWindow(handle());
  if (auto* button = control(); button != nullptr && button->OnMouseDown) {
    gfx::Point p = wm::pointFromLParam(m.LParam);
    // For a button wider or taller than 0x8000, the point comes from the cursor position in client
    // coordinates instead of the message.
    if (button->Width() > 0x8000 || button->Height() > 0x8000) p = ws().screenToClient(handle(), ws().cursorPos());
    fw::TShiftState shift = fw::ShiftStateFromMouseKeys(m.WParam);
    if (m.Msg == wm::WM_LBUTTONDBLCLK) shift.Include(fw::TShiftStateFlag::ssDouble);
    button->OnMouseDown(button, fw::TMouseButton::mbLeft, shift, p.x, p.y);
  }
}

// A framework button runs its own Click. Otherwise WM_COMMAND is posted to the parent, carrying
// the control id and BN_CLICKED only for class "tbutton" and a zero wParam for other classes.
void TSkinButton::click() {
  if (fw::TControl* button = control()) {
    button->Click();
    return;
  }
  const wm::Hwnd parent = ws().parent(handle());
  if (className() == "tbutton") {
    ws().postMessage(parent, wm::WM_COMMAND, wm::makeWParam(unsigned(ws().controlId(handle())), controls::BN_CLICKED),
                     handle().toLParam());
  } else {
    ws().postMessage(parent, wm::WM_COMMAND, 0, handle().toLParam());
  }
}

void TSkinButton::afterMessage(fw::TMessage& m) {
  switch (m.Msg) {
    case wm::WM_KEYDOWN:
      // Space shows the pressed frame; its key-up clears the bit without clicking here.
      if (m.WParam == wm::VK_SPACE) mouse_ |= kPressed;
      break;
    case wm::WM_KEYUP:
      if (m.WParam == wm::VK_SPACE) mouse_ &= ~unsigned(kPressed);
      break;
    case wm::WM_MOUSEMOVE:
      // Hover is set once per entry, and TME_LEAVE makes WM_MOUSELEAVE clear it later.
      if (enabled() && !(mouse_ & kHover)) {
        mouse_ |= kHover;
        ws().trackMouseEvent(handle(), wm::TME_LEAVE);
        repaint();
      }
      break;
    case wm::WM_LBUTTONUP:
      // Clicks only after a press this painter marked; the bit is cleared and a repaint requested
      // before click runs.
      if (mouse_ & kPressed) {
        mouse_ &= ~unsigned(kPressed);
        repaint();
        click();
      }
      break;
    case wm::WM_MOUSELEAVE:
      // Leaving clears both bits, so a press dragged out no longer shows pressed and a later
      // release does not click.
      mouse_ = 0;
      repaint();
      break;
    case fw::CM_DIALOGKEY:
    case fw::CM_FOCUSCHANGED: repaint(); break;
    default: TSkinControl::afterMessage(m); break;
  }
}

void TSkinButton::paintBackground(gfx::Bitmap& bitmap) {
  const wm::Hwnd parent = ws().parent(handle());
  // Opaque buttons, and any without a parent, are filled with the skin background.
  if (!transparent_ || !parent) {
    bitmap.fill(ws().settings().colors().resolve(context().background()));
    return;
  }
  // The parent paints itself into the bitmap as if the button were not there.
  gfx::DeviceContext dc = canvasOn(bitmap);
  // Shifting the origin by the button's position makes the parent draw the area behind it at
  // (0,0); a button at (40,10) sets origin (-40,-10).
  const gfx::Point at = ws().rectInParent(handle()).topLeft();
  dc.setOrigin({-at.x, -at.y});
  ws().sendMessage(parent, wm::WM_ERASEBKGND, wm::pointerToWParam(&dc));
  ws().sendMessage(parent, wm::WM_PAINT, wm::pointerToWParam(&dc));
}

void TSkinButton::drawCaption(gfx::DeviceContext& dc, const gfx::Rect& r, bool isEnabled, bool isFocused) {
  const TDataSkinButton& skin = elements().button;
  // Text colour rises in priority from the control's font colour through the skin's normal, hover
  // and pressed colours, and clBtnShadow overrides all when disabled.
  gfx::ColorRef colour = fontColour(context().colour(ColourSlot::ButtonText));
  if (skin.normalColour2) colour = *skin.normalColour2;
  if ((mouse_ & kHover) && skin.mouseOverColour2) colour = *skin.mouseOverColour2;
  if ((mouse_ & kPressed) && skin.pressedColour2) colour = *skin.pressedColour2;
  if (!isEnabled) colour = gfx::clBtnShadow;
  const std::string text = withLineBreaks(caption());
  // A "||" break or MultiLine "True" turns off single-line layout.
  const bool multiLine = text.find('\n') != std::string::npos || property("MultiLine") == "True";
  const unsigned lines = multiLine ? 0u : gfx::TextFormat::SingleLine;
  dc.setFont(font());
  dc.setTextColor(colour);
  dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
  const gfx::Rect inner = r.inflated(-2, -2);
  gfx::Rect measured = inner;
  // This call only measures, so the text can be centred vertically: inner height 20 and text
  // height 14 give top = inner.top + 3.
  dc.drawText(text, measured, lines | gfx::TextFormat::CalcRect | gfx::TextFormat::Center);
  const int top = inner.top + (inner.height() - measured.height()) / 2;
  gfx::Rect box{inner.left, top, inner.right, top + measured.height()};
  dc.drawText(text, box, lines | gfx::TextFormat::Center | gfx::TextFormat::NoPrefix);
  // The focus rectangle hugs the measured text, grown by 2 and clipped to the button.
  if (isFocused && !context().option(TSkinOption::xoNoFocusRect) && !text.empty()) {
    const int left = inner.left + (inner.width() - measured.width()) / 2;
    const gfx::Rect around = gfx::Rect{left, top, left + measured.width(), top + measured.height()}.inflated(2, 2);
    dc.focusRect(around.intersected(r));
  }
}

void TSkinButton::paint(gfx::DeviceContext& dc, const gfx::Rect& r) {
  if (!hasSkin()) return;
  gfx::Bitmap* bitmap = offscreen_.prepare(r.size());
  if (bitmap == nullptr) return;
  // Background first, then the frame, whose transparent parts show it, then the caption, then one
  // copy to dc.
  paintBackground(*bitmap);
  const bool isEnabled = enabled();
  const bool isFocused = focused();
  const bool isDefault = property("Default") == "True";
  // A default button uses frame 5 even when unfocused.
  const int frame = frameFor(isEnabled, mouse_ & kPressed, mouse_ & kHover, isFocused || isDefault);
  drawElementFrame(*bitmap, bitmap->bounds(), elements().button, frame);
  gfx::DeviceContext canvas = canvasOn(*bitmap);
  drawCaption(canvas, bitmap->bounds(), isEnabled, isFocused);
  dc.bitBlt(r, *bitmap, {0, 0});
}

}  // namespace dz::skin
