/*
 * Paints a chart: the panel, border and bevels, the titles, then the axes and series laid out in
 * the plot rectangle that is left. Setters and series changes end in RequestRepaint or
 * RepaintSeries, which record in fRedraw what needs drawing and ask the host through
 * fOnInvalidate. Paint then either copies the buffered picture or calls DrawChart. When only
 * series data changed and the display is buffered, DrawChart may limit the frame to the series'
 * area, but it first lays the chart out again and compares that layout with the one saved after
 * the previous paint, redrawing everything when they differ. PaintPass keeps repaint requests off
 * during a paint and presents the frame when the paint ends.
 */
#include "chart/chart.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "chart/series.h"

namespace dz::chart {
namespace {

// A bevel's colours: raised bevels are light at the top and left, lowered ones the reverse.
struct BevelColors {
  ColorRef topLeft;
  ColorRef bottomRight;
};

BevelColors ColorsOf(TBevelCut cut) {
  if (cut == TBevelCut::bvRaised) return {gfx::clBtnHighlight, gfx::clBtnShadow};
  return {gfx::clBtnShadow, gfx::clBtnHighlight};
}

// Switches the chart's repaint requests off for one pass and back on when the pass ends, also
// when it ends by an exception; the frame then still reaches its target.
class PaintPass {
 public:
  // Saves the current setting so that the destructor restores it instead of forcing requests on.
  PaintPass(TChart& chart, gfx::DeviceContext& target, const gfx::Rect& rect)
      : fChart(chart), fTarget(target), fRect(rect), fAutoRepaint(chart.AutoRepaint()) {
    fChart.SetAutoRepaint(false);
  }
  ~PaintPass() {
    fChart.Canvas().PresentFrame(fTarget, fRect);
    fChart.SetAutoRepaint(fAutoRepaint);
  }
  PaintPass(const PaintPass&) = delete;
  PaintPass& operator=(const PaintPass&) = delete;

