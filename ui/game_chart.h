#pragma once
// The game's futures chart (Chart1) as the main window lays it out: a 393 x 239 two-dimensional
// chart titled with the contract, red and teal candles outlined in silver, and two exponential
// moving averages of the closes (periods 5 and 10) drawn over them. Built here for chart-demo and
// the chart benchmarks, which fill it with a futures walk of the game's generator.
#include <vector>

#include "chart/candle_series.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "game/market.h"

namespace dz::ui {

class GameChart {
 public:
  explicit GameChart(gfx::FontEngine& fonts);

  // Appends the candles from `firstDate` on, one day apart, and refreshes the averages.
  void Fill(const std::vector<game::Candle>& candles, double firstDate);

  chart::TChart chart;
  chart::TCandleSeries candles;
  chart::TLineSeries fastAverage;
  chart::TLineSeries slowAverage;
};

}  // namespace dz::ui
