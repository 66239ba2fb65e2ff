/*
 * Describes TButton's published properties and drives the platform button control. The CN_COMMAND
 * click notification and the CM_DIALOGKEY keys Enter and Escape both lead to Click. Click sets the
 * parent form's ModalResult before the inherited click runs. Default and MultiLine become window
 * styles in CreateParams. Changing Default restyles a live window, and changing MultiLine rebuilds
 * it.
 */
#include "framework/button.h"

#include "framework/class_builder.h"
#include "framework/form.h"
#include "platform/controls/button.h"
#include "platform/controls/control_messages.h"

namespace dz::fw {

const TClassInfo& TButton::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TButton>("TButton", TWinControl::StaticClass())
          .Creatable()
          .Publish({"Align", "Caption", "Enabled", "Font", "ParentFont", "Visible", "ShowHint", "TabOrder", "OnClick",
                    "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress", "OnMouseDown", "OnMouseUp", "OnMouseMove"})
          .Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true)
          .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
          .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
          .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
          .Boolean("MultiLine", &TButton::MultiLine, &TButton::SetMultiLine, false)
          .Build();
  return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetControlStyle({});  // the button control clicks and captures by itself
  SetTabStop(true);
  // A new button starts at 75 by 25 pixels.
  SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = controls::kButtonClass;
  params.style |= fDefault ? controls::BS_DEFPUSHBUTTON : controls::BS_PUSHBUTTON;
  if (fMultiLine) params.style |= controls::BS_MULTILINE;
}

void TButton::SetDefault(bool value) {
  if (value == fDefault) return;
  fDefault = value;
  if (HandleAllocated()) {
    // A live button is restyled in place; without a window, CreateParams applies the flag when one
    // is made.
    Windows().sendMessage(Handle(), controls::BM_SETSTYLE, value ? controls::BS_DEFPUSHBUTTON : controls::BS_PUSHBUTTON, 1);
  }
}

void TButton::SetMultiLine(bool value) {
  if (value == fMultiLine) return;
  fMultiLine = value;
  // MultiLine is read only by CreateParams, so the window must be rebuilt to take the new style.
  RecreateWnd();
}

void TButton::Click() {
  if (fModalResult != 0) {
    // The form's ModalResult is set before the inherited Click runs, so OnClick handlers already
    // see it.
    if (TCustomForm* form = ParentForm()) form->SetModalResult(fModalResult);
  }
  TWinControl::Click();
}

bool TButton::TakesEnter() const {
  if (Focused()) return true;
  if (!fDefault) return false;
  const TCustomForm* form = ParentForm();
  // Example: a Default button with the focus on an edit takes Enter. With the focus on another
  // button it does not, because that button is the focused active control. With no parent form it
  // takes Enter.
  return form == nullptr || As<TButton>(form->ActiveControl()) == nullptr || !form->ActiveControl()->Focused();
}

void TButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      // The notification code is carried in the high word of WParam.
      if (wm::hiWord(m.WParam) == controls::BN_CLICKED) Click();
      return;
    case CM_DIALOGKEY:
      // Buttons that cannot take the focus do not click. Result 1 tells the sender that the key
      // was used.
      if (((m.WParam == wm::VK_RETURN && TakesEnter()) || (m.WParam == wm::VK_ESCAPE && fCancel)) && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
    default: break;
  }
  TWinControl::WndProc(m);
}

}  // namespace dz::fw
