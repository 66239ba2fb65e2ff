/*
 * Tests TChart as a panel: where its plot rectangle falls for given margins, bevels, titles and
 * feet, which pixels it draws with no series, how free series colours come from the palette, and
 * when it repaints. The fixture counts invalidation requests and finished draws. Comparing those
 * counts across Paint calls shows whether a paint drew afresh or copied the buffered picture.
 * SeriesAreaRepaint paints only the regions the chart asks for, each through its own clip, and
 * compares the window with a full repaint, so a partial repaint must give the same picture as a
 * whole one.
 */
#include "chart/chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/candle_series.h"
#include "chart/line_series.h"
#include "drawing_fixture.h"

namespace dz::chart {
namespace {

class ChartPanel : public testing::ChartDrawing {
 protected:
  ChartPanel() : chart(*fonts) {
    chart.SetSize(393, 239);
    // Counts every invalidation request, whatever region it names.
    chart.SetOnInvalidate([this](const gfx::Region&) { ++invalidates; });
    chart.SetOnAfterDraw([this](TChart&) { ++draws; });
  }

  TChart chart;
  int invalidates = 0;
  int draws = 0;
};

TEST_F(ChartPanel, PlotRectangleFromTheDefaultMargins) {
  Paint(chart);
  // The 393 × 239 panel minus frame and margins gives left 1 + 11 = 12, top 1 + 9 = 10, right 393
  // - 1 - 11 = 381 and bottom 239 - 1 - 9 = 229.
  EXPECT_EQ(chart.PlotRect(), (gfx::Rect{12, 10, 381, 229})) << "frame 1, margins 11, 9, 11, 9";
}

TEST_F(ChartPanel, PixelMarginsAndBevels) {
  chart.SetMarginUnits(TChartUnits::muPixels);
  chart.SetMarginLeft(20);
  chart.SetBevelInner(TBevelCut::bvLowered);
  chart.SetBevelWidth(2);
  chart.SetBorderWidth(3);
  Paint(chart);
  // Each side loses 7 pixels of frame to the wider bevels and the border. The left side then adds
  // its 20-pixel margin, and the other sides' margins, now in pixels, come to 4, 3 and 4.
  EXPECT_EQ(chart.PlotRect(), (gfx::Rect{7 + 20, 7 + 4, 393 - 7 - 3, 239 - 7 - 4}));
}

TEST_F(ChartPanel, ATitleTakesItsLineAndEightPixels) {
  chart.Title().SetText({"豆粕m1809"});
  const gfx::Bitmap picture = Paint(chart);
  const int lineHeight = chart.Canvas().TextLineHeight();
  // The title needs its text line plus 8 pixels between its top at 10 and the plot.
  EXPECT_EQ(chart.PlotRect().top, 10 + lineHeight + 8);

  int blue = 0;
  for (int y = 10; y < 10 + lineHeight + 2; ++y) {
    for (int x = 150; x < 250; ++x) {
      const ColorRef c = ColorAt(picture, x, y);
      blue += gfx::colorBlue(c) > 160 && gfx::colorRed(c) < 120 && gfx::colorGreen(c) < 120;
    }
  }
  EXPECT_GT(blue, 20) << "the title's text in blue above the plot";
  const int width = chart.Canvas().TextWidthOf("W") + 1 + chart.Canvas().TextWidthOf("豆粕m1809");
  // The frame is one W's width plus one pixel wider than the text, rounded down to an even number.
  EXPECT_EQ(chart.Title().Bounds().width(), width / 2 * 2) << "the frame fits the text";
  EXPECT_EQ(chart.Title().Bounds().top, 10);

  chart.Title().SetText({});
  Paint(chart);
  EXPECT_EQ(chart.PlotRect().top, 10) << "an empty title takes no room";
}

TEST_F(ChartPanel, AFootTakesItsRoomAtTheBottom) {
  chart.Foot().SetText({"foot"});
  Paint(chart);
  // The foot takes its text line plus 6 pixels, less 1, from the bottom at 229.
  EXPECT_EQ(chart.PlotRect().bottom, 229 + 1 - 6 - chart.Canvas().TextLineHeight());
}

TEST_F(ChartPanel, AChartWithoutSeriesDrawsPanelBevelAndWall) {
  const gfx::Bitmap picture = Paint(chart);
  const ColorRef face = gfx::rgbFromPixel(gfx::SystemColorTable::classic().resolve(gfx::clBtnFace));
  const struct {
    const char* what;
    int x, y;
    ColorRef color;
  } pixels[] = {
      {"raised bevel, light side", 0, 0, clWhite},
      {"raised bevel, dark side", 392, 238, clGray},
      {"panel colour", 5, 5, face},
      {"wall frame top left", 12, 10, clBlack},
      {"wall frame includes the right edge", 381, 100, clBlack},
      {"wall frame includes the bottom edge", 100, 229, clBlack},
      {"transparent wall", 100, 100, face},
      {"no axis room: nothing left of the wall", 11, 100, face},
  };
  // With no series there is no room for axes, so the wall frame sits right on the plot rectangle,
  // its right and bottom edges included.
  for (const auto& p : pixels) EXPECT_EQ(ColorAt(picture, p.x, p.y), p.color) << p.what;
}

TEST_F(ChartPanel, FreeSeriesColoursComeFromThePalette) {
  TCandleSeries candles;
  TLineSeries fast, slow;
  for (TChartSeries* s : {static_cast<TChartSeries*>(&candles), static_cast<TChartSeries*>(&fast),
                          static_cast<TChartSeries*>(&slow)})
    s->SetParentChart(&chart);
  EXPECT_EQ(candles.SeriesColor(), clRed);
  EXPECT_EQ(fast.SeriesColor(), clGreen);
  EXPECT_EQ(slow.SeriesColor(), clYellow);

  TChart red(*fonts);
  red.SetColor(clRed);
  TLineSeries first;
  first.SetParentChart(&red);
  // The palette skips the panel's colour, so on a red panel the first line gets green.
  EXPECT_EQ(first.SeriesColor(), clGreen) << "not the panel's colour";
}

TEST_F(ChartPanel, AnUnchangedChartRepaintsByOneCopy) {
  TLineSeries line;
  line.SetParentChart(&chart);
  line.AddPoint(1, 10);
  line.AddPoint(2, 20);
  const gfx::Bitmap first = Paint(chart);
  const gfx::Bitmap second = Paint(chart);
  EXPECT_EQ(draws, 1);
  // The second paint copies the buffered picture: no new draw, and the same pixels.
  EXPECT_EQ(second, first);

  invalidates = 0;
  line.AddPoint(3, 15);
  // One added point makes one invalidation, and the next paint draws again; a new size does too.
  EXPECT_EQ(invalidates, 1);
  Paint(chart);
  EXPECT_EQ(draws, 2) << "a change draws again";

  chart.SetSize(300, 200);
  const gfx::Bitmap resized = Paint(chart);
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(resized.size(), (gfx::Size{300, 200}));
}

TEST_F(ChartPanel, SettingTheSameValueAsksForNoRepaint) {
  chart.SetMarginLeft(3);
  chart.SetColor(gfx::clBtnFace);
  chart.LeftAxis().SetIncrement(0);
  chart.LeftAxis().Grid().SetColor(clGray);
  chart.Title().SetText({});
  EXPECT_EQ(invalidates, 0);
  chart.LeftAxis().Grid().SetColor(clRed);
  chart.Title().SetText({"t"});
  chart.SetMarginLeft(4);
  // Only the three changed values ask for a repaint; setting a value to what it already is asks
  // for nothing.
  EXPECT_EQ(invalidates, 3);
}

TEST_F(ChartPanel, RequestsWhilePaintingAreIgnored) {
  TLineSeries line;
  line.SetParentChart(&chart);
  chart.SetOnBeforeDrawSeries([&](TChart&) { line.AddPoint(double(line.PointCount()), 5); });
  invalidates = 0;
  Paint(chart);
  // The point added from OnBeforeDrawSeries during the paint asks for no repaint and leaves the
  // canvas clean, and AutoRepaint is back on after the pass.
  EXPECT_EQ(invalidates, 0);
  EXPECT_FALSE(chart.Canvas().Dirty());
  EXPECT_TRUE(chart.AutoRepaint()) << "restored after the pass";
}

TEST_F(ChartPanel, PipelineOrder) {
  TLineSeries line;
  line.SetParentChart(&chart);
  line.AddPoint(1, 1);
  std::vector<std::string> steps;
  chart.SetOnBeforeDrawChart([&](TChart&) { steps.push_back("chart"); });
  chart.SetOnBeforeDrawAxes([&](TChart&) { steps.push_back("axes"); });
  chart.SetOnBeforeDrawSeries([&](TChart&) { steps.push_back("series"); });
  chart.SetOnAfterDraw([&](TChart&) { steps.push_back("after"); });
  Paint(chart);
  EXPECT_EQ(steps, (std::vector<std::string>{"chart", "axes", "series", "after"}));

  steps.clear();
  chart.SetAxisBehind(false);
  Paint(chart);
  // With the axes in front, the series are drawn before the axes.
  EXPECT_EQ(steps, (std::vector<std::string>{"chart", "series", "axes", "after"}));
}

TEST_F(ChartPanel, ATinyPanelKeepsAPlotOfOnePixelAtLeast) {
  TLineSeries line;
  line.SetParentChart(&chart);
  line.AddPoint(1, 1000000);
  line.AddPoint(2, 2000000);
  chart.Title().SetText({"a title", "of two lines"});
  chart.SetSize(30, 20);
  Paint(chart);
  // Even at 30 × 20, with a two-line title and wide value labels, the plot keeps at least one
  // pixel each way.
  EXPECT_GE(chart.PlotRect().width(), 1);
  EXPECT_GE(chart.PlotRect().height(), 1);
  chart.SetSize(0, 0);
  // A zero-sized panel paints an empty picture.
  EXPECT_TRUE(Paint(chart).isEmpty()) << "nothing to draw, and no failure";
}

TEST_F(ChartPanel, InvalidSettingsRaiseAndKeepTheValue) {
  const struct {
    int value;
    bool percent;
    const char* message;
  } cases[] = {
      {0, true, "3D effect percent must be between 1 and 100"},
      {101, true, "3D effect percent must be between 1 and 100"},
      {-1, false, "MaxPointsPerPage must be >= 0"},
  };
  for (const auto& c : cases) {
    try {
      if (c.percent)
        chart.SetChart3DPercent(c.value);
      else
        chart.SetMaxPointsPerPage(c.value);
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const ChartException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(chart.Chart3DPercent(), 15);
  // Each rejected value leaves the default in place: 15 percent and 0 points per page.
  EXPECT_EQ(chart.MaxPointsPerPage(), 0);
}

TEST_F(ChartPanel, UnbufferedPaintingDrawsStraightIntoTheTarget) {
  chart.SetBufferedDisplay(false);
  gfx::Bitmap picture(400, 300, gfx::pixelFromRgb(clFuchsia));
  gfx::DeviceContext dc(picture, nullptr, fonts.get());
  chart.DrawChart(dc, {5, 7, 5 + 393, 7 + 239});
  // Drawn at 5,7, the plot rectangle shifts by that offset from 12,10,381,229.
  EXPECT_EQ(chart.PlotRect(), (gfx::Rect{17, 17, 386, 236})) << "the margins within the given rectangle";
  EXPECT_EQ(ColorAt(picture, 5, 7), clWhite) << "the bevel";
  EXPECT_EQ(ColorAt(picture, 4, 6), clFuchsia);
  // Nothing lands outside the given rectangle.
  EXPECT_EQ(ColorAt(picture, 5 + 393, 7 + 239), clFuchsia);
  chart.Paint(dc);
  // Without a buffer there is nothing to copy, so Paint draws a second time.
  EXPECT_EQ(draws, 2) << "nothing to copy from";
}

// A chart without draw events, as the game's are: a change of its series asks for the series'
// area alone, and painting what it asks for, as a window does, shows a whole repaint's picture.
class SeriesAreaRepaint : public testing::ChartDrawing {
 protected:
  SeriesAreaRepaint() : window(393, 239), chart(*fonts) {
    chart.SetSize(393, 239);
    chart.Title().SetText({"豆粕m1809"});
    chart.SetOnInvalidate([this](const gfx::Region& area) { asked.push_back(area); });
    candles.SetParentChart(&chart);
    // Thirty daily candles with varied highs, lows and closes, then a first paint of everything
    // asked for, so each test starts from a full picture on the window.
    for (int day = 0; day < 30; ++day) candles.AddCandle(day, 100, 110 + day % 3, 90 - day % 2, 104 + day % 4);
    PaintAsked();
  }

  // Paints the areas asked for, one paint each, as a window's update region limits them.
  void PaintAsked() {
    // Takes the requests in the order asked, each painted through a fresh device context clipped
    // to its region.
    while (!asked.empty()) {
      gfx::DeviceContext dc(window, nullptr, fonts.get());
      dc.setClipRegion(asked.front());
      asked.erase(asked.begin());
      chart.Paint(dc);
    }
  }

  gfx::Bitmap Whole() {
    // RequestRepaint forces a full draw; any region it asks for is dropped, because the full Paint
    // covers everything.
    chart.RequestRepaint();
    asked.clear();
    return Paint(chart);
  }

  // Before the chart and its series, whose ends still ask for paints.
  std::vector<gfx::Region> asked;
  gfx::Bitmap window;
  TChart chart;
  TCandleSeries candles;
};

TEST_F(SeriesAreaRepaint, ANewCandleWithinTheRangeAsksOnceForThePlotAndTheBandBelowIt) {
  const gfx::Rect plot = chart.PlotRect();
  const double low = chart.LeftAxis().WorkMinimum(), high = chart.LeftAxis().WorkMaximum();
  candles.AddCandle(30, 100, 105, 95, 101);
  candles.AddCandle(31, 101, 106, 96, 99);
  // Both candles fall inside the current value range, and the two changes share a single request.
  ASSERT_EQ(asked.size(), 1u) << "one request for both candles";
  const gfx::Region area = asked.front();
  EXPECT_TRUE(area.contains(plot.topLeft()));
  EXPECT_TRUE(area.contains({plot.right, plot.bottom}));
  EXPECT_TRUE(area.contains({2, 236})) << "the dates' band spans the panel";
  EXPECT_FALSE(area.contains({196, chart.Title().Bounds().top + 2})) << "not the title";
  // The area covers the plot and the date band across the panel, but neither the title nor the
  // value labels.
  EXPECT_FALSE(area.contains({plot.left - 10, plot.top + 20})) << "not the values' labels";
  PaintAsked();
  ASSERT_EQ(chart.LeftAxis().WorkMinimum(), low);
  ASSERT_EQ(chart.LeftAxis().WorkMaximum(), high);
  // The value limits stayed the same, so painting the area asks for nothing more.
  EXPECT_TRUE(asked.empty()) << "the layout was as before";
  // Painting only that area must give the same picture as a full repaint.
  EXPECT_EQ(window, Whole());
}

TEST_F(SeriesAreaRepaint, ANewValueRangeShowsTheWholeChartAfterThePaint) {
  candles.AddCandle(30, 100, 180, 95, 170);
  ASSERT_EQ(asked.size(), 1u);
  // A high of 180 widens the value range, yet the first request still names only the series' area.
  EXPECT_FALSE(asked.front().contains({2, 2}));
  {
    gfx::DeviceContext dc(window, nullptr, fonts.get());
    dc.setClipRegion(asked.front());
    asked.clear();
    chart.Paint(dc);
  }
  // That paint draws the whole picture again for the new range and then asks for the rest of the
  // window, to be shown from the buffer.
  ASSERT_EQ(asked.size(), 1u) << "the rest of the picture, drawn anew, must be shown";
  EXPECT_TRUE(asked.front().contains({2, 2}));
  EXPECT_FALSE(chart.Canvas().Dirty()) << "shown from the picture, not drawn again";
  PaintAsked();
  EXPECT_EQ(window, Whole());
}

TEST_F(SeriesAreaRepaint, OtherChangesAndDrawEventsRepaintEverything) {
  chart.LeftAxis().Grid().SetColor(clRed);
  ASSERT_EQ(asked.size(), 1u);
  // An axis setting asks for the whole panel.
  EXPECT_TRUE(asked.front().contains({2, 2})) << "an axis setting";
  PaintAsked();
  EXPECT_EQ(window, Whole());

  int draws = 0;
  chart.SetOnAfterDraw([&](TChart& c) {
    ++draws;
    c.Canvas().FillColor({0, 0, 4, 4}, clRed);
  });
  // Paints once more with the event set, clearing earlier requests so that the next change starts
  // from an empty list.
  PaintAsked();
  chart.RequestRepaint();
  PaintAsked();
  // Once a draw event is set, a series change asks for the whole panel rather than only the
  // series' area.
  candles.AddCandle(30, 100, 105, 95, 101);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked.front().contains({2, 2})) << "an event may draw anywhere";
}

}  // namespace
}  // namespace dz::chart