 private:
  TChart& fChart;
  gfx::DeviceContext& fTarget;
  gfx::Rect fRect;
  bool fAutoRepaint;
};

}  // namespace

TChart::TChart(gfx::FontEngine& fonts, const gfx::SystemColorTable& colors)
    : fCanvas(fonts, colors),
      fBorder(RepaintOnChange(), clBlack, false),
      fAxes{std::make_unique<TChartAxis>(*this, TAxisPlace::Bottom), std::make_unique<TChartAxis>(*this, TAxisPlace::Top),
            std::make_unique<TChartAxis>(*this, TAxisPlace::Left), std::make_unique<TChartAxis>(*this, TAxisPlace::Right)},
      fTitle(RepaintOnChange(), true),
      fSubTitle(RepaintOnChange(), true),
      fFoot(RepaintOnChange(), false),
      fSubFoot(RepaintOnChange(), false),
      fBackWall(RepaintOnChange(), clSilver, true) {
  fBorder.SetEndStyle(TPenEndStyle::esFlat);
  fAutoRepaint = true;
}

// Requests go off first so that detaching series asks for no repaints; the loop relies on
// SetParentChart(nullptr) taking each series out of fSeries.
TChart::~TChart() {
  fAutoRepaint = false;
  while (!fSeries.empty()) fSeries.back()->SetParentChart(nullptr);
}

// ---- size and painting ----------------------------------------------------------------------

void TChart::SetSize(int width, int height) {
  // Negative sizes count as 0.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == fWidth && height == fHeight) return;
  fWidth = width;
  fHeight = height;
  fCanvas.MarkDirty();  // the picture of the old size must not be copied, repaint requests or not
  RequestRepaint();
}

void TChart::Paint(gfx::DeviceContext& target) {
  const gfx::Rect whole{0, 0, fWidth, fHeight};
  // The buffered picture is copied when the canvas has one; otherwise a new frame is drawn.
  if (!fCanvas.RepaintFromBuffer(target)) DrawChart(target, whole);
  // After a series-only request that ended up redrawing everything, the host is asked once to show
  // the whole chart; std::exchange clears the flag at the same time.
  if (std::exchange(fShowWholeAfterPaint, false) && fOnInvalidate) fOnInvalidate(gfx::Region(whole));
}

void TChart::DrawChart(gfx::DeviceContext& target, const gfx::Rect& rect) {
  fPanelRect = fCanvas.BeginFrame(target, rect);
  const bool askedForSeriesArea = fRedraw == TRedraw::SeriesArea;
  // A series-area redraw also needs a saved layout and an unchanged panel rectangle; otherwise the
  // whole frame is drawn from the start.
  bool seriesAreaOnly = askedForSeriesArea && MayRedrawSeriesAreaAlone();
  const PaintPass pass(*this, target, rect);
  if (seriesAreaOnly) fCanvas.LimitFrameTo(SeriesArea());
  if (!DrawFrame(seriesAreaOnly)) {
    // Laid out otherwise than the last picture: all of it is drawn.
    fCanvas.LimitFrameTo(std::nullopt);
    fCanvas.ResetTools();
    DrawFrame(false);
    seriesAreaOnly = false;
  }
  // Only the series' area was asked to be shown, but all of the picture is new.
  fShowWholeAfterPaint = askedForSeriesArea && !seriesAreaOnly;
  // The layout is saved only with a buffered display, so without one SeriesAreaAloneAllowed stays
  // false.
  fLastLayout.reset();
  if (fCanvas.BufferedDisplay()) fLastLayout = CurrentLayout();
  // Clearing fAskedFor lets the next change ask the host again.
  fRedraw = fAskedFor = TRedraw::Nothing;
}

bool TChart::DrawFrame(bool seriesAreaOnly) {
  // Margins give a first plot rectangle; the titles and then the axes take their room from it, so
  // each later step sees what the earlier ones left.
  ComputePlotRectFromMargins();
  NormalisePlotRect();

  PaintPanel();
  RunEvent(fOnBeforeDrawChart);
  DrawTitles();
  NormalisePlotRect();
  LayOutAxes();
  // In series-area mode the check comes before the plot's contents are drawn, so a changed layout
  // stops the pass before any series or axis drawing.
  if (seriesAreaOnly && !LaidOutAsBefore()) return false;
  if (fView3DWalls && fBackWall.Visible()) fBackWall.Draw(fCanvas, fPlotRect);
  // fAxisBehind puts the axes under the series or over them.
  if (fAxisBehind) DrawAxes();
  DrawSeries();
  if (!fAxisBehind) DrawAxes();
  fCanvas.ResetTools();
  RunEvent(fOnAfterDraw);
  return true;
}

// ---- redrawing the series' area alone ---------------------------------------------------------

bool TChart::SeriesAreaAloneAllowed() const {
  // A redraw limited to the series' area is refused whenever any of these handlers is set, as well
  // as without clipped points or a saved layout.
  return fLastLayout && fCanvas.BufferedDisplay() && fClipPoints && !fOnBeforeDrawChart && !fOnBeforeDrawAxes &&
         !fOnBeforeDrawSeries && !fOnAfterDraw && !fOnGetAxisLabel;
}

bool TChart::MayRedrawSeriesAreaAlone() const {
  return SeriesAreaAloneAllowed() && fLastLayout->panel == fPanelRect;
}

TChart::TFrameLayout TChart::CurrentLayout() const {
  TFrameLayout layout{fPanelRect, fPlotRect, {}};
  for (std::size_t i = 0; i < fAxes.size(); ++i) {
    const TChartAxis& axis = *fAxes[i];
    layout.axes[i] = {axis.VisibleNow(), axis.WorkMinimum(), axis.WorkMaximum(), axis.StartPixel(),
                      axis.EndPixel(),   axis.AxisLinePos(), axis.LabelsPos()};
  }
  return layout;
}

// The series draw inside the plot; the horizontal axes along it draw their grid inside it and
// their ticks and labels in a band across the whole panel (labels may stick out sideways). What
// else the picture holds only changes when the layout does.
gfx::Region TChart::SeriesArea() const {
  const TFrameLayout& last = *fLastLayout;
  // Wide grid lines and axis lines spread beyond the plot's edges by up to their width.
  int spread = 1;
  for (const auto& axis : fAxes) {
    if (!axis->Horizontal()) continue;
    for (const TChartPen* pen : {&axis->Axis(), &axis->Grid(), &axis->MinorGrid(), &axis->Ticks(), &axis->TicksInner(),
                                 &axis->MinorTicks()})
      spread = std::max(spread, pen->Width());
  }
  const gfx::Rect& plot = last.plot;
  // The plot grows by one pixel on its right and bottom and then by spread; the bottom axis (index
  // 0) and the top axis (index 1) add the bands below and above the plot across the panel.
  gfx::Region area(gfx::Rect{plot.left, plot.top, plot.right + 1, plot.bottom + 1}.inflated(spread, spread));
  const gfx::Rect& panel = last.panel;
  if (last.axes[0].visible) area |= gfx::Region(gfx::Rect{panel.left, plot.bottom, panel.right, panel.bottom});
  if (last.axes[1].visible) area |= gfx::Region(gfx::Rect{panel.left, panel.top, panel.right, plot.top});
  return area.intersected(gfx::Region(panel));
}

bool TChart::LaidOutAsBefore() const {
  const TFrameLayout now = CurrentLayout();
  const TFrameLayout& last = *fLastLayout;
  if (now.panel != last.panel || now.plot != last.plot) return false;
  for (std::size_t i = 0; i < fAxes.size(); ++i) {
    const TChartAxis& axis = *fAxes[i];
    if (now.axes[i].visible != last.axes[i].visible) return false;
    // A horizontal axis may change freely, since its grid and band lie inside the series' area
    // that is redrawn anyway.
    if (axis.Horizontal()) continue;
    // A vertical axis is drawn outside the series' area: it must draw the same labels in the
    // same places, which labels taken from the series' points do not promise.
    if (now.axes[i] != last.axes[i]) return false;
    if (now.axes[i].visible && axis.ResolvedLabelStyle() == TAxisLabelStyle::talText) return false;
  }
  return true;
}

void TChart::ComputePlotRectFromMargins() {
  // The frame adds up the border width, each bevel and the border pen; margins in percent are
  // taken of the panel size, so 5 on a 400-pixel-wide panel gives 20.
  int frame = fBorderWidth;
  if (fBevelInner != TBevelCut::bvNone) frame += fBevelWidth;
  if (fBevelOuter != TBevelCut::bvNone) frame += fBevelWidth;
  if (fBorder.Visible()) frame += fBorder.Width();
  const int width = fPanelRect.width();
  const int height = fPanelRect.height();
  gfx::Rect margins = fMargins;
  if (fMarginUnits == TChartUnits::muPercent)
    margins = {fMargins.left * width / 100, fMargins.top * height / 100, fMargins.right * width / 100,
               fMargins.bottom * height / 100};
  fPlotRect = {fPanelRect.left + frame + margins.left, fPanelRect.top + frame + margins.top,
               fPanelRect.right - frame - margins.right, fPanelRect.bottom - frame - margins.bottom};
}

// Keeps the plot inside the panel's top-left corner and non-empty: a right edge left of the left
// one gives width 1, while an exact zero width takes the whole chart width, and likewise for
// heights.
void TChart::NormalisePlotRect() {
  fPlotRect.left = std::max(fPlotRect.left, fPanelRect.left);
  fPlotRect.top = std::max(fPlotRect.top, fPanelRect.top);
  if (fPlotRect.right < fPlotRect.left) fPlotRect.right = fPlotRect.left + 1;
  if (fPlotRect.right == fPlotRect.left) fPlotRect.right = fPlotRect.left + std::max(fWidth, 1);
  if (fPlotRect.bottom < fPlotRect.top) fPlotRect.bottom = fPlotRect.top + 1;
  if (fPlotRect.bottom == fPlotRect.top) fPlotRect.bottom = fPlotRect.top + std::max(fHeight, 1);
}

void TChart::PaintPanel() {
  if (fColor != clNone) fCanvas.FillColor(fPanelRect, fColor);
  PaintBorderAndBevels(fPanelRect);
}

void TChart::PaintBorderAndBevels(gfx::Rect r) {
  fCanvas.SetBrushClear();
  if (fBorder.Visible()) {
    fCanvas.ApplyPen(fBorder);
    // Rounded borders use a rectangle one pixel smaller on the right and bottom.
    if (fBorderRound >= 1)
      fCanvas.DrawRoundRect({r.left, r.top, r.right - 1, r.bottom - 1}, fBorderRound, fBorderRound);
    else
      fCanvas.DrawRect(r);
    r = r.inflated(-fBorder.Width(), -fBorder.Width());
  }
  const auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    const BevelColors colors = ColorsOf(cut);
    // With rounded corners a bevel is one round rectangle in its top-left colour.
    if (fBorderRound > 0) {
      fCanvas.SetPlainPen(colors.topLeft);
      fCanvas.DrawRoundRect(r, fBorderRound, fBorderRound);
    } else {
      fCanvas.DrawBevelFrame(r, colors.topLeft, fBevelWidth, colors.bottomRight);
    }
    r = r.inflated(-fBevelWidth, -fBevelWidth);
  };
  // Each border, bevel and band moves r inwards, so they nest from outside: border, outer bevel,
  // panel-coloured band of fBorderWidth, inner bevel.
  bevel(fBevelOuter);
  if (fBorderWidth > 0 && fColor != clNone) {
    const int w = fBorderWidth;
    fCanvas.FillColor({r.left, r.top, r.right, r.top + w}, fColor);
    fCanvas.FillColor({r.left, r.bottom - w, r.right, r.bottom}, fColor);
    fCanvas.FillColor({r.left, r.top, r.left + w, r.bottom}, fColor);
    fCanvas.FillColor({r.right - w, r.top, r.right, r.bottom}, fColor);
  }
  r = r.inflated(-fBorderWidth, -fBorderWidth);
  bevel(fBevelInner);
}

