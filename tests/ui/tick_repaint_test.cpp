// A market day repaints only what it changed, and the window it leaves is the window a repaint of
// everything shows, pixel for pixel: for each chart the game shows (the futures' day candles with
// their two moving averages, and the two option charts), on days that keep the chart's value
// range and on days that change it.
#include <gtest/gtest.h>

#include "platform/host/headless/headless_host.h"
#include "platform/wm/styles.h"
#include "ui/game_program.h"

namespace dz::ui {
namespace {

class TickRepaint : public ::testing::Test {
 protected:
  TickRepaint() {
    main.Show();
    host.processPending();
    ws.takeDamage(main.Handle());
  }

  // One market day through the real timer; answers the area of the window it changed.
  gfx::Region Tick() {
    host.clock().advance(main.tmr1->Interval());
    host.processPending();
    return ws.takeDamage(main.Handle());
  }

  // The window after every part of it, the charts' pictures included, was drawn again.
  gfx::Bitmap RepaintedWhole() {
    for (chart::components::TChart* chart : {main.Chart1, main.Chart2, main.Chart3}) chart->Chart().RequestRepaint();
    ws.redrawWindow(main.Handle(), nullptr, wm::RDW_INVALIDATE | wm::RDW_ERASE | wm::RDW_FRAME | wm::RDW_ALLCHILDREN);
    host.processPending();
    ws.takeDamage(main.Handle());
    return *ws.surfaceBitmap(main.Handle());
  }

  // A chart's area in the window's surface.
  gfx::Rect SurfaceRect(chart::components::TChart& chart) {
    const gfx::Rect window = ws.windowRect(main.Handle());
    return ws.windowRect(chart.Handle()).offset(-window.left, -window.top);
  }

  host::HeadlessHost host;
  wm::WindowSystem& ws = host.windows();
  GameProgram program{ws};
  Tfrm_main& main = program.MainForm();
};

// Where two pictures differ first, for the failure message.
std::string FirstDifference(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "none";
}

TEST_F(TickRepaint, EveryDayShowsWhatARepaintOfEverythingShows) {
  chart::components::TChart* const charts[] = {main.Chart1, main.Chart2, main.Chart3};
  for (int row = 0; row < 3; ++row) {
    main.Session().ResetGame();
    main.lv_Market->SetItemIndex(row);
    main.lv_MarketDblClick(nullptr);
    host.processPending();
    ws.takeDamage(main.Handle());
    chart::components::TChart& shown = *charts[row];
    ASSERT_TRUE(shown.Visible());
    const gfx::Rect chartRect = SurfaceRect(shown);
    // The title line of the chart: it never changes during a game.
    const gfx::Point titleCorner = chartRect.topLeft() + gfx::Point{2, 2};
    int keptRange = 0, newRange = 0;
    // Days until both kinds were seen, at least ten, within one game.
    for (int day = 0; day < 10 || (day < 120 && (keptRange == 0 || newRange == 0)); ++day) {
      const chart::TChartAxis& values = shown.Chart().LeftAxis();
      const double low = values.WorkMinimum(), high = values.WorkMaximum();
      const gfx::Region changed = Tick();
      const gfx::Bitmap afterDay = *ws.surfaceBitmap(main.Handle());
      const bool sameRange = values.WorkMinimum() == low && values.WorkMaximum() == high;
      (sameRange ? keptRange : newRange) += 1;
      ASSERT_FALSE(changed.intersected(gfx::Region(chartRect)).isEmpty()) << "row " << row << " day " << day;
      // A day that keeps the value range leaves the chart's title alone; one that changes it
      // shows the whole chart again.
      EXPECT_EQ(changed.contains(titleCorner), !sameRange) << "row " << row << " day " << day;
      if (!sameRange) {
        EXPECT_TRUE(changed.contains({chartRect.right - 1, chartRect.bottom - 1}));
      }
      const gfx::Bitmap whole = RepaintedWhole();
      ASSERT_EQ(afterDay, whole) << "row " << row << " day " << day << ", first difference at "
                                 << FirstDifference(afterDay, whole);
    }
    EXPECT_GT(keptRange, 0) << "row " << row;
    EXPECT_GT(newRange, 0) << "row " << row;
  }
}

}  // namespace
}  // namespace dz::ui
