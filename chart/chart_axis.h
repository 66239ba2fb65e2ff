#pragma once
// One axis of a chart: where its range comes from (the series drawn on it, or limits set by
// hand), how it maps values to pixels, how much room it takes from the plot for labels and
// ticks, and what it draws (labels, axis line, ticks, grid).
#include <string>
#include <string_view>
#include <vector>

#include "chart/axis_scale.h"
#include "chart/chart_exception.h"
#include "chart/chart_font.h"
#include "chart/chart_host.h"
#include "chart/chart_tools.h"
#include "platform/gfx/geometry.h"

namespace dz::chart {

class TChart;
class TChartCanvas;
class TChartSeries;

// Errors of axis settings; the setting keeps its old value.
class AxisException : public ChartException {
 public:
  using ChartException::ChartException;
};

enum class TChartUnits { muPercent, muPixels };
// talAuto: point labels when a series along the axis has some, else values.
enum class TAxisLabelStyle { talAuto, talNone, talValue, talText };
// alOpposite: labels of vertical axes on the plot's side of their room.
enum class TAxisLabelAlign { alDefault, alOpposite };

class TChartAxis {
 public:
  TChartAxis(TChart& chart, TAxisPlace place);
  TChartAxis(const TChartAxis&) = delete;
  TChartAxis& operator=(const TChartAxis&) = delete;

  TAxisPlace Place() const { return fPlace; }
  bool Horizontal() const { return fPlace == TAxisPlace::Bottom || fPlace == TAxisPlace::Top; }
  bool OtherSide() const { return fPlace == TAxisPlace::Top || fPlace == TAxisPlace::Right; }

  // ---- scaling settings
  bool Automatic() const { return fAutomatic; }
  bool AutomaticMinimum() const { return fAutomaticMinimum; }
  bool AutomaticMaximum() const { return fAutomaticMaximum; }
  // Also sets AutomaticMinimum and AutomaticMaximum.
  void SetAutomatic(bool value);
  // Off switches Automatic off; on switches it on when the other end is automatic too.
  void SetAutomaticMinimum(bool value);
  void SetAutomaticMaximum(bool value);
  // The limits; written with the series extremes on every paint while automatic.
  double Minimum() const { return fMinimum; }
  double Maximum() const { return fMaximum; }
  // AxisException when the minimum would exceed the maximum (or the other way round).
  void SetMinimum(double value);
  void SetMaximum(double value);
  // Fixed limits in either order (automatic off); a range below 1e-10 becomes 1e-10.
  void SetMinMax(double a, double b);
  // Wanted label step, 0 for automatic; AxisException when negative.
  double Increment() const { return fIncrement; }
  void SetIncrement(double value);
  bool Inverted() const { return fScale.Inverted(); }
  void SetInverted(bool value);
  // Extra pixels kept free beyond the minimum and the maximum.
  int MinimumOffset() const { return fMinimumOffset; }
  int MaximumOffset() const { return fMaximumOffset; }
  void SetMinimumOffset(int value);
  void SetMaximumOffset(int value);
  // Percent of the plot's width (height) where the axis span starts and ends.
  double StartPosition() const { return fStartPosition; }
  double EndPosition() const { return fEndPosition; }
  void SetStartPosition(double value);
  void SetEndPosition(double value);
  // Shift of the axis line (and its labels) into the plot.
  double PositionPercent() const { return fPositionPercent; }
  TChartUnits PositionUnits() const { return fPositionUnits; }
  void SetPositionPercent(double value);
  void SetPositionUnits(TChartUnits value);
  bool Visible() const { return fVisible; }
  void SetVisible(bool value);

