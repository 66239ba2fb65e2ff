#pragma once
// TChart: a chart panel that owns its canvas, axes, titles and back wall, lists the series
// attached to it, and paints itself completely in one fixed pipeline: panel and bevel, titles,
// axis ranges and room, back wall, axes, then the series clipped to the plot.
//
// It is a plain object that knows its size and paints into any device context. A window control
// wraps it: the control forwards its paint message to Paint, its size changes to SetSize, and
// turns the chart's invalidate requests (SetOnInvalidate) into window repaints.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_canvas.h"
#include "chart/chart_decorations.h"
#include "chart/chart_host.h"
#include "framework/convert.h"
#include "platform/gfx/dc.h"

namespace dz::chart {

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TChart final : public ChartHost {
 public:
  using TNotifyEvent = std::function<void(TChart& sender)>;
  // May replace the text of an axis label.
  using TAxisLabelEvent = std::function<void(const TChartAxis& axis, double value, std::string& text)>;

  // Fonts and system colours are not owned and must outlive the chart. The chart starts 400 by
  // 250 pixels.
  explicit TChart(gfx::FontEngine& fonts, const gfx::SystemColorTable& colors = gfx::SystemColorTable::classic());
  // Detaches the series still attached.
  ~TChart();

  // ---- size and painting
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  void SetSize(int width, int height);
  // The paint message: copies the picture of the last paint when nothing changed since, else
  // draws the whole chart into (0, 0, Width, Height) of `target`.
  void Paint(gfx::DeviceContext& target);
  // Draws the whole chart into `rect` of `target`.
  void DrawChart(gfx::DeviceContext& target, const gfx::Rect& rect);
  // Called whenever the picture changed and the chart wants to be painted again.
  void SetOnInvalidate(std::function<void()> handler) { fOnInvalidate = std::move(handler); }
  // Off: changes neither mark the picture dirty nor ask for a paint.
  bool AutoRepaint() const { return fAutoRepaint; }
  void SetAutoRepaint(bool value) { fAutoRepaint = value; }

  // ---- panel
  ColorRef Color() const { return fColor; }
  void SetColor(ColorRef value) { Set(fColor, value); }
  TBevelCut BevelOuter() const { return fBevelOuter; }
  void SetBevelOuter(TBevelCut value) { Set(fBevelOuter, value); }
  TBevelCut BevelInner() const { return fBevelInner; }
  void SetBevelInner(TBevelCut value) { Set(fBevelInner, value); }
  int BevelWidth() const { return fBevelWidth; }
  void SetBevelWidth(int value) { Set(fBevelWidth, value); }
  int BorderWidth() const { return fBorderWidth; }
  void SetBorderWidth(int value) { Set(fBorderWidth, value); }
  // A line around the panel, hidden by default.
  TChartPen& Border() { return fBorder; }
  // Corner radius of the border and bevels; 0 is square.
  int BorderRound() const { return fBorderRound; }
  void SetBorderRound(int value) { Set(fBorderRound, value); }
  // Margins around the plot, in percent of the panel's size or in pixels.
  int MarginLeft() const { return fMargins.left; }
  int MarginTop() const { return fMargins.top; }
  int MarginRight() const { return fMargins.right; }
  int MarginBottom() const { return fMargins.bottom; }
  void SetMarginLeft(int value) { Set(fMargins.left, value); }
  void SetMarginTop(int value) { Set(fMargins.top, value); }
  void SetMarginRight(int value) { Set(fMargins.right, value); }
  void SetMarginBottom(int value) { Set(fMargins.bottom, value); }
  TChartUnits MarginUnits() const { return fMarginUnits; }
  void SetMarginUnits(TChartUnits value) { Set(fMarginUnits, value); }
  // Everything in black on white.
  bool Monochrome() const { return fCanvas.Monochrome(); }
  void SetMonochrome(bool value);
  // Paint through the off-screen bitmap (on by default).
  bool BufferedDisplay() const { return fCanvas.BufferedDisplay(); }
  void SetBufferedDisplay(bool value);

  // ---- axes and series
  TChartAxis& BottomAxis() { return *fAxes[0]; }
  TChartAxis& TopAxis() { return *fAxes[1]; }
  TChartAxis& LeftAxis() { return *fAxes[2]; }
  TChartAxis& RightAxis() { return *fAxes[3]; }
  // In list order: bottom, top, left, right.
  const std::array<std::unique_ptr<TChartAxis>, 4>& Axes() const { return fAxes; }
  // Series in drawing order (attached first, drawn first).
  const std::vector<TChartSeries*>& SeriesList() const { return fSeries; }
  int SeriesCount() const { return int(fSeries.size()); }
  bool AxisVisible() const { return fAxisVisible; }
  void SetAxisVisible(bool value) { Set(fAxisVisible, value); }
  // Axes drawn before the series (true) or over them.
  bool AxisBehind() const { return fAxisBehind; }
  void SetAxisBehind(bool value) { Set(fAxisBehind, value); }
  // Series clipped to the plot.
  bool ClipPoints() const { return fClipPoints; }
  void SetClipPoints(bool value) { Set(fClipPoints, value); }
  bool View3DWalls() const { return fView3DWalls; }
  void SetView3DWalls(bool value) { Set(fView3DWalls, value); }
  // Depth of a three-dimensional view (kept for layouts; charts here are two-dimensional).
  // ChartException outside 1..100.
  int Chart3DPercent() const { return fChart3DPercent; }
  void SetChart3DPercent(int value);
  // Points per page (kept for layouts; paging is not drawn). ChartException below 0.
  int MaxPointsPerPage() const { return fMaxPointsPerPage; }
  void SetMaxPointsPerPage(int value);

  // ---- decorations
  TChartTitle& Title() { return fTitle; }
  TChartTitle& SubTitle() { return fSubTitle; }
  TChartTitle& Foot() { return fFoot; }
  TChartTitle& SubFoot() { return fSubFoot; }
  TChartWall& BackWall() { return fBackWall; }

  // ---- events
  void SetOnBeforeDrawChart(TNotifyEvent handler) { fOnBeforeDrawChart = std::move(handler); }
  void SetOnBeforeDrawAxes(TNotifyEvent handler) { fOnBeforeDrawAxes = std::move(handler); }
  void SetOnBeforeDrawSeries(TNotifyEvent handler) { fOnBeforeDrawSeries = std::move(handler); }
  void SetOnAfterDraw(TNotifyEvent handler) { fOnAfterDraw = std::move(handler); }
  void SetOnGetAxisLabel(TAxisLabelEvent handler) { fOnGetAxisLabel = std::move(handler); }
  const TAxisLabelEvent& OnGetAxisLabel() const { return fOnGetAxisLabel; }

  // Number and date conventions of the labels.
  const fw::FormatSettings& FormatSettings() const { return fFormatSettings; }
  void SetFormatSettings(fw::FormatSettings value);

  // ---- state of the last paint
  TChartCanvas& Canvas() { return fCanvas; }
  const gfx::Rect& PanelRect() const { return fPanelRect; }
  const gfx::Rect& PlotRect() const { return fPlotRect; }

  // ---- ChartHost
  void RequestRepaint() override;
  void SeriesChanged(TChartSeries& series) override;
  void InsertSeries(TChartSeries& series) override;
  void RemoveSeries(TChartSeries& series) override;
  TChartAxis* StandardAxis(TAxisPlace place) override;
  ColorRef PaletteColor(int index) const override { return DefaultPaletteColor(index); }
  ColorRef FreeSeriesColor(const TChartSeries& series, bool checkBackground) const override;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value)) RequestRepaint();
  }
  ChangeHandler RepaintOnChange() {
    return [this] { RequestRepaint(); };
  }

  // Pipeline steps.
  void ComputePlotRectFromMargins();
  void NormalisePlotRect();
  void PaintPanel();
  void PaintBorderAndBevels(gfx::Rect r);
  void DrawTitles();
  void LayOutAxes();
  void DrawAxes();
  void DrawSeries();
  void RunEvent(const TNotifyEvent& handler) {
    if (handler) handler(*this);
  }

  TChartCanvas fCanvas;
  int fWidth = 400;
  int fHeight = 250;
  std::function<void()> fOnInvalidate;
  bool fAutoRepaint = false;

  ColorRef fColor = gfx::clBtnFace;
  TBevelCut fBevelOuter = TBevelCut::bvRaised;
  TBevelCut fBevelInner = TBevelCut::bvNone;
  int fBevelWidth = 1;
  int fBorderWidth = 0;
  TChartPen fBorder;
  int fBorderRound = 0;
  gfx::Rect fMargins{3, 4, 3, 4};
  TChartUnits fMarginUnits = TChartUnits::muPercent;

  std::array<std::unique_ptr<TChartAxis>, 4> fAxes;
  std::vector<TChartSeries*> fSeries;
  bool fAxisVisible = true;
  bool fAxisBehind = true;
  bool fClipPoints = true;
  bool fView3DWalls = true;
  int fChart3DPercent = 15;
  int fMaxPointsPerPage = 0;

  TChartTitle fTitle;
  TChartTitle fSubTitle;
  TChartTitle fFoot;
  TChartTitle fSubFoot;
  TChartWall fBackWall;

  TNotifyEvent fOnBeforeDrawChart;
  TNotifyEvent fOnBeforeDrawAxes;
  TNotifyEvent fOnBeforeDrawSeries;
  TNotifyEvent fOnAfterDraw;
  TAxisLabelEvent fOnGetAxisLabel;
  fw::FormatSettings fFormatSettings;

  gfx::Rect fPanelRect;
  gfx::Rect fPlotRect;
};

}  // namespace dz::chart
