/*
 * Publishes engine series and functions as framework components that can be stored and parented.
 * Each StaticClass builds its published property list once through ClassBuilder, mostly as lambdas
 * that forward to the engine object, and each constructor binds settings wrappers to the engine's
 * sub-objects. A series component joins a chart through SetParentChart, links to another series
 * component as its data source under free notification, and can host one TExpMovAveFunction. The
 * engine function is owned by the function component while it is unattached and by the engine
 * series once SetParentSeries hands it over; Detach takes it back, so teardown detaches it before
 * the series goes.
 */
#include "chart/series_components.h"

#include "chart/chart_panel.h"
#include "framework/class_builder.h"
#include "framework/errors.h"

namespace dz::chart::components {

// ---- TChartSeriesComponent

const fw::TClassInfo& TChartSeriesComponent::StaticClass() {
  using C = TChartSeriesComponent;
  // The static is built on the first call and reused afterwards. SeriesColor is written only while
  // fColorSet is true, which means a colour other than clDefault was set through SetSeriesColor.
  // Active defaults to true.
  static const fw::TClassInfo info =
      fw::ClassBuilder<C>("TChartSeries", TComponent::StaticClass())
          .Boolean("Active", [](const C& c) { return c.Series().Active(); },
                   [](C& c, bool v) { c.Series().SetActive(v); }, true)
          .Color("SeriesColor", [](const C& c) { return c.Series().SeriesColor(); },
                 [](C& c, fw::TColor v) { c.SetSeriesColor(v); }, std::nullopt)
          .StoredIf([](const C& c) { return c.fColorSet; })
          .Object("Marks", [](C& c) -> fw::TPersistent& { return c.Marks(); })
          .Object("XValues", [](C& c) -> fw::TPersistent& { return c.XValues(); })
          .Object("YValues", [](C& c) -> fw::TPersistent& { return c.YValues(); })
          .Component<TChartSeriesComponent>("DataSource", &C::DataSource, &C::SetDataSource)
          .Build();
  return info;
}

// The initialisers dereference `series`, so it must not be null. fXValues and fYValues read
// fEngineSeries, which is declared before them and is therefore already moved in when they are
// built.
TChartSeriesComponent::TChartSeriesComponent(fw::TComponent* owner, std::unique_ptr<TChartSeries> series)
    : TComponent(owner),
      fEngineSeries(std::move(series)),
      fXValues(fEngineSeries->XValues()),
      fYValues(fEngineSeries->YValues()) {}

// The function is detached first, so the engine function goes back to its component and that
// component's fSeries is cleared before this series dies. Unlinking the data source drops the free
// notification, and leaving the chart removes the series from the chart's list.
void TChartSeriesComponent::BeforeDestruction() {
  if (fFunction != nullptr) fFunction->Detach();
  SetDataSource(nullptr);
  SetParentChart(nullptr);
  TComponent::BeforeDestruction();
}

// Assigning the same chart again returns early, so the series is not removed and re-added.
// Re-adding would move it in the chart's drawing order.
void TChartSeriesComponent::SetParentChart(TChart* chart) {
  if (chart == fChart) return;
  if (fChart != nullptr) fChart->RemoveSeries(*this);
  fChart = chart;
  if (fChart != nullptr) fChart->AddSeries(*this);
}

// fColorSet drives the StoredIf on SeriesColor, so a series left at clDefault does not store a
// colour.
void TChartSeriesComponent::SetSeriesColor(fw::TColor color) {
  Series().SetSeriesColor(color);
  fColorSet = color != clDefault;
}

// Called by TChart, a friend class, when the chart goes away. It requires fChart to be non-null.
void TChartSeriesComponent::ChartGone() {
  fChart->RemoveSeries(*this);
  fChart = nullptr;
}

fw::TComponent* TChartSeriesComponent::GetParentComponent() const { return fChart; }

// fw::As yields null for any parent that is not a TChart, and that case throws EComponentError
// naming the series.
void TChartSeriesComponent::SetParentComponent(fw::TComponent* parent) {
  TChart* chart = fw::As<TChart>(parent);
  if (chart == nullptr) {
    throw fw::EComponentError("series '" + Name() + "' can only be placed in a chart");
  }
  SetParentChart(chart);
}

// The engine link is set before fDataSource is stored, so a ChartException from the engine check
// leaves fDataSource unchanged. That check throws when there is no parent chart, for a self link
// and for a circular link.
void TChartSeriesComponent::SetDataSource(TChartSeriesComponent* source) {
  if (source == fDataSource) return;
  if (fDataSource != nullptr) fDataSource->RemoveFreeNotification(this);
  Series().SetDataSource(source != nullptr ? &source->Series() : nullptr);
  fDataSource = source;
  if (fDataSource != nullptr) fDataSource->FreeNotification(this);
}

// The function component, when there is one, is the only child reported, so it is streamed nested
// inside this series. The root argument is ignored.
void TChartSeriesComponent::GetChildren(const std::function<void(fw::TComponent&)>& proc,
                                        const fw::TComponent*) const {
  if (fFunction != nullptr) proc(*fFunction);
}

// This only clears the component pointer when the source component is freed. It does not call
// SetDataSource, so the engine link is left untouched here.
void TChartSeriesComponent::Notification(fw::TComponent* component, fw::TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == fw::TOperation::opRemove && component == fDataSource) fDataSource = nullptr;
}

// ---- TCandleSeries

