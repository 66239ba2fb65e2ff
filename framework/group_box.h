#pragma once
// TCustomGroupBox / TGroupBox: a container with an etched frame and its caption in the frame's
// top edge; aligned children share the area inside the frame.
#include "framework/win_control.h"

namespace dz::fw {

class TCustomGroupBox : public TCustomControl {
  DZ_CLASS(TCustomGroupBox)

 public:
  explicit TCustomGroupBox(TComponent* owner);
  void AdjustClientRect(Rect& r) const override;

 protected:
  void Paint() override;

 private:
  int CaptionHeight() const;
};

class TGroupBox : public TCustomGroupBox {
  DZ_CLASS(TGroupBox)

 public:
  using TCustomGroupBox::TCustomGroupBox;
};

}  // namespace dz::fw
