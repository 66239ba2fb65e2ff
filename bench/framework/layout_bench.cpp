// Stored layouts: parsing the demo layout (every class, a 1.2 KB picture), building a form from
// it, showing and painting that form, and writing it back.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/layout_text.h"
#include "framework/layout_writer.h"
#include "platform/host/headless/headless_host.h"

namespace {

using namespace dz::fw;

// Reads the whole file in binary mode, so the parser gets its bytes unchanged.
std::string DemoLayout() {
  std::ifstream in(std::string(DEDOZO_SOURCE_DIR) + "/tools/layout-demo/every_class.layout", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo layout without its event bindings, read as this form's own.
class TBenchForm : public TForm {
  DZ_CLASS(TBenchForm)

 public:
  // The root object is renamed to this class before reading, so the layout is read as TBenchForm's
  // own whatever class it names. Every property whose name starts with "On" is removed first, so
  // none of them reaches ReadLayout.
  TBenchForm(TApplication& app, LayoutObject layout) : TForm(app) {
    layout.className = ClassName();
    DropEvents(layout);
    ReadLayout(layout, "every_class.layout");
  }

 private:
  // Recurses into every child, so nested objects lose their "On" properties too.
  static void DropEvents(LayoutObject& o) {
    std::erase_if(o.properties, [](const LayoutProperty& p) { return p.name.starts_with("On"); });
    for (LayoutObject& child : o.children) DropEvents(child);
  }
};

// Built once on the first call and registered with TForm's class as its parent.
const TClassInfo& TBenchForm::StaticClass() {
  static const TClassInfo info = ClassBuilder<TBenchForm>("TBenchForm", TForm::StaticClass()).Build();
  return info;
}

// Counts the layout's size once per iteration, so the report reads as parsing throughput.
void BM_ParseLayout(benchmark::State& state) {
  const std::string text = DemoLayout();
  for (auto _ : state) benchmark::DoNotOptimize(ParseLayout(text, "every_class.layout"));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseLayout);

// The text is parsed once before the loop. Each iteration builds a form from it and frees it
// again, so forms do not pile up across iterations.
void BM_ReadLayoutIntoForm(benchmark::State& state) {
  const LayoutObject layout = ParseLayout(DemoLayout(), "every_class.layout");
  dz::host::HeadlessHost host;
  TApplication app(host.windows());
  for (auto _ : state) TComponent::Free(&app.CreateForm<TBenchForm>(layout));
}
BENCHMARK(BM_ReadLayoutIntoForm);

// processPending runs the messages that Show queued, so showing and painting are timed before the
// form is freed.
void BM_ShowAndPaintForm(benchmark::State& state) {
  const LayoutObject layout = ParseLayout(DemoLayout(), "every_class.layout");
  dz::host::HeadlessHost host;
  TApplication app(host.windows());
  for (auto _ : state) {
    TBenchForm& form = app.CreateForm<TBenchForm>(layout);
    form.Show();
    host.processPending();
    TComponent::Free(&form);
  }
}
BENCHMARK(BM_ShowAndPaintForm);

// One form is built before the loop, and only writing it back to text is timed.
void BM_WriteLayout(benchmark::State& state) {
  dz::host::HeadlessHost host;
  TApplication app(host.windows());
  TBenchForm& form = app.CreateForm<TBenchForm>(ParseLayout(DemoLayout(), "every_class.layout"));
  for (auto _ : state) benchmark::DoNotOptimize(WriteLayoutText(form));
}
BENCHMARK(BM_WriteLayout);

}  // namespace
