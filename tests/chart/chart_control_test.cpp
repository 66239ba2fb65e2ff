// The chart panel as a window control: read from a layout with its series and functions,
// painted through the window, resized with it, repainted when its data changes, written back.
#include <gtest/gtest.h>

#include "chart/chart_panel.h"
#include "chart/series_components.h"
#include "framework/errors.h"
#include "framework/layout_writer.h"
#include "framework/rtti.h"
#include "tests/framework/form_fixture.h"

namespace dz::chart::components {
namespace {

// A form with one chart holding a candle series and two line series that take the candles' Close
// values through exponential moving averages of period 5 and 10, in that order.
constexpr const char* kLayout = R"(object Form1: TTestForm
  Left = 10
  Top = 10
  ClientWidth = 420
  ClientHeight = 260
  object Chart1: TChart
    Left = 10
    Top = 10
    Width = 393
    Height = 239
    Title.Text = ('Futures')
    View3D = False
    Legend.Visible = False
    Legend.LegendStyle = lsLastValues
    object Series1: TCandleSeries
      Marks.Visible = False
      UpCloseColor = clRed
      DownCloseColor = clTeal
      Pen.Color = clSilver
      HighLowPen.Color = clDefault
    end
    object Series4: TLineSeries
      DataSource = Series1
      YValues.ValueSource = 'Close'
      XValues.DateTime = True
      Pointer.Visible = False
      object Function1: TExpMovAveFunction
        Period = 5
      end
    end
    object Series5: TLineSeries
      DataSource = Series1
      YValues.ValueSource = 'Close'
      object Function2: TExpMovAveFunction
        Period = 10
      end
    end
  end
end
)";

class ChartControl : public fw::testing::FormTest {
 protected:
  // Declared first so the chart classes are registered before Make reads the layout; the members
  // below are initialised in declaration order.
  const bool registered = (RegisterChartClasses(app.Classes()), true);
  fw::testing::TTestForm& form = Make(kLayout);
  TChart& chart = Get<TChart>(form, "Chart1");
  TCandleSeries& candles = Get<TCandleSeries>(form, "Series1");
  TLineSeries& fast = Get<TLineSeries>(form, "Series4");
  TLineSeries& slow = Get<TLineSeries>(form, "Series5");