const fw::TClassInfo& TCandleSeries::StaticClass() {
  using C = TCandleSeries;
  // Creatable lets the framework instantiate the class from its stored name. The defaults are
  // white up-close colour, red down-close colour and candle width 4, and the base series
  // properties are inherited through the parent class info.
  static const fw::TClassInfo info =
      fw::ClassBuilder<C>("TCandleSeries", TChartSeriesComponent::StaticClass())
          .Creatable()
          .Color("UpCloseColor", [](const C& c) { return c.Series().UpCloseColor(); },
                 [](C& c, fw::TColor v) { c.Series().SetUpCloseColor(v); }, fw::clWhite)
          .Color("DownCloseColor", [](const C& c) { return c.Series().DownCloseColor(); },
                 [](C& c, fw::TColor v) { c.Series().SetDownCloseColor(v); }, fw::clRed)
          .Integer("CandleWidth", [](const C& c) { return c.Series().CandleWidth(); },
                   [](C& c, int v) { c.Series().SetCandleWidth(v); }, 4)
          .Object("Pen", [](C& c) -> fw::TPersistent& { return c.Pen(); })
          .Object("HighLowPen", [](C& c) -> fw::TPersistent& { return c.HighLowPen(); })
          .Object("OpenValues", [](C& c) -> fw::TPersistent& { return c.OpenValues(); })
          .Object("HighValues", [](C& c) -> fw::TPersistent& { return c.HighValues(); })
          .Object("LowValues", [](C& c) -> fw::TPersistent& { return c.LowValues(); })
          .Build();
  return info;
}

// The static_cast in Series() is valid because this constructor always passes a
// chart::TCandleSeries.
TCandleSeries::TCandleSeries(fw::TComponent* owner)
    : TChartSeriesComponent(owner, std::make_unique<chart::TCandleSeries>()),
      fPen(Series().Pen()),
      fHighLowPen(Series().HighLowPen()),
      fOpenValues(Series().OpenValues()),
      fHighValues(Series().HighValues()),
      fLowValues(Series().LowValues()) {}

// ---- TLineSeries

const fw::TClassInfo& TLineSeries::StaticClass() {
  using C = TLineSeries;
  static const fw::TClassInfo info = fw::ClassBuilder<C>("TLineSeries", TChartSeriesComponent::StaticClass())
                                         .Creatable()
                                         .Object("LinePen", [](C& c) -> fw::TPersistent& { return c.LinePen(); })
                                         .Object("Pointer", [](C& c) -> fw::TPersistent& { return c.Pointer(); })
                                         .Build();
  return info;
}

// The settings members wrap the engine series' own pen and pointer, and Series() casts to
// chart::TLineSeries on the strength of this make_unique.
TLineSeries::TLineSeries(fw::TComponent* owner)
    : TChartSeriesComponent(owner, std::make_unique<chart::TLineSeries>()),
      fLinePen(Series().LinePen()),
      fPointer(Series().Pointer()) {}

// ---- TExpMovAveFunction

const fw::TClassInfo& TExpMovAveFunction::StaticClass() {
  using C = TExpMovAveFunction;
  // The parent class info is TComponent, not the series class, so no series properties are
  // published. Period reads and writes the engine function through fFunction.
  static const fw::TClassInfo info = fw::ClassBuilder<C>("TExpMovAveFunction", TComponent::StaticClass())
                                         .Creatable()
                                         .Float("Period", &C::Period, &C::SetPeriod, std::nullopt)
                                         .Build();
  return info;
}

// fFunction keeps pointing at the engine function after fOwned gives it up to a series. Because of
// that, Period and SetPeriod work whether or not the function is attached.
TExpMovAveFunction::TExpMovAveFunction(fw::TComponent* owner)
    : TComponent(owner), fOwned(std::make_unique<chart::TExpMovAveFunction>()), fFunction(fOwned.get()) {}

// SetParentSeries(nullptr) runs Detach, which pulls the engine function back into fOwned. It is
// then destroyed with this component instead of staying in the series.
void TExpMovAveFunction::BeforeDestruction() {
  SetParentSeries(nullptr);
  TComponent::BeforeDestruction();
}

// The "already has a function" check runs before Detach, so a rejected attach keeps the current
// link. Otherwise the old series is detached, both back-pointers are set, and ownership moves into
// the engine series. SetFunction then requests a recalculation.
void TExpMovAveFunction::SetParentSeries(TChartSeriesComponent* series) {
  if (series == fSeries) return;
  if (series != nullptr && series->fFunction != nullptr) {
    throw fw::EComponentError("series '" + series->Name() + "' already has a function");
  }
  Detach();
  if (series == nullptr) return;
  fSeries = series;
  fSeries->fFunction = this;
  fSeries->Series().SetFunction(std::move(fOwned));
}

// The static_cast assumes the series still holds the function this component installed. After this
// call fOwned owns it again and both links are cleared.
void TExpMovAveFunction::Detach() {
  if (fSeries == nullptr) return;
  std::unique_ptr<TChartFunction> released = fSeries->Series().ReleaseFunction();
  fOwned.reset(static_cast<chart::TExpMovAveFunction*>(released.release()));
  fSeries->fFunction = nullptr;
  fSeries = nullptr;
}

fw::TComponent* TExpMovAveFunction::GetParentComponent() const { return fSeries; }

// Any parent that is not a series component throws EComponentError naming this function.
void TExpMovAveFunction::SetParentComponent(fw::TComponent* parent) {
  TChartSeriesComponent* series = fw::As<TChartSeriesComponent>(parent);
  if (series == nullptr) {
    throw fw::EComponentError("function '" + Name() + "' can only be placed in a series");
  }
  SetParentSeries(series);
}

}  // namespace dz::chart::components
