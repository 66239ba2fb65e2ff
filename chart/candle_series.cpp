/*
 * Implements the candle series' setters, each storing a value only when it changed and then
 * repainting, and CandleColor, which the drawing asks for each candle. Choosing csLine hides the
 * pointer, and the vertical range then uses only the closes, the only values that style draws.
 */
#include "chart/candle_series.h"

namespace dz::chart {

TCandleSeries::TCandleSeries(std::string name)
    : TOHLCSeries(std::move(name)), fHighLowPen(RepaintOnChange(), clDefault) {}

void TCandleSeries::SetCandleStyle(TCandleStyle value) {
  if (!StoreIfChanged(fCandleStyle, value)) return;
  Pointer().SetVisible(value != TCandleStyle::csLine);
  Repaint();
}

void TCandleSeries::SetCandleWidth(int value) { Set(fCandleWidth, value); }
void TCandleSeries::SetUpCloseColor(ColorRef value) { Set(fUpCloseColor, value); }
void TCandleSeries::SetDownCloseColor(ColorRef value) { Set(fDownCloseColor, value); }
void TCandleSeries::SetShowOpenTick(bool value) { Set(fShowOpenTick, value); }
void TCandleSeries::SetShowCloseTick(bool value) { Set(fShowCloseTick, value); }

ColorRef TCandleSeries::CandleColor(int index) const {
  const ColorRef color = PointColor(index);
  if (color != SeriesColor()) return color;
  const double open = OpenValues()[index];
  const double close = CloseValues()[index];
  if (close < open) return fDownCloseColor;
  if (close > open) return fUpCloseColor;
  // The first candle, when its open equals its close, has no previous close and counts as up.
  if (index == 0) return fUpCloseColor;
  const double previousClose = CloseValues()[index - 1];
  if (close < previousClose) return fDownCloseColor;
  if (close > previousClose) return fUpCloseColor;
  // Equal closes as well: the previous point's own or series colour, not its candle colour.
  return PointColor(index - 1);
}

double TCandleSeries::MinYValue() const {
  return fCandleStyle == TCandleStyle::csLine ? CloseValues().MinimumValue() : TOHLCSeries::MinYValue();
}

double TCandleSeries::MaxYValue() const {
  return fCandleStyle == TCandleStyle::csLine ? CloseValues().MaximumValue() : TOHLCSeries::MaxYValue();
}

}  // namespace dz::chart
