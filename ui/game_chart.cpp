/*
 * Sets up the chart once in the constructor. The candle series is the data source of both line
 * series, and each line series holds an exponential moving average over the candles' Close values.
 * Fill appends candles without updating the averages, then rebuilds them once at the end.
 */
#include "ui/game_chart.h"

#include <memory>

#include "chart/function.h"

namespace dz::ui {

using namespace chart;

GameChart::GameChart(gfx::FontEngine& fonts)
    : chart(fonts), candles("Series1"), fastAverage("Series4"), slowAverage("Series5") {
  chart.SetSize(393, 239);
  chart.Title().SetText({"豆粕m1809"});
  candles.SetUpCloseColor(clRed);
  candles.SetDownCloseColor(clTeal);
  candles.Pen().SetColor(clSilver);
  // The casts give the initializer list one element type, so all three series can join the chart
  // in one loop.
  for (TChartSeries* series : {static_cast<TChartSeries*>(&candles), static_cast<TChartSeries*>(&fastAverage),
                               static_cast<TChartSeries*>(&slowAverage)})
    series->SetParentChart(&chart);
  for (auto [line, period] : {std::pair{&fastAverage, 5.0}, std::pair{&slowAverage, 10.0}}) {
    auto average = std::make_unique<TExpMovAveFunction>();
    average->SetPeriod(period);
    line->SetFunction(std::move(average));
    // The averages take their x values as dates and compute their y values from the candles' Close
    // column.
    line->XValues().SetDateTime(true);
    line->YValues().SetValueSource("Close");
    line->SetDataSource(&candles);
  }
}

void GameChart::Fill(const std::vector<game::Candle>& walk, double firstDate) {
  double date = firstDate;
  // Each candle is one day later: with firstDate 100, three candles fall on 100, 101 and 102. The
  // averages are rebuilt once, after the whole walk.
  for (const game::Candle& c : walk) candles.AddCandle(date++, c.Open, c.High, c.Low, c.Close);
  candles.RefreshDependants();
}

}  // namespace dz::ui
