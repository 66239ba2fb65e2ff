/*
 * Tests the exponential moving average function as it runs inside line series fed by a candle
 * series. GameChart builds the shared setup: one candle series and two counting line series whose
 * functions read the candles' Close list, linked with periods 5 and 10. A test adds candles with
 * AddCloses and then calls RefreshDependants on the candles, because single candles do not rebuild
 * a function-driven series. CountingLine counts calls to RecalculateFrom, so tests can tell which
 * actions caused a full rebuild.
 */
#include "chart/function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/candle_series.h"
#include "chart/chart_exception.h"
#include "chart/line_series.h"
#include "fake_chart.h"

namespace dz::chart {
namespace {

using testing::FakeChart;

// Copies a value list into a vector so that a whole list can be compared in one EXPECT_EQ.
std::vector<double> ValuesOf(const TChartValueList& list) { return {list.Values().begin(), list.Values().end()}; }

// A line series that counts its full rebuilds.
class CountingLine : public TLineSeries {
 public:
  using TLineSeries::TLineSeries;
  // The count rises before the base rebuild runs, so a rebuild that throws is still counted.
  void RecalculateFrom(const TChartSeries& source) override {
    ++rebuilds;
    TLineSeries::RecalculateFrom(source);
  }
  int rebuilds = 0;
};

// Chart1 of the game: the futures candles and two exponential averages of their closes, attached
// in the order Series1, Series4, Series5.
struct GameChart {
  GameChart() {
    // Each series joins the chart before any SetDataSource call, since SetDataSource throws when
    // the series has no parent chart.
    for (TChartSeries* s : std::initializer_list<TChartSeries*>{&series1, &series4, &series5}) {
      s->SetParentChart(&chart);
      s->XValues().SetDateTime(true);
    }
    // Series4 averages over 5 points and Series5 over 10; both read the Close list of Series1.
    for (auto [series, period] : {std::pair{&series4, 5.0}, std::pair{&series5, 10.0}}) {
      auto average = std::make_unique<TExpMovAveFunction>();
      average->SetPeriod(period);
      series->SetFunction(std::move(average));
      series->YValues().SetValueSource("Close");
      series->SetDataSource(&series1);
    }
    // Linking has already rebuilt each average once; resetting the counters makes later counts
    // cover only the test's own actions.
    series4.rebuilds = series5.rebuilds = 0;
  }