void TChart::DrawTitles() {
  for (TChartTitle* title : {&fTitle, &fSubTitle, &fFoot, &fSubFoot}) {
    // Each title takes room from the plot rectangle, which is made valid again before the next
    // title.
    title->DrawAndTakeRoom(fCanvas, fPlotRect);
    NormalisePlotRect();
  }
}

void TChart::LayOutAxes() {
  // Ranges come first, then spans on the current plot so each axis can measure its room; taking
  // room shrinks the plot, so spans are computed again before series margins widen the ranges.
  for (auto& axis : fAxes) axis->ComputeRange();
  for (auto& axis : fAxes) axis->ComputeSpan(fPlotRect);
  for (auto& axis : fAxes)
    if (axis->VisibleNow()) axis->TakeRoom(fPlotRect);
  NormalisePlotRect();
  for (auto& axis : fAxes) axis->ComputeSpan(fPlotRect);
  for (auto& axis : fAxes) axis->WidenForSeriesMargins();
}

void TChart::DrawAxes() {
  RunEvent(fOnBeforeDrawAxes);
  for (auto& axis : fAxes)
    if (axis->VisibleNow()) axis->DrawAxis(fPlotRect);
}

void TChart::DrawSeries() {
  RunEvent(fOnBeforeDrawSeries);
  const TSeriesDrawTarget target{fCanvas, fPlotRect};
  for (TChartSeries* series : fSeries) {
    if (!series->Active()) continue;
    series->ComputeVisibleRange(fPlotRect);
    if (series->FirstVisible() < 0) continue;
    // The clip reaches one pixel below the plot's bottom edge.
    if (fClipPoints) fCanvas.ClipTo({fPlotRect.left, fPlotRect.top, fPlotRect.right, fPlotRect.bottom + 1});
    series->DrawAllPoints(target);
    if (fClipPoints) fCanvas.RemoveClip();
  }
}

