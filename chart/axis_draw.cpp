// What an axis draws: its labels, the axis line, the ticks and the grid.
#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/chart.h"
#include "chart/chart_axis.h"
#include "chart/label_lines.h"
#include "chart/series.h"
#include "framework/convert.h"

namespace dz::chart {
namespace {

// Calendar arithmetic on day numbers; nothing for days outside the calendar's years.
std::optional<wm::DateTime> DateOf(double dayNumber) {
  // The time of day is dropped so that calendar steps land on midnight; a day number the
  // conversion rejects gives no date instead of an exception.
  try {
    wm::DateTime date = fw::DayNumberToDateTime(dayNumber);
    date.hour = date.minute = date.second = date.millisecond = 0;
    return date;
  } catch (const fw::EConvertError&) {
    return std::nullopt;
  }
}

// A date the conversion rejects gives nothing, so callers can fall back to plain arithmetic.
std::optional<double> DayNumberOf(const wm::DateTime& date) {
  try {
    return fw::DateTimeToDayNumber(date);
  } catch (const fw::EConvertError&) {
    return std::nullopt;
  }
}

// Gives 0 for every step that is not a whole number of months, and callers use that to tell month
// steps apart.
int MonthsOf(int dateStep) {
  switch (dateStep) {
    case dtOneMonth: return 1;
    case dtTwoMonths: return 2;
    case dtThreeMonths: return 3;
    case dtFourMonths: return 4;
    case dtSixMonths: return 6;
    default: return 0;
  }
}

void AddMonths(wm::DateTime& date, int months) {
  // Counts months from year 0 so that a carry or borrow across years falls out of the division:
  // January 2020 minus one month is index 2020*12+0-1 = 24239, which is year 2019, month 11+1 =
  // 12; the day is left for the caller to set.
  const int index = date.year * 12 + (date.month - 1) + months;
  date.year = index / 12;
  date.month = index % 12 + 1;
}

// The first label of exact calendar labels: `value` cut down to the start of its calendar unit.
double CalendarFloor(double value, int dateStep) {
  std::optional<wm::DateTime> date = DateOf(value);
  if (!date) return value;
  // Day and shorter steps keep the midnight that DateOf left; a half month floors to the 1st or
  // the 15th (the 20th goes to the 15th), month steps go to the 1st of the same month, and a year
  // goes to 1 January only for positive values.
  if (dateStep == dtHalfMonth)
    date->day = date->day >= 15 ? 15 : 1;
  else if (MonthsOf(dateStep) > 0)
    date->day = 1;
  else if (dateStep == dtOneYear && value > 0)
    date->day = date->month = 1;
  // If the floored date cannot be converted back, the value is used unfloored.
  return DayNumberOf(*date).value_or(value);
}

// The label before `value` on exact calendar labels of half a month or more.
std::optional<double> CalendarStepDown(double value, int dateStep) {
  std::optional<wm::DateTime> date = DateOf(value);
  if (!date) return std::nullopt;
  // Half months alternate between the 15th and the 1st: the 20th goes to the 15th, the 15th to the
  // 1st, and the 1st to the 15th of the month before; any step that is neither a half month nor a
  // month step is treated as a year.
  if (dateStep == dtHalfMonth) {
    if (date->day > 15) {
      date->day = 15;
    } else if (date->day > 1) {
      date->day = 1;
    } else {
      AddMonths(*date, -1);
      date->day = 15;
    }
  } else if (const int months = MonthsOf(dateStep); months > 0) {
    // Month steps go back whole months and always land on the 1st, whatever the day was.
    AddMonths(*date, -months);
    date->day = 1;
  } else {
    date->year -= 1;
    // The year before a leap year never has 29 February, so that day becomes the 28th.
    if (date->month == 2 && date->day == 29) date->day = 28;
  }
  // Nothing when the new date cannot be converted, and the caller then subtracts the plain
  // increment.
  return DayNumberOf(*date);
}

// True when both values print alike in the general float format with default settings; this
// catches steps too small to give different label texts.
bool SameGeneralText(double a, double b) {
  const fw::FormatSettings settings;
  return fw::FloatToStr(a, settings) == fw::FloatToStr(b, settings);
}

}  // namespace

void TChartAxis::DrawAxis(const gfx::Rect& plot) {
  fIsDateTime = ComputeIsDateTime();
  fAxisLinePos = ShiftedPosition(PlotEdge(plot), plot);
  // The label passes below fill this list and DrawLinesTicksAndGrid reads it, so it starts empty
  // on each paint and labels must be drawn before lines.
  fTickList.clear();
  // DrawLabel alternates on this count, so restarting it keeps the first label of each paint in
  // the normal row.
  fLabelsDrawn = 0;

  const TAxisLabelStyle style = ResolvedLabelStyle();
  if (style != TAxisLabelStyle::talNone) {
    Canvas().ApplyFont(fLabelsFont);
    const double increment = ComputeIncrement();
    int dateStep = dtNone;
    if (fIsDateTime && fExactDateTime && fIncrement != 0) {
      // With exact date-time labels the set increment picks a calendar step, which moves up the
      // table while the computed increment still exceeds it, stopping at one year: one day with a
      // computed 10 days goes 1, 2, 3, 7 and stops at the half month of 15.
      dateStep = FindDateTimeStep(fIncrement);
      while (dateStep != dtNone && increment > DateTimeSteps[std::size_t(dateStep)] && dateStep < dtOneYear) ++dateStep;
    }
    // Labels need a positive increment, or a calendar step from half a month to a year, which
    // steps by dates instead; an inverted working range gets no labels.
    const bool drawable = increment > 0 || (dateStep > dtOneWeek && dateStep <= dtOneYear);
    if (drawable && WorkMaximum() >= WorkMinimum()) {
      if (style == TAxisLabelStyle::talText)
        DrawTextLabels();
      else
        DrawValueLabels(increment, dateStep);
    }
  }
  // Tick positions come only from the label passes above, so with no labels the list stays empty
  // and only the axis line can appear.
  DrawLinesTicksAndGrid(plot);
}

void TChartAxis::DrawValueLabels(double increment, int dateStep) {
  const double minimum = WorkMinimum();
  const double maximum = WorkMaximum();
  // Labels run from the top value down; a range of 10000 increments or more gets no labels at all.
  if (std::abs(fScale.WorkRange() / increment) >= 10000) return;

  const bool calendar = dateStep >= dtOneDay && dateStep != dtNone;
  // Half months and longer step back by calendar dates so that month lengths are respected;
  // shorter steps, and any date the calendar cannot step, subtract the increment.
  const auto stepDown = [&](double value) {
    if (calendar && dateStep >= dtHalfMonth)
      if (const std::optional<double> previous = CalendarStepDown(value, dateStep)) return *previous;
    return value - increment;
  };

  // The first, highest label is the maximum floored to its calendar unit, or the maximum itself,
  // or with fRoundFirstLabel the increment's multiple that trunc gives: 47 with step 5 gives 45,
  // while -47 gives -45, which the loop below steps down to -50.
  double value;
  if (calendar)
    value = CalendarFloor(maximum, dateStep);
  else if (!fRoundFirstLabel || SameGeneralText(minimum, maximum))
    value = maximum;
  else
    value = increment * std::trunc(maximum / increment);
  while (value > maximum) value = stepDown(value);

  // A single label when there is no range to step over, or when one step down would print the same
  // text and the label would only repeat.
  if (fScale.RangeIsZero() || std::abs(maximum - minimum) < 1e-10 || SameGeneralText(value, value - increment)) {
    DrawValueLabel(value);
    return;
  }
  // For a non-negative minimum the bound sits a little below it, so a label on the minimum itself
  // survives rounding error: a minimum of 0 gives about -1e-12.
  const double lowest = minimum >= 0 ? (minimum - 1e-12) / (1 + 1e-12) : minimum;
  while (value >= lowest) {
    DrawValueLabel(value);
    const double next = stepDown(value);
    if (!(next < value)) break;  // a step too small to move the value any more
    value = next;
  }
}

void TChartAxis::DrawValueLabel(double value) {
  const int position = ValueToPixel(value);
  // The span's end pixels count as outside; with fTickOnLabelsOnly the tick is recorded by
  // DrawLabel instead, so with fLabels off such an axis gets no ticks.
  if (!fLabelsOnAxis && !(StartPixel() < position && position < EndPixel())) return;
  if (!fTickOnLabelsOnly) fTickList.push_back(position);
  if (fLabels) DrawLabel(position, LabelText(value));
}

void TChartAxis::DrawTextLabels() {
  std::vector<TChartSeries*> along;
  int first = -1;
  int last = -1;
  // Labels come from the point texts of the active series drawn on this axis, over the union of
  // their visible index ranges.
  for (TChartSeries* s : fChart.SeriesList()) {
    if (!s->Active() || !s->DrawnOnAxis(*this)) continue;
    s->ComputeVisibleRange(fChart.PlotRect());
    if (s->FirstVisible() < 0) continue;
    along.push_back(s);
    first = first < 0 ? s->FirstVisible() : std::min(first, s->FirstVisible());
    last = std::max(last, s->LastVisible());
  }
  if (first < 0) return;

  TChartCanvas& canvas = Canvas();
  bool anyDrawn = false;
  int lastPosition = 0;
  int lastHalf = 0;
  for (int index = first; index <= last; ++index) {
    const TChartSeries* owner = nullptr;
    for (const TChartSeries* s : along) {
      // At each index the first series in chart order with a non-empty text there owns the label,
      // and its X value (horizontal axis) or Y value (vertical axis) places it.
      if (index >= s->FirstVisible() && index <= s->LastVisible() && !s->PointLabel(index).empty()) {
        owner = s;
        break;
      }
    }
    if (!owner) continue;
    const double value = Horizontal() ? owner->XValues()[index] : owner->YValues()[index];
    if (value < WorkMinimum() || value > WorkMaximum()) continue;

    const std::string& text = owner->PointLabel(index);
    const int position = ValueToPixel(value);
    // size is the label's extent along the axis, and half adds fLabelsSeparation percent of it:
    // size 40 with separation 10 gives (40 + 8) / 2 = 24.
    const int size = Horizontal() ? WidestLine(canvas, text) : canvas.TextLineHeight() * int(LabelLines(text).size());
    const int half = (size + int(size * 0.02 * fLabelsSeparation)) / 2;
    // Overlap is measured against the last label drawn, not against skipped ones, so a run of
    // close points keeps only every label that clears the previous drawn one.
    if (anyDrawn && std::abs(position - lastPosition) < lastHalf + half) continue;
    if (fLabels) DrawLabel(position, text);
    // The first drawn label counts with its bare half size; later ones include the separation.
    lastHalf = anyDrawn ? half : size / 2;
    lastPosition = position;
    anyDrawn = true;
  }
}

void TChartAxis::DrawLabel(int position, std::string_view text) {
  // Ticks recorded here follow only the labels actually drawn, text labels included.
  if (fTickOnLabelsOnly) fTickList.push_back(position);
  TChartCanvas& canvas = Canvas();
  canvas.ApplyFont(fLabelsFont);
  canvas.SetBrushClear();
  canvas.SetBackgroundMode(gfx::BackgroundMode::Transparent);

  // On alternating axes every second drawn label moves fLabelsRoom across the axis, towards
  // smaller coordinates on top and left axes and larger ones on bottom and right axes.
  int across = fLabelsPos;
  if (fLabelsAlternate && fLabelsDrawn % 2 == 1) {
    const bool outwardIsUp = fPlace == TAxisPlace::Top || fPlace == TAxisPlace::Left;
    across += outwardIsUp ? -fLabelsRoom : fLabelsRoom;
  }
  // Counted for each drawn label, so odd and even follow drawing order.
  ++fLabelsDrawn;

  unsigned align = 0;
  switch (fPlace) {
    case TAxisPlace::Bottom: align = gfx::TextAlign::Center | gfx::TextAlign::Top; break;
    case TAxisPlace::Top: align = gfx::TextAlign::Center | gfx::TextAlign::Bottom; break;
    case TAxisPlace::Left: align = gfx::TextAlign::Right | gfx::TextAlign::Top; break;
    case TAxisPlace::Right: align = gfx::TextAlign::Left | gfx::TextAlign::Top; break;
  }
  if (fLabelsAlign == TAxisLabelAlign::alOpposite) {
    // Opposite alignment anchors a vertical axis's text by its other side and moves the anchor
    // fLabelsRoom the other way: a left axis then anchors by the left edge, fLabelsRoom further
    // left.
    if (fPlace == TAxisPlace::Left) {
      align = gfx::TextAlign::Left | gfx::TextAlign::Top;
      across -= fLabelsRoom;
    } else if (fPlace == TAxisPlace::Right) {
      align = gfx::TextAlign::Right | gfx::TextAlign::Top;
      across += fLabelsRoom;
    }
  }
  canvas.SetTextAnchor(align);

  const std::vector<std::string_view> lines = LabelLines(text);
  const int count = int(lines.size());
  const int height = canvas.TextLineHeight();
  for (int i = 0; i < count; ++i) {
    switch (fPlace) {
      case TAxisPlace::Bottom: canvas.DrawText(position, across + i * height, lines[std::size_t(i)]); break;
      // Top labels are anchored by their bottom, so the last line ends at across and earlier lines
      // stack above it.
      case TAxisPlace::Top: canvas.DrawText(position, across - count * height + (i + 1) * height, lines[std::size_t(i)]); break;
      case TAxisPlace::Left:
      case TAxisPlace::Right: {
        // Centres the block of lines on position: one line of height 10 starts at position-5, and
        // two lines start at position-10 and position, spanning position-10 to position+10.
        const int y = position - height / 2 - RoundPixel(height * (count + 1) / 2.0) + (i + 1) * height;
        canvas.DrawText(across, y, lines[std::size_t(i)]);
        break;
      }
    }
  }
}

// ---- axis line, ticks and grid --------------------------------------------------------------

void TChartAxis::DrawTick(int position, bool outward, int length) {
  // Ticks start one pixel off the axis line, going towards larger coordinates on bottom and right
  // axes and smaller ones on top and left axes when outward, and the reverse for inner ticks.
  const int away = fPlace == TAxisPlace::Bottom || fPlace == TAxisPlace::Right ? 1 : -1;
  const int direction = outward ? away : -away;
  const int from = fAxisLinePos + direction;
  const int to = from + direction * length;
  if (Horizontal())
    Canvas().DrawVerticalLine(position, from, to);
  else
    Canvas().DrawHorizontalLine(from, to, position);
}

void TChartAxis::DrawGridLine(int position, const gfx::Rect& plot) {
  // No grid line at or beyond the span's ends; lines start one pixel inside the plot's top or left
  // edge.
  if (!(StartPixel() < position && position < EndPixel())) return;
  if (Horizontal())
    Canvas().DrawVerticalLine(position, plot.top + 1, plot.bottom);
  else
    Canvas().DrawHorizontalLine(plot.left + 1, plot.right, position);
}

// Minor ticks split each gap between neighbouring ticks into count+1 parts, and the first gap's
// size also extends count ticks past both ends before those outside the span are dropped: ticks
// 100 and 160 with count 2 give 140, 120, 80, 60, 180 and 200, and a single tick gives none.
std::vector<int> TChartAxis::MinorTickPositions() const {
  std::vector<int> positions;
  const std::vector<int>& ticks = fTickList;
  const int count = fMinorTickCount;
  if (count <= 0 || ticks.empty()) return positions;
  if (ticks.size() >= 2) {
    const double step = (ticks[1] - ticks[0]) / (count + 1.0);
    for (int j = 1; j <= count; ++j) {
      positions.push_back(ticks.front() - RoundPixel(j * step));
      positions.push_back(ticks.back() + RoundPixel(j * step));
    }
  }
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    const double step = (ticks[i] - ticks[i - 1]) / (count + 1.0);
    for (int j = 1; j <= count; ++j) positions.push_back(ticks[i] - RoundPixel(step * j));
  }
  std::erase_if(positions, [&](int p) { return !(StartPixel() < p && p < EndPixel()); });
  return positions;
}

