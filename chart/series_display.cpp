// The display side every series shares: its axes, its pixels, the points inside the plot and
// the order they are drawn in.
#include <algorithm>

#include "chart/chart_axis.h"
#include "chart/series.h"

namespace dz::chart {

// Both orientations use the same rule: the series counts as drawn on an axis when it is set to
// both axes of that direction, or when its linked axis is that exact axis object.
bool TChartSeries::DrawnOnAxis(const TChartAxis& axis) const {
  if (axis.Horizontal()) return fHorizAxis == THorizAxis::aBothHorizAxis || fHorizAxisLink == &axis;
  return fVertAxis == TVertAxis::aBothVertAxis || fVertAxisLink == &axis;
}

// This requires a linked horizontal axis and an index within 0 .. Count() - 1, which ValueAt
// checks only by assertion.
int TChartSeries::XScreenPos(int index) const { return fHorizAxisLink->ValueToPixel(XValues()[index]); }

int TChartSeries::YScreenPos(int index) const { return fVertAxisLink->ValueToPixel(YValues()[index]); }

// It repaints only when StoreIfChanged reports a real change.
void TChartSeries::SetClipToVisible(bool value) {
  if (StoreIfChanged(fClipToVisible, value)) Repaint();
}

void TChartSeries::SetExtendPastEdge(bool value) {
  if (StoreIfChanged(fExtendPastEdge, value)) Repaint();
}

// A series with no linked horizontal axis counts as ascending.
bool TChartSeries::DrawsAscending() const { return !(fHorizAxisLink && fHorizAxisLink->Inverted()); }

void TChartSeries::ComputeVisibleRange(const gfx::Rect& plotRect) {
  fFirstVisible = fLastVisible = -1;
  const int last = PointCount() - 1;
  if (last < 0) return;
  // Every point is drawn when clipping is off, X is unordered, or there is no horizontal axis.
  if (!fClipToVisible || XValues().Order() == TChartListOrder::loNone || !fHorizAxisLink) {
    fFirstVisible = 0;
    fLastVisible = last;
    return;
  }
  const TChartAxis& axis = *fHorizAxisLink;
  // On an inverted axis the smallest value sits at the right edge, so the edges are swapped before
  // converting pixels to values.
  const int lowEdge = axis.Inverted() ? plotRect.right : plotRect.left;
  const int highEdge = axis.Inverted() ? plotRect.left : plotRect.right;
  const double low = axis.PixelToValue(lowEdge);
  const double high = axis.PixelToValue(highEdge);

  const std::span<const double> x = XValues().Values();
  const auto first = std::find_if(x.begin(), x.end(), [&](double v) { return v >= low; });
  // When every X lies below `low`, both indices stay at -1.
  if (first == x.end()) return;
  fFirstVisible = int(first - x.begin());
  if (x.back() <= high) {
    fLastVisible = last;
    return;
  }
  const auto beyond = std::find_if(first, x.end(), [&](double v) { return v >= high; });
  fLastVisible = beyond == x.end() ? last : int(beyond - x.begin());
  if (!fExtendPastEdge && x[std::size_t(fLastVisible)] > high) --fLastVisible;
}

void TChartSeries::DrawAllPoints(const TSeriesDrawTarget& target) {
  if (fLastVisible < fFirstVisible) return;
  // An inverted horizontal axis draws from the last index down, so points are still drawn left to
  // right on screen.
  if (DrawsAscending()) {
    for (int i = fFirstVisible; i <= fLastVisible; ++i) DrawPoint(target, i);
  } else {
    for (int i = fLastVisible; i >= fFirstVisible; --i) DrawPoint(target, i);
  }
}

}  // namespace dz::chart