// ---- settings -------------------------------------------------------------------------------

void TChart::SetMonochrome(bool value) {
  if (value == fCanvas.Monochrome()) return;
  fCanvas.SetMonochrome(value);
  RequestRepaint();
}

void TChart::SetBufferedDisplay(bool value) {
  if (value == fCanvas.BufferedDisplay()) return;
  fCanvas.SetBufferedDisplay(value);
  RequestRepaint();
}

void TChart::SetChart3DPercent(int value) {
  if (value < 1 || value > 100) throw ChartException("3D effect percent must be between 1 and 100");
  Set(fChart3DPercent, value);
}

void TChart::SetMaxPointsPerPage(int value) {
  if (value < 0) throw ChartException("MaxPointsPerPage must be >= 0");
  Set(fMaxPointsPerPage, value);
}

void TChart::SetFormatSettings(fw::FormatSettings value) {
  // Only these fields are compared, so a change in any other field is neither stored nor
  // repainted.
  const auto fields = [](const fw::FormatSettings& s) {
    return std::tie(s.DecimalSeparator, s.ThousandSeparator, s.DateSeparator, s.TimeSeparator, s.ShortDateFormat,
                    s.ShortTimeFormat);
  };
  if (fields(value) == fields(fFormatSettings)) return;
  fFormatSettings = std::move(value);
  RequestRepaint();
}

