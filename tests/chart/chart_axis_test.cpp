/*
 * Tests TChartAxis on a 393 × 239 TChart with a candle series and a line series attached: limits
 * taken from the series, fixed limits and their checks, label texts, tick positions and the pixels
 * drawn for ticks, grid and labels. Paint lays the chart out and draws it, after which the axis's
 * pixels, tick list and label positions describe that drawing. For that reason every query that
 * depends on layout comes after a Paint. A test switches one series off with SetActive(false) when
 * only the other should set the axes.
 */
#include "chart/chart_axis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/candle_series.h"
#include "chart/line_series.h"
#include "drawing_fixture.h"
#include "framework/convert.h"

namespace dz::chart {
namespace {

// Day number used as the X value of candles, so that the bottom axis formats its labels as dates.
const double kMarch1st2018 = fw::DateTimeToDayNumber({2018, 3, 1});

class ChartAxes : public testing::ChartDrawing {
 protected:
  ChartAxes() : chart(*fonts) {
    chart.SetSize(393, 239);
    // Both series are attached in every test; a series without points adds no limits, and
    // SetActive(false) takes one out explicitly.
    for (TChartSeries* s : {static_cast<TChartSeries*>(&candles), static_cast<TChartSeries*>(&line)})
      s->SetParentChart(&chart);
  }

