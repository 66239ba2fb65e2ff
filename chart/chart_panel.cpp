/*
 * Wraps an engine chart in a panel control. The constructor builds the engine from the owner's
 * application fonts and colours and routes its invalidation requests to the window. Paint copies
 * the panel's bevel and border settings into the engine before drawing, and a resize hands over
 * the new size. AddSeries and RemoveSeries keep the component list and the engine-side parent
 * pointer of each series in step. BeforeDestruction empties the series list and clears the
 * invalidation callback before the base class tears the control down.
 */
#include "chart/chart_panel.h"

#include <algorithm>

#include "chart/series_components.h"
#include "framework/application.h"
#include "framework/class_builder.h"

namespace dz::chart::components {

namespace {

// The owner's application supplies the window system whose fonts and colour settings the engine is
// built with, so a missing application throws before any engine exists.
std::unique_ptr<chart::TChart> MakeEngineChart(fw::TComponent* owner) {
  fw::TApplication* application = fw::FindApplication(owner);
  if (application == nullptr) throw fw::EInvalidOperation("a chart needs an owner that belongs to an application");
  wm::WindowSystem& windows = application->Windows();
  return std::make_unique<chart::TChart>(windows.fonts(), windows.settings().colors());
}

chart::TBevelCut EngineBevel(fw::TBevelCut cut) {
  switch (cut) {
    case fw::TBevelCut::bvLowered: return chart::TBevelCut::bvLowered;
    case fw::TBevelCut::bvRaised: return chart::TBevelCut::bvRaised;
    // bvSpace has no engine counterpart, so it falls through with bvNone and is passed on as
    // bvNone.
    case fw::TBevelCut::bvNone:
    case fw::TBevelCut::bvSpace: break;
  }
  return chart::TBevelCut::bvNone;
}

}  // namespace

// Built once on first call; the View3D default of true matches fView3D's initializer, and each
// Object property exposes a settings member by reference.
const fw::TClassInfo& TChart::StaticClass() {
  using C = TChart;
  static const fw::TClassInfo info =
      fw::ClassBuilder<C>("TChart", TCustomPanel::StaticClass())
          .Creatable()
          .Object("Title", [](C& c) -> fw::TPersistent& { return c.Title(); })
          .Boolean("View3D", &C::View3D, &C::SetView3D, true)
          .Object("Legend", [](C& c) -> fw::TPersistent& { return c.Legend(); })
          .Object("Border", [](C& c) -> fw::TPersistent& { return c.Border(); })
          .Object("BackWall", [](C& c) -> fw::TPersistent& { return c.BackWall(); })
          .Object("LeftWall", [](C& c) -> fw::TPersistent& { return c.LeftWall(); })
          .Object("BottomWall", [](C& c) -> fw::TPersistent& { return c.BottomWall(); })
          .Object("Shadow", [](C& c) -> fw::TPersistent& { return c.Shadow(); })
          .Object("PrintMargins", [](C& c) -> fw::TPersistent& { return c.PrintMargins(); })
          .Build();
  return info;
}

// fChart is declared before the settings members, so the engine already exists when fTitle and
// fBorder bind to its title and border.
TChart::TChart(fw::TComponent* owner)
    : TCustomPanel(owner),
      fChart(MakeEngineChart(owner)),
      fTitle(fChart->Title()),
      fBorder(fChart->Border()) {
  // Only the part of the chart that changed is painted again.
  fChart->SetOnInvalidate([this](const gfx::Region& area) {
    // Before the window handle exists there is nothing to invalidate, so the request is dropped.
    if (HandleAllocated()) Windows().invalidateRegion(Handle(), area, true);
  });
  SetBounds(0, 0, 400, 250);
}

void TChart::BeforeDestruction() {
  while (!fSeries.empty()) fSeries.back()->ChartGone();
  // The empty handler stops the engine calling the lambda that captures this panel once teardown
  // goes on.
  fChart->SetOnInvalidate({});
  TCustomPanel::BeforeDestruction();
}

void TChart::AddSeries(TChartSeriesComponent& series) {
  // Appended before the parent is set, so the component list has the series before the engine's
  // InsertSeries runs through SetParentChart.
  fSeries.push_back(&series);
  series.Series().SetParentChart(fChart.get());
}

void TChart::RemoveSeries(TChartSeriesComponent& series) {
  // Detaches from the engine first, then drops the pointer; std::erase removes every copy of it.
  series.Series().SetParentChart(nullptr);
  std::erase(fSeries, &series);
}

void TChart::GetChildren(const std::function<void(fw::TComponent&)>& proc, const fw::TComponent* root) const {
  // Series components are reported ahead of the panel's other children, in their drawing order.
  for (TChartSeriesComponent* series : fSeries) proc(*series);
  TCustomPanel::GetChildren(proc, root);
}

// The panel's bevels and border width are the engine's to draw; they are handed over before each
// paint (a change marks the picture dirty, so this paint draws it).
void TChart::Paint() {
  fChart->SetBevelOuter(EngineBevel(BevelOuter()));
  fChart->SetBevelInner(EngineBevel(BevelInner()));
  fChart->SetBevelWidth(BevelWidth());
  fChart->SetBorderWidth(BorderWidth());
  fChart->Paint(*Canvas().Handle());
}

void TChart::BoundsChanged(bool moved, bool resized) {
  TCustomPanel::BoundsChanged(moved, resized);
  // A resize gives the engine its new size; a move alone only asks the engine to repaint.
  if (resized) {
    fChart->SetSize(Width(), Height());
  } else if (moved) {
    fChart->RequestRepaint();
  }
}

void TChart::WndProc(fw::TMessage& message) {
  switch (message.Msg) {
    case wm::WM_ERASEBKGND:
      message.Result = 1;  // the chart paints every pixel of its area
      return;
    case fw::CM_COLORCHANGED:
      // The base class runs first so that Color() already holds the new colour when it is copied
      // to the engine.
      TCustomPanel::WndProc(message);
      fChart->SetColor(Color());
      return;
    default: TCustomPanel::WndProc(message);
  }
}

void RegisterChartClasses(fw::TClassRegistry& registry) {
  registry.Register<TChart>();
  registry.Register<TCandleSeries>();
  registry.Register<TLineSeries>();
  registry.Register<TExpMovAveFunction>();
}

}  // namespace dz::chart::components
