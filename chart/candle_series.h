#pragma once
// The settings of a candle series and the colour of each candle. A candle is coloured by whether
// its day closed up or down; its pointer stays visible (never drawn as a marker) so that its
// sizes keep room for half a candle at the ends of the axes.
#include "chart/ohlc_series.h"

namespace dz::chart {

enum class TCandleStyle { csCandleStick, csCandleBar, csOpenClose, csLine };

class TCandleSeries : public TOHLCSeries {
 public:
  explicit TCandleSeries(std::string name = {});

  TCandleStyle CandleStyle() const { return fCandleStyle; }
  // Also shows the pointer for every style but csLine.
  void SetCandleStyle(TCandleStyle value);
  int CandleWidth() const { return fCandleWidth; }
  void SetCandleWidth(int value);
  ColorRef UpCloseColor() const { return fUpCloseColor; }
  void SetUpCloseColor(ColorRef value);
  ColorRef DownCloseColor() const { return fDownCloseColor; }
  void SetDownCloseColor(ColorRef value);
  bool ShowOpenTick() const { return fShowOpenTick; }
  void SetShowOpenTick(bool value);
  bool ShowCloseTick() const { return fShowCloseTick; }
  void SetShowCloseTick(bool value);

  // Outline of bodies and pen of bars and lines: the pointer's pen.
  TChartPen& Pen() override { return Pointer().Pen(); }
  const TChartPen& Pen() const override { return Pointer().Pen(); }
  // Pen of the high-low line; colour clDefault stands for the colour of Pen().
  TChartPen& HighLowPen() { return fHighLowPen; }
  const TChartPen& HighLowPen() const { return fHighLowPen; }

  // The point's own (or palette) colour when it has one; else down/up by close against open; a
  // doji compares its close with the previous close, and keeps the previous point's colour when
  // those are equal too.
  ColorRef CandleColor(int index) const;

  // One candle in the style's shape (candle_draw.cpp).
  void DrawPoint(const TSeriesDrawTarget& target, int index) override;

  // With csLine only the closes count.
  double MinYValue() const override;
  double MaxYValue() const override;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value)) Repaint();
  }

  TCandleStyle fCandleStyle = TCandleStyle::csCandleStick;
  int fCandleWidth = 4;
  ColorRef fUpCloseColor = clWhite;
  ColorRef fDownCloseColor = clRed;
  bool fShowOpenTick = true;
  bool fShowCloseTick = true;
  TChartPen fHighLowPen;
  // csLine: the close point of the candle drawn before, during one drawing pass.
  gfx::Point fPreviousClose;
};

}  // namespace dz::chart
