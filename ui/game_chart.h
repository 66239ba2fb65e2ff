#pragma once
// The game's futures chart (Chart1) as the main window lays it out: a 393 x 239 two-dimensional
// chart titled with the contract, red and teal candles outlined in silver, and two exponential
// moving averages of the closes (periods 5 and 10) drawn over them. Shared by chart-demo and the
// chart benchmarks.
#include <memory>
#include <vector>

#include "chart/candle_series.h"
#include "chart/chart.h"
#include "chart/line_series.h"

namespace dz::chart::demo {

struct Candle {
  double open, high, low, close;
};

// `days` daily candles of a reproducible random walk from 2650, built like the game's futures
// days: a log-return uniform over -2.5 % .. +2.45 %, high and low up to 2 % beyond the close in
// steps of 0.5 %, every price snapped to one decimal.
std::vector<Candle> RandomWalk(int days);

class GameChart {
 public:
  explicit GameChart(gfx::FontEngine& fonts);

  // Appends the candles from `firstDate` on, one day apart, and refreshes the averages.
  void Fill(const std::vector<Candle>& candles, double firstDate);

  TChart chart;
  TCandleSeries candles;
  TLineSeries fastAverage;
  TLineSeries slowAverage;
};

}  // namespace dz::chart::demo
