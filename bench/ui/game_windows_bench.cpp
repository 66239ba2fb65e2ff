// The game as it runs: one market tick through the real timer, including the repaint of the main
// window it causes, and the time from start to the first painted main window.
#include <benchmark/benchmark.h>

#include "platform/host/headless/headless_host.h"
#include "ui/game_program.h"

namespace dz::ui {
namespace {

void BM_MarketTickWithRepaint(benchmark::State& state) {
  host::HeadlessHost host;
  GameProgram program(host.windows());
  Tfrm_main& main = program.MainForm();
  main.Show();
  host.processPending();
  const int interval = main.tmr1->Interval();
  int day = 0;
  for (auto _ : state) {
    host.clock().advance(interval);
    host.processPending();
    // A new game before the last day, whose end opens the modal game-over dialog.
    if (++day == 140) {
      state.PauseTiming();
      main.Session().ResetGame();
      host.processPending();
      day = 0;
      state.ResumeTiming();
    }
  }
  state.counters["day"] = double(main.Session().Market().DayCount);
}
BENCHMARK(BM_MarketTickWithRepaint)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstPaintedMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    host::HeadlessHost host;
    GameProgram program(host.windows());
    program.MainForm().Show();
    host.processPending();
    benchmark::DoNotOptimize(host.windows().surfaceBitmap(program.MainForm().Handle()));
  }
}
BENCHMARK(BM_StartToFirstPaintedMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dz::ui
