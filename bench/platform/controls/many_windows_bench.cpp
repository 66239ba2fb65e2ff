// Many overlapping child windows on one form: creating push buttons that overlap one another
// at their places, laying them out (each moved once) and painting the form once.
// What grows with the count is how many siblings each window overlaps: each one made or moved
// invalidates them, and each one's visible region is cut by those stacked above it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/controls.h"
#include "platform/gfx/font_engine.h"
#include "platform/host/headless/headless_host.h"

namespace {

using namespace dz;
using namespace dz::wm;

void BM_OverlappingButtonsCreatedLaidOutAndPainted(benchmark::State& state) {
  gfx::FontEngine fonts;
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    host::HeadlessHost::Options options;
    options.fonts = &fonts;
    auto host = std::make_unique<host::HeadlessHost>(options);
    state.ResumeTiming();
    WindowSystem& ws = host->windows();
    controls::registerControls(ws);
    WindowClass cls;
    cls.name = "BenchForm";
    cls.background = gfx::clBtnFace;
    ws.registerClass(cls);
    const Hwnd form =
        ws.createWindow(0, "BenchForm", "form", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, {0, 0, 972, 610}, {});
    // Each made where a stored layout places it, spread over the form and overlapping dozens
    // of others, then the layout's second pass nudges every one.
    std::vector<Hwnd> buttons;
    buttons.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
      buttons.push_back(ws.createWindow(0, controls::kButtonClass, "Button " + std::to_string(i),
                                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                        gfx::Rect::fromSize((i * 37) % 880, (i * 23) % 540, 75, 25), form, 100 + i));
    for (int i = 0; i < count; ++i)
      ws.setWindowPos(buttons[std::size_t(i)], {}, (i * 37) % 880 + 2, (i * 23) % 540 + 1, 75, 25,
                      SWP_NOZORDER | SWP_NOACTIVATE);
    host->processPending();
    state.PauseTiming();  // tearing the windows down is not part of it
    host.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OverlappingButtonsCreatedLaidOutAndPainted)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
