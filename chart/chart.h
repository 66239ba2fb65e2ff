#pragma once
// TChart: a chart panel that owns its canvas, axes, titles and back wall, lists the series
// attached to it, and paints itself completely in one fixed pipeline: panel and bevel, titles,
// axis ranges and room, back wall, axes, then the series clipped to the plot.
//
// It is a plain object that knows its size and paints into any device context. A window control
// wraps it: the control forwards its paint message to Paint, its size changes to SetSize, and
// turns the chart's invalidate requests (SetOnInvalidate) into window repaints.
//
// A change of the series alone (new points, as every market day brings) redraws only the series'
// area of the last picture: the plot and the bands of the horizontal axes along it. The panel,
// the titles and the vertical axes stay as they were, as long as the paint finds them laid out as
// before; when it does not (a new value range, wider labels), it draws the whole picture and asks
// for the rest of it to be shown too.
#include <array>
#include <functional>
#include <memory>
#include <optional>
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
  // draws what changed (everything, or the series' area) and copies the picture to (0, 0) of
  // `target`.
  void Paint(gfx::DeviceContext& target);
  // Draws the chart into `rect` of `target`: the whole of it, or, when only the series changed
  // since the last buffered paint of the same size, the part they changed.
  void DrawChart(gfx::DeviceContext& target, const gfx::Rect& rect);
  // Called whenever the picture changed and the chart wants to be painted again, with the part
  // of (0, 0, Width, Height) that changed.
  using TInvalidateEvent = std::function<void(const gfx::Region& area)>;
  void SetOnInvalidate(TInvalidateEvent handler) { fOnInvalidate = std::move(handler); }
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

  // Everything shown may have changed: the next paint draws the whole chart.
  void RequestRepaint();

  // ---- ChartHost
  void RepaintSeries() override;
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

  // What the next paint must draw again.
  enum class TRedraw { Nothing, SeriesArea, Everything };
  // The layout of the last picture, where a paint of the series' area alone must find it.
  struct TFrameLayout {
    gfx::Rect panel;
    gfx::Rect plot;
    // Per axis: shown, working range and pixel span, line and labels position.
    struct Axis {
      bool visible = false;
      double workMinimum = 0, workMaximum = 0;
      int startPixel = 0, endPixel = 0, axisLine = 0, labels = 0;
      bool operator==(const Axis&) const = default;
    };
    std::array<Axis, 4> axes;
  };
  // The series' area of the last picture (see the top of this file).
  gfx::Region SeriesArea() const;
  // Whether this chart may draw the series' area alone: a buffered picture to draw over, series
  // clipped to the plot, no event that may draw or label anything.
  bool SeriesAreaAloneAllowed() const;
  // The same, for a frame of the last picture's size.
  bool MayRedrawSeriesAreaAlone() const;
  // After the axes were laid out: whether everything outside the series' area is as last drawn.
  bool LaidOutAsBefore() const;
  TFrameLayout CurrentLayout() const;
  // The pipeline; `seriesAreaOnly` stops it, answering false, where the layout differs from the
  // last picture's.
  bool DrawFrame(bool seriesAreaOnly);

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
  TInvalidateEvent fOnInvalidate;
  bool fAutoRepaint = false;
  TRedraw fRedraw = TRedraw::Everything;
  // What the last invalidate request since the last paint named.
  TRedraw fAskedFor = TRedraw::Nothing;
  std::optional<TFrameLayout> fLastLayout;
  // A paint meant for the series' area drew the whole picture: the rest must be shown too.
  bool fShowWholeAfterPaint = false;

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
