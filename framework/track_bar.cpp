/*
 * Wraps the platform track-bar control as a published framework control. Orientation, tick style
 * and tick placement are fixed in the window's creation style by CreateParams, so their setters
 * recreate the window. The numeric settings live in fields and SendSettings pushes them to a live
 * window, both when the window is initialised and after each numeric setter. Position is clamped
 * to the span between Min and Max, taken in either order; while loading, values are stored raw and
 * clamped once in Loaded. Scroll messages reflected from the parent read the control's position
 * and pass it to PositionChanged, which raises OnChange only when the value differs.
 */
#include "framework/track_bar.h"

#include "framework/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/track_bar.h"

namespace dz::fw {

// Each list of names follows the declaration order of its enumeration in the header.
const EnumInfo kTrackBarOrientationInfo{"TTrackBarOrientation", {"trHorizontal", "trVertical"}};
const EnumInfo kTickMarkInfo{"TTickMark", {"tmBottomRight", "tmTopLeft", "tmBoth"}};
const EnumInfo kTickStyleInfo{"TTickStyle", {"tsNone", "tsAuto"}};

// The published defaults match the field initialisers and the constructor's TabStop, so a streamed
// default and a fresh object agree.
const TClassInfo& TTrackBar::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TTrackBar>("TTrackBar", TWinControl::StaticClass())
          .Creatable()
          .Publish({"Align", "Enabled", "Visible", "ShowHint", "TabOrder", "Color", "ParentColor", "OnEnter", "OnExit",
                    "OnKeyDown", "OnKeyUp", "OnMouseDown", "OnMouseUp", "OnMouseMove"})
          .Boolean("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop, true)
          .Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0)
          .Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10)
          .Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0)
          .Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1)
          .Integer("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1)
          .Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2)
          .Enum<TTrackBarOrientation>("Orientation", kTrackBarOrientationInfo, &TTrackBar::Orientation,
                                      &TTrackBar::SetOrientation, TTrackBarOrientation::trHorizontal)
          .Enum<TTickMark>("TickMarks", kTickMarkInfo, &TTrackBar::TickMarks, &TTrackBar::SetTickMarks,
                           TTickMark::tmBottomRight)
          .Enum<TTickStyle>("TickStyle", kTickStyleInfo, &TTrackBar::TickStyle, &TTrackBar::SetTickStyle,
                            TTickStyle::tsAuto)
          .Event("OnChange", &TTrackBar::OnChange)
          .Build();
  return info;
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  // Clearing the style flags leaves out csAcceptsControls, so the window gets no WS_CLIPCHILDREN.
  SetControlStyle({});
  SetTabStop(true);
  SetBounds(0, 0, 150, 45);
}

void TTrackBar::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = controls::kTrackBarClass;
  if (fOrientation == TTrackBarOrientation::trVertical) params.style |= controls::TBS_VERT;
  // tsNone and tsAuto are mutually exclusive styles; tmBottomRight adds no flag at all.
  if (fTickStyle == TTickStyle::tsNone) {
    params.style |= controls::TBS_NOTICKS;
  } else {
    params.style |= controls::TBS_AUTOTICKS;
  }
  if (fTickMarks == TTickMark::tmTopLeft) params.style |= controls::TBS_TOP;
  if (fTickMarks == TTickMark::tmBoth) params.style |= controls::TBS_BOTH;
}

void TTrackBar::InitializeWindow() {
  TWinControl::InitializeWindow();
  SendSettings();
}

void TTrackBar::SendSettings() {
  // Without a window the fields keep the values, and InitializeWindow sends them once the window
  // exists.
  if (!HandleAllocated()) return;
  wm::WindowSystem& ws = Windows();
  const Hwnd h = Handle();
  // The range goes before the position, so the control already has the final range when it takes
  // the position.
  ws.sendMessage(h, controls::TBM_SETRANGEMIN, 0, fMin);
  ws.sendMessage(h, controls::TBM_SETRANGEMAX, 0, fMax);
  ws.sendMessage(h, controls::TBM_SETLINESIZE, 0, fLineSize);
  ws.sendMessage(h, controls::TBM_SETPAGESIZE, 0, fPageSize);
  // The tick frequency is the one setting passed in WParam rather than LParam.
  ws.sendMessage(h, controls::TBM_SETTICFREQ, WParam(fFrequency));
  ws.sendMessage(h, controls::TBM_SETPOS, 1, fPosition);
}

void TTrackBar::Loaded() {
  TWinControl::Loaded();
  // Clamps without raising OnChange. With Min 0, Max 10 and a loaded Position of 15, Position
  // becomes 10; with Min 10 and Max 0 the same clamp still uses 0..10.
  fPosition = std::clamp(fPosition, std::min(fMin, fMax), std::max(fMin, fMax));
  SendSettings();
}

void TTrackBar::SetMin(int value) {
  if (value == fMin) return;
  fMin = value;
  // Only the lower end is checked. With Max 10 and Position 5, SetMin(8) moves Position to 8 and
  // raises OnChange; SetMin(20) makes the lower end 10, so Position becomes 10.
  if (!IsLoading() && fPosition < std::min(fMin, fMax)) PositionChanged(std::min(fMin, fMax));
  SendSettings();
}

void TTrackBar::SetMax(int value) {
  if (value == fMax) return;
  fMax = value;
  if (!IsLoading() && fPosition > std::max(fMin, fMax)) PositionChanged(std::max(fMin, fMax));
  SendSettings();
}

void TTrackBar::SetPosition(int value) {
  // While loading the value is stored unclamped and without OnChange; Loaded clamps it.
  if (IsLoading()) {
    fPosition = value;
    return;
  }
  // With range 0..10, SetPosition(-3) stores 0.
  PositionChanged(std::clamp(value, std::min(fMin, fMax), std::max(fMin, fMax)));
  // The stored value is sent even when it did not change, so the control shows the clamped value
  // rather than the one asked for.
  if (HandleAllocated()) Windows().sendMessage(Handle(), controls::TBM_SETPOS, 1, fPosition);
}

void TTrackBar::PositionChanged(int position) {
  // Repeated reports of the same value raise OnChange once.
  if (position == fPosition) return;
  fPosition = position;
  OnChange(this);
}

void TTrackBar::SetFrequency(int value) {
  // Values below 1 become 1, so 0 or -4 become 1; the same holds for LineSize and PageSize.
  fFrequency = std::max(value, 1);
  SendSettings();
}

void TTrackBar::SetLineSize(int value) {
  fLineSize = std::max(value, 1);
  SendSettings();
}

void TTrackBar::SetPageSize(int value) {
  fPageSize = std::max(value, 1);
  SendSettings();
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (value == fOrientation) return;
  fOrientation = value;
  // These styles exist only at creation; RecreateWnd does nothing without a window, and the next
  // CreateParams picks up the field.
  RecreateWnd();
}

void TTrackBar::SetTickMarks(TTickMark value) {
  if (value == fTickMarks) return;
  fTickMarks = value;
  RecreateWnd();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
  if (value == fTickStyle) return;
  fTickStyle = value;
  RecreateWnd();
}

void TTrackBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    // The position is read back from the control instead of being decoded from the message, so
    // every kind of scroll (line, page, thumb, keyboard) ends up in the same path. Scroll messages
    // are not passed to the base class.
    PositionChanged(int(Windows().sendMessage(Handle(), controls::TBM_GETPOS)));
    return;
  }
  TWinControl::WndProc(m);
}

}  // namespace dz::fw
