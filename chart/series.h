#pragma once
// A series: the points of one plotted data set, stored as parallel value lists (X positions kept
// ordered, Y values, and any lists a descendant adds), with optional labels and point colours.
// A series tells the series that take data from it (its dependants) about every change, and can
// itself be rebuilt from a data source, through a function or by copying points.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_element.h"
#include "chart/point_extras.h"
#include "chart/value_list.h"
#include "platform/gfx/geometry.h"

namespace dz::chart {

class TChartCanvas;
class TChartFunction;

// What a series draws with during one paint: the chart's canvas and plot rectangle.
struct TSeriesDrawTarget {
  TChartCanvas& Canvas;
  gfx::Rect PlotRect;
};

// What a series tells its dependants.
enum class TDependantEvent { SourceCleared, PointAdded, PointDeleted, SourceRefreshed, PointsModified };

// Which source events rebuild or touch a dependant (a set of flags).
using TRecalcTriggers = unsigned;
constexpr TRecalcTriggers RecalcOnDelete = 1;
constexpr TRecalcTriggers RecalcOnModify = 2;
constexpr TRecalcTriggers RecalcOnInsert = 4;
constexpr TRecalcTriggers RecalcOnClear = 8;
constexpr TRecalcTriggers AllRecalcTriggers = RecalcOnDelete | RecalcOnModify | RecalcOnInsert | RecalcOnClear;

enum class THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis, aCustomHorizAxis };
enum class TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis, aCustomVertAxis };

class TChartSeries : public TCustomChartElement {
 public:
  using TSeriesOnAfterAdd = std::function<void(TChartSeries& sender, int valueIndex)>;
  using TSeriesOnBeforeAdd = std::function<bool(TChartSeries& sender)>;  // false vetoes the point
  using TSeriesOnClear = std::function<void(TChartSeries& sender)>;

  explicit TChartSeries(std::string name = {});
  // Frees the function, leaves the sources, and detaches (and clears) the dependants and the chart.
  ~TChartSeries() override;

  // --- Value lists -------------------------------------------------------------------------
  TChartValueList& XValues() { return *fValueLists[0]; }
  const TChartValueList& XValues() const { return *fValueLists[0]; }
  TChartValueList& YValues() { return *fValueLists[1]; }
  const TChartValueList& YValues() const { return *fValueLists[1]; }
  int ValueListCount() const { return int(fValueLists.size()); }
  TChartValueList& ValueList(int index) { return *fValueLists.at(std::size_t(index)); }
  const TChartValueList& ValueList(int index) const { return *fValueLists.at(std::size_t(index)); }
  // The extra list (index 2 on) with this name, ignoring letter case; YValues when none matches.
  const TChartValueList& ValueListByName(std::string_view name) const;

  int PointCount() const { return XValues().Count(); }

  // --- Points ------------------------------------------------------------------------------
  // Returns the new point's index, or -1 when OnBeforeAdd vetoed it.
  virtual int AddPoint(double x, double y, std::string label = {}, ColorRef color = clDefault);
  // A point at x = PointCount() with y = value.
  int AddValue(double value, std::string label = {}, ColorRef color = clDefault);
  int AddNullValue(std::string label = {}) { return AddValue(0, std::move(label), clNone); }
  int AddNullPoint(double x, double y, std::string label = {}) { return AddPoint(x, y, std::move(label), clNone); }

  // Throws ChartException when index is not a point of the series.
  virtual void DeletePoint(int index);
  // Removes up to `count` points from `start` on; with `renumber` the positions become 0, 1, ...
  virtual void DeletePoints(int start, int count, bool renumber = false);
  virtual void ClearPoints();

  const std::string& PointLabel(int index) const { return fLabels.At(index); }
  // The point's own colour, or the palette colour with ColorEachPoint, else the series colour.
  ColorRef PointColor(int index) const;
  bool IsNullPoint(int index) const { return PointColor(index) == clNone; }

  // --- Notifications -----------------------------------------------------------------------
  // Inside a batch additions are silent; the end of the outermost batch refreshes dependants.
  void BeginBatch() { ++fUpdateDepth; }
  void EndBatch();
  int UpdateDepth() const { return fUpdateDepth; }

  // Rebuilds every dependant from this series and tells the chart the data changed.
  void RefreshDependants();
  virtual void NotifyDependants(TDependantEvent event, int index);

  // Rebuilds this series from its data source when it has a chart and no batch is open.
  void RequestRecalculation();
  // Replaces the points by those computed (function) or copied from `source`, in one batch.
  virtual void RecalculateFrom(const TChartSeries& source);
  // Adds a copy of the source's point `index` (X, Y, the extra lists, colour, label).
  virtual void CopyPointFrom(const TChartSeries& source, int index);
  // Whether points may be copied from `source` (functions take any source).
  virtual bool AcceptsSource(const TChartSeries& source) const;

  // --- Data sources ------------------------------------------------------------------------
  TChartSeries* DataSource() const { return fSources.empty() ? nullptr : fSources.front(); }
  // Links this series to `source` and rebuilds it; nullptr unlinks it. Needs a chart.
  void SetDataSource(TChartSeries* source);
  const std::vector<TChartSeries*>& Sources() const { return fSources; }
  const std::vector<TChartSeries*>& Dependants() const { return fDependants; }

  TRecalcTriggers RecalcTriggers() const { return fRecalcTriggers; }
  void SetRecalcTriggers(TRecalcTriggers value) { fRecalcTriggers = value & AllRecalcTriggers; }
  // True when points were added by hand (no source, no function): unlinking sources keeps them.
  bool HasOwnData() const { return fHasOwnData; }

