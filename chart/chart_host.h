#pragma once
// What a series needs from the chart that shows it. The chart panel implements this; a series
// without a chart works alone and simply drops its repaint requests.
#include "platform/gfx/color.h"

namespace dz::chart {

class TChartAxis;  // the chart's axes; a series only keeps pointers to the two it is drawn on
class TChartSeries;

enum class TAxisPlace { Bottom, Top, Left, Right };

class ChartHost {
 public:
  ChartHost() = default;
  ChartHost(const ChartHost&) = delete;
  ChartHost& operator=(const ChartHost&) = delete;

  // A series' points or looks changed: mark the picture dirty and ask for a paint of what the
  // series change (the series draw inside the plot and move the axes along it). Many requests
  // between two paints must cost one paint; requests while painting are ignored.
  virtual void RepaintSeries() = 0;

  // A series' data, colour or activity changed: repaint, and refresh whatever lists series. Sent
  // at the end of a batch, whose additions did not ask for repaints themselves.
  virtual void SeriesChanged(TChartSeries& series) = 0;

  // Series-list membership. InsertSeries appends to the drawing order; it is called by
  // TChartSeries::SetParentChart after the series took its axes and colour. RemoveSeries is also
  // called from the series' destructor, so it must only drop the series from the list.
  // A chart that is destroyed first detaches its series (SetParentChart(nullptr)).
  virtual void InsertSeries(TChartSeries& series) = 0;
  virtual void RemoveSeries(TChartSeries& series) = 0;

  // One of the four standard axes.
  virtual TChartAxis* StandardAxis(TAxisPlace place) = 0;

  // Palette colour number `index`.
  virtual gfx::ColorRef PaletteColor(int index) const = 0;

  // The first palette colour that no other series of the chart uses (and, with checkBackground,
  // that differs from the panel and back wall colours).
  virtual gfx::ColorRef FreeSeriesColor(const TChartSeries& series, bool checkBackground) const = 0;

 protected:
  ~ChartHost() = default;
};

}  // namespace dz::chart