  // Reads what the host shows, so it checks the window's painting rather than the chart's own
  // buffer.
  gfx::Pixel ScreenPixel(const fw::TControl& c, gfx::Point p) {
    const gfx::Point at = c.ClientToScreen(p);
    return host.screenshot().pixel(at.x, at.y);
  }
  // Adds candles on consecutive day numbers from 45000; each closes 10 higher than the one before,
  // the first at its open of 2650.
  void AddCandles(int count) {
    for (int i = 0; i < count; ++i) candles.Series().AddCandle(45000 + i, 2650, 2700, 2600, 2650 + 10 * i);
  }
};

TEST_F(ChartControl, LayoutBuildsTheChartWithItsSeriesInDrawingOrder) {
  const chart::TChart& engine = chart.Chart();
  // The engine's series follow the layout's order, which is their drawing order.
  ASSERT_EQ(engine.SeriesCount(), 3);
  EXPECT_EQ(engine.SeriesList()[0], &candles.Series());
  EXPECT_EQ(engine.SeriesList()[1], &fast.Series());
  EXPECT_EQ(engine.SeriesList()[2], &slow.Series());
  EXPECT_EQ(chart.Chart().Width(), 393);
  EXPECT_EQ(chart.Chart().Height(), 239);

  EXPECT_EQ(chart.Chart().Title().Text(), std::vector<std::string>{"Futures"});
  EXPECT_FALSE(chart.View3D());
  EXPECT_FALSE(chart.Legend().Visible);
  EXPECT_EQ(candles.Series().UpCloseColor(), clRed);
  EXPECT_EQ(candles.Series().DownCloseColor(), clTeal);
  EXPECT_EQ(candles.Series().Pen().Color(), clSilver);
  EXPECT_FALSE(fast.Series().Pointer().Visible());

  // The lines take their points from the candles through their averages; they get the free
  // palette colours after the candles' red.
  EXPECT_EQ(fast.DataSource(), &candles);
  EXPECT_EQ(fast.Series().DataSource(), &candles.Series());
  ASSERT_NE(fast.Series().Function(), nullptr);
  EXPECT_EQ(fast.Series().Function()->Period(), 5);
  EXPECT_EQ(slow.Series().Function()->Period(), 10);
  // The candles took red, so the two lines get the next free palette colours, green and then
  // yellow.
  EXPECT_EQ(fast.Series().SeriesColor(), clGreen);
  EXPECT_EQ(slow.Series().SeriesColor(), clYellow);

  // The multi-line title reads back as one string with a CRLF after each line.
  EXPECT_EQ(fw::GetPropValue(chart, "Title.Text"), "Futures\r\n");
  EXPECT_EQ(fw::GetPropValue(fast, "DataSource"), "Series1");
}

TEST_F(ChartControl, PaintsThroughTheWindowAndFollowsItsSize) {
  // The raised bevel along the edge and the black frame of the back wall around the plot.
  EXPECT_EQ(ScreenPixel(chart, {0, 100}), gfx::Pixel(0xFFFFFFFF));
  EXPECT_EQ(ScreenPixel(chart, {392, 100}), gfx::Pixel(0xFF808080));
  const gfx::Rect plot = chart.Chart().PlotRect();
  EXPECT_EQ(ScreenPixel(chart, {plot.left, (plot.top + plot.bottom) / 2}), gfx::Pixel(0xFF000000));

  chart.SetBounds(10, 10, 300, 200);
  // The new bounds reach the chart only after the host processes pending messages.
  host.processPending();
  EXPECT_EQ(chart.Chart().Width(), 300);
  EXPECT_EQ(chart.Chart().Height(), 200);
  EXPECT_EQ(ScreenPixel(chart, {299, 100}), gfx::Pixel(0xFF808080));
}

TEST_F(ChartControl, NewPointsRepaintTheWindow) {
  const gfx::Rect plot = chart.Chart().PlotRect();
  const gfx::Point middle{(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
  const gfx::Pixel before = ScreenPixel(chart, middle);
  AddCandles(3);
  // RefreshDependants recomputes the line series from their source, so the fast average has one
  // point per candle.
  candles.Series().RefreshDependants();
  host.processPending();
  // The middle candle's body (red: it closed above its open) now stands in the middle.
  EXPECT_NE(ScreenPixel(chart, middle), before);
  EXPECT_EQ(fast.Series().PointCount(), 3);
}

TEST_F(ChartControl, WrittenLayoutNestsSeriesAndFunctionsAndReadsBack) {
  std::string text = fw::WriteLayoutText(form);
  EXPECT_NE(text.find("object Series4: TLineSeries"), std::string::npos);
  EXPECT_NE(text.find("DataSource = Series1"), std::string::npos);
  EXPECT_NE(text.find("object Function1: TExpMovAveFunction"), std::string::npos);
  EXPECT_EQ(text.find("SeriesColor"), std::string::npos) << "automatic colours are not stored";

  text.replace(text.find("Form1"), 5, "Form2");  // forms of one application have their own names
  fw::testing::TTestForm& copy = app.CreateForm<fw::testing::TTestForm>(text);
  auto& copied = Get<TChart>(copy, "Chart1");
  ASSERT_EQ(copied.SeriesComponents().size(), 3u);
  EXPECT_EQ(copied.SeriesComponents()[2]->Name(), "Series5");
  // The copy keeps the series order and the settings of each nested function.
  EXPECT_EQ(copied.SeriesComponents()[2]->Series().Function()->Period(), 10);
  EXPECT_EQ(copied.Chart().Title().Text(), std::vector<std::string>{"Futures"});
}

TEST_F(ChartControl, FreeingSeriesOrFunctionsLeavesTheChartConsistent) {
  fw::TComponent::Free(form.FindComponent("Function1"));
  EXPECT_EQ(fast.Series().Function(), nullptr);
  // Freeing the candles clears the fast line's data source and removes the candles from the chart,
  // leaving 3 − 1 = 2 series.
  fw::TComponent::Free(&candles);
  EXPECT_EQ(fast.DataSource(), nullptr);
  EXPECT_EQ(chart.Chart().SeriesCount(), 2);
  // The chart must still paint after one series is gone.
  chart.Invalidate();
  host.processPending();
  fw::TComponent::Free(&chart);
  // Freeing the chart detaches the remaining series at the component level and in the engine.
  EXPECT_EQ(slow.ParentChart(), nullptr);
  EXPECT_EQ(slow.Series().ParentChart(), nullptr);
}

TEST(ChartControlLayout, SeriesAndFunctionsOnlyWhereTheyBelong) {
  host::HeadlessHost host;
  fw::TApplication app(host.windows());
  RegisterChartClasses(app.Classes());
  const auto errorOf = [&](std::string_view layout) -> std::string {
    try {
      app.CreateForm<fw::testing::TTestForm>(layout);
    } catch (const fw::ELayoutError& e) {
      return e.Message();
    }
    return "no error";
  };
  // A series needs a chart as parent and a function needs a series; each misplacement makes the
  // layout read fail with its own message.
  EXPECT_NE(errorOf("object F: TTestForm\n object S: TLineSeries\n end\nend\n").find("can only be placed in a chart"),
            std::string::npos);
  EXPECT_NE(errorOf("object F: TTestForm\n object C: TChart\n  object E: TExpMovAveFunction\n  end\n end\nend\n")
                .find("can only be placed in a series"),
            std::string::npos);
  // Making a chart with a null argument raises EInvalidOperation.
  EXPECT_THROW(fw::MakeOwned<TChart>(nullptr), fw::EInvalidOperation);
}

}  // namespace
}  // namespace dz::chart::components
