#pragma once
// TCustomComboBox / TComboBox: a drop-down list over the standard "ComboBox" control. Items are
// the choices; ItemIndex the chosen one (-1: none), and Text its text. OnChange follows a choice
// the user makes.
#include "framework/strings.h"
#include "framework/win_control.h"

namespace dz::fw {

class TCustomComboBox : public TWinControl {
  DZ_CLASS(TCustomComboBox)

 public:
  explicit TCustomComboBox(TComponent* owner);

  TStrings& Items() { return fItems; }
  int ItemIndex() const;
  // EListError for an index outside -1..Items.Count-1 (checked once a layout is read).
  void SetItemIndex(int index);

  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;
  void Loaded() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWindow() override;
  void DestroyWnd() override;
  std::string GetText() const override;

 private:
  void ItemsChanged();
  void CheckIndex(int index) const;

  TStrings fItems;
  int fItemIndex = -1;
};

class TComboBox : public TCustomComboBox {
  DZ_CLASS(TComboBox)

 public:
  using TCustomComboBox::TCustomComboBox;
};

}  // namespace dz::fw