  // ---- label settings
  bool Labels() const { return fLabels; }
  void SetLabels(bool value);
  TChartFont& LabelsFont() { return fLabelsFont; }
  const TChartFont& LabelsFont() const { return fLabelsFont; }
  TAxisLabelStyle LabelStyle() const { return fLabelStyle; }
  void SetLabelStyle(TAxisLabelStyle value);
  TAxisLabelAlign LabelsAlign() const { return fLabelsAlign; }
  void SetLabelsAlign(TAxisLabelAlign value);
  // Minimum gap between labels in percent of their size; AxisException when negative.
  int LabelsSeparation() const { return fLabelsSeparation; }
  void SetLabelsSeparation(int value);
  // Labels alternate between two rows, which halves the step.
  bool LabelsAlternate() const { return fLabelsAlternate; }
  void SetLabelsAlternate(bool value);
  // Labels also where they fall outside the span.
  bool LabelsOnAxis() const { return fLabelsOnAxis; }
  void SetLabelsOnAxis(bool value);
  // Fixed room for the labels; 0 measures them.
  int LabelsSize() const { return fLabelsSize; }
  void SetLabelsSize(int value);
  // Blanks in label texts start new lines.
  bool LabelsMultiLine() const { return fLabelsMultiLine; }
  void SetLabelsMultiLine(bool value);
  const std::string& AxisValuesFormat() const { return fAxisValuesFormat; }
  // A pattern the number formatting does not support raises its conversion error.
  void SetAxisValuesFormat(std::string value);
  // Empty: short date or short time by the range.
  const std::string& DateTimeFormat() const { return fDateTimeFormat; }
  void SetDateTimeFormat(std::string value);
  bool RoundFirstLabel() const { return fRoundFirstLabel; }
  void SetRoundFirstLabel(bool value);
  bool ExactDateTime() const { return fExactDateTime; }
  void SetExactDateTime(bool value);

  // ---- line, tick and grid settings
  TChartPen& Axis() { return fAxisPen; }
  TChartPen& Grid() { return fGrid; }
  TChartPen& MinorGrid() { return fMinorGrid; }
  TChartPen& Ticks() { return fTicks; }
  TChartPen& TicksInner() { return fTicksInner; }
  TChartPen& MinorTicks() { return fMinorTicks; }
  const TChartPen& Axis() const { return fAxisPen; }
  const TChartPen& Grid() const { return fGrid; }
  const TChartPen& MinorGrid() const { return fMinorGrid; }
  const TChartPen& Ticks() const { return fTicks; }
  const TChartPen& TicksInner() const { return fTicksInner; }
  const TChartPen& MinorTicks() const { return fMinorTicks; }
  int TickLength() const { return fTickLength; }
  int TickInnerLength() const { return fTickInnerLength; }
  int MinorTickLength() const { return fMinorTickLength; }
  int MinorTickCount() const { return fMinorTickCount; }
  void SetTickLength(int value);
  void SetTickInnerLength(int value);
  void SetMinorTickLength(int value);
  void SetMinorTickCount(int value);
  // Ticks only where a label is drawn (off: also where a label would be).
  bool TickOnLabelsOnly() const { return fTickOnLabelsOnly; }
  void SetTickOnLabelsOnly(bool value);
  // Grid lines between labels instead of at them.
  bool GridCentered() const { return fGridCentered; }
  void SetGridCentered(bool value);

  // ---- state of the last paint
  const TAxisScale& Scale() const { return fScale; }
  double WorkMinimum() const { return fScale.WorkMinimum(); }
  double WorkMaximum() const { return fScale.WorkMaximum(); }
  int StartPixel() const { return fScale.StartPixel(); }
  int EndPixel() const { return fScale.EndPixel(); }
  int ValueToPixel(double value) const { return fScale.ValueToPixel(value); }
  double PixelToValue(int pixel) const { return fScale.PixelToValue(pixel); }
  bool IsDateTime() const { return fIsDateTime; }
  bool VisibleNow() const { return fVisibleNow; }
  int AxisLinePos() const { return fAxisLinePos; }
  int LabelsPos() const { return fLabelsPos; }
  // The label style in force: talAuto resolved from the series shown.
  TAxisLabelStyle ResolvedLabelStyle() const;
  // Pixel positions of the labels drawn last, in drawing order.
  const std::vector<int>& TickList() const { return fTickList; }

