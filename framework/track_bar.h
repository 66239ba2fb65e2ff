#pragma once
// TTrackBar: a slider over the standard track-bar control. Position stays within Min..Max;
// OnChange follows every change of it, by the user or by code.
#include "framework/win_control.h"

namespace dz::fw {

enum class TTrackBarOrientation { trHorizontal, trVertical };
extern const EnumInfo kTrackBarOrientationInfo;
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
extern const EnumInfo kTickMarkInfo;
enum class TTickStyle { tsNone, tsAuto };
extern const EnumInfo kTickStyleInfo;

class TTrackBar : public TWinControl {
  DZ_CLASS(TTrackBar)

 public:
  explicit TTrackBar(TComponent* owner);

  int Min() const { return fMin; }
  void SetMin(int value);
  int Max() const { return fMax; }
  void SetMax(int value);
  int Position() const { return fPosition; }
  void SetPosition(int value);
  int Frequency() const { return fFrequency; }
  void SetFrequency(int value);
  int LineSize() const { return fLineSize; }
  void SetLineSize(int value);
  int PageSize() const { return fPageSize; }
  void SetPageSize(int value);
  TTrackBarOrientation Orientation() const { return fOrientation; }
  void SetOrientation(TTrackBarOrientation value);
  TTickMark TickMarks() const { return fTickMarks; }
  void SetTickMarks(TTickMark value);
  TTickStyle TickStyle() const { return fTickStyle; }
  void SetTickStyle(TTickStyle value);

  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;
  void Loaded() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWindow() override;

 private:
  void SendSettings();
  // Stores a position the control reports or code sets; OnChange when it differs.
  void PositionChanged(int position);

  int fMin = 0;
  int fMax = 10;
  int fPosition = 0;
  int fFrequency = 1;
  int fLineSize = 1;
  int fPageSize = 2;
  TTrackBarOrientation fOrientation = TTrackBarOrientation::trHorizontal;
  TTickMark fTickMarks = TTickMark::tmBottomRight;
  TTickStyle fTickStyle = TTickStyle::tsAuto;
};

}  // namespace dz::fw
