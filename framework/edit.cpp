/*
 * Registers the edit's properties and drives its native edit window. Creation parameters add
 * horizontal auto-scroll, the read-only style and a client edge for bsSingle; MaxLength and
 * ReadOnly are sent to a live window by message, while a new BorderStyle recreates the window.
 * OnChange comes from the window's EN_CHANGE notification, or straight from a text change when
 * there is no window yet, and never while a layout is loading.
 */
#include "framework/edit.h"

#include "framework/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/edit.h"

namespace dz::fw {

const TClassInfo& TCustomEdit::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TCustomEdit>("TCustomEdit", TWinControl::StaticClass())
          .Publish({"Align", "Text", "Enabled", "Font", "ParentFont", "Visible", "ShowHint", "TabOrder", "OnClick",
                    "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress", "OnMouseDown", "OnMouseUp",
                    "OnMouseMove"})
          .Boolean("ParentColor", &TCustomEdit::ParentColor, &TCustomEdit::SetParentColor, false)
          .Color("Color", &TCustomEdit::Color, &TCustomEdit::SetColor, clWindow)
          .StoredIf([](const TCustomEdit& e) { return !e.ParentColor(); })
          .Boolean("TabStop", &TCustomEdit::TabStop, &TCustomEdit::SetTabStop, true)
          .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
          .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
          .Enum<TBorderStyle>("BorderStyle", kBorderStyleInfo, &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle,
                              TBorderStyle::bsSingle)
          .Event("OnChange", &TCustomEdit::OnChange)
          .Build();
  return info;
}

const TClassInfo& TEdit::StaticClass() {
  static const TClassInfo info = ClassBuilder<TEdit>("TEdit", TCustomEdit::StaticClass()).Creatable().Build();
  return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetControlStyle({TControlStyleFlag::csDoubleClicks});
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = controls::kEditClass;
  // ES_AUTOHSCROLL lets the text run past the visible width instead of stopping at the edge.
  params.style |= controls::ES_AUTOHSCROLL;
  if (fReadOnly) params.style |= controls::ES_READONLY;
  if (fBorderStyle == TBorderStyle::bsSingle) params.exStyle |= wm::WS_EX_CLIENTEDGE;
}

void TCustomEdit::InitializeWindow() {
  TWinControl::InitializeWindow();
  // The limit lives in the window, so one set before the window existed is sent here; 0 means no
  // limit and sends nothing.
  if (fMaxLength > 0) Windows().sendMessage(Handle(), controls::EM_LIMITTEXT, WParam(fMaxLength));
}

void TCustomEdit::SetMaxLength(int value) {
  // Negative lengths become 0 (no limit); without a window the value waits for InitializeWindow.
  value = std::max(value, 0);
  if (value == fMaxLength) return;
  fMaxLength = value;
  if (HandleAllocated()) Windows().sendMessage(Handle(), controls::EM_LIMITTEXT, WParam(value));
}

void TCustomEdit::SetReadOnly(bool value) {
  if (value == fReadOnly) return;
  fReadOnly = value;
  if (HandleAllocated()) Windows().sendMessage(Handle(), controls::EM_SETREADONLY, value ? 1 : 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  if (value == fBorderStyle) return;
  fBorderStyle = value;
  // The border is an extended style fixed when the window is made, so a new window is needed.
  RecreateWnd();
}

void TCustomEdit::SelectAll() {
  // The range 0 to -1 selects from the first character to the end.
  if (HandleAllocated()) Windows().sendMessage(Handle(), controls::EM_SETSEL, 0, -1);
}

void TCustomEdit::Change() { OnChange(this); }

void TCustomEdit::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND) {
    // The window's notification comes back reflected as CN_COMMAND with the code in the high word;
    // it is consumed here, and edits made while loading raise no OnChange.
    if (wm::hiWord(m.WParam) == controls::EN_CHANGE && !IsLoading()) Change();
    return;
  }
  TWinControl::WndProc(m);
  // Without a window there is no EN_CHANGE to wait for.
  if (m.Msg == CM_TEXTCHANGED && !HandleAllocated() && !IsLoading()) Change();
}

}  // namespace dz::fw
