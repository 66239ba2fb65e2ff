/*
 * Tests the open-high-low-close series and the candle series built on it. Covered here are the
 * five value lists and their lookup by name, how candles are kept in date order, the vertical
 * range, copying from a data source, and the colour chosen for each candle. Candle holds one
 * candle's values for the table-driven colour test.
 */
#include "chart/ohlc_series.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/candle_series.h"
#include "fake_chart.h"

namespace dz::chart {
namespace {

using testing::FakeChart;

std::vector<double> ValuesOf(const TChartValueList& list) { return {list.Values().begin(), list.Values().end()}; }

struct Candle {
  double date, open, high, low, close;
};

TEST(OHLCSeries, ListsAndTheirSettings) {
  TOHLCSeries series;
  ASSERT_EQ(series.ValueListCount(), 5);
  // ValueList(i) runs Date, Close, High, Low, Open. Only Date is kept ascending and holds dates,
  // so the other four lists follow the date order.
  const struct {
    const TChartValueList& list;
    const char* name;
    TChartListOrder order;
    bool dateTime;
  } expected[] = {
      {series.DateValues(), "Date", TChartListOrder::loAscending, true},
      {series.CloseValues(), "Close", TChartListOrder::loNone, false},
      {series.HighValues(), "High", TChartListOrder::loNone, false},
      {series.LowValues(), "Low", TChartListOrder::loNone, false},
      {series.OpenValues(), "Open", TChartListOrder::loNone, false},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(&series.ValueList(i), &expected[i].list);
    EXPECT_EQ(series.ValueList(i).Name(), expected[i].name);
    EXPECT_EQ(series.ValueList(i).Order(), expected[i].order);
    EXPECT_EQ(series.ValueList(i).DateTime(), expected[i].dateTime);
  }
  // Lookup ignores case. Close is found as the Y list, and an unknown name such as Volume falls
  // back to that same list.
  EXPECT_EQ(&series.ValueListByName("high"), &series.HighValues());
  EXPECT_EQ(&series.ValueListByName("OPEN"), &series.OpenValues());
  EXPECT_EQ(&series.ValueListByName("Close"), &series.CloseValues()) << "found as the Y list";
  EXPECT_EQ(&series.ValueListByName("Volume"), &series.CloseValues());
}

TEST(OHLCSeries, CandlesMoveTogetherInDateOrder) {
  TOHLCSeries series;
  // AddCandle returns the index the candle landed at. A date between two others is inserted before
  // the later one, and an equal date goes after the existing one, so candles with the same date
  // stay in the order they were added.
  EXPECT_EQ(series.AddCandle(43000, 10, 12, 9, 11), 0);
  EXPECT_EQ(series.AddCandle(43002, 20, 22, 19, 21), 1);
  EXPECT_EQ(series.AddCandle(43001, 30, 32, 29, 31), 1) << "an earlier date goes before";
  EXPECT_EQ(series.AddCandle(43001, 40, 42, 39, 41), 2) << "the same date goes after";

  // The other four lists moved with the dates: the third candle added (open 30) sits at index 1,
  // and the fourth (open 40) at index 2.
  EXPECT_EQ(ValuesOf(series.DateValues()), (std::vector<double>{43000, 43001, 43001, 43002}));
  EXPECT_EQ(ValuesOf(series.OpenValues()), (std::vector<double>{10, 30, 40, 20}));
  EXPECT_EQ(ValuesOf(series.HighValues()), (std::vector<double>{12, 32, 42, 22}));
  EXPECT_EQ(ValuesOf(series.LowValues()), (std::vector<double>{9, 29, 39, 19}));
  EXPECT_EQ(ValuesOf(series.CloseValues()), (std::vector<double>{11, 31, 41, 21}));

  // Deleting a candle removes it from all five lists at once.
  series.DeletePoint(0);
  EXPECT_EQ(series.OpenValues().FirstValue(), 30);
  EXPECT_EQ(series.HighValues().Count(), 3);

  series.ClearPoints();
  EXPECT_EQ(series.PointCount(), 0);
  for (int i = 0; i < series.ValueListCount(); ++i) EXPECT_EQ(series.ValueList(i).Count(), 0);
}

TEST(OHLCSeries, UncheckedCandlesAreStoredAsGiven) {
  TOHLCSeries series;
  // AddCandle stores the values without checking that high is above low. MinYValue and MaxYValue
  // still take the extremes over all four prices: 10 comes from the high and 60 from the close.
  series.AddCandle(1, 50, 10, 20, 60);  // high below low, open and close outside both
  EXPECT_EQ(series.HighValues().FirstValue(), 10);
  EXPECT_EQ(series.LowValues().FirstValue(), 20);
  EXPECT_EQ(series.MinYValue(), 10);
  EXPECT_EQ(series.MaxYValue(), 60);
}

TEST(OHLCSeries, VerticalExtremesSpanAllFourPrices) {
  TCandleSeries series;
  series.AddCandle(1, 10, 12, 9, 11);
  series.AddCandle(2, 11, 15, 10, 14);
  // Across both candles the lowest low (9) and the highest high (15) set the range.
  EXPECT_EQ(series.MinYValue(), 9);
  EXPECT_EQ(series.MaxYValue(), 15);
  EXPECT_EQ(series.MinXValue(), 1);
  EXPECT_EQ(series.MaxXValue(), 2);

  // In csLine style only the closes count, so the range narrows to 11 to 14.
  series.SetCandleStyle(TCandleStyle::csLine);
  EXPECT_EQ(series.MinYValue(), 11) << "a line of closes";
  EXPECT_EQ(series.MaxYValue(), 14);
}

TEST(OHLCSeries, CopiesPointsOnlyFromCandleSeries) {
  FakeChart chart;
  TOHLCSeries candles, candleCopy, fromLine;
  TLineSeries line, closes;
  // Only another OHLC series fills the candle lists of a dependant OHLC series; a line source
  // leaves it empty, even after a refresh. A line series linked to candles takes the dates as X
  // and the closes as Y.
  for (TChartSeries* s : std::initializer_list<TChartSeries*>{&candles, &candleCopy, &fromLine, &line, &closes})
    s->SetParentChart(&chart);
  candles.AddCandle(1, 10, 12, 9, 11);
  line.AddPoint(1, 5);
  candleCopy.SetDataSource(&candles);
  fromLine.SetDataSource(&line);
  closes.SetDataSource(&candles);

  // Candles added after linking reach the copies straight away, without a refresh.
  candles.AddCandle(2, 11, 15, 10, 14);
  line.AddPoint(2, 6);
  EXPECT_EQ(ValuesOf(candleCopy.OpenValues()), (std::vector<double>{10, 11}));
  EXPECT_EQ(ValuesOf(candleCopy.HighValues()), (std::vector<double>{12, 15}));
  EXPECT_EQ(fromLine.PointCount(), 0) << "a line gives no candles";
  EXPECT_EQ(ValuesOf(closes.XValues()), (std::vector<double>{1, 2}));
  EXPECT_EQ(ValuesOf(closes.YValues()), (std::vector<double>{11, 14}));

  line.RefreshDependants();
  EXPECT_EQ(fromLine.PointCount(), 0);
}

TEST(CandleSeries, Defaults) {
  TCandleSeries series;
  EXPECT_EQ(series.CandleStyle(), TCandleStyle::csCandleStick);
  EXPECT_EQ(series.CandleWidth(), 4);
  EXPECT_EQ(series.UpCloseColor(), clWhite);
  EXPECT_EQ(series.DownCloseColor(), clRed);
  EXPECT_EQ(series.HighLowPen().Color(), clDefault);
  EXPECT_EQ(series.Pen().Color(), clBlack);
  EXPECT_EQ(&series.Pen(), &series.Pointer().Pen()) << "the candle pen is the pointer's pen";
  EXPECT_TRUE(series.Pointer().Visible());
}

TEST(CandleSeries, ThePointerReservesHalfACandleUnlessDrawnAsALine) {
  TCandleSeries series;
  // With the pointer visible and the default candle width 4, each of the four sides reserves 5
  // pixels.
  int left = 0, right = 0, top = 0, bottom = 0;
  series.HorizontalMargins(left, right);
  series.VerticalMargins(top, bottom);
  EXPECT_EQ((std::vector<int>{left, right, top, bottom}), (std::vector<int>{5, 5, 5, 5}));

  // csLine hides the pointer, so no horizontal room is reserved; switching to a bar style shows
  // the pointer again.
  series.SetCandleStyle(TCandleStyle::csLine);
  EXPECT_FALSE(series.Pointer().Visible());
  left = right = 0;
  series.HorizontalMargins(left, right);
  EXPECT_EQ(left + right, 0);
  series.SetCandleStyle(TCandleStyle::csCandleBar);
  EXPECT_TRUE(series.Pointer().Visible());
}

TEST(CandleSeries, CandleColours) {
  constexpr ColorRef kSeries = clBlue, kUp = clRed, kDown = clTeal, kOwn = clLime;
  // An own point colour always wins. Otherwise a close above the open gives the up colour and a
  // close below gives the down colour. A doji (open equal to close) compares its close with the
  // previous close: it takes up when higher or when it is the first candle, and down when lower.
  // When equal it takes the previous point's colour, which is the series colour unless that point
  // had its own.
  const struct {
    const char* name;
    std::vector<Candle> candles;  // the last one is asked for
    std::vector<ColorRef> ownColors;
    ColorRef expected;
  } cases[] = {
      {"closes up", {{1, 10, 12, 9, 11}}, {}, kUp},
      {"closes down", {{1, 11, 12, 9, 10}}, {}, kDown},
      {"first doji", {{1, 10, 12, 9, 10}}, {}, kUp},
      {"doji above the previous close", {{1, 8, 10, 7, 9}, {2, 10, 12, 9, 10}}, {}, kUp},
      {"doji below the previous close", {{1, 12, 12, 9, 11}, {2, 10, 12, 9, 10}}, {}, kDown},
      {"doji at the previous close", {{1, 9, 12, 9, 10}, {2, 10, 12, 9, 10}}, {}, kSeries},
      {"doji after an own colour", {{1, 9, 12, 9, 10}, {2, 10, 12, 9, 10}}, {kOwn, clDefault}, kOwn},
      {"own colour", {{1, 10, 12, 9, 11}}, {kOwn}, kOwn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCandleSeries series;
    series.SetSeriesColor(kSeries);
    series.SetUpCloseColor(kUp);
    series.SetDownCloseColor(kDown);
    for (std::size_t i = 0; i < c.candles.size(); ++i) {
      const Candle& k = c.candles[i];
      // Candles listed in ownColors go through AddPoint, which takes only the date, close, label
      // and colour. The pending values supply that point's high, low and open.
      if (i < c.ownColors.size()) {
        series.HighValues().SetPendingValue(k.high);
        series.LowValues().SetPendingValue(k.low);
        series.OpenValues().SetPendingValue(k.open);
        series.AddPoint(k.date, k.close, "", c.ownColors[i]);
      } else {
        series.AddCandle(k.date, k.open, k.high, k.low, k.close);
      }
    }
    // Only the last candle is checked, because the doji cases depend on the candle before it.
    EXPECT_EQ(series.CandleColor(series.PointCount() - 1), c.expected);
  }
}

}  // namespace
}  // namespace dz::chart
