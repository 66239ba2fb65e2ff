#include "chart/function.h"

#include <cmath>

#include "chart/chart_exception.h"

namespace dz::chart {

void TChartFunction::SetPeriod(double value) {
  if (std::isnan(value) || value < 0) throw ChartException("Function Period should be >= 0");
  if (StoreIfChanged(fPeriod, value)) Recalculate();
}

void TChartFunction::SetPeriodStyle(TFunctionPeriodStyle value) {
  if (StoreIfChanged(fPeriodStyle, value)) Recalculate();
}

void TChartFunction::SetPeriodAlign(TFunctionPeriodAlign value) {
  if (StoreIfChanged(fPeriodAlign, value)) Recalculate();
}

void TChartFunction::Recalculate() {
  if (fParentSeries) fParentSeries->RequestRecalculation();
}

const TChartValueList& TChartFunction::SourceValueList(const TChartSeries& source) const {
  const std::string* name = fParentSeries ? &fParentSeries->YValues().ValueSource() : nullptr;
  return name && !name->empty() ? source.ValueListByName(*name) : source.YValues();
}

void TExpMovAveFunction::ComputeFromSource(const TChartSeries& source) {
  TChartSeries* parent = ParentSeries();
  if (!parent) return;
  parent->ClearPoints();
  const double period = Period();
  const int count = source.PointCount();
  if (!(period > 0) || count < 2) return;

  const TChartValueList& values = SourceValueList(source);
  const TChartValueList& positions = source.XValues();
  // The weight is rounded to a double once; each step runs in extended precision and is rounded
  // to a double before it is stored, so results match to the last bit on every run.
  const double w = double(2.0L / (static_cast<long double>(period) + 1.0L));
  double e = values[0];
  parent->AddPoint(positions[0], e);
  for (int i = 1; i < count; ++i) {
    e = double(static_cast<long double>(values[i]) * w + (1.0L - w) * e);
    parent->AddPoint(positions[i], e);
  }
}

}  // namespace dz::chart
