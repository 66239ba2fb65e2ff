#pragma once
// Functions compute the points of their parent series from the series' data source. The parent
// owns its function and runs it inside RecalculateFrom; the function never runs by itself.
#include "chart/series.h"

namespace dz::chart {

enum class TFunctionPeriodStyle { psNumPoints, psRange };
enum class TFunctionPeriodAlign { paFirst, paCenter, paLast };

class TChartFunction {
 public:
  TChartFunction(const TChartFunction&) = delete;
  TChartFunction& operator=(const TChartFunction&) = delete;
  virtual ~TChartFunction() = default;

  double Period() const { return fPeriod; }
  // Throws ChartException for a negative or not-a-number period; a new value rebuilds the parent.
  void SetPeriod(double value);
  TFunctionPeriodStyle PeriodStyle() const { return fPeriodStyle; }
  void SetPeriodStyle(TFunctionPeriodStyle value);
  TFunctionPeriodAlign PeriodAlign() const { return fPeriodAlign; }
  void SetPeriodAlign(TFunctionPeriodAlign value);

  // The series whose points this function computes (its owner), or none.
  TChartSeries* ParentSeries() const { return fParentSeries; }

  // Asks the parent series to rebuild itself.
  void Recalculate();

  // The source list the function reads: the one named by the parent's YValues.ValueSource
  // (see TChartSeries::ValueListByName), else the source's YValues.
  const TChartValueList& SourceValueList(const TChartSeries& source) const;

  // Replaces the parent's points by those computed from `source`. Run by the parent's
  // RecalculateFrom, inside a batch of the parent.
  virtual void ComputeFromSource(const TChartSeries& source) = 0;

 protected:
  explicit TChartFunction(double period) : fPeriod(period) {}

 private:
  friend class TChartSeries;  // sets the parent when it takes or gives away the function

  TChartSeries* fParentSeries = nullptr;
  double fPeriod;
  TFunctionPeriodStyle fPeriodStyle = TFunctionPeriodStyle::psNumPoints;
  TFunctionPeriodAlign fPeriodAlign = TFunctionPeriodAlign::paCenter;
};

// Exponential moving average: one point per source point, at the source point's X; the first
// equals the first source value, then e := value * w + (1 - w) * e with w = 2 / (Period + 1).
class TExpMovAveFunction : public TChartFunction {
 public:
  TExpMovAveFunction() : TChartFunction(10) {}
  void ComputeFromSource(const TChartSeries& source) override;
};

}  // namespace dz::chart
