#pragma once
// One dimension of a series: a growable array of doubles (X, Y, Open, High, ...), kept in the order
// its `Order` asks for, with cached statistics. Point i of a series is the i-th value of each list.
#include <memory>
#include <span>
#include <string>

namespace dz::chart {

class TChartSeries;

enum class TChartListOrder { loNone, loAscending, loDescending };

class TChartValueList {
 public:
  // Storage grows by this many values whenever a value is added to a full array.
  static constexpr int CapacityStep = 1000;

  TChartValueList(const TChartValueList&) = delete;
  TChartValueList& operator=(const TChartValueList&) = delete;

  TChartSeries& Owner() const { return fOwner; }

  const std::string& Name() const { return fName; }
  TChartListOrder Order() const { return fOrder; }
  bool DateTime() const { return fDateTime; }
  // Name of the source series' list this list is computed from (empty: the source's Y values).
  const std::string& ValueSource() const { return fValueSource; }

  void SetName(std::string value);
  void SetOrder(TChartListOrder value);
  void SetDateTime(bool value);
  void SetValueSource(std::string value);

  // The value the next InsertOrdered stores; the series sets it before inserting a point.
  double PendingValue() const { return fPendingValue; }
  void SetPendingValue(double value) { fPendingValue = value; }

  int Count() const { return fCount; }
  int Capacity() const { return fCapacity; }

  // Plain reads: the index must lie in 0 .. Count() - 1 (checked by assertions only).
  double ValueAt(int index) const;
  double operator[](int index) const { return ValueAt(index); }
  double FirstValue() const { return ValueAt(0); }
  double LastValue() const { return ValueAt(fCount - 1); }
  std::span<const double> Values() const { return {fValues.get(), std::size_t(fCount)}; }

  // Stores PendingValue where Order puts it (equal values after the existing ones) and returns
  // its index.
  int InsertOrdered();
  // Stores `value` at `index` (0 .. Count()), shifting the rest up; no ordering check.
  void InsertValueAt(int index, double value);
  void RemoveValueAt(int index);
  // Removes up to `count` values from `index` on (fewer when the list ends first).
  void RemoveValueRange(int index, int count);
  // Empties the list and releases its storage.
  void ResetValues();

  double MinimumValue() const;
  double MaximumValue() const;
  double ValueTotal() const;
  double AbsoluteTotal() const;
  double ValueRange() const { return MaximumValue() - MinimumValue(); }

  // Value i := i for every i; the owner's dependants learn that points were modified.
  void NumberSequentially();
  // Exchanges two values; the owner's dependants learn that points were modified.
  void SwapValues(int first, int second);
  // Moves the first value to the end; nobody is told.
  void RotateFirstToLast();

 private:
  friend class TChartSeries;  // creates its lists
  TChartValueList(TChartSeries& owner, std::string name, TChartListOrder order);

  void MakeRoomForOne();
  void Changed() { fStatsStale = true; }
  void CheckIndex(int index, int last) const;
  void RecomputeStatistics() const;

  TChartSeries& fOwner;
  std::string fName;
  TChartListOrder fOrder;
  bool fDateTime = false;
  std::string fValueSource;
  double fPendingValue = 0;

  std::unique_ptr<double[]> fValues;
  int fCapacity = 0;
  int fCount = 0;

  mutable bool fStatsStale = true;
  mutable double fMinimum = 0;
  mutable double fMaximum = 0;
  mutable double fTotal = 0;
  mutable double fAbsoluteTotal = 0;
};

}  // namespace dz::chart
