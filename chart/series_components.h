#pragma once
// Series and functions as components, so that layouts can store them nested in their chart
// panel: each wraps the engine object it publishes. A series component joins the chart it is
// nested in (its parent component) and is drawn in the order it joined; a function component
// joins the series it is nested in and computes that series' points from the data source.
#include <memory>

#include "chart/candle_series.h"
#include "chart/component_settings.h"
#include "chart/function.h"
#include "chart/line_series.h"
#include "framework/component.h"

namespace dz::chart::components {

class TChart;
class TExpMovAveFunction;

class TChartSeriesComponent : public fw::TComponent {
  DZ_CLASS(TChartSeriesComponent)

 public:
  TChartSeries& Series() { return *fEngineSeries; }
  const TChartSeries& Series() const { return *fEngineSeries; }

  // clDefault: the chart gives the series a free palette colour.
  void SetSeriesColor(fw::TColor color);

  TChart* ParentChart() const { return fChart; }
  // Leaves the chart it is in and joins `chart` (null: none).
  void SetParentChart(TChart* chart);

  // The series this one takes its points from (through its function, or by copying); it must
  // be on a chart. Null unlinks.
  TChartSeriesComponent* DataSource() const { return fDataSource; }
  void SetDataSource(TChartSeriesComponent* source);

  TExpMovAveFunction* FunctionComponent() const { return fFunction; }

  TValueListSettings& XValues() { return fXValues; }
  TValueListSettings& YValues() { return fYValues; }
  TSeriesMarksSettings& Marks() { return fMarks; }

  bool HasParent() const override { return true; }
  fw::TComponent* GetParentComponent() const override;
  // EComponentError unless the parent is a chart panel.
  void SetParentComponent(fw::TComponent* parent) override;
  void GetChildren(const std::function<void(fw::TComponent&)>& proc, const fw::TComponent* root) const override;
  void Notification(fw::TComponent* component, fw::TOperation operation) override;

 protected:
  TChartSeriesComponent(fw::TComponent* owner, std::unique_ptr<TChartSeries> series);
  void BeforeDestruction() override;

 private:
  friend class TChart;
  friend class TExpMovAveFunction;
  void ChartGone();

  std::unique_ptr<TChartSeries> fEngineSeries;
  TChart* fChart = nullptr;
  TChartSeriesComponent* fDataSource = nullptr;
  TExpMovAveFunction* fFunction = nullptr;
  TValueListSettings fXValues;
  TValueListSettings fYValues;
  TSeriesMarksSettings fMarks;
  bool fColorSet = false;
};

class TCandleSeries : public TChartSeriesComponent {
  DZ_CLASS(TCandleSeries)

 public:
  explicit TCandleSeries(fw::TComponent* owner);
  chart::TCandleSeries& Series() { return static_cast<chart::TCandleSeries&>(TChartSeriesComponent::Series()); }
  const chart::TCandleSeries& Series() const {
    return static_cast<const chart::TCandleSeries&>(TChartSeriesComponent::Series());
  }

  TChartPenSettings& Pen() { return fPen; }
  TChartPenSettings& HighLowPen() { return fHighLowPen; }
  TValueListSettings& OpenValues() { return fOpenValues; }
  TValueListSettings& HighValues() { return fHighValues; }
  TValueListSettings& LowValues() { return fLowValues; }

 private:
  TChartPenSettings fPen;
  TChartPenSettings fHighLowPen;
  TValueListSettings fOpenValues;
  TValueListSettings fHighValues;
  TValueListSettings fLowValues;
};

class TLineSeries : public TChartSeriesComponent {
  DZ_CLASS(TLineSeries)

 public:
  explicit TLineSeries(fw::TComponent* owner);
  chart::TLineSeries& Series() { return static_cast<chart::TLineSeries&>(TChartSeriesComponent::Series()); }
  const chart::TLineSeries& Series() const {
    return static_cast<const chart::TLineSeries&>(TChartSeriesComponent::Series());
  }

  TChartPenSettings& LinePen() { return fLinePen; }
  TSeriesPointerSettings& Pointer() { return fPointer; }

 private:
  TChartPenSettings fLinePen;
  TSeriesPointerSettings fPointer;
};

// The exponential moving average of the parent series' data source.
class TExpMovAveFunction : public fw::TComponent {
  DZ_CLASS(TExpMovAveFunction)

 public:
  explicit TExpMovAveFunction(fw::TComponent* owner);

  chart::TExpMovAveFunction& Function() { return *fFunction; }
  double Period() const { return fFunction->Period(); }
  // ChartException for a negative period; a new period rebuilds the series.
  void SetPeriod(double value) { fFunction->SetPeriod(value); }

  TChartSeriesComponent* ParentSeries() const { return fSeries; }
  // Leaves the series it computes and starts computing `series` (null: none).
  void SetParentSeries(TChartSeriesComponent* series);

  bool HasParent() const override { return true; }
  fw::TComponent* GetParentComponent() const override;
  // EComponentError unless the parent is a series.
  void SetParentComponent(fw::TComponent* parent) override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class TChartSeriesComponent;
  // The series is going: take the function back from it.
  void Detach();

  std::unique_ptr<chart::TExpMovAveFunction> fOwned;  // while it computes no series
  chart::TExpMovAveFunction* fFunction;
  TChartSeriesComponent* fSeries = nullptr;
};

}  // namespace dz::chart::components
