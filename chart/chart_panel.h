#pragma once
// The chart as a window control: a panel (class name "TChart") that owns a chart engine object,
// paints it on every paint message (a copy of the last picture when nothing changed), gives it
// its size whenever the control is resized, turns the chart's repaint requests into
// invalidations of the area they name, and never erases its background (the chart covers its
// whole area).
//
// In layouts its series are components nested in it (series_components.h), drawn in the order
// they are nested; its own settings are published as Title, View3D, Legend, Border, the walls,
// Shadow and PrintMargins.
#include <vector>

#include "chart/chart.h"
#include "chart/component_settings.h"
#include "framework/class_registry.h"
#include "framework/panel.h"

namespace dz::chart::components {

class TChartSeriesComponent;

class TChart : public fw::TCustomPanel {
  DZ_CLASS(TChart)

 public:
  // The owner must belong to an application (whose fonts the chart draws with);
  // EInvalidOperation otherwise.
  explicit TChart(fw::TComponent* owner);

  chart::TChart& Chart() { return *fChart; }
  const chart::TChart& Chart() const { return *fChart; }

  // The series nested in this chart, in drawing order.
  const std::vector<TChartSeriesComponent*>& SeriesComponents() const { return fSeries; }

  // Kept for layouts: this engine draws every chart two-dimensionally.
  bool View3D() const { return fView3D; }
  void SetView3D(bool value) { fView3D = value; }

  TChartTitleSettings& Title() { return fTitle; }
  TChartLegendSettings& Legend() { return fLegend; }
  TChartPenSettings& Border() { return fBorder; }
  TChartWallSettings& BackWall() { return fBackWall; }
  TChartWallSettings& LeftWall() { return fLeftWall; }
  TChartWallSettings& BottomWall() { return fBottomWall; }
  TChartShadowSettings& Shadow() { return fShadow; }
  TChartMarginSettings& PrintMargins() { return fPrintMargins; }

  void WndProc(fw::TMessage& message) override;
  void GetChildren(const std::function<void(fw::TComponent&)>& proc, const fw::TComponent* root) const override;

 protected:
  void Paint() override;
  void BoundsChanged(bool moved, bool resized) override;
  void BeforeDestruction() override;

 private:
  friend class TChartSeriesComponent;
  void AddSeries(TChartSeriesComponent& series);
  void RemoveSeries(TChartSeriesComponent& series);

  std::unique_ptr<chart::TChart> fChart;
  std::vector<TChartSeriesComponent*> fSeries;
  bool fView3D = true;
  TChartTitleSettings fTitle;
  TChartLegendSettings fLegend;
  TChartPenSettings fBorder;
  TChartWallSettings fBackWall;
  TChartWallSettings fLeftWall;
  TChartWallSettings fBottomWall;
  TChartShadowSettings fShadow;
  TChartMarginSettings fPrintMargins;
};

// Registers TChart, TCandleSeries, TLineSeries and TExpMovAveFunction for layouts.
void RegisterChartClasses(fw::TClassRegistry& registry);

}  // namespace dz::chart::components
