/*
 * Builds a candle series: the X list is renamed Date and the Y list Close, and High, Low and Open
 * are added at indexes 2 to 4. A candle's extra values go in as pending values, and AddPoint then
 * stores every list at the index the date takes.
 */
#include "chart/ohlc_series.h"

#include <algorithm>

namespace dz::chart {

TOHLCSeries::TOHLCSeries(std::string name)
    : TCustomSeries(std::move(name), false),
      fHighValues(AddValueList("High")),
      fLowValues(AddValueList("Low")),
      fOpenValues(AddValueList("Open")) {
  XValues().SetName("Date");
  XValues().SetDateTime(true);
  YValues().SetName("Close");
}

int TOHLCSeries::AddCandle(double date, double open, double high, double low, double close) {
  // These must come before AddPoint, which inserts each extra list's PendingValue.
  fHighValues.SetPendingValue(high);
  fLowValues.SetPendingValue(low);
  fOpenValues.SetPendingValue(open);
  return AddPoint(date, close);
}

double TOHLCSeries::MinYValue() const {
  return std::min({CloseValues().MinimumValue(), fHighValues.MinimumValue(), fLowValues.MinimumValue(),
                   fOpenValues.MinimumValue()});
}

double TOHLCSeries::MaxYValue() const {
  return std::max({CloseValues().MaximumValue(), fHighValues.MaximumValue(), fLowValues.MaximumValue(),
                   fOpenValues.MaximumValue()});
}

bool TOHLCSeries::AcceptsSource(const TChartSeries& source) const {
  return dynamic_cast<const TOHLCSeries*>(&source) != nullptr;
}

}  // namespace dz::chart
