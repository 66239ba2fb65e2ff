// The chart data path of one game: 150 daily candles appended to the futures series, whose two
// exponential averages (periods 5 and 10) are rebuilt after every candle.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "chart/candle_series.h"
#include "chart/function.h"
#include "chart/line_series.h"
#include "game/market.h"

namespace dz::chart {
namespace {

// A chart that only keeps the list; repaints cost nothing here.
class ListOnlyChart final : public ChartHost {
 public:
  void RepaintSeries() override {}
  void SeriesChanged(TChartSeries&) override {}
  void InsertSeries(TChartSeries& series) override { fSeries.push_back(&series); }
  void RemoveSeries(TChartSeries& series) override { std::erase(fSeries, &series); }
  TChartAxis* StandardAxis(TAxisPlace) override { return nullptr; }
  ColorRef PaletteColor(int index) const override { return DefaultPaletteColor(index); }
  ColorRef FreeSeriesColor(const TChartSeries&, bool) const override { return DefaultPaletteColor(int(fSeries.size())); }
  ~ListOnlyChart() {
    while (!fSeries.empty()) fSeries.back()->SetParentChart(nullptr);
  }

 private:
  std::vector<TChartSeries*> fSeries;
};

struct Chart1 {
  Chart1() {
    for (TChartSeries* s : std::initializer_list<TChartSeries*>{&candles, &fast, &slow}) s->SetParentChart(&chart);
    for (auto [line, period] : {std::pair{&fast, 5.0}, std::pair{&slow, 10.0}}) {
      auto average = std::make_unique<TExpMovAveFunction>();
      average->SetPeriod(period);
      line->SetFunction(std::move(average));
      line->YValues().SetValueSource("Close");
      line->SetDataSource(&candles);
    }
  }
  void Append(double date, const game::Candle& c) {
    candles.AddCandle(date, c.Open, c.High, c.Low, c.Close);
    candles.RefreshDependants();
  }

  ListOnlyChart chart;
  TCandleSeries candles;
  TLineSeries fast, slow;
};

void BM_GameOf150Candles(benchmark::State& state) {
  const std::vector<game::Candle> walk = game::FuturesWalk(150);
  Chart1 chart1;
  for (auto _ : state) {
    chart1.candles.ClearPoints();
    double date = 43200;
    for (const game::Candle& c : walk) chart1.Append(date++, c);
    benchmark::DoNotOptimize(chart1.slow.YValues().LastValue());
  }
  state.SetItemsProcessed(state.iterations() * 150);
}
BENCHMARK(BM_GameOf150Candles);

// One market tick late in the game: the 150th candle and the rebuild of both averages (plus taking
// that candle off again, which touches neither average).
void BM_TickAt150Candles(benchmark::State& state) {
  const std::vector<game::Candle> walk = game::FuturesWalk(150);
  Chart1 chart1;
  for (int i = 0; i < 149; ++i) chart1.Append(43200 + i, walk[std::size_t(i)]);
  for (auto _ : state) {
    chart1.Append(43349, walk.back());
    benchmark::DoNotOptimize(chart1.fast.YValues().LastValue());
    chart1.candles.DeletePoint(149);
  }
}
BENCHMARK(BM_TickAt150Candles);

}  // namespace
}  // namespace dz::chart