  // --- Function ----------------------------------------------------------------------------
  TChartFunction* Function() const { return fFunction.get(); }
  // Takes ownership, frees the previous function and rebuilds the series.
  void SetFunction(std::unique_ptr<TChartFunction> function);
  // Gives the function away (to move it to another series); the series keeps its points.
  std::unique_ptr<TChartFunction> ReleaseFunction();

  // --- Events ------------------------------------------------------------------------------
  void SetOnAfterAdd(TSeriesOnAfterAdd handler) { fOnAfterAdd = std::move(handler); }
  void SetOnBeforeAdd(TSeriesOnBeforeAdd handler) { fOnBeforeAdd = std::move(handler); }
  void SetOnClearValues(TSeriesOnClear handler) { fOnClearValues = std::move(handler); }

  // --- Colour ------------------------------------------------------------------------------
  // The colour as set, or the automatic one the chart assigned while it is clDefault.
  ColorRef SeriesColor() const { return fSeriesColor != clDefault ? fSeriesColor : fAssignedColor; }
  void SetSeriesColor(ColorRef value);
  ColorRef AssignedColor() const { return fAssignedColor; }
  bool ColorEachPoint() const { return fColorEachPoint; }
  void SetColorEachPoint(bool value);

  // --- Chart and axes ----------------------------------------------------------------------
  void SetActive(bool value) override;
  // Leaves the old chart; on the new one takes its axes and automatic colour, joins its series
  // list and rebuilds from the data source.
  void SetParentChart(ChartHost* chart) override;
  THorizAxis HorizAxis() const { return fHorizAxis; }
  TVertAxis VertAxis() const { return fVertAxis; }
  void SetHorizAxis(THorizAxis value);
  void SetVertAxis(TVertAxis value);
  TChartAxis* GetHorizAxis() const { return fHorizAxisLink; }
  TChartAxis* GetVertAxis() const { return fVertAxisLink; }

  // Extremes the axes scale to.
  virtual double MinXValue() const { return XValues().MinimumValue(); }
  virtual double MaxXValue() const { return XValues().MaximumValue(); }
  virtual double MinYValue() const { return YValues().MinimumValue(); }
  virtual double MaxYValue() const { return YValues().MaximumValue(); }
  // Pixels the series asks its axes to keep free at the ends; each side only grows.
  virtual void HorizontalMargins(int& /*left*/, int& /*right*/) const {}
  virtual void VerticalMargins(int& /*top*/, int& /*bottom*/) const {}

  // --- Display (series_display.cpp) ---------------------------------------------------------
  // Whether the series is drawn on `axis` (its own axis, or both axes of that direction).
  bool DrawnOnAxis(const TChartAxis& axis) const;
  // Pixels of point `index` on the series' horizontal and vertical axes; needs a chart.
  int XScreenPos(int index) const;
  int YScreenPos(int index) const;

  // The points drawn: those whose X lies between the plot's left and right edges, plus one
  // beyond the right edge with ExtendPastEdge. -1, -1 when there is none.
  int FirstVisible() const { return fFirstVisible; }
  int LastVisible() const { return fLastVisible; }
  void ComputeVisibleRange(const gfx::Rect& plotRect);
  // False: every point is drawn, whatever the axis shows.
  bool ClipToVisible() const { return fClipToVisible; }
  void SetClipToVisible(bool value);
  bool ExtendPastEdge() const { return fExtendPastEdge; }
  void SetExtendPastEdge(bool value);

  // Points are drawn left to right unless the horizontal axis is inverted.
  bool DrawsAscending() const;
  // DrawPoint for FirstVisible .. LastVisible in drawing order.
  virtual void DrawAllPoints(const TSeriesDrawTarget& target);
  virtual void DrawPoint(const TSeriesDrawTarget& /*target*/, int /*index*/) {}

 protected:
  // Descendants create their extra lists here (index 2 on, in creation order); AddPoint stores
  // the PendingValue of each extra list, so a descendant sets those before calling it.
  TChartValueList& AddValueList(std::string name, TChartListOrder order = TChartListOrder::loNone);

 private:
  // Inserts the pending values of all lists plus colour and label; returns the index.
  int StorePendingPoint(std::string label, ColorRef color);
  // OnAfterAdd, dependants and repaint for a new point (nothing inside a batch).
  void AnnouncePoint(int index);
  void RequestRepaintIfActive() const;
  // A batch whose work failed: close it without refreshing anybody.
  void AbandonBatch() { --fUpdateDepth; }

  void RemoveAllSources();
  void SourceDestroyed(TChartSeries& source);
  bool IsFedBy(const TChartSeries& series) const;
  void RemoveDependant(TChartSeries& dependant);
  void ResolveAxes();

  std::vector<std::unique_ptr<TChartValueList>> fValueLists;
  TLabelsList fLabels;
  TPointColorList fPointColors;

  std::vector<TChartSeries*> fSources;
  std::vector<TChartSeries*> fDependants;
  TRecalcTriggers fRecalcTriggers = AllRecalcTriggers;
  std::unique_ptr<TChartFunction> fFunction;
  bool fHasOwnData = false;
  int fUpdateDepth = 0;

  TSeriesOnAfterAdd fOnAfterAdd;
  TSeriesOnBeforeAdd fOnBeforeAdd;
  TSeriesOnClear fOnClearValues;

  ColorRef fSeriesColor = clDefault;
  ColorRef fAssignedColor = clDefault;
  bool fColorEachPoint = false;

  THorizAxis fHorizAxis = THorizAxis::aBottomAxis;
  TVertAxis fVertAxis = TVertAxis::aLeftAxis;
  TChartAxis* fHorizAxisLink = nullptr;
  TChartAxis* fVertAxisLink = nullptr;

  int fFirstVisible = -1;
  int fLastVisible = -1;
  bool fClipToVisible = true;
  bool fExtendPastEdge = false;
};

}  // namespace dz::chart
