// Painting the game's futures chart: 149 candles, two moving averages, axes, labels and title.
// A full paint draws everything into the off-screen bitmap and copies it to the window; an
// unchanged repaint is that copy alone.
#include <benchmark/benchmark.h>

#include "framework/convert.h"
#include "game/market.h"
#include "platform/gfx/font_engine.h"
#include "ui/game_chart.h"

namespace dz::chart {
namespace {

struct PaintedChart {
  PaintedChart() : game(fonts), window(game.chart.Width(), game.chart.Height()), dc(window, nullptr, &fonts) {
    game.Fill(game::FuturesWalk(149), fw::DateTimeToDayNumber({2018, 3, 1}));
    game.chart.Paint(dc);  // fonts and glyphs resolved once, as in a running game
  }
  gfx::FontEngine fonts;
  ui::GameChart game;
  gfx::Bitmap window;
  gfx::DeviceContext dc;
};

void BM_FullPaint(benchmark::State& state) {
  PaintedChart painted;
  for (auto _ : state) {
    painted.game.chart.Canvas().MarkDirty();
    painted.game.chart.Paint(painted.dc);
    benchmark::DoNotOptimize(painted.window.pixel(200, 120));
  }
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);

void BM_UnchangedRepaint(benchmark::State& state) {
  PaintedChart painted;
  for (auto _ : state) {
    painted.game.chart.Paint(painted.dc);
    benchmark::DoNotOptimize(painted.window.pixel(200, 120));
  }
}
BENCHMARK(BM_UnchangedRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dz::chart
