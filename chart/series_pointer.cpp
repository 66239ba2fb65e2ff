/*
 * Sets the marker's width and height only after CheckPointerSize rejects values of zero or less
 * with ChartException, so a bad size is never stored and never fires the change handler.
 */
#include "chart/series_pointer.h"

#include "chart/chart_exception.h"

namespace dz::chart {
namespace {

void CheckPointerSize(int value) {
  if (value <= 0) throw ChartException("Pointer size must be greater than zero");
}

}  // namespace

TSeriesPointer::TSeriesPointer(const ChangeHandler& changed) : fChanged(changed), fPen(changed), fBrush(changed) {}

void TSeriesPointer::SetHorizSize(int value) {
  CheckPointerSize(value);
  Set(fHorizSize, value);
}

void TSeriesPointer::SetVertSize(int value) {
  CheckPointerSize(value);
  Set(fVertSize, value);
}

}  // namespace dz::chart
