/*
 * Holds and lays out one of the four axes of a TChart. Each setter stores its value and, when it
 * changed, asks the owning chart for a repaint; pens, fonts, grids and ticks get a handler that
 * does the same. For a paint, ComputeRange sets the value range and visibility from the attached
 * series, ComputeSpan maps that range onto pixels of the plot, and WidenForSeriesMargins leaves
 * room for the series' own margins. TakeRoom shrinks the plot by the room the labels and ticks
 * need and records where the labels go. Label text and size feed both the room and the increment
 * between labels.
 */
#include "chart/chart_axis.h"

#include <algorithm>
#include <cmath>

#include "chart/chart.h"
#include "chart/label_lines.h"
#include "chart/series.h"
#include "framework/convert.h"

namespace dz::chart {

// Every pen, font, grid and tick member gets a handler that asks the chart for a repaint, so
// changing them through their own setters redraws the chart too.
TChartAxis::TChartAxis(TChart& chart, TAxisPlace place)
    : fChart(chart),
      fPlace(place),
      fScale(Horizontal(), false),
      fLabelsFont(RepaintOnChange()),
      fAxisPen(RepaintOnChange()),
      fGrid(RepaintOnChange(), clGray),
      fMinorGrid(RepaintOnChange(), clBlack, false),
      fTicks(RepaintOnChange(), clGray),
      fTicksInner(RepaintOnChange(), clGray),
      fMinorTicks(RepaintOnChange(), clGray) {
  fAxisPen.SetWidth(2);
  fGrid.SetStyle(gfx::PenStyle::Dot);
}

void TChartAxis::RequestRepaint() const { fChart.RequestRepaint(); }

// The handler captures this, so it is only valid while this axis lives; the members holding it
// belong to the axis.
ChangeHandler TChartAxis::RepaintOnChange() const {
  return [this] { RequestRepaint(); };
}

TChartCanvas& TChartAxis::Canvas() const { return fChart.Canvas(); }

// ---- settings -------------------------------------------------------------------------------

void TChartAxis::SetAutomatic(bool value) {
  // Sets all three automatic flags at once and returns early only when all three already equal the
  // value; for example, automatic minimum on and maximum off, then SetAutomatic(true), turns both
  // ends on and repaints.
  if (fAutomatic == value && fAutomaticMinimum == value && fAutomaticMaximum == value) return;
  fAutomatic = fAutomaticMinimum = fAutomaticMaximum = value;
  RequestRepaint();
}

void TChartAxis::SetAutomaticMinimum(bool value) {
  if (!StoreIfChanged(fAutomaticMinimum, value)) return;
  // The overall automatic flag stays true only while both ends are automatic.
  fAutomatic = value && fAutomaticMaximum;
  RequestRepaint();
}

void TChartAxis::SetAutomaticMaximum(bool value) {
  if (!StoreIfChanged(fAutomaticMaximum, value)) return;
  fAutomatic = value && fAutomaticMinimum;
  RequestRepaint();
}

void TChartAxis::SetMinimum(double value) {
  // Checks against the current maximum, so moving 0..10 to 20..30 needs SetMaximum(30) first, or
  // SetMinMax; SetMinimum(20) first would throw.
  if (value > fMaximum) throw AxisException("Axis Minimum Value must be <= Maximum");
  Set(fMinimum, value);
}

void TChartAxis::SetMaximum(double value) {
  if (value < fMinimum) throw AxisException("Axis Maximum Value must be >= Minimum");
  Set(fMaximum, value);
}

void TChartAxis::SetMinMax(double a, double b) {
  // Takes the bounds in either order, switches all automatic flags off and keeps a span of at
  // least 1e-10: SetMinMax(5, 5) gives 5 to 5 + 1e-10. It repaints even when nothing changed.
  fAutomatic = fAutomaticMinimum = fAutomaticMaximum = false;
  fMinimum = std::min(a, b);
  fMaximum = std::max(a, b);
  if (fMaximum - fMinimum < 1e-10) fMaximum = fMinimum + 1e-10;
  RequestRepaint();
}

void TChartAxis::SetIncrement(double value) {
  if (value < 0) throw AxisException("Axis increment must be >= 0");
  Set(fIncrement, value);
}

void TChartAxis::SetInverted(bool value) {
  // The inverted state lives in the scale itself, not in a field of the axis.
  if (value == fScale.Inverted()) return;
  fScale.SetInverted(value);
  RequestRepaint();
}

void TChartAxis::SetMinimumOffset(int value) { Set(fMinimumOffset, value); }
void TChartAxis::SetMaximumOffset(int value) { Set(fMaximumOffset, value); }
void TChartAxis::SetStartPosition(double value) { Set(fStartPosition, value); }
void TChartAxis::SetEndPosition(double value) { Set(fEndPosition, value); }
void TChartAxis::SetPositionPercent(double value) { Set(fPositionPercent, value); }
void TChartAxis::SetPositionUnits(TChartUnits value) { Set(fPositionUnits, value); }
void TChartAxis::SetVisible(bool value) { Set(fVisible, value); }
void TChartAxis::SetLabels(bool value) { Set(fLabels, value); }
void TChartAxis::SetLabelStyle(TAxisLabelStyle value) { Set(fLabelStyle, value); }
void TChartAxis::SetLabelsAlign(TAxisLabelAlign value) { Set(fLabelsAlign, value); }

void TChartAxis::SetLabelsSeparation(int value) {
  if (value < 0) throw AxisException("Labels Separation % must be greater than 0");
  Set(fLabelsSeparation, value);
}

void TChartAxis::SetLabelsAlternate(bool value) { Set(fLabelsAlternate, value); }
void TChartAxis::SetLabelsOnAxis(bool value) { Set(fLabelsOnAxis, value); }
void TChartAxis::SetLabelsSize(int value) { Set(fLabelsSize, value); }
void TChartAxis::SetLabelsMultiLine(bool value) { Set(fLabelsMultiLine, value); }

void TChartAxis::SetAxisValuesFormat(std::string value) {
  // The throw comes before Set, so a pattern that cannot be written leaves the previous format in
  // place.
  fw::FormatFloat(value, 0, fChart.FormatSettings());  // raises for patterns it cannot write
  Set(fAxisValuesFormat, std::move(value));
}

void TChartAxis::SetDateTimeFormat(std::string value) { Set(fDateTimeFormat, std::move(value)); }
void TChartAxis::SetRoundFirstLabel(bool value) { Set(fRoundFirstLabel, value); }
void TChartAxis::SetExactDateTime(bool value) { Set(fExactDateTime, value); }
void TChartAxis::SetTickLength(int value) { Set(fTickLength, value); }
void TChartAxis::SetTickInnerLength(int value) { Set(fTickInnerLength, value); }
void TChartAxis::SetMinorTickLength(int value) { Set(fMinorTickLength, value); }
void TChartAxis::SetMinorTickCount(int value) { Set(fMinorTickCount, value); }
void TChartAxis::SetTickOnLabelsOnly(bool value) { Set(fTickOnLabelsOnly, value); }
void TChartAxis::SetGridCentered(bool value) { Set(fGridCentered, value); }

// ---- series on this axis --------------------------------------------------------------------

bool TChartAxis::HasActiveSeries() const {
  const auto& all = fChart.SeriesList();
  return std::any_of(all.begin(), all.end(), [&](const TChartSeries* s) { return s->Active() && s->DrawnOnAxis(*this); });
}

double TChartAxis::SeriesExtreme(bool maximum) const {
  // When at least one active series is on this axis, inactive ones are ignored; when none is,
  // inactive series still count. Empty series are skipped, and with nothing found the result is 0.
  // Example: maxima 8 and 12 give 12.
  const bool onlyActive = HasActiveSeries();
  bool found = false;
  double extreme = 0;
  for (const TChartSeries* s : fChart.SeriesList()) {
    if ((onlyActive && !s->Active()) || s->PointCount() == 0 || !s->DrawnOnAxis(*this)) continue;
    const double value = Horizontal() ? (maximum ? s->MaxXValue() : s->MinXValue())
                                      : (maximum ? s->MaxYValue() : s->MinYValue());
    if (!found || (maximum ? value > extreme : value < extreme)) extreme = value;
    found = true;
  }
  return extreme;
}

bool TChartAxis::ComputeIsDateTime() const {
  // The first active series drawn on this axis alone decides whether its values are dates.
  for (const TChartSeries* s : fChart.SeriesList())
    if (s->Active() && s->DrawnOnAxis(*this)) return (Horizontal() ? s->XValues() : s->YValues()).DateTime();
  return false;
}

// Automatic style: on a horizontal axis any non-empty point label means text labels; otherwise
// values when active series are present, and none when they are not.
TAxisLabelStyle TChartAxis::ResolvedLabelStyle() const {
  if (fLabelStyle != TAxisLabelStyle::talAuto) return fLabelStyle;
  if (Horizontal()) {
    for (const TChartSeries* s : fChart.SeriesList()) {
      if (!s->Active() || !s->DrawnOnAxis(*this)) continue;
      for (int i = 0; i < s->PointCount(); ++i)
        if (!s->PointLabel(i).empty()) return TAxisLabelStyle::talText;
    }
  }
  return HasActiveSeries() ? TAxisLabelStyle::talValue : TAxisLabelStyle::talNone;
}

bool TChartAxis::FewPointsAlongAxis(int maxLabels) const {
  // Vertical axes always answer false; a horizontal one answers true when some active series on it
  // has no more points than labels that fit.
  if (!Horizontal()) return false;
  const auto& all = fChart.SeriesList();
  return std::any_of(all.begin(), all.end(), [&](const TChartSeries* s) {
    return s->Active() && s->DrawnOnAxis(*this) && s->PointCount() <= maxLabels;
  });
}

// ---- range and span -------------------------------------------------------------------------

void TChartAxis::ComputeRange() {
  fIsDateTime = ComputeIsDateTime();
  // Shown only when the chart shows axes, this axis is visible and it carries an active series.
  // Manual bounds reach the scale unchanged.
  fVisibleNow = fChart.AxisVisible() && fVisible && HasActiveSeries();
  if (fAutomatic || fAutomaticMaximum) fMaximum = SeriesExtreme(true);
  if (fAutomatic || fAutomaticMinimum) fMinimum = SeriesExtreme(false);
  fScale.SetRange(fMinimum, fMaximum);
}

void TChartAxis::ComputeSpan(const gfx::Rect& plot) {
  const int origin = Horizontal() ? plot.left : plot.top;
  const double length = Horizontal() ? plot.width() : plot.height();
  // Start and end positions are percentages of the plot's length: a plot with left 50 and width
  // 400, at 0 and 100, spans pixels 50 to 450.
  fScale.SetSpan(origin + RoundPixel(length * 0.01 * fStartPosition), origin + RoundPixel(length * 0.01 * fEndPosition));
}

void TChartAxis::WidenForSeriesMargins() {
  int atMinimum = 0;
  int atMaximum = 0;
  // Collects the largest margin any series on this axis needs at each end, but only for the ends
  // that are automatic.
  for (const TChartSeries* s : fChart.SeriesList()) {
    if (!s->Active() || !s->DrawnOnAxis(*this)) continue;
    int low = 0;
    int high = 0;
    if (Horizontal())
      s->HorizontalMargins(low, high);
    else
      s->VerticalMargins(high, low);
    if (fAutomaticMinimum) atMinimum = std::max(atMinimum, low);
    if (fAutomaticMaximum) atMaximum = std::max(atMaximum, high);
  }
  // The pixel offsets are added on top; when the axis is inverted, the two offsets change ends.
  atMinimum += Inverted() ? fMaximumOffset : fMinimumOffset;
  atMaximum += Inverted() ? fMinimumOffset : fMaximumOffset;
  if (atMinimum == 0 && atMaximum == 0) return;
  // Horizontal spans start at the minimum's side, vertical ones (top down) at the maximum's.
  if (Horizontal())
    fScale.WidenForMargins(atMinimum, atMaximum);
  else
    fScale.WidenForMargins(atMaximum, atMinimum);
}

// ---- labels and increment -------------------------------------------------------------------

std::string TChartAxis::LabelText(double value) const {
  const fw::FormatSettings& settings = fChart.FormatSettings();
  std::string text;
  // Non-negative date values become a date when the working range exceeds 1, and a time otherwise;
  // a negative date value yields empty text.
  if (!fIsDateTime) {
    text = fw::FormatFloat(fAxisValuesFormat, value, settings);
  } else if (value >= 0) {
    try {
      if (!fDateTimeFormat.empty())
        text = fw::FormatDateTime(fDateTimeFormat, value, settings);
      else if (fScale.WorkRange() > 1)
        text = fw::ShortDateText(value, settings);
      else
        text = fw::ShortTimeText(value, settings);
    } catch (const fw::EConvertError&) {
      // A day number beyond the calendar's years has no date to show.
    }
  }
  // The chart's event may replace the formatted text, even an empty one; multi-line labels then
  // turn each space into a '\r' line break.
  if (const auto& event = fChart.OnGetAxisLabel()) event(*this, value, text);
  if (fLabelsMultiLine) std::replace(text.begin(), text.end(), ' ', '\r');
  return text;
}

int TChartAxis::LabelSize(double value) const {
  const std::string text = LabelText(value);
  // A horizontal axis needs the label's width along it, a vertical axis the height of all its
  // lines.
  if (Horizontal()) return WidestLine(Canvas(), text);
  return Canvas().TextLineHeight() * int(LabelLines(text).size());
}

double TChartAxis::ComputeIncrement() {
  // The wider of the two end labels, padded by the separation percent, sets how many labels fit:
  // 40 pixels plus 10% is 44, so a 440-pixel span fits 10. With an empty label size it stays at 1
  // label.
  double size = std::max(LabelSize(WorkMaximum()), LabelSize(WorkMinimum()));
  int maxLabels = 1;
  if (size > 0) {
    if (fLabelsSeparation > 0) size += RoundPixel(fLabelsSeparation * 0.01 * size);
    maxLabels = RoundPixel(fScale.PixelLength() * 1.0 / size);
  }
  double increment;
  if (maxLabels < 1)
    increment = fIsDateTime ? DateTimeSteps[0] : SmallestIncrement;
  else if (fIsDateTime)
    increment = DateTimeIncrement(fScale.WorkRange(), maxLabels, fIncrement);
  else
    increment = ValueIncrement(fScale.WorkRange(), maxLabels, fIncrement, fLabelsSeparation,
                               FewPointsAlongAxis(maxLabels));
  // Alternating labels use two rows, so twice as many fit and the step is halved.
  if (fLabelsAlternate) increment /= 2;
  return increment;
}

// ---- room -----------------------------------------------------------------------------------

int TChartAxis::LabelsRoom() {
  // A fixed labels size skips all measuring. Horizontal axes need one text line; vertical ones
  // need the widest label.
  if (fLabelsSize != 0) return fLabelsSize;
  TChartCanvas& canvas = Canvas();
  canvas.ApplyFont(fLabelsFont);
  if (Horizontal()) return canvas.TextLineHeight();
  switch (ResolvedLabelStyle()) {
    case TAxisLabelStyle::talNone: return 0;
    case TAxisLabelStyle::talText: {
      int widest = 0;
      // Text labels are measured over every series' point labels, not only those drawn on this
      // axis.
      for (const TChartSeries* s : fChart.SeriesList())
        for (int i = 0; i < s->PointCount(); ++i) widest = std::max(widest, WidestLine(canvas, s->PointLabel(i)));
      return widest;
    }
    case TAxisLabelStyle::talAuto:
    case TAxisLabelStyle::talValue: break;
  }
  double low = WorkMinimum();
  double high = WorkMaximum();
  // The ends are truncated to multiples of the increment before measuring: 0.37 and 9.8 with
  // increment 0.5 give 0 and 9.5. The width of a space is added as padding.
  if (fRoundFirstLabel || (fIsDateTime && fExactDateTime)) {
    const double increment = ComputeIncrement();
    low = std::trunc(low / increment) * increment;
    high = std::trunc(high / increment) * increment;
  }
  return std::max(WidestLine(canvas, LabelText(low)), WidestLine(canvas, LabelText(high))) + canvas.TextWidthOf(" ");
}

int TChartAxis::TicksRoom() const {
  // The axis line takes its width plus one and major ticks their length: pen 2 and ticks 4 need 7.
  // Minor ticks count only when longer than that.
  int room = (fAxisPen.Visible() ? fAxisPen.Width() + 1 : 0) + (fTicks.Visible() ? fTickLength : 0);
  if (fMinorTicks.Visible()) room = std::max(room, fMinorTickLength);
  return room;
}

int TChartAxis::PlotEdge(const gfx::Rect& plot) const {
  switch (fPlace) {
    case TAxisPlace::Bottom: return plot.bottom;
    case TAxisPlace::Top: return plot.top;
    case TAxisPlace::Left: return plot.left;
    case TAxisPlace::Right: return plot.right;
  }
  return plot.left;
}

void TChartAxis::Shrink(gfx::Rect& plot, int amount) const {
  // Non-positive amounts are ignored, and a cut that would leave the plot empty is dropped
  // entirely rather than clamped.
  if (amount <= 0) return;
  gfx::Rect smaller = plot;
  switch (fPlace) {
    case TAxisPlace::Bottom: smaller.bottom -= amount; break;
    case TAxisPlace::Top: smaller.top += amount; break;
    case TAxisPlace::Left: smaller.left += amount; break;
    case TAxisPlace::Right: smaller.right -= amount; break;
  }
  if (!smaller.isEmpty()) plot = smaller;
}

int TChartAxis::ShiftedPosition(int position, const gfx::Rect& plot) const {
  // Moves the labels' line by the position percent, either in pixels or as a percent of the plot's
  // other dimension: 10 on a plot 200 high moves a horizontal axis by 20. Axes on the other side
  // move the opposite way.
  if (fPositionPercent == 0) return position;
  int shift = fPositionUnits == TChartUnits::muPixels
                  ? RoundPixel(fPositionPercent)
                  : RoundPixel(fPositionPercent * 0.01 * (Horizontal() ? plot.height() : plot.width()));
  if (OtherSide()) shift = -shift;
  return Horizontal() ? position - shift : position + shift;
}

void TChartAxis::TakeRoom(gfx::Rect& plot) {
  fIsDateTime = ComputeIsDateTime();
  fLabelsRoom = fLabels ? LabelsRoom() : 0;
  // The order matters: label room is cut first (twice for alternating rows), the label position is
  // taken from the edge that cut leaves, and tick room is cut last, so the ticks sit between the
  // plot and the labels.
  Shrink(plot, fLabelsAlternate ? 2 * fLabelsRoom : fLabelsRoom);
  fLabelsPos = ShiftedPosition(PlotEdge(plot), plot);
  Shrink(plot, TicksRoom());
}

}  // namespace dz::chart
