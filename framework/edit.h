#pragma once
// TCustomEdit / TEdit: a single-line edit over the standard "Edit" control. OnChange follows
// every change of the text (typed or set); OnKeyPress sees each typed character first and may
// change or drop it.
#include "framework/panel.h"
#include "framework/win_control.h"

namespace dz::fw {

class TCustomEdit : public TWinControl {
  DZ_CLASS(TCustomEdit)

 public:
  explicit TCustomEdit(TComponent* owner);

  // The most characters the user can type (0: no limit).
  int MaxLength() const { return fMaxLength; }
  void SetMaxLength(int value);
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value);
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

  void SelectAll();
  void Clear() { SetText(""); }

  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWindow() override;
  virtual void Change();

 private:
  int fMaxLength = 0;
  bool fReadOnly = false;
  TBorderStyle fBorderStyle = TBorderStyle::bsSingle;
};

class TEdit : public TCustomEdit {
  DZ_CLASS(TEdit)

 public:
  using TCustomEdit::TCustomEdit;
};

}  // namespace dz::fw