  // Declared first, so it is destroyed after the three series, which leave its list as each is
  // destroyed.
  FakeChart chart;
  TCandleSeries series1{"Series1"};
  CountingLine series4{"Series4"}, series5{"Series5"};
};

// One candle per close on consecutive dates from 43200, with open = close - 1, high = close + 2
// and low = close - 2. So closes {10, 20} give highs {12, 22} and opens {9, 19}.
void AddCloses(TCandleSeries& candles, const std::vector<double>& closes) {
  double date = 43200;
  for (double close : closes) candles.AddCandle(date++, close - 1, close + 2, close - 2, close);
}

TEST(ExpMovAve, Values) {
  // Each expected average starts at the first close and then moves toward each new close by the
  // weight 2 / (period + 1). With period 5 the weight is 1/3, so {10, 13, 16} gives 10, then 10 +
  // 3/3 = 11, then 11 + 5/3 = 38/3. Period 1 has weight 1 and repeats the closes. A single close,
  // no closes or period 0 give no points at all.
  const struct {
    std::vector<double> closes;
    double period;
    std::vector<double> expected;
  } cases[] = {
      {{10, 13, 16}, 5, {10, 11, 38.0 / 3}},
      {{10, 20}, 5, {10, 40.0 / 3}},
      {{11, 22}, 10, {11, 13}},  // w = 2/11: 22 * 2/11 + 9/11 * 11
      {{10, 13, 16}, 1, {10, 13, 16}},
      {{10, 13, 16}, 2.5, {10, 10 + 3 * 2 / 3.5, 11.714285714285714 + (16 - 11.714285714285714) * 2 / 3.5}},
      {{10}, 5, {}},
      {{}, 5, {}},
      {{10, 13, 16}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.closes) + " period " + std::to_string(c.period));
    GameChart game;
    // A changed period rebuilds at once, but there are no candles yet. The values checked come
    // from the refresh after the candles are added.
    game.series4.Function()->SetPeriod(c.period);
    AddCloses(game.series1, c.closes);
    game.series1.RefreshDependants();
    const std::vector<double> actual = ValuesOf(game.series4.YValues());
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter vector.
    ASSERT_EQ(actual.size(), c.expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_DOUBLE_EQ(actual[i], c.expected[i]) << "point " << i;
  }
}

TEST(ExpMovAve, EachPointSitsAtItsCandleDate) {
  GameChart game;
  AddCloses(game.series1, {2650, 2660, 2640, 2655});
  game.series1.RefreshDependants();
  EXPECT_EQ(ValuesOf(game.series4.XValues()), ValuesOf(game.series1.DateValues()));
  EXPECT_EQ(ValuesOf(game.series5.XValues()), ValuesOf(game.series1.DateValues()));

  // This series is linked after the candles exist, so linking alone fills it, using the default
  // period 10.
  TLineSeries fresh;
  fresh.SetParentChart(&game.chart);
  fresh.SetFunction(std::make_unique<TExpMovAveFunction>());
  fresh.SetDataSource(&game.series1);
  EXPECT_TRUE(fresh.XValues().DateTime()) << "a rebuild takes the source's date-time setting";
  EXPECT_EQ(fresh.PointCount(), 4);
}

TEST(ExpMovAve, ValueSourceChoosesTheSourceList) {
  // With period 1 each average equals the list it reads, so the expected values show which list
  // was chosen. The name is matched regardless of case, and an empty or unknown name falls back to
  // the closes.
  const struct {
    const char* valueSource;
    std::vector<double> expected;  // period 1: the chosen list itself
  } cases[] = {
      {"Close", {10, 20}}, {"", {10, 20}}, {"high", {12, 22}}, {"Open", {9, 19}}, {"nonsense", {10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valueSource);
    GameChart game;
    game.series4.Function()->SetPeriod(1);
    AddCloses(game.series1, {10, 20});
    game.series4.YValues().SetValueSource(c.valueSource);
    game.series1.RefreshDependants();
    EXPECT_EQ(ValuesOf(game.series4.YValues()), c.expected);
  }

  GameChart game;
  AddCloses(game.series1, {10, 20});
  // The candles already exist here, so this period change rebuilds from the closes. Only the
  // ValueSource change that follows can turn the values into the highs.
  game.series4.Function()->SetPeriod(1);
  game.series4.YValues().SetValueSource("High");
  EXPECT_EQ(ValuesOf(game.series4.YValues()), (std::vector<double>{12, 22})) << "a new ValueSource rebuilds";
}

TEST(ExpMovAve, PeriodErrorsKeepThePeriod) {
  GameChart game;
  // NaN is refused just like the negative periods. After each refusal the period is still 5, and
  // no rebuild has happened.
  for (double bad : {-1.0, -0.001, std::numeric_limits<double>::quiet_NaN()}) {
    try {
      game.series4.Function()->SetPeriod(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const ChartException& e) {
      EXPECT_STREQ(e.what(), "Function Period should be >= 0");
    }
    EXPECT_EQ(game.series4.Function()->Period(), 5);
  }
  EXPECT_EQ(game.series4.rebuilds, 0);
}

TEST(ExpMovAve, OnlyAChangedSettingRebuilds) {
  GameChart game;
  TChartFunction& average = *game.series4.Function();
  // These three calls set values the function already holds, since none of them rebuilds. The next
  // three each change a setting and rebuild Series4 once; Series5 has its own function and is left
  // alone.
  average.SetPeriod(5);
  average.SetPeriodStyle(TFunctionPeriodStyle::psNumPoints);
  average.SetPeriodAlign(TFunctionPeriodAlign::paCenter);
  EXPECT_EQ(game.series4.rebuilds, 0);
  average.SetPeriod(6);
  average.SetPeriodStyle(TFunctionPeriodStyle::psRange);
  average.SetPeriodAlign(TFunctionPeriodAlign::paLast);
  EXPECT_EQ(game.series4.rebuilds, 3);
  EXPECT_EQ(game.series5.rebuilds, 0);
}

TEST(ExpMovAve, DefaultPeriodIsTen) { EXPECT_EQ(TExpMovAveFunction().Period(), 10); }

TEST(GameChart1, AveragesFollowTheCandlesOnlyWhenRefreshed) {
  GameChart game;
  // Red, green and yellow are handed out in the order the series joined the chart.
  EXPECT_EQ(game.series1.SeriesColor(), clRed);
  EXPECT_EQ(game.series4.SeriesColor(), clGreen);
  EXPECT_EQ(game.series5.SeriesColor(), clYellow);

  AddCloses(game.series1, {2650, 2660, 2640});
  EXPECT_EQ(game.series4.PointCount(), 0) << "single candles do not rebuild the averages";
  EXPECT_EQ(game.series5.PointCount(), 0);
  EXPECT_EQ(game.series4.rebuilds, 0);

  game.series1.RefreshDependants();
  EXPECT_EQ(game.series4.PointCount(), 3);
  EXPECT_EQ(game.series5.PointCount(), 3);

  // After a refresh, adding one more candle still leaves the average unchanged until the next
  // refresh.
  const double lastAverage = game.series4.YValues().LastValue();
  AddCloses(game.series1, {2670});
  EXPECT_EQ(game.series4.PointCount(), 3);
  EXPECT_EQ(game.series4.YValues().LastValue(), lastAverage);

  // Clearing is the one source change here that reaches the averages without a refresh.
  game.series1.ClearPoints();
  EXPECT_EQ(game.series4.PointCount(), 0) << "cleared with their source";
  EXPECT_EQ(game.series5.PointCount(), 0);
}

}  // namespace
}  // namespace dz::chart
