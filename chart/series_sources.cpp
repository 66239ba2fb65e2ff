// Data sources of a series: linking, cycle detection, and rebuilding a dependant from its source.
#include <algorithm>

#include "chart/chart_exception.h"
#include "chart/function.h"
#include "chart/series.h"

namespace dz::chart {

// A null source unlinks, recalculating only if there was a link. Otherwise the source must be on a
// chart, must not be this series and must not be fed by this series; linking the current source
// again is a no-op. Any previous source is replaced, so a series has at most one source, and it
// registers as a dependant only once.
void TChartSeries::SetDataSource(TChartSeries* source) {
  if (!source) {
    if (fSources.empty()) return;
    RemoveAllSources();
    RequestRecalculation();
    return;
  }
  if (!ParentChart()) throw ChartException("No ParentChart to validate DataSource");
  if (source == this) throw ChartException("No valid DataSource: " + source->Name());
  if (std::find(fSources.begin(), fSources.end(), source) != fSources.end()) return;
  // Example: when B takes A as its source, B.fSources = {A}. A.SetDataSource(B) then finds
  // B.IsFedBy(A) true and throws.
  if (source->IsFedBy(*this)) throw ChartException("Circular Series dependences are not allowed");

  RemoveAllSources();
  fSources.push_back(source);
  fHasOwnData = false;
  if (std::find(source->fDependants.begin(), source->fDependants.end(), this) == source->fDependants.end())
    source->fDependants.push_back(this);
  RequestRecalculation();
}

bool TChartSeries::IsFedBy(const TChartSeries& series) const {
  // The links are kept free of cycles, so the walk ends.
  return std::any_of(fSources.begin(), fSources.end(),
                     [&](const TChartSeries* source) { return source == &series || source->IsFedBy(series); });
}

// Points are cleared only when they came from a source, meaning fHasOwnData is false.
void TChartSeries::RemoveAllSources() {
  for (TChartSeries* source : fSources) source->RemoveDependant(*this);
  fSources.clear();
  if (!fHasOwnData) ClearPoints();
}

void TChartSeries::RemoveDependant(TChartSeries& dependant) { std::erase(fDependants, &dependant); }

// The dying source is erased first, so RemoveAllSources does not call RemoveDependant on it.
void TChartSeries::SourceDestroyed(TChartSeries& source) {
  std::erase(fSources, &source);  // the dying source has already let go of its dependants
  RemoveAllSources();
  RequestRecalculation();
}

// Recalculation is skipped while an update batch is open (fUpdateDepth > 0) or when there is no
// chart.
void TChartSeries::RequestRecalculation() {
  if (fUpdateDepth > 0 || !ParentChart()) return;
  if (TChartSeries* source = DataSource()) RecalculateFrom(*source);
}

// The rebuild runs inside a batch. On any exception it calls AbandonBatch instead of EndBatch and
// rethrows. With a function, the DateTime flags are copied and the function computes the points;
// otherwise, if AcceptsSource allows it, the points are copied one by one.
void TChartSeries::RecalculateFrom(const TChartSeries& source) {
  BeginBatch();
  try {
    ClearPoints();
    if (fFunction) {
      XValues().SetDateTime(source.XValues().DateTime());
      YValues().SetDateTime(source.YValues().DateTime());
      fFunction->ComputeFromSource(source);
    } else if (AcceptsSource(source)) {
      for (int i = 0; i < source.PointCount(); ++i) CopyPointFrom(source, i);
    }
  } catch (...) {
    AbandonBatch();
    throw;
  }
  EndBatch();
}

// Lists from index 2 onward take the source's list at the same index, or 0.0 when the source has
// fewer lists. The label and colour come from the source point at `index`.
void TChartSeries::CopyPointFrom(const TChartSeries& source, int index) {
  XValues().SetPendingValue(source.XValues()[index]);
  YValues().SetPendingValue(source.YValues()[index]);
  for (int i = 2; i < ValueListCount(); ++i)
    ValueList(i).SetPendingValue(i < source.ValueListCount() ? source.ValueList(i)[index] : 0.0);
  AnnouncePoint(StorePendingPoint(source.PointLabel(index), source.fPointColors.At(index)));
}

bool TChartSeries::AcceptsSource(const TChartSeries& /*source*/) const { return true; }

// The new function replaces, and so destroys, any function held before, and it receives this
// series as its parent.
void TChartSeries::SetFunction(std::unique_ptr<TChartFunction> function) {
  if (function == fFunction) return;
  fFunction = std::move(function);
  if (fFunction) fFunction->fParentSeries = this;
  fHasOwnData = false;
  RequestRecalculation();
}

// After the move, fFunction is empty and the function's parent pointer is null.
std::unique_ptr<TChartFunction> TChartSeries::ReleaseFunction() {
  if (fFunction) fFunction->fParentSeries = nullptr;
  return std::move(fFunction);
}

}  // namespace dz::chart
