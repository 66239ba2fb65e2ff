#pragma once
// TCustomPanel / TPanel: a container drawn as a face in its colour with outer and inner bevels
// and a caption; aligned children share what the border and bevels leave. Other panel-like
// controls (the chart panel) derive from TCustomPanel and paint their own face.
#include "framework/win_control.h"

namespace dz::fw {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
extern const EnumInfo kBevelCutInfo;
enum class TBorderStyle { bsNone, bsSingle };
extern const EnumInfo kBorderStyleInfo;

class TCustomPanel : public TCustomControl {
  DZ_CLASS(TCustomPanel)

 public:
  explicit TCustomPanel(TComponent* owner);

  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment value);
  TBevelCut BevelInner() const { return fBevelInner; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return fBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  int BevelWidth() const { return fBevelWidth; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return fBorderWidth; }
  void SetBorderWidth(int value);
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

  void AdjustClientRect(Rect& r) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;

 private:
  void Changed();

  TAlignment fAlignment = TAlignment::taCenter;
  TBevelCut fBevelInner = TBevelCut::bvNone;
  TBevelCut fBevelOuter = TBevelCut::bvRaised;
  int fBevelWidth = 1;
  int fBorderWidth = 0;
  TBorderStyle fBorderStyle = TBorderStyle::bsNone;
};

class TPanel : public TCustomPanel {
  DZ_CLASS(TPanel)

 public:
  using TCustomPanel::TCustomPanel;
};

}  // namespace dz::fw
