/*
 * Stores each point across parallel value lists. A new point's values are set as pending values, X
 * picks the index by its order, and the other lists, the colours and the labels insert at that
 * same index. Deleting and clearing walk the same lists, then call NotifyDependants, which copies,
 * deletes or rebuilds each dependant according to its triggers. Batches silence these calls, and
 * closing the outermost batch rebuilds all dependants at once. The file also links the series to a
 * chart: automatic colour, the chart's series list and the standard axes.
 */
#include "chart/series.h"

#include <algorithm>
#include <cctype>

#include "chart/chart_exception.h"
#include "chart/function.h"

namespace dz::chart {
namespace {

// Unequal lengths compare false; the cast to unsigned char keeps tolower defined for bytes above
// 127.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

ChartException DeleteOutOfBounds(int index, int pointCount) {
  // With no points, the range reads 0 to -1.
  return ChartException("Series Delete: ValueIndex " + std::to_string(index) + " out of bounds (0 to " +
                        std::to_string(pointCount - 1) + ").");
}

}  // namespace

TChartSeries::TChartSeries(std::string name) : TCustomChartElement(std::move(name)) {
  // X must be list 0 and Y list 1, because XValues, YValues and ValueListByName index the lists by
  // position.
  AddValueList("X", TChartListOrder::loAscending);
  AddValueList("Y");
}

// Each source drops this series from its dependants first. The dependants are moved to a local
// list and fDependants is emptied before SourceDestroyed runs, so nothing that call does to this
// series can disturb the loop.
TChartSeries::~TChartSeries() {
  fFunction.reset();
  for (TChartSeries* source : fSources) source->RemoveDependant(*this);
  fSources.clear();
  const std::vector<TChartSeries*> dependants = std::move(fDependants);
  fDependants.clear();
  for (TChartSeries* dependant : dependants) dependant->SourceDestroyed(*this);
  if (ChartHost* chart = ParentChart()) chart->RemoveSeries(*this);
}

TChartValueList& TChartSeries::AddValueList(std::string name, TChartListOrder order) {
  // Each list lives on the heap, so references handed out, such as a candle series' list members,
  // stay valid as the vector grows.
  fValueLists.push_back(std::unique_ptr<TChartValueList>(new TChartValueList(*this, std::move(name), order)));
  return *fValueLists.back();
}

const TChartValueList& TChartSeries::ValueListByName(std::string_view name) const {
  // Starts at 2 to skip X and Y; the first match wins.
  for (std::size_t i = 2; i < fValueLists.size(); ++i)
    if (EqualIgnoringCase(fValueLists[i]->Name(), name)) return *fValueLists[i];
  return YValues();
}

// --- Points ----------------------------------------------------------------------------------

int TChartSeries::AddPoint(double x, double y, std::string label, ColorRef color) {
  XValues().SetPendingValue(x);
  YValues().SetPendingValue(y);
  // A veto returns before anything is stored.
  if (fOnBeforeAdd && !fOnBeforeAdd(*this)) return -1;
  // Points that arrive through a source or a function do not count as own data.
  if (fSources.empty() && !fFunction) fHasOwnData = true;
  const int index = StorePendingPoint(std::move(label), color);
  AnnouncePoint(index);
  return index;
}

int TChartSeries::AddValue(double value, std::string label, ColorRef color) {
  // With 3 points, the new one gets x = 3.
  return AddPoint(PointCount(), value, std::move(label), color);
}

int TChartSeries::StorePendingPoint(std::string label, ColorRef color) {
  // X is inserted first and picks the index; every other list inserts its pending value there,
  // which keeps the lists parallel.
  const int index = XValues().InsertOrdered();
  for (std::size_t i = 1; i < fValueLists.size(); ++i)
    fValueLists[i]->InsertValueAt(index, fValueLists[i]->PendingValue());
  // PointCount already includes the new point here, as TPointColorList::InsertPoint expects.
  fPointColors.InsertPoint(index, color, PointCount());
  fLabels.InsertPoint(index, std::move(label));
  return index;
}

void TChartSeries::AnnouncePoint(int index) {
  // Inside a batch nothing is announced; EndBatch later refreshes the dependants as a whole.
  if (fUpdateDepth > 0) return;
  if (fOnAfterAdd) fOnAfterAdd(*this, index);
  NotifyDependants(TDependantEvent::PointAdded, index);
  RequestRepaintIfActive();
}

void TChartSeries::RequestRepaintIfActive() const {
  if (Active()) Repaint();
}

void TChartSeries::DeletePoint(int index) {
  if (index < 0 || index >= PointCount()) throw DeleteOutOfBounds(index, PointCount());
  for (auto& list : fValueLists) list->RemoveValueAt(index);
  fPointColors.RemovePoints(index, 1);
  fLabels.RemovePoints(index, 1);
  NotifyDependants(TDependantEvent::PointDeleted, index);
  RequestRepaintIfActive();
}

void TChartSeries::DeletePoints(int start, int count, bool renumber) {
  // A start past the end is ignored, but a negative one throws. Count is clipped: with 5 points,
  // start 3 and count 10, 2 points are removed.
  if (start >= PointCount()) return;
  if (start < 0) throw DeleteOutOfBounds(start, PointCount());
  count = std::min(count, PointCount() - start);
  if (count <= 0) return;
  for (auto& list : fValueLists) list->RemoveValueRange(start, count);
  fPointColors.RemovePoints(start, count);
  fLabels.RemovePoints(start, count);
  NotifyDependants(TDependantEvent::PointDeleted, -1);
  RequestRepaintIfActive();
  if (renumber) XValues().NumberSequentially();
}

void TChartSeries::ClearPoints() {
  for (auto& list : fValueLists) list->ResetValues();
  fPointColors.Clear();
  fLabels.Clear();
  // The handler runs once the lists are empty; dependants with RecalcOnClear are then cleared too,
  // and each passes the clear on to its own dependants.
  if (fOnClearValues) fOnClearValues(*this);
  NotifyDependants(TDependantEvent::SourceCleared, 0);
  RequestRepaintIfActive();
}

ColorRef TChartSeries::PointColor(int index) const {
  const ColorRef own = fPointColors.At(index);
  // An own colour wins, clNone included, which keeps null points null under ColorEachPoint.
  if (own != clDefault) return own;
  if (fColorEachPoint) return ParentChart() ? ParentChart()->PaletteColor(index) : DefaultPaletteColor(index);
  return SeriesColor();
}

// --- Notifications ---------------------------------------------------------------------------

void TChartSeries::EndBatch() {
  // An unmatched EndBatch is ignored instead of driving the depth below zero; only the outermost
  // one refreshes.
  if (fUpdateDepth == 0) return;
  if (--fUpdateDepth == 0) RefreshDependants();
}

void TChartSeries::RefreshDependants() {
  // SourceRefreshed rebuilds every dependant, whatever its triggers.
  NotifyDependants(TDependantEvent::SourceRefreshed, 0);
  if (ChartHost* chart = ParentChart()) chart->SeriesChanged(*this);
}

void TChartSeries::NotifyDependants(TDependantEvent event, int index) {
  if (fUpdateDepth > 0) return;
  // By index: a dependant's rebuild may not change this list, but must not invalidate the loop.
  for (std::size_t i = 0; i < fDependants.size(); ++i) {
    TChartSeries& dependant = *fDependants[i];
    const TRecalcTriggers triggers = dependant.fRecalcTriggers;
    // Dependants with a function are only rebuilt as a whole, never fed single points.
    const bool takesPoints = !dependant.fFunction && dependant.AcceptsSource(*this);
    switch (event) {
      case TDependantEvent::SourceCleared:
        // Clearing does not check takesPoints, so dependants with a function are cleared as well.
        if (triggers & RecalcOnClear) dependant.ClearPoints();
        break;
      case TDependantEvent::PointAdded:
        if ((triggers & RecalcOnInsert) && takesPoints) dependant.CopyPointFrom(*this, index);
        break;
      case TDependantEvent::PointDeleted:
        if ((triggers & RecalcOnDelete) && takesPoints) {
          // index -1: a run of points went at once; the copy is rebuilt rather than guessed at.
          if (index < 0)
            dependant.RecalculateFrom(*this);
          else
            dependant.DeletePoint(index);
        }
        break;
      case TDependantEvent::SourceRefreshed:
        dependant.RecalculateFrom(*this);
        break;
      case TDependantEvent::PointsModified:
        if (triggers & RecalcOnModify) dependant.RecalculateFrom(*this);
        break;
    }
  }
}

// --- Colour, chart and axes ------------------------------------------------------------------

void TChartSeries::SetSeriesColor(ColorRef value) {
  if (fSeriesColor == value) return;
  fSeriesColor = fAssignedColor = value;
  Repaint();
  if (ChartHost* chart = ParentChart()) chart->SeriesChanged(*this);
}

void TChartSeries::SetColorEachPoint(bool value) {
  if (StoreIfChanged(fColorEachPoint, value)) Repaint();
}

void TChartSeries::SetActive(bool value) {
  if (value == Active()) return;
  TCustomChartElement::SetActive(value);
  if (ChartHost* chart = ParentChart()) chart->SeriesChanged(*this);
}

void TChartSeries::SetParentChart(ChartHost* chart) {
  if (chart == ParentChart()) return;
  // Leaves the old chart before the element switches; ResolveAxes then takes the axes from the new
  // chart, or drops them when chart is null.
  if (ChartHost* old = ParentChart()) old->RemoveSeries(*this);
  TCustomChartElement::SetParentChart(chart);
  ResolveAxes();
  if (!chart) return;
  const bool automaticColor = fSeriesColor == clDefault;
  // The automatic colour is picked before the series joins the chart's list, and the chart is told
  // of the change only in that case.
  if (automaticColor) fAssignedColor = chart->FreeSeriesColor(*this, true);
  chart->InsertSeries(*this);
  if (automaticColor) chart->SeriesChanged(*this);
  RequestRecalculation();
}

void TChartSeries::SetHorizAxis(THorizAxis value) {
  if (!StoreIfChanged(fHorizAxis, value)) return;
  ResolveAxes();
  Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis value) {
  if (!StoreIfChanged(fVertAxis, value)) return;
  ResolveAxes();
  Repaint();
}

void TChartSeries::ResolveAxes() {
  ChartHost* chart = ParentChart();
  if (!chart) {
    fHorizAxisLink = fVertAxisLink = nullptr;
    return;
  }
  // Custom axes are not supported: a custom choice falls back to the default axis.
  fHorizAxisLink = chart->StandardAxis(fHorizAxis == THorizAxis::aTopAxis ? TAxisPlace::Top : TAxisPlace::Bottom);
  fVertAxisLink = chart->StandardAxis(fVertAxis == TVertAxis::aRightAxis ? TAxisPlace::Right : TAxisPlace::Left);
}

}  // namespace dz::chart
