/*
 * Implements one value list as a manually grown array of doubles with a count and a capacity,
 * ordered insertion, bounds-checked edits and lazily computed statistics. Every edit calls Changed
 * to mark the statistics stale, and the next Minimum, Maximum or total read recomputes all of them
 * in one pass. Name, Order and DateTime repaint the owner on change, while ValueSource asks the
 * owner to recalculate instead.
 */
#include "chart/value_list.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "chart/chart_exception.h"
#include "chart/series.h"

namespace dz::chart {

TChartValueList::TChartValueList(TChartSeries& owner, std::string name, TChartListOrder order)
    : fOwner(owner), fName(std::move(name)), fOrder(order) {}

void TChartValueList::SetName(std::string value) {
  if (StoreIfChanged(fName, std::move(value))) fOwner.Repaint();
}

void TChartValueList::SetOrder(TChartListOrder value) {
  if (StoreIfChanged(fOrder, value)) fOwner.Repaint();
}

void TChartValueList::SetDateTime(bool value) {
  if (StoreIfChanged(fDateTime, value)) fOwner.Repaint();
}

void TChartValueList::SetValueSource(std::string value) {
  if (StoreIfChanged(fValueSource, std::move(value))) fOwner.RequestRecalculation();
}

double TChartValueList::ValueAt(int index) const {
  assert(index >= 0 && index < fCount);
  return fValues[std::size_t(index)];
}

// `last` is inclusive. Insertion passes fCount so that appending is allowed, and removal passes
// fCount - 1.
void TChartValueList::CheckIndex(int index, int last) const {
  if (index < 0 || index > last)
    throw ChartException("Value list " + fName + ": index " + std::to_string(index) + " out of bounds (0 to " +
                         std::to_string(last) + ").");
}

// Storage grows only when the array is full, by CapacityStep: a full list of 1000 values gets room
// for 2000. The new slots are left uninitialised and only the first fCount values are copied.
void TChartValueList::MakeRoomForOne() {
  if (fCount < fCapacity) return;
  auto grown = std::make_unique_for_overwrite<double[]>(std::size_t(fCapacity) + CapacityStep);
  std::copy_n(fValues.get(), fCount, grown.get());
  fValues = std::move(grown);
  fCapacity += CapacityStep;
}

// The scan back runs only when the value breaks the order against the last value, and the strict
// comparisons place equal values after existing ones. Ascending {1,3,5} with v = 3 stops at index
// 2, giving {1,3,3,5}; loNone always appends.
int TChartValueList::InsertOrdered() {
  const double v = fPendingValue;
  int index = fCount;
  if (fCount > 0) {
    const double last = fValues[std::size_t(fCount - 1)];
    if (fOrder == TChartListOrder::loAscending && v < last) {
      while (index > 0 && fValues[std::size_t(index - 1)] > v) --index;
    } else if (fOrder == TChartListOrder::loDescending && v > last) {
      while (index > 0 && fValues[std::size_t(index - 1)] < v) --index;
    }
  }
  InsertValueAt(index, v);
  return index;
}

// copy_backward is used because the source and destination ranges overlap when values move up by
// one.
void TChartValueList::InsertValueAt(int index, double value) {
  CheckIndex(index, fCount);
  MakeRoomForOne();
  double* values = fValues.get();
  std::copy_backward(values + index, values + fCount, values + fCount + 1);
  values[index] = value;
  ++fCount;
  Changed();
}

void TChartValueList::RemoveValueAt(int index) {
  CheckIndex(index, fCount - 1);
  RemoveValueRange(index, 1);
}

// An index equal to fCount is accepted, and both it and a negative count clamp `count` to 0, so
// the call does nothing.
void TChartValueList::RemoveValueRange(int index, int count) {
  CheckIndex(index, fCount);
  count = std::clamp(count, 0, fCount - index);
  if (count == 0) return;
  double* values = fValues.get();
  std::copy(values + index + count, values + fCount, values + index);
  fCount -= count;
  Changed();
}

void TChartValueList::ResetValues() {
  fValues.reset();
  fCapacity = 0;
  fCount = 0;
  Changed();
}

// An empty list yields zero for every statistic. The first value seeds the minimum and maximum, so
// the else-if cannot miss an update.
void TChartValueList::RecomputeStatistics() const {
  fMinimum = fMaximum = fTotal = fAbsoluteTotal = 0;
  if (fCount > 0) {
    fMinimum = fMaximum = fValues[0];
    for (double v : Values()) {
      if (v < fMinimum)
        fMinimum = v;
      else if (v > fMaximum)
        fMaximum = v;
      fTotal += v;
      fAbsoluteTotal += std::fabs(v);
    }
  }
  fStatsStale = false;
}

double TChartValueList::MinimumValue() const {
  if (fStatsStale) RecomputeStatistics();
  return fMinimum;
}

double TChartValueList::MaximumValue() const {
  if (fStatsStale) RecomputeStatistics();
  return fMaximum;
}

double TChartValueList::ValueTotal() const {
  if (fStatsStale) RecomputeStatistics();
  return fTotal;
}

double TChartValueList::AbsoluteTotal() const {
  if (fStatsStale) RecomputeStatistics();
  return fAbsoluteTotal;
}

// Dependants are told that points changed from index 0.
void TChartValueList::NumberSequentially() {
  for (int i = 0; i < fCount; ++i) fValues[std::size_t(i)] = i;
  Changed();
  fOwner.NotifyDependants(TDependantEvent::PointsModified, 0);
}

void TChartValueList::SwapValues(int first, int second) {
  CheckIndex(first, fCount - 1);
  CheckIndex(second, fCount - 1);
  std::swap(fValues[std::size_t(first)], fValues[std::size_t(second)]);
  Changed();
  fOwner.NotifyDependants(TDependantEvent::PointsModified, first);
}

// With fewer than two values there is nothing to rotate.
void TChartValueList::RotateFirstToLast() {
  if (fCount < 2) return;
  std::rotate(fValues.get(), fValues.get() + 1, fValues.get() + fCount);
  Changed();
}

}  // namespace dz::chart
