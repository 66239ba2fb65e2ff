#pragma once
// Candles: five value lists that move together (Date, Close, High, Low, Open), filled a whole
// candle at a time and kept in date order.
#include "chart/line_series.h"

namespace dz::chart {

class TOHLCSeries : public TCustomSeries {
 public:
  explicit TOHLCSeries(std::string name = {});

  TChartValueList& DateValues() { return XValues(); }
  const TChartValueList& DateValues() const { return XValues(); }
  TChartValueList& CloseValues() { return YValues(); }
  const TChartValueList& CloseValues() const { return YValues(); }
  TChartValueList& HighValues() { return fHighValues; }
  const TChartValueList& HighValues() const { return fHighValues; }
  TChartValueList& LowValues() { return fLowValues; }
  const TChartValueList& LowValues() const { return fLowValues; }
  TChartValueList& OpenValues() { return fOpenValues; }
  const TChartValueList& OpenValues() const { return fOpenValues; }

  // Adds a candle at its date (after candles of the same date); returns its index, or -1 when
  // OnBeforeAdd vetoed it. The values are stored as given, unchecked.
  int AddCandle(double date, double open, double high, double low, double close);

  // The smallest and largest of all four price lists.
  double MinYValue() const override;
  double MaxYValue() const override;

  // Points are only copied from other candle series.
  bool AcceptsSource(const TChartSeries& source) const override;

 private:
  TChartValueList& fHighValues;
  TChartValueList& fLowValues;
  TChartValueList& fOpenValues;
};

}  // namespace dz::chart
