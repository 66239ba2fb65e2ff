/*
 * Wraps the platform up-down control as a published framework control. Orientation, wrap and
 * arrow-key behaviour are creation styles, so their setters recreate the window. While a window
 * exists, the control holds the live position: Position queries it, and DestroyWnd copies it into
 * fPosition before the window goes, so that SendRange restores it in the next window. A click
 * arrives as a delta-position notification, which records the direction in fLastDelta, followed by
 * a thumb-position scroll message, which stores the new position and raises OnClick with that
 * direction.
 */
#include "framework/up_down.h"

#include "framework/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/up_down.h"

namespace dz::fw {

const EnumInfo kUDOrientationInfo{"TUDOrientation", {"udHorizontal", "udVertical"}};

const TClassInfo& TUpDown::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TUpDown>("TUpDown", TWinControl::StaticClass())
          .Creatable()
          .Publish({"Align", "Enabled", "Visible", "ShowHint", "TabOrder", "TabStop", "OnEnter", "OnExit",
                    "OnMouseDown", "OnMouseUp", "OnMouseMove"})
          .Integer("Min", &TUpDown::Min, &TUpDown::SetMin, 0)
          .Integer("Max", &TUpDown::Max, &TUpDown::SetMax, 100)
          .Integer("Position", &TUpDown::Position, &TUpDown::SetPosition, 0)
          .Enum<TUDOrientation>("Orientation", kUDOrientationInfo, &TUpDown::Orientation, &TUpDown::SetOrientation,
                                TUDOrientation::udVertical)
          .Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap, false)
          .Boolean("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys, true)
          .Event("OnClick", &TUpDown::OnClick)
          .Build();
  return info;
}

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) {
  SetControlStyle({});
  // Clearing the style flags leaves out csAcceptsControls; the default size is 17 by 25.
  SetBounds(0, 0, 17, 25);
}

void TUpDown::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = controls::kUpDownClass;
  if (fOrientation == TUDOrientation::udHorizontal) params.style |= controls::UDS_HORZ;
  if (fWrap) params.style |= controls::UDS_WRAP;
  if (fArrowKeys) params.style |= controls::UDS_ARROWKEYS;
}

void TUpDown::InitializeWindow() {
  TWinControl::InitializeWindow();
  SendRange();
}

void TUpDown::DestroyWnd() {
  // Runs while the window still exists, so Position() reads the control's current value before the
  // base class saves the text.
  fPosition = Position();
  TWinControl::DestroyWnd();
}

void TUpDown::SendRange() {
  if (!HandleAllocated()) return;
  // The minimum goes through std::intptr_t, so a negative value keeps its sign in WParam. The
  // position is sent after the range.
  Windows().sendMessage(Handle(), controls::UDM_SETRANGE, WParam(std::intptr_t(fMin)), LParam(fMax));
  Windows().sendMessage(Handle(), controls::UDM_SETPOS, 0, LParam(fPosition));
}

void TUpDown::SetMin(int value) {
  if (value == fMin) return;
  fMin = value;
  // Clamped without an event. With Min 0, Max 100 and Position 80, SetMax(50) leaves 50 in
  // fPosition, and SendRange then sends it to the control.
  if (!IsLoading()) fPosition = std::clamp(fPosition, std::min(fMin, fMax), std::max(fMin, fMax));
  SendRange();
}

void TUpDown::SetMax(int value) {
  if (value == fMax) return;
  fMax = value;
  if (!IsLoading()) fPosition = std::clamp(fPosition, std::min(fMin, fMax), std::max(fMin, fMax));
  SendRange();
}

int TUpDown::Position() const {
  // The const_cast only reaches Handle(), which returns the existing window here because
  // HandleAllocated already holds.
  if (HandleAllocated()) return int(Windows().sendMessage(const_cast<TUpDown*>(this)->Handle(), controls::UDM_GETPOS));
  return fPosition;
}

void TUpDown::SetPosition(int value) {
  // While loading the value is stored as given; otherwise it is clamped, so with range 0..100 a
  // value of 120 becomes 100.
  fPosition = IsLoading() ? value : std::clamp(value, std::min(fMin, fMax), std::max(fMin, fMax));
  if (HandleAllocated()) Windows().sendMessage(Handle(), controls::UDM_SETPOS, 0, LParam(fPosition));
}

void TUpDown::SetOrientation(TUDOrientation value) {
  if (value == fOrientation) return;
  fOrientation = value;
  RecreateWnd();
}

void TUpDown::SetWrap(bool value) {
  if (value == fWrap) return;
  fWrap = value;
  RecreateWnd();
}

void TUpDown::SetArrowKeys(bool value) {
  if (value == fArrowKeys) return;
  fArrowKeys = value;
  RecreateWnd();
}

void TUpDown::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_NOTIFY: {
      const auto* note = wm::pointerFromParam<const controls::UpDownNotify>(m.LParam);
      // Only the delta-position notification is kept, for the scroll message that follows it.
      // Every notification answers 0 and is not passed to the base class.
      if (note != nullptr && note->hdr.code == controls::UDN_DELTAPOS) fLastDelta = note->delta;
      m.Result = 0;
      return;
    }
    case CN_VSCROLL:
    case CN_HSCROLL:
      // Other scroll codes are swallowed without an event.
      if (controls::scrollCode(m.WParam) == controls::SB_THUMBPOSITION) {
        fPosition = controls::scrollPosition(m.WParam);
        // A delta of +1 gives btNext; a delta of zero or below gives btPrev.
        OnClick(this, fLastDelta > 0 ? TUDBtnType::btNext : TUDBtnType::btPrev);
      }
      return;
    default: break;
  }
  TWinControl::WndProc(m);
}

}  // namespace dz::fw
