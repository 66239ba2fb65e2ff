#include "game_chart.h"

#include <cmath>

#include "chart/function.h"
#include "framework/convert.h"

namespace dz::chart::demo {

std::vector<Candle> RandomWalk(int days) {
  unsigned seed = 0;
  const auto draw = [&seed](int n) {
    seed = seed * 134775813u + 1u;
    return int((unsigned long long)seed * unsigned(n) >> 32);
  };
  const auto snap = [](double v) { return fw::RoundHalfEven(v * 10) / 10; };
  std::vector<Candle> candles;
  double price = 2650;
  for (int i = 0; i < days; ++i) {
    const double open = price;
    price *= std::exp((draw(100) - 50) / 2000.0);
    const double high = (1 + draw(5) / 200.0) * price;
    const double low = (1 - draw(5) / 200.0) * price;
    price = snap(price);
    candles.push_back({snap(open), snap(high), snap(low), price});
  }
  return candles;
}

GameChart::GameChart(gfx::FontEngine& fonts)
    : chart(fonts), candles("Series1"), fastAverage("Series4"), slowAverage("Series5") {
  chart.SetSize(393, 239);
  chart.Title().SetText({"豆粕m1809"});
  candles.SetUpCloseColor(clRed);
  candles.SetDownCloseColor(clTeal);
  candles.Pen().SetColor(clSilver);
  for (TChartSeries* series : {static_cast<TChartSeries*>(&candles), static_cast<TChartSeries*>(&fastAverage),
                               static_cast<TChartSeries*>(&slowAverage)})
    series->SetParentChart(&chart);
  for (auto [line, period] : {std::pair{&fastAverage, 5.0}, std::pair{&slowAverage, 10.0}}) {
    auto average = std::make_unique<TExpMovAveFunction>();
    average->SetPeriod(period);
    line->SetFunction(std::move(average));
    line->XValues().SetDateTime(true);
    line->YValues().SetValueSource("Close");
    line->SetDataSource(&candles);
  }
}

void GameChart::Fill(const std::vector<Candle>& walk, double firstDate) {
  double date = firstDate;
  for (const Candle& c : walk) candles.AddCandle(date++, c.open, c.high, c.low, c.close);
  candles.RefreshDependants();
}

}  // namespace dz::chart::demo