  // ---- paint steps, in the order the chart runs them
  // Visibility, automatic limits and working range.
  void ComputeRange();
  // The pixel span inside the plot rectangle.
  void ComputeSpan(const gfx::Rect& plot);
  // Shrinks the plot by the room of labels and ticks.
  void TakeRoom(gfx::Rect& plot);
  // Widens the working range for the pixel margins its series ask for.
  void WidenForSeriesMargins();
  void DrawAxis(const gfx::Rect& plot);

  // The label step for the current span, with the labels font current on the canvas.
  double ComputeIncrement();
  // The label of a value: "#,##0.###"-style numbers, or short dates (short times for ranges of a
  // day or less) on date-time axes, where negative values have no label.
  std::string LabelText(double value) const;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value)) RequestRepaint();
  }
  void RequestRepaint() const;
  ChangeHandler RepaintOnChange() const;

  TChartCanvas& Canvas() const;
  bool HasSeries() const;
  bool HasActiveSeries() const;
  double SeriesExtreme(bool maximum) const;
  bool ComputeIsDateTime() const;
  bool FewPointsAlongAxis(int maxLabels) const;
  int LabelSize(double value) const;
  int LabelsRoom();
  int TicksRoom() const;
  // A position across the axis moved by PositionPercent.
  int ShiftedPosition(int position, const gfx::Rect& plot) const;
  void Shrink(gfx::Rect& plot, int amount) const;
  int PlotEdge(const gfx::Rect& plot) const;

  // Drawing (axis_draw.cpp).
  void DrawValueLabels(double increment, int dateStep);
  void DrawTextLabels();
  void DrawValueLabel(double value);
  void DrawLabel(int position, std::string_view text);
  void DrawLinesTicksAndGrid(const gfx::Rect& plot);
  void DrawTick(int position, bool outward, int length);
  void DrawGridLine(int position, const gfx::Rect& plot);
  std::vector<int> MinorTickPositions() const;

  TChart& fChart;
  TAxisPlace fPlace;
  TAxisScale fScale;

  bool fAutomatic = true;
  bool fAutomaticMinimum = true;
  bool fAutomaticMaximum = true;
  double fMinimum = 0;
  double fMaximum = 0;
  double fIncrement = 0;
  int fMinimumOffset = 0;
  int fMaximumOffset = 0;
  double fStartPosition = 0;
  double fEndPosition = 100;
  double fPositionPercent = 0;
  TChartUnits fPositionUnits = TChartUnits::muPercent;
  bool fVisible = true;

  bool fLabels = true;
  TChartFont fLabelsFont;
  TAxisLabelStyle fLabelStyle = TAxisLabelStyle::talAuto;
  TAxisLabelAlign fLabelsAlign = TAxisLabelAlign::alDefault;
  int fLabelsSeparation = 10;
  bool fLabelsAlternate = false;
  bool fLabelsOnAxis = true;
  int fLabelsSize = 0;
  bool fLabelsMultiLine = false;
  std::string fAxisValuesFormat = "#,##0.###";
  std::string fDateTimeFormat;
  bool fRoundFirstLabel = true;
  bool fExactDateTime = true;

  TChartPen fAxisPen;
  TChartPen fGrid;
  TChartPen fMinorGrid;
  TChartPen fTicks;
  TChartPen fTicksInner;
  TChartPen fMinorTicks;
  int fTickLength = 4;
  int fTickInnerLength = 0;
  int fMinorTickLength = 2;
  int fMinorTickCount = 3;
  bool fTickOnLabelsOnly = true;
  bool fGridCentered = false;

  // Per paint.
  bool fIsDateTime = false;
  bool fVisibleNow = false;
  int fAxisLinePos = 0;
  int fLabelsPos = 0;
  int fLabelsRoom = 0;
  int fLabelsDrawn = 0;
  std::vector<int> fTickList;
};

}  // namespace dz::chart
