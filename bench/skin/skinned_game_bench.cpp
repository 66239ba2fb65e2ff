// The skinned game as it runs, in one run beside its unskinned self: one market tick with the
// repaint it causes, skinned and unskinned, next to one frame-sized memcpy; the time from start
// to the first painted, skinned main window; and a full repaint of the skinned main window
// (frame, caption and every control).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "skin/engine/skin_choice.h"
#include "skin/engine/skin_manage.h"
#include "ui/game_program.h"

namespace dz::skin {
namespace {

void RunTicks(benchmark::State& state, bool skinned) {
  host::HeadlessHost host;
  ui::GameProgram program(host.windows());
  applySkinChoice(program.Application(), {std::nullopt, !skinned});
  ui::Tfrm_main& main = program.MainForm();
  main.Show();
  host.processPending();
  const TSkinManage* manager = TSkinManage::Find(program.Application());
  if ((manager != nullptr && manager->SkinFormOf(main.Handle()) != nullptr) != skinned) {
    state.SkipWithError("the main window is not in the expected look");
    return;
  }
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
}

void BM_MarketTickSkinned(benchmark::State& state) { RunTicks(state, true); }
void BM_MarketTickUnskinned(benchmark::State& state) { RunTicks(state, false); }
BENCHMARK(BM_MarketTickSkinned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarketTickUnskinned)->Unit(benchmark::kMicrosecond);

// The yardstick: copying one main-window-sized frame of 32-bit pixels.
void BM_FrameMemcpy(benchmark::State& state) {
  const std::size_t bytes = std::size_t(967) * 571 * 4;
  std::vector<std::uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstSkinnedFrame(benchmark::State& state) {
  for (auto _ : state) {
    host::HeadlessHost host;
    ui::GameProgram program(host.windows());
    program.MainForm().Show();
    host.processPending();
    const TSkinManage* manager = TSkinManage::Find(program.Application());
    if (manager == nullptr || manager->SkinFormOf(program.MainForm().Handle()) == nullptr) {
      state.SkipWithError("the main window was not skinned");
      return;
    }
    benchmark::DoNotOptimize(host.windows().surfaceBitmap(program.MainForm().Handle()));
  }
}
BENCHMARK(BM_StartToFirstSkinnedFrame)->Unit(benchmark::kMillisecond);

void BM_SkinnedFullRepaint(benchmark::State& state) {
  host::HeadlessHost host;
  ui::GameProgram program(host.windows());
  program.MainForm().Show();
  host.processPending();
  const wm::Hwnd h = program.MainForm().Handle();
  for (auto _ : state) {
    host.windows().redrawWindow(h, nullptr, wm::RDW_INVALIDATE | wm::RDW_ERASE | wm::RDW_FRAME | wm::RDW_ALLCHILDREN);
    host.processPending();
  }
}
BENCHMARK(BM_SkinnedFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dz::skin
