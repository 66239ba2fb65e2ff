// The main window repainted whole (frame, client and every child) with its controls skinned,
// next to the same repaint unskinned, and one market tick with its repaint in both looks.
#include <benchmark/benchmark.h>

#include "platform/host/headless/headless_host.h"
#include "skin/embedded_skin.h"
#include "skin/engine/control_skinning.h"
#include "skin/skin_loader.h"
#include "ui/game_program.h"

namespace dz::skin {
namespace {

// Members are built in declaration order, so host exists before program takes its windows, and
// main before the constructor body runs; skinning, declared last, is destroyed first while
// elements and settings are still alive.
struct Game {
  explicit Game(bool skinned) {
    main.Show();
    // Lets the shown window finish its pending work before it is skinned, so both looks start from
    // the same state.
    host.processPending();
    if (!skinned) return;
    // settings points into this object, so the pointer stays valid for as long as the Game lives.
    settings.elements = &elements;
    skinning = skinControls(host.windows(), main.Handle(), &main, settings);
    host.processPending();
  }
  host::HeadlessHost host;
  ui::GameProgram program{host.windows()};
  ui::Tfrm_main& main = program.MainForm();
  SkinElements elements = loadSkin(embeddedSkinFile());
  ControlSkinSettings settings;
  std::unique_ptr<ControlSkinning> skinning;
};

void BM_FullRepaintOfTheMainWindow(benchmark::State& state) {
  Game game(state.range(0) != 0);
  wm::WindowSystem& ws = game.host.windows();
  for (auto _ : state) {
    // Invalidates, erases and repaints the frame and all child windows; processPending does the
    // painting, so both are timed.
    ws.redrawWindow(game.main.Handle(), nullptr, wm::RDW_INVALIDATE | wm::RDW_ERASE | wm::RDW_FRAME | wm::RDW_ALLCHILDREN);
    game.host.processPending();
  }
}
// Argument 0 runs unskinned, 1 skinned.
BENCHMARK(BM_FullRepaintOfTheMainWindow)->ArgName("skinned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MarketTickWithRepaint(benchmark::State& state) {
  Game game(state.range(0) != 0);
  const int interval = game.main.tmr1->Interval();
  int day = 0;
  for (auto _ : state) {
    game.host.clock().advance(interval);
    game.host.processPending();
    // Every 140 ticks the game is reset with timing paused, so neither the reset nor its repaint
    // counts toward the tick time.
    if (++day == 140) {
      state.PauseTiming();
      game.main.Session().ResetGame();
      game.host.processPending();
      day = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MarketTickWithRepaint)->ArgName("skinned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dz::skin
