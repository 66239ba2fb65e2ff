// Series drawn on fixed axes with the axes hidden: the plot is (12, 10, 381, 229) and a point
// (x, y) lands on the pixel (12 + x, 229 - y).
#include <gtest/gtest.h>

#include "chart/candle_series.h"
#include "chart/line_series.h"
#include "drawing_fixture.h"

namespace dz::chart {
namespace {

// The chart hides its axes and fixes both ranges: the bottom axis spans 0 to 369 across columns 12
// to 381, and the left axis spans 0 to 219 across rows 229 up to 10. One axis unit is therefore
// one pixel.
class SeriesDrawing : public testing::ChartDrawing {
 protected:
  // ChartDrawing builds the font engine once per suite, before any test, so it already exists when
  // this constructor runs.
  SeriesDrawing() : chart(*fonts) {
    chart.SetSize(393, 239);
    chart.SetColor(clWhite);
    chart.SetAxisVisible(false);
    chart.BottomAxis().SetMinMax(0, 369);
    chart.LeftAxis().SetMinMax(0, 219);
  }

  // int() truncates, so 100.2 maps to column 112, the same column as 100.
  static int X(double x) { return 12 + int(x); }
  static int Y(double y) { return 229 - int(y); }

  struct ExpectedPixel {
    const char* what;
    int x, y;
    ColorRef color;
  };
  // Each mismatch is reported with its label and coordinates, and the remaining pixels are still
  // checked.
  void ExpectPixels(const gfx::Bitmap& picture, std::initializer_list<ExpectedPixel> pixels) {
    for (const auto& p : pixels) EXPECT_EQ(ColorAt(picture, p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;
  }

  TChart chart;
};

TEST_F(SeriesDrawing, TheVisibleRangeKeepsOnePointPastTheEdge) {
  // The points lie at 0, 5, 12, 18, 25 and 30, and the axis shows 10 to 20. Points 2 and 3 lie
  // inside. Extending past the edge adds point 4 on the right, while the first index stays 2.
  // Without clipping, or with unordered X values, every point from 0 to 5 counts as visible.
  const struct {
    const char* name;
    bool extendPastEdge, clipToVisible, ordered;
    int first, last;
  } cases[] = {
      {"line series: one point beyond the right edge", true, true, true, 2, 4},
      {"without extending", false, true, true, 2, 3},
      {"not clipped to the plot", false, false, true, 0, 5},
      {"unordered positions", false, true, false, 0, 5},
  };
  chart.BottomAxis().SetMinMax(10, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLineSeries line;
    if (!c.ordered) line.XValues().SetOrder(TChartListOrder::loNone);
    for (double x : {0, 5, 12, 18, 25, 30}) line.AddPoint(x, 100);
    line.SetExtendPastEdge(c.extendPastEdge);
    line.SetClipToVisible(c.clipToVisible);
    // Each case's series is joined after its points and settings are in place, and it leaves the
    // chart when destroyed at the end of the iteration.
    line.SetParentChart(&chart);
    // The visible range is worked out while painting, so it can only be read after Paint.
    Paint(chart);
    EXPECT_EQ(line.FirstVisible(), c.first);
    EXPECT_EQ(line.LastVisible(), c.last);
  }

  TLineSeries empty;
  empty.SetParentChart(&chart);
  Paint(chart);
  // A series with no points reports -1 for both ends.
  EXPECT_EQ(empty.FirstVisible(), -1);
  EXPECT_EQ(empty.LastVisible(), -1);
}

TEST_F(SeriesDrawing, CandleBodyAndHighLowLine) {
  TCandleSeries candles;
  candles.Pen().SetColor(clSilver);
  candles.SetUpCloseColor(clRed);
  candles.SetDownCloseColor(clTeal);
  candles.SetParentChart(&chart);
  // The pen is silver, so outline and high-low pixels can be told apart from the red and teal
  // bodies. With the default width 4, the outline spans columns X - 2 to X + 2.
  candles.AddCandle(100, 50, 100, 30, 80);  // up
  candles.AddCandle(200, 80, 100, 30, 50);  // down
  candles.AddCandle(300, 50, 60, 40, 50);   // doji
  // An up candle is outlined from the close row down to the open row. A down candle's outline
  // stops one row above the close, and the high-low line stops one row short of the high.
  const gfx::Bitmap picture = Paint(chart);
  ExpectPixels(picture, {
      {"up: outline top at the close", X(100) - 2, Y(80), clSilver},
      {"up: outline bottom at the open", X(100) + 2, Y(50), clSilver},
      {"up: body inside", X(100) - 1, Y(80) + 1, clRed},
      {"up: body inside", X(100) + 1, Y(50) - 1, clRed},
      {"up: nothing right of the body", X(100) + 3, Y(60), clWhite},
      {"up: high-low line above the body", X(100), Y(100) + 1, clSilver},
      {"up: the high pixel itself is left out", X(100), Y(100), clWhite},
      {"up: high-low line below the body", X(100), Y(30), clSilver},
      {"up: only in the centre column", X(100) - 1, Y(40), clWhite},
      {"down: outline top at the open", X(200) - 2, Y(80), clSilver},
      {"down: body inside", X(200), Y(80) + 1, clTeal},
      {"down: the close row is the last row outlined", X(200) - 1, Y(50) - 1, clSilver},
      {"down: nothing below that but the high-low line", X(200) - 1, Y(50), clWhite},
      {"doji: two rows", X(300) - 1, Y(50), clSilver},
      {"doji: two rows", X(300) - 1, Y(50) - 1, clSilver},
      {"doji: not three", X(300) - 1, Y(50) - 2, clWhite},
      {"doji: not three", X(300) - 1, Y(50) + 1, clWhite},
  });
}

TEST_F(SeriesDrawing, CandleColoursIncludingDojis) {
  TCandleSeries candles;
  candles.SetUpCloseColor(clLime);
  candles.SetDownCloseColor(clTeal);
  candles.SetSeriesColor(clBlue);
  candles.Pen().SetVisible(false);  // bodies without outline show their colour even when thin
  candles.SetParentChart(&chart);
  const struct {
    const char* what;
    double open, close;
    ColorRef color;
  } cases[] = {
      {"first doji: up colour", 50, 50, clLime},
      {"close below open", 60, 40, clTeal},
      {"doji at the previous close: series colour", 40, 40, clBlue},
      {"doji below the previous close", 30, 30, clTeal},
      {"doji above the previous close", 35, 35, clLime},
      {"close above open", 35, 45, clLime},
  };
  // Candles are 20 units apart from 120 and each spans 10 to 100, so only the open and the close
  // differ between them.
  double date = 100;
  for (const auto& c : cases) candles.AddCandle(date += 20, c.open, 100, 10, c.close);
  const gfx::Bitmap picture = Paint(chart);
  date = 100;
  for (const auto& c : cases) {
    date += 20;
    // With the outline hidden, column X - 2 shows the body colour. A doji's midpoint row is its
    // only price row, which is why the check one row above it is needed to find a second row.
    EXPECT_EQ(ColorAt(picture, X(date) - 2, Y((c.open + c.close) / 2)), c.color) << c.what;
    EXPECT_EQ(ColorAt(picture, X(date) - 2, Y(std::max(c.open, c.close)) - 1), c.color)
        << c.what << ": a body without outline grows by one row upwards";
  }
}

TEST_F(SeriesDrawing, CandleBarsAndCloseLines) {
  TCandleSeries bars, closes;
  for (TCandleSeries* s : {&bars, &closes}) {
    s->SetUpCloseColor(clRed);
    s->SetParentChart(&chart);
  }
  // A bar draws the high-low line and a two-pixel tick on each side in the candle colour. A
  // line-style series joins its closes and draws no bodies.
  bars.SetCandleStyle(TCandleStyle::csCandleBar);
  closes.SetCandleStyle(TCandleStyle::csLine);
  bars.AddCandle(100, 50, 100, 30, 80);
  closes.AddCandle(200, 50, 100, 30, 60);
  // Both line candles close at 60, so the line between them stays on row Y(60) and passes through
  // column X(250).
  closes.AddCandle(300, 50, 100, 30, 60);
  const gfx::Bitmap picture = Paint(chart);
  ExpectPixels(picture, {
      {"bar: high-low line in the candle colour", X(100), Y(90), clRed},
      {"bar: open tick to the left", X(100) - 2, Y(50), clRed},
      {"bar: open tick ends there", X(100) - 3, Y(50), clWhite},
      {"bar: no open tick to the right", X(100) + 1, Y(50), clWhite},
      {"bar: close tick to the right", X(100) + 2, Y(80), clRed},
      {"bar: close tick ends there", X(100) + 3, Y(80), clWhite},
      {"line: from close to close", X(250), Y(60), clRed},
      {"line: no body", X(200) - 1, Y(55), clWhite},
  });
}

TEST_F(SeriesDrawing, LineEntersAtTheLeftEdgeAtTheInterpolatedHeight) {
  TLineSeries line;
  line.SetParentChart(&chart);
  line.AddPoint(10, 100);
  line.AddPoint(20, 200);
  line.AddPoint(30, 150);
  // The axis now starts at 15. The segment from (10, 100) to (20, 200) is cut there at height 150
  // and enters at column 12. It climbs 10 rows per column, so at column 16, one column before the
  // point at column 17, it lies 10 rows below the point's row.
  chart.BottomAxis().SetMinMax(15, 15 + 369);
  const gfx::Bitmap picture = Paint(chart);
  EXPECT_EQ(line.FirstVisible(), 1);
  ExpectPixels(picture, {
      {"starts on the plot's left edge, halfway from 100 to 200", 12, Y(150), clRed},
      {"nothing left of the plot", 11, Y(150), clWhite},
      {"reaches the first visible point", 12 + 4, Y(200) + 10, clRed},
  });
}

TEST_F(SeriesDrawing, LineSegments) {
  TLineSeries line;
  line.SetParentChart(&chart);
  // A line at y = 100 colours row 129. The cases show that a segment covers its start column but
  // not its end column, and that a null point at 140 removes both segments touching it.
  const struct {
    const char* name;
    std::vector<double> xs;
    int nullIndex;
    std::vector<std::pair<int, bool>> drawn;  // pixel column, whether the line passes there
  } cases[] = {
      {"one point draws nothing", {100}, -1, {{X(100), false}}},
      {"points on one pixel draw no segment; the next starts there", {100, 100.2, 150}, -1,
       {{X(100), true}, {X(149), true}, {X(150), false}}},
      {"a null point breaks the line on both sides", {100, 120, 140, 160, 180}, 2,
       {{X(110), true}, {X(130), false}, {X(150), false}, {X(170), true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One series is reused and repainted for every case, so it is cleared first to keep earlier
    // points out of the picture.
    line.ClearPoints();
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      if (int(i) == c.nullIndex)
        line.AddNullPoint(c.xs[i], 100);
      else
        line.AddPoint(c.xs[i], 100);
    }
    const gfx::Bitmap picture = Paint(chart);
    for (auto [x, passes] : c.drawn) EXPECT_EQ(ColorAt(picture, x, Y(100)), passes ? clRed : clWhite) << x;
  }
}

TEST_F(SeriesDrawing, LaterSeriesCoverEarlierOnes) {
  TCandleSeries candles;
  TLineSeries average;
  candles.SetUpCloseColor(clRed);
  candles.SetParentChart(&chart);
  average.SetParentChart(&chart);
  // Paint order follows the order of joining the chart, so the average, joined second, is drawn
  // over the candle body. Body rows away from the line keep the up colour.
  candles.AddCandle(100, 50, 100, 30, 80);
  average.AddPoint(90, 60);
  average.AddPoint(110, 60);
  const gfx::Bitmap picture = Paint(chart);
  EXPECT_EQ(average.SeriesColor(), clGreen);
  EXPECT_EQ(ColorAt(picture, X(100), Y(60)), clGreen) << "the average over the candle's body";
  EXPECT_EQ(ColorAt(picture, X(100), Y(70)), clRed);
}

}  // namespace
}  // namespace dz::chart
