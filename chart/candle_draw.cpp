// Drawing of candles: a high-low line and a body from open to close, or the bar and line styles.
#include "chart/candle_series.h"
#include "chart/chart_axis.h"
#include "chart/chart_canvas.h"

namespace dz::chart {

void TCandleSeries::DrawPoint(const TSeriesDrawTarget& target, int index) {
  TChartCanvas& canvas = target.Canvas;
  const TChartAxis& vertical = *GetVertAxis();
  const int centerX = XScreenPos(index);
  int openY = vertical.ValueToPixel(OpenValues()[index]);
  const int highY = vertical.ValueToPixel(HighValues()[index]);
  const int lowY = vertical.ValueToPixel(LowValues()[index]);
  int closeY = vertical.ValueToPixel(CloseValues()[index]);
  // An odd width puts the extra pixel right of the centre: width 5 gives 2 on the left and 3 on
  // the right.
  const int leftHalf = fCandleWidth / 2;
  const int rightHalf = fCandleWidth - leftHalf;
  const TChartPen& pen = Pen();

  switch (fCandleStyle) {
    case TCandleStyle::csCandleStick:
    case TCandleStyle::csOpenClose: {
      canvas.ApplyPenColor(fHighLowPen, fHighLowPen.Color() == clDefault ? pen.Color() : fHighLowPen.Color());
      canvas.SetBackgroundMode(gfx::BackgroundMode::Transparent);
      if (fCandleStyle == TCandleStyle::csCandleStick) canvas.DrawVerticalLine(centerX, lowY, highY);
      if (openY == closeY) --closeY;  // a doji keeps a body two rows high
      canvas.ApplyBrushColors(Pointer().Brush(), CandleColor(index), clNone);
      if (pen.Visible()) {
        canvas.ApplyPen(pen);
      } else {
        canvas.SetPenClear();
        // No outline will be drawn: the body grows by the row the outline would have taken.
        if (openY < closeY)
          --openY;
        else
          --closeY;
      }
      canvas.DrawRect(centerX - leftHalf, openY, centerX + rightHalf + 1, closeY);
      break;
    }
    case TCandleStyle::csCandleBar: {
      canvas.ApplyPenColor(pen, CandleColor(index));
      canvas.SetBackgroundMode(gfx::BackgroundMode::Transparent);
      canvas.DrawVerticalLine(centerX, lowY, highY);
      // The open tick reaches left of the bar and the close tick right, each half a width plus one
      // pixel.
      if (fShowOpenTick) canvas.DrawHorizontalLine(centerX, centerX - leftHalf - 1, openY);
      if (fShowCloseTick) canvas.DrawHorizontalLine(centerX, centerX + rightHalf + 1, closeY);
      break;
    }
    case TCandleStyle::csLine: {
      const gfx::Point close{centerX, closeY};
      // csLine joins each close to the one drawn before it, so points must be drawn in pass order;
      // the first candle of the pass and null points draw no segment, but each still becomes the
      // previous close for the next one.
      const int firstOfPass = DrawsAscending() ? FirstVisible() : LastVisible();
      if (index != firstOfPass && !IsNullPoint(index)) {
        canvas.ApplyPenColor(pen, CandleColor(index));
        canvas.SetBackgroundMode(gfx::BackgroundMode::Transparent);
        canvas.DrawLine(fPreviousClose.x, fPreviousClose.y, close.x, close.y);
      }
      fPreviousClose = close;
      break;
    }
  }
}

}  // namespace dz::chart