  TChart chart;
  TCandleSeries candles;
  TLineSeries line;
};

TEST_F(ChartAxes, LimitsComeFromTheSeriesAndKeepTheirMargins) {
  candles.AddCandle(1, 10, 12, 9, 11);
  candles.AddCandle(2, 11, 15, 10, 14);
  Paint(chart);
  const TChartAxis& left = chart.LeftAxis();
  const TChartAxis& bottom = chart.BottomAxis();
  EXPECT_EQ(left.Minimum(), 9) << "the automatic limits are written back unwidened";
  EXPECT_EQ(left.Maximum(), 15);
  // The candles span 9..15 on the left axis and 1..2 on the bottom axis; each end keeps 5 pixels
  // free, so the extreme values sit 5 pixels inside the axis's start and end pixels.
  EXPECT_EQ(left.ValueToPixel(15), left.StartPixel() + 5) << "candles keep half a candle free";
  EXPECT_EQ(left.ValueToPixel(9), left.EndPixel() - 5);
  EXPECT_EQ(bottom.ValueToPixel(1), bottom.StartPixel() + 5);
  EXPECT_EQ(bottom.ValueToPixel(2), bottom.EndPixel() - 5);
  EXPECT_TRUE(left.VisibleNow());
  EXPECT_TRUE(bottom.VisibleNow());
  EXPECT_FALSE(chart.TopAxis().VisibleNow()) << "no series on it";
  EXPECT_FALSE(chart.RightAxis().VisibleNow());
}

TEST_F(ChartAxes, LinesAskForNoMargins) {
  candles.SetActive(false);
  line.AddPoint(1, 10);
  line.AddPoint(2, 30);
  chart.LeftAxis().SetInverted(true);
  Paint(chart);
  const TChartAxis& left = chart.LeftAxis();
  // Lines add no margin, so 10 and 30 sit exactly on the ends of the span; SetInverted swaps which
  // end holds the minimum.
  EXPECT_EQ(left.ValueToPixel(10), left.StartPixel()) << "inverted: the minimum at the top";
  EXPECT_EQ(left.ValueToPixel(30), left.EndPixel());
}

TEST_F(ChartAxes, FixedLimits) {
  TChartAxis& axis = chart.LeftAxis();
  axis.SetMinMax(5, 5);
  EXPECT_EQ(axis.Minimum(), 5);
  // Equal fixed limits are pulled a tiny amount apart so that 5..5 is not an empty range, and
  // limits given in the wrong order are swapped.
  EXPECT_EQ(axis.Maximum(), 5.0000000001);
  EXPECT_FALSE(axis.Automatic());
  EXPECT_FALSE(axis.AutomaticMinimum());
  axis.SetMinMax(9, 2);
  EXPECT_EQ(axis.Minimum(), 2);
  EXPECT_EQ(axis.Maximum(), 9);

  axis.SetAutomaticMinimum(true);
  EXPECT_FALSE(axis.Automatic()) << "the maximum is still fixed";
  axis.SetAutomaticMaximum(true);
  EXPECT_TRUE(axis.Automatic());
  // Automatic() holds only while both the minimum and the maximum are automatic, and
  // SetAutomatic(false) clears both.
  axis.SetAutomatic(false);
  EXPECT_FALSE(axis.AutomaticMinimum());
  EXPECT_FALSE(axis.AutomaticMaximum());
}

TEST_F(ChartAxes, InvalidSettingsRaiseAndKeepTheValue) {
  TChartAxis& axis = chart.LeftAxis();
  axis.SetMinMax(0, 10);
  const struct {
    const char* message;
    std::function<void()> set;
  } cases[] = {
      {"Axis Minimum Value must be <= Maximum", [&] { axis.SetMinimum(11); }},
      {"Axis Maximum Value must be >= Minimum", [&] { axis.SetMaximum(-1); }},
      {"Axis increment must be >= 0", [&] { axis.SetIncrement(-0.5); }},
      {"Labels Separation % must be greater than 0", [&] { axis.SetLabelsSeparation(-1); }},
  };
  // Each setter must throw AxisException with its message before it changes anything; the checks
  // after the loop confirm that 0..10, increment 0 and separation 10 survive.
  for (const auto& c : cases) {
    try {
      c.set();
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const AxisException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(axis.Minimum(), 0);
  EXPECT_EQ(axis.Maximum(), 10);
  EXPECT_EQ(axis.Increment(), 0);
  EXPECT_EQ(axis.LabelsSeparation(), 10);
  axis.SetLabelsSeparation(0);
  EXPECT_EQ(axis.LabelsSeparation(), 0) << "0 is accepted";

  // An exponent format is rejected with the framework's conversion error, and the default format
  // stays.
  EXPECT_THROW(axis.SetAxisValuesFormat("0.00E+00"), fw::EConvertError);
  EXPECT_EQ(axis.AxisValuesFormat(), "#,##0.###");
}

TEST_F(ChartAxes, WithoutLabelsTheTicksStillTakeSevenPixels) {
  line.AddPoint(1, 10);
  line.AddPoint(2, 30);
  chart.LeftAxis().SetLabels(false);
  chart.BottomAxis().SetLabels(false);
  Paint(chart);
  // Without labels each axis still takes 7 pixels for its ticks: the plot's left moves from 12 to
  // 19 and its bottom from 229 to 222.
  EXPECT_EQ(chart.PlotRect(), (gfx::Rect{12 + 7, 10, 381, 229 - 7}));
  EXPECT_TRUE(chart.LeftAxis().TickList().empty()) << "ticks only where labels are drawn";

  chart.LeftAxis().SetTickOnLabelsOnly(false);
  Paint(chart);
  // Once TickOnLabelsOnly is cleared, ticks appear at the label positions even though labels are
  // off.
  EXPECT_FALSE(chart.LeftAxis().TickList().empty()) << "ticks where labels would be";
}

TEST_F(ChartAxes, LeftAxisLabelsTicksAndGrid) {
  line.AddPoint(1, 2600);
  line.AddPoint(2, 2610);
  TChartAxis& left = chart.LeftAxis();
  left.SetMinMax(2580, 2637);
  const gfx::Bitmap picture = Paint(chart);
  const gfx::Rect plot = chart.PlotRect();

  std::vector<int> expected;
  // The range 2580..2637 steps by 5 (57 over 13 labels, as in the ValueIncrement test), so the
  // ticks run 2635, 2630, … 2580 from the top down.
  for (double v = 2635; v >= 2580; v -= 5) expected.push_back(left.ValueToPixel(v));
  EXPECT_EQ(left.TickList(), expected) << "increment 5, drawn from the top down";
  EXPECT_EQ(left.LabelText(2635), "2,635");
  EXPECT_EQ(left.AxisLinePos(), plot.left);
  // Labels end 7 pixels left of the axis line, the same room the ticks take when labels are off.
  EXPECT_EQ(left.LabelsPos(), plot.left - 7);

  const int lineHeight = chart.Canvas().TextLineHeight();
  for (int p : left.TickList()) {
    SCOPED_TRACE(p);
    // A tick covers plot.left-4 to plot.left-2 in gray, and plot.left-6 lies outside it.
    for (int x = plot.left - 4; x < plot.left - 1; ++x) EXPECT_EQ(ColorAt(picture, x, p), clGray) << "tick";
    EXPECT_NE(ColorAt(picture, plot.left - 6, p), clGray) << "4 pixels long";
    int grid = 0, text = 0;
    for (int x = plot.left + 1; x < plot.right; ++x) grid += ColorAt(picture, x, p) == clGray;
    // Counts dark pixels (red below 96) in one text line centred on the tick, left of the labels'
    // edge, as evidence that a label was drawn there.
    for (int y = p - lineHeight / 2; y < p - lineHeight / 2 + lineHeight; ++y)
      for (int x = 0; x < left.LabelsPos(); ++x) text += gfx::colorRed(ColorAt(picture, x, y)) < 96;
    // Only the tick on the span's end pixel, here the minimum 2580, has no grid line; every other
    // tick needs more than a third of its row in gray, as a dotted line gives.
    if (p < left.EndPixel())
      EXPECT_GT(grid, (plot.width() - 1) / 3) << "a dotted grid line";
    else
      EXPECT_EQ(grid, 0) << "no grid line at the end of the span";
    EXPECT_GT(text, 10) << "the label, centred on its tick";
  }
}

TEST_F(ChartAxes, LabelTexts) {
  line.AddPoint(1, 10);
  line.AddPoint(2, 20);
  Paint(chart);
  const TChartAxis& left = chart.LeftAxis();
  const struct {
    double value;
    const char* text;
  } numbers[] = {{2600, "2,600"}, {2612.5, "2,612.5"}, {0.0001, "0"}, {-1234.5678, "-1,234.568"}, {1e6, "1,000,000"}};
  // The default format #,##0.### groups thousands and keeps at most three decimals, so 0.0001
  // becomes 0 and -1234.5678 becomes -1,234.568.
  for (const auto& c : numbers) EXPECT_EQ(left.LabelText(c.value), c.text);

  line.SetActive(false);
  candles.AddCandle(kMarch1st2018, 1, 1, 1, 1);
  candles.AddCandle(kMarch1st2018 + 3, 1, 1, 1, 1);
  Paint(chart);
  TChartAxis& bottom = chart.BottomAxis();
  EXPECT_TRUE(bottom.IsDateTime());
  // Candles three days apart make a range of more than a day, which selects the short date form.
  EXPECT_EQ(bottom.LabelText(kMarch1st2018), "2018/3/1") << "short dates over more than a day";
  EXPECT_EQ(bottom.LabelText(-1), "") << "no label for negative dates";
  bottom.SetLabelsMultiLine(true);
  bottom.SetDateTimeFormat("yyyy mm");
  // With multi-line labels, the space in the format becomes a \r line break.
  EXPECT_EQ(bottom.LabelText(kMarch1st2018), "2018\r03");
  chart.SetOnGetAxisLabel([](const TChartAxis&, double, std::string& text) { text = "<" + text + ">"; });
  // The chart's OnGetAxisLabel handler receives the formatted text and may rewrite it.
  EXPECT_EQ(bottom.LabelText(kMarch1st2018), "<2018\r03>");
}

TEST_F(ChartAxes, OneCandleHasOneLabelInTheMiddle) {
  candles.AddCandle(kMarch1st2018 + 0.5, 10, 12, 9, 11);
  Paint(chart);
  const TChartAxis& bottom = chart.BottomAxis();
  // A single candle gives a zero range, so its one tick sits at the scale's centre pixel and the
  // label shows the time of day.
  EXPECT_EQ(bottom.TickList(), (std::vector<int>{bottom.Scale().CenterPixel()}));
  EXPECT_EQ(bottom.LabelText(kMarch1st2018 + 0.5), "12:00") << "short time over a zero range";
}

TEST_F(ChartAxes, DailyCandlesGetOneDateEach) {
  for (int day = 0; day < 5; ++day) candles.AddCandle(kMarch1st2018 + day, 10, 12, 9, 11);
  Paint(chart);
  std::vector<int> expected;
  // Ticks are listed from the last point back to the first, one per daily candle at its screen X.
  for (int i = 4; i >= 0; --i) expected.push_back(candles.XScreenPos(i));
  EXPECT_EQ(chart.BottomAxis().TickList(), expected);
}

TEST_F(ChartAxes, PointLabelsReplaceValues) {
  candles.SetActive(false);
  line.AddPoint(0, 5, "Mon");
  line.AddPoint(1, 7, "Tue");
  line.AddPoint(2, 6, "Wed");
  Paint(chart);
  EXPECT_EQ(chart.BottomAxis().TickList(),
            (std::vector<int>{line.XScreenPos(0), line.XScreenPos(1), line.XScreenPos(2)}));
  // Point labels replace values on the bottom axis, so it ticks at each point, and its labels take
  // one text line plus 7 pixels from the plot's bottom of 229.
  EXPECT_EQ(chart.PlotRect().bottom, 229 - chart.Canvas().TextLineHeight() - 7);
}

}  // namespace
}  // namespace dz::chart
