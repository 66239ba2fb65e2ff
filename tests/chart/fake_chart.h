#pragma once
// A stand-in for the chart panel: keeps the series list, counts repaint requests and change
// notices, hands out the default palette and distinct axis tokens.
#include <algorithm>
#include <array>
#include <vector>

#include "chart/chart_host.h"
#include "chart/palette.h"
#include "chart/series.h"

namespace dz::chart::testing {

class FakeChart final : public ChartHost {
 public:
  ~FakeChart() {
    while (!series.empty()) series.back()->SetParentChart(nullptr);
  }

  void RepaintSeries() override { ++repaints; }
  void SeriesChanged(TChartSeries&) override { ++seriesChanges; }
  void InsertSeries(TChartSeries& s) override { series.push_back(&s); }
  void RemoveSeries(TChartSeries& s) override { std::erase(series, &s); }

  // The axes are opaque to series: distinct addresses are enough to tell them apart.
  TChartAxis* StandardAxis(TAxisPlace place) override {
    return reinterpret_cast<TChartAxis*>(&axisTokens[std::size_t(place)]);
  }

  ColorRef PaletteColor(int index) const override { return DefaultPaletteColor(index); }
  ColorRef FreeSeriesColor(const TChartSeries& s, bool) const override {
    for (ColorRef color : kDefaultPalette) {
      const bool used = std::any_of(series.begin(), series.end(), [&](const TChartSeries* other) {
        return other != &s && other->SeriesColor() == color;
      });
      if (!used) return color;
    }
    return kDefaultPalette.back();
  }

  std::vector<TChartSeries*> series;
  int repaints = 0;
  int seriesChanges = 0;

 private:
  std::array<char, 4> axisTokens{};
};

}  // namespace dz::chart::testing