// ---- ChartHost ------------------------------------------------------------------------------

void TChart::RequestRepaint() {
  // Remembered also while requests are off: the next paint, whenever it comes, draws it all.
  fRedraw = TRedraw::Everything;
  if (!fAutoRepaint) return;
  // A dirty buffer makes Paint draw a new frame instead of copying the old one.
  fCanvas.MarkDirty();
  fAskedFor = TRedraw::Everything;
  if (fOnInvalidate) fOnInvalidate(gfx::Region(gfx::Rect{0, 0, fWidth, fHeight}));
}

void TChart::RepaintSeries() {
  if (!fAutoRepaint) return;
  fCanvas.MarkDirty();
  // A pending full redraw is never narrowed; the first series change decides between the series'
  // area and the whole chart.
  if (fRedraw == TRedraw::Nothing) fRedraw = SeriesAreaAloneAllowed() ? TRedraw::SeriesArea : TRedraw::Everything;
  // A series rebuilt point by point asks once per point: the area was asked for at the first.
  if (!fOnInvalidate || std::exchange(fAskedFor, fRedraw) == fRedraw) return;
  fOnInvalidate(fRedraw == TRedraw::SeriesArea ? SeriesArea() : gfx::Region(gfx::Rect{0, 0, fWidth, fHeight}));
}

void TChart::SeriesChanged(TChartSeries&) { RepaintSeries(); }

void TChart::InsertSeries(TChartSeries& series) {
  fSeries.push_back(&series);
  RequestRepaint();
}

void TChart::RemoveSeries(TChartSeries& series) {
  std::erase(fSeries, &series);
  RequestRepaint();
}

TChartAxis* TChart::StandardAxis(TAxisPlace place) {
  switch (place) {
    case TAxisPlace::Bottom: return &BottomAxis();
    case TAxisPlace::Top: return &TopAxis();
    case TAxisPlace::Left: return &LeftAxis();
    case TAxisPlace::Right: return &RightAxis();
  }
  return &BottomAxis();
}

// The first palette colour no other series uses, skipping the panel and back wall colours when
// asked; if all are taken, the last palette colour.
ColorRef TChart::FreeSeriesColor(const TChartSeries& series, bool checkBackground) const {
  const int count = int(kDefaultPalette.size());
  ColorRef color = PaletteColor(0);
  for (int i = 0; i < count; ++i) {
    color = PaletteColor(i);
    const bool used = std::any_of(fSeries.begin(), fSeries.end(), [&](const TChartSeries* other) {
      return other != &series && other->SeriesColor() == color;
    });
    const bool background = checkBackground && (color == fColor || color == fBackWall.Color());
    if (!used && !background) return color;
  }
  return color;
}

}  // namespace dz::chart
