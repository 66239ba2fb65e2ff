#pragma once
// TButton: a push button over the standard "Button" control. Its click raises OnClick (and sets
// the form's ModalResult when it has one); a Default button also clicks on Enter when no other
// button has the focus, a Cancel button on Escape.
#include "framework/win_control.h"

namespace dz::fw {

class TButton : public TWinControl {
  DZ_CLASS(TButton)

 public:
  explicit TButton(TComponent* owner);

  bool Default() const { return fDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return fCancel; }
  void SetCancel(bool value) { fCancel = value; }
  int ModalResult() const { return fModalResult; }
  void SetModalResult(int value) { fModalResult = value; }
  // The caption wraps to the button's width.
  bool MultiLine() const { return fMultiLine; }
  void SetMultiLine(bool value);

  void Click() override;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  // Enter clicks this button: it has the focus, or it is the default and no button has.
  bool TakesEnter() const;

  bool fDefault = false;
  bool fCancel = false;
  int fModalResult = 0;
  bool fMultiLine = false;
};

}  // namespace dz::fw
