// Drawing of line series: each point is joined to the point drawn before it.
#include "chart/chart_axis.h"
#include "chart/chart_canvas.h"
#include "chart/line_series.h"

namespace dz::chart {

// Interpolates linearly, so index must be at least 1: a pixel x at value 3 between (2, 10) and (4,
// 20) gives the pixel of 15.
int TCustomSeries::EntryHeight(int index, int x) const {
  const double x0 = XValues()[index - 1];
  const double x1 = XValues()[index];
  // Equal X values would divide by zero, so the earlier point's height is used.
  if (x1 == x0) return YScreenPos(index - 1);
  const double y0 = YValues()[index - 1];
  const double y1 = YValues()[index];
  const double at = GetHorizAxis()->PixelToValue(x);
  return GetVertAxis()->ValueToPixel(y0 + (at - x0) * (y1 - y0) / (x1 - x0));
}

void TCustomSeries::DrawPoint(const TSeriesDrawTarget& target, int index) {
  const ColorRef color = PointColor(index);
  const int x = XScreenPos(index);
  const int y = YScreenPos(index);
  // After a null point the previous position becomes this point, so DrawSegmentTo sees a
  // zero-length segment and the gap stays open.
  if (fPreviousColor == clNone) {
    fPreviousX = x;
    fPreviousY = y;
  }
  const bool ascending = DrawsAscending();
  // An inverted axis draws from LastVisible down; only the pass's first point has no predecessor
  // to join.
  const int firstOfPass = ascending ? FirstVisible() : LastVisible();
  if (index != firstOfPass) {
    DrawSegmentTo(target.Canvas, x, y, color);
  } else if (index == FirstVisible() && index > 0) {
    // A point lies before the plot: the line comes in from the plot's edge.
    fPreviousX = GetHorizAxis()->Inverted() ? target.PlotRect.right : target.PlotRect.left;
    // Stairs enter at the earlier point's height; a straight line enters where it crosses the
    // edge.
    fPreviousY = fStairs ? YScreenPos(index - 1) : EntryHeight(index, fPreviousX);
    if (!IsNullPoint(index - 1)) DrawSegmentTo(target.Canvas, x, y, color);
  }
  fPreviousX = x;
  fPreviousY = y;
  fPreviousColor = color;
}

void TCustomSeries::DrawSegmentTo(TChartCanvas& canvas, int x, int y, ColorRef color) {
  // A clNone colour marks a null point, so no segment leads into it.
  if (!fDrawsLines || color == clNone || (x == fPreviousX && y == fPreviousY)) return;
  canvas.SetBrushClear();
  canvas.ApplyPenColor(LinePen(), fColorEachLine ? color : SeriesColor());
  if (!fStairs) {
    canvas.DrawLine(fPreviousX, fPreviousY, x, y);
    return;
  }
  canvas.MoveTo(fPreviousX, fPreviousY);
  // From (10, 50) to (20, 30), plain stairs turn at (20, 50) and inverted ones at (10, 30).
  if (fInvertedStairs)
    canvas.LineTo(fPreviousX, y);
  else
    canvas.LineTo(x, fPreviousY);
  canvas.LineTo(x, y);
}

}  // namespace dz::chart
