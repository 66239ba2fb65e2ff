#pragma once
// The marker a series can draw at each point. Its sizes also reserve room at the ends of the
// axes (TCustomSeries::HorizontalMargins) even when the marker itself is never drawn.
#include "chart/chart_tools.h"

namespace dz::chart {

enum class TSeriesPointerStyle {
  psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross,
  psStar, psDiamond, psSmallDot, psNothing, psLeftTriangle, psRightTriangle
};

class TSeriesPointer {
 public:
  explicit TSeriesPointer(const ChangeHandler& changed);
  TSeriesPointer(const TSeriesPointer&) = delete;
  TSeriesPointer& operator=(const TSeriesPointer&) = delete;

  bool Visible() const { return fVisible; }
  TSeriesPointerStyle Style() const { return fStyle; }
  int HorizSize() const { return fHorizSize; }
  int VertSize() const { return fVertSize; }
  bool InflateMargins() const { return fInflateMargins; }
  TChartPen& Pen() { return fPen; }
  const TChartPen& Pen() const { return fPen; }
  TChartBrush& Brush() { return fBrush; }
  const TChartBrush& Brush() const { return fBrush; }

  void SetVisible(bool value) { Set(fVisible, value); }
  void SetStyle(TSeriesPointerStyle value) { Set(fStyle, value); }
  // Sizes of 0 or less throw ChartException.
  void SetHorizSize(int value);
  void SetVertSize(int value);
  void SetInflateMargins(bool value) { Set(fInflateMargins, value); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value)) fChanged();
  }

  ChangeHandler fChanged;
  bool fVisible = true;
  TSeriesPointerStyle fStyle = TSeriesPointerStyle::psRectangle;
  int fHorizSize = 4;
  int fVertSize = 4;
  bool fInflateMargins = true;
  TChartPen fPen;
  TChartBrush fBrush;
};

}  // namespace dz::chart