void TChartAxis::DrawLinesTicksAndGrid(const gfx::Rect& plot) {
  TChartCanvas& canvas = Canvas();
  canvas.SetBrushClear();
  canvas.SetBackgroundMode(gfx::BackgroundMode::Transparent);
  // Drawn in this order: axis line, outer ticks, grid, inner ticks, minor ticks and minor grid,
  // each later part over the earlier ones.
  if (fAxisPen.Visible()) {
    canvas.ApplyPen(fAxisPen);
    if (Horizontal())
      canvas.DrawHorizontalLine(StartPixel(), EndPixel(), fAxisLinePos);
    else
      canvas.DrawVerticalLine(fAxisLinePos, StartPixel(), EndPixel());
  }
  if (fTicks.Visible()) {
    canvas.ApplyPen(fTicks);
    for (int p : fTickList) DrawTick(p, true, fTickLength);
  }
  if (fGrid.Visible()) {
    // A grid colour left at clDefault is drawn grey.
    canvas.ApplyPenColor(fGrid, fGrid.Color() == clDefault ? clGray : fGrid.Color());
    if (fGridCentered) {
      // Centred grid lines go midway between neighbouring ticks, so n ticks give n-1 lines: ticks
      // 100 and 151 give one line at 125.5, rounded half to even to 126.
      for (std::size_t i = 1; i < fTickList.size(); ++i) DrawGridLine(RoundPixel((fTickList[i] + fTickList[i - 1]) / 2.0), plot);
    } else {
      for (int p : fTickList) DrawGridLine(p, plot);
    }
  }
  if (fTicksInner.Visible()) {
    canvas.ApplyPen(fTicksInner);
    for (int p : fTickList) DrawTick(p, false, fTickInnerLength);
  }
  const bool minorTicks = fMinorTicks.Visible();
  const bool minorGrid = fMinorGrid.Visible();
  // Minor positions are only computed when something minor is visible.
  if (!minorTicks && !minorGrid) return;
  const std::vector<int> minor = MinorTickPositions();
  if (minorTicks) {
    canvas.ApplyPen(fMinorTicks);
    for (int p : minor) DrawTick(p, true, fMinorTickLength);
  }
  if (minorGrid) {
    canvas.ApplyPen(fMinorGrid);
    for (int p : minor) DrawGridLine(p, plot);
  }
}

}  // namespace dz::chart
