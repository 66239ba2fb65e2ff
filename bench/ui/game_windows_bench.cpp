// The game as it runs: one market tick through the real timer, including the repaint of the main
// window it causes and the presentation of what changed (copied to a screen as a host does), next
// to a plain copy of one whole main-window frame; and the time from start to the first painted
// main window.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/host/headless/headless_host.h"
#include "ui/game_program.h"

namespace dz::ui {
namespace {

std::int64_t Area(const gfx::Region& region) {
  std::int64_t area = 0;
  for (const gfx::Rect& r : region.rects()) area += std::int64_t(r.width()) * r.height();
  return area;
}

// Copies the changed rectangles of a window's surface to the screen: what a host's presentation
// costs. Returns the copied area.
std::int64_t Present(wm::WindowSystem& ws, wm::Hwnd top, gfx::Bitmap& screen) {
  const gfx::Bitmap& surface = *ws.surfaceBitmap(top);
  const gfx::Region damage = ws.takeDamage(top);
  for (const gfx::Rect& r : damage.rects()) {
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(screen.row(y) + r.left, surface.row(y) + r.left, std::size_t(r.width()) * sizeof(gfx::Pixel));
  }
  return Area(damage);
}

void BM_MarketTickWithRepaint(benchmark::State& state) {
  host::HeadlessHost host;
  GameProgram program(host.windows());
  Tfrm_main& main = program.MainForm();
  main.Show();
  host.processPending();
  wm::WindowSystem& ws = host.windows();
  gfx::Bitmap screen(ws.surfaceBitmap(main.Handle())->width(), ws.surfaceBitmap(main.Handle())->height());
  Present(ws, main.Handle(), screen);
  const int interval = main.tmr1->Interval();
  int day = 0;
  std::int64_t painted = 0, ticks = 0;
  for (auto _ : state) {
    host.clock().advance(interval);
    host.processPending();
    painted += Present(ws, main.Handle(), screen);
    ++ticks;
    // A new game before the last day, whose end opens the modal game-over dialog.
    if (++day == 140) {
      state.PauseTiming();
      main.Session().ResetGame();
      host.processPending();
      Present(ws, main.Handle(), screen);
      day = 0;
      state.ResumeTiming();
    }
  }
  state.counters["painted_px_per_tick"] = double(painted) / double(ticks);
  state.counters["frame_px"] = double(screen.width()) * screen.height();
}
BENCHMARK(BM_MarketTickWithRepaint)->Unit(benchmark::kMicrosecond);

// The yardstick for the tick: one copy of a whole frame of the main window.
void BM_MainWindowFrameCopy(benchmark::State& state) {
  host::HeadlessHost host;
  GameProgram program(host.windows());
  program.MainForm().Show();
  host.processPending();
  const gfx::Bitmap& frame = *host.windows().surfaceBitmap(program.MainForm().Handle());
  gfx::Bitmap copy(frame.width(), frame.height());
  const std::size_t bytes = std::size_t(frame.width()) * std::size_t(frame.height()) * sizeof(gfx::Pixel);
  for (auto _ : state) {
    std::memcpy(copy.data(), frame.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.counters["frame_px"] = double(frame.width()) * frame.height();
}
BENCHMARK(BM_MainWindowFrameCopy)->Unit(benchmark::kMicrosecond);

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
