// Painting the game's futures chart: 149 candles, two moving averages, axes, labels and title.
// A full paint draws everything into the off-screen bitmap and copies it to the window; an
// unchanged repaint is that copy alone. A market day adds a candle (its averages follow) and
// repaints what the chart asks for, next to the same day with everything repainted; both report
// the area the chart asked to have shown again per day.
#include <benchmark/benchmark.h>

#include <vector>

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

// Days of a game after the first 49: each adds a candle of one long walk and paints the chart.
// The chart asks for `area_px_per_day` of its 93,927 pixels to be shown again per day.
void RunDays(benchmark::State& state, bool everything) {
  constexpr int kHistory = 49, kDays = 100;
  const std::vector<game::Candle> walk = game::FuturesWalk(kHistory + kDays);
  const double firstDate = fw::DateTimeToDayNumber({2018, 3, 1});
  const std::vector<game::Candle> history(walk.begin(), walk.begin() + kHistory);
  PaintedChart painted;
  std::int64_t area = 0, days = 0;
  painted.game.chart.SetOnInvalidate([&](const gfx::Region& changed) {
    for (const gfx::Rect& r : changed.rects()) area += std::int64_t(r.width()) * r.height();
  });
  int day = kDays;
  for (auto _ : state) {
    if (day == kDays) {
      state.PauseTiming();
      painted.game.candles.ClearPoints();
      painted.game.Fill(history, firstDate);
      painted.game.chart.Paint(painted.dc);
      day = 0;
      state.ResumeTiming();
    }
    if (everything) painted.game.chart.RequestRepaint();
    const game::Candle& c = walk[std::size_t(kHistory + day)];
    painted.game.candles.AddCandle(firstDate + kHistory + day, c.Open, c.High, c.Low, c.Close);
    painted.game.candles.RefreshDependants();
    painted.game.chart.Paint(painted.dc);
    benchmark::DoNotOptimize(painted.window.pixel(200, 120));
    ++day;
    ++days;
  }
  state.counters["area_px_per_day"] = double(area) / double(days);
}

void BM_DayRepaintingWhatChanged(benchmark::State& state) { RunDays(state, false); }
void BM_DayRepaintingEverything(benchmark::State& state) { RunDays(state, true); }
BENCHMARK(BM_DayRepaintingWhatChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayRepaintingEverything)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dz::chart
