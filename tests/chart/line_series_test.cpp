/*
 * Tests the line series: its defaults, the margins it asks of the chart, the checks on pointer
 * sizes, and which setting changes send a repaint request to a FakeChart.
 */
#include "chart/line_series.h"

#include <gtest/gtest.h>

#include "chart/chart_exception.h"
#include "fake_chart.h"

namespace dz::chart {
namespace {

using testing::FakeChart;

TEST(LineSeries, Defaults) {
  TLineSeries series;
  EXPECT_FALSE(series.Pointer().Visible());
  EXPECT_EQ(series.Pointer().Style(), TSeriesPointerStyle::psRectangle);
  EXPECT_TRUE(series.Pointer().InflateMargins());
  EXPECT_TRUE(series.DrawsLines());
  EXPECT_TRUE(series.ColorEachLine());
  EXPECT_FALSE(series.Stairs());
  // LinePen is the very same pen object as Pen, so a change made through either one shows in both.
  EXPECT_EQ(&series.LinePen(), &series.Pen());
  EXPECT_EQ(series.LinePen().Color(), clBlack);
  EXPECT_EQ(series.LinePen().Width(), 1);
  EXPECT_TRUE(series.LinePen().Visible());
  EXPECT_FALSE(series.OutLine().Visible());
  EXPECT_EQ(series.XValues().Order(), TChartListOrder::loAscending);
}

TEST(LineSeries, Margins) {
  // Only a visible pointer with InflateMargins set adds room: its size plus one on each side. The
  // default horizontal size 4 gives 5, and the vertical size 6 gives 7. With stairs the line pen
  // width 3 is asked for, and a visible outline asks for its width 8. Margins are only ever
  // raised, so a starting value of 10 stays 10.
  const struct {
    const char* name;
    bool pointerVisible, inflate, stairs, outline;
    int start;
    int horizontal, vertical;
  } cases[] = {
      {"hidden pointer asks nothing", false, true, false, false, 0, 0, 0},
      {"visible inflating pointer", true, true, false, false, 0, 4 + 1, 6 + 1},
      {"visible pointer without inflating", true, false, false, false, 0, 0, 0},
      {"stairs keep the pen width", false, true, true, false, 0, 3, 3},
      {"a visible outline keeps its width", false, true, false, true, 0, 8, 8},
      {"margins only grow", true, true, false, false, 10, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLineSeries series;
    series.Pointer().SetVisible(c.pointerVisible);
    series.Pointer().SetInflateMargins(c.inflate);
    series.Pointer().SetVertSize(6);
    series.SetStairs(c.stairs);
    series.LinePen().SetWidth(3);
    series.OutLine().SetVisible(c.outline);
    series.OutLine().SetWidth(8);
    int left = c.start, right = c.start, top = c.start, bottom = c.start;
    series.HorizontalMargins(left, right);
    series.VerticalMargins(top, bottom);
    EXPECT_EQ(left, c.horizontal);
    EXPECT_EQ(right, c.horizontal);
    EXPECT_EQ(top, c.vertical);
    EXPECT_EQ(bottom, c.vertical);
  }
}

TEST(LineSeries, PointerSizesMustBePositive) {
  TLineSeries series;
  // Zero and negative sizes are refused on both axes, and the default size 4 stays in place.
  for (int size : {0, -1}) {
    try {
      series.Pointer().SetHorizSize(size);
      ADD_FAILURE() << "no error for " << size;
    } catch (const ChartException& e) {
      EXPECT_STREQ(e.what(), "Pointer size must be greater than zero");
    }
    EXPECT_THROW(series.Pointer().SetVertSize(size), ChartException);
  }
  EXPECT_EQ(series.Pointer().HorizSize(), 4);
  EXPECT_EQ(series.Pointer().VertSize(), 4);
}

TEST(LineSeries, SettingsRepaintOnlyOnAChange) {
  FakeChart chart;
  TLineSeries series;
  series.SetParentChart(&chart);
  // Joining the chart may itself request a repaint, so counting starts after it.
  chart.repaints = 0;
  // These four calls set values that are already in place and send nothing. The next four each
  // change a setting, including one on the pointer's nested pen, and send one request each.
  series.Pointer().SetHorizSize(4);
  series.Pointer().SetVisible(false);
  series.SetColorEachLine(true);
  series.OutLine().SetVisible(false);
  EXPECT_EQ(chart.repaints, 0);
  series.Pointer().SetHorizSize(6);
  series.Pointer().Pen().SetColor(clRed);
  series.SetStairs(true);
  series.OutLine().SetWidth(2);
  EXPECT_EQ(chart.repaints, 4);
}

}  // namespace
}  // namespace dz::chart
