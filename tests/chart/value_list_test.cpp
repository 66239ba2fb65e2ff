/*
 * Checks how a chart series' value list places pending values by its order, grows and keeps its
 * storage, keeps minimum, maximum and totals current after each change, and refuses indexes
 * outside the list. Each test takes the list from a fresh TChartSeries, through XValues or
 * YValues, and works on it only through the list's own methods.
 */
#include "chart/value_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/chart_exception.h"
#include "chart/series.h"

namespace dz::chart {
namespace {

// Copies the stored values into a vector so a whole list can be compared with one EXPECT_EQ.
std::vector<double> ValuesOf(const TChartValueList& list) { return {list.Values().begin(), list.Values().end()}; }

// One row of the table below: the order to set, the values inserted one by one, the index
// InsertOrdered must return for each, and the final contents.
struct OrderedInsertionCase {
  TChartListOrder order;
  std::vector<double> inserted;
  std::vector<int> indexes;
  std::vector<double> stored;
};

TEST(ValueList, InsertsWhereItsOrderPutsTheValue) {
  // Equal values go after the ones already stored: in {2, 1, 2} the second 2 lands at index 2,
  // behind the first. In {5, 3, 4} ascending, 5 goes to 0, 3 goes before it at 0, and 4 goes
  // between them at 1. With loNone each value is appended.
  const OrderedInsertionCase cases[] = {
      {TChartListOrder::loAscending, {5, 3, 4}, {0, 0, 1}, {3, 4, 5}},
      {TChartListOrder::loAscending, {2, 1, 2}, {0, 0, 2}, {1, 2, 2}},
      {TChartListOrder::loAscending, {1, 1, 0.5}, {0, 1, 0}, {0.5, 1, 1}},
      {TChartListOrder::loAscending, {1, 3, 1}, {0, 1, 1}, {1, 1, 3}},
      {TChartListOrder::loDescending, {3, 5, 4}, {0, 0, 1}, {5, 4, 3}},
      {TChartListOrder::loDescending, {3, 3, 4}, {0, 1, 0}, {4, 3, 3}},
      {TChartListOrder::loNone, {5, 3, 4}, {0, 1, 2}, {5, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.inserted));
    TChartSeries series;
    TChartValueList& list = series.XValues();
    list.SetOrder(c.order);
    std::vector<int> indexes;
    for (double v : c.inserted) {
      // InsertOrdered takes its value from the pending value, so that value must be set before
      // each call.
      list.SetPendingValue(v);
      indexes.push_back(list.InsertOrdered());
    }
    EXPECT_EQ(indexes, c.indexes);
    EXPECT_EQ(ValuesOf(list), c.stored);
  }
}

TEST(ValueList, StorageGrowsInSteps) {
  TChartSeries series;
  TChartValueList& list = series.YValues();
  std::vector<int> growingAdditions;
  for (int i = 1; i <= 2000; ++i) {
    // Capacity changes only on additions 1 and 1001 and ends at 2000, so storage grows a thousand
    // slots at a time.
    const int before = list.Capacity();
    list.InsertValueAt(list.Count(), i);
    if (list.Capacity() != before) growingAdditions.push_back(i);
  }
  EXPECT_EQ(growingAdditions, (std::vector<int>{1, 1001}));
  EXPECT_EQ(list.Capacity(), 2000);

  // Removes the first 1500 values, so 1501 becomes the first.
  list.RemoveValueRange(0, 1500);
  EXPECT_EQ(list.Count(), 500);
  EXPECT_EQ(list.Capacity(), 2000) << "removing never shrinks the storage";
  EXPECT_EQ(list.FirstValue(), 1501);

  list.ResetValues();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0) << "a reset releases the storage";
}

struct StatisticsCase {
  std::vector<double> values;
  double minimum, maximum, total, absoluteTotal;
};

TEST(ValueList, Statistics) {
  // An empty list reports zero for every statistic. The last row shows totals cancelling: 3 - 9 +
  // 7 - 1 is 0, while the absolute values add up to 20.
  const StatisticsCase cases[] = {
      {{}, 0, 0, 0, 0},
      {{-2, 5}, -2, 5, 3, 7},
      {{5, -2}, -2, 5, 3, 7},
      {{4}, 4, 4, 4, 4},
      {{3, -9, 7, -1}, -9, 7, 0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    TChartSeries series;
    TChartValueList& list = series.YValues();
    for (double v : c.values) list.InsertValueAt(list.Count(), v);
    EXPECT_EQ(list.MinimumValue(), c.minimum);
    EXPECT_EQ(list.MaximumValue(), c.maximum);
    EXPECT_EQ(list.ValueTotal(), c.total);
    EXPECT_EQ(list.AbsoluteTotal(), c.absoluteTotal);
    EXPECT_EQ(list.ValueRange(), c.maximum - c.minimum);
  }
}

TEST(ValueList, StatisticsFollowEveryChange) {
  TChartSeries series;
  TChartValueList& list = series.YValues();
  list.InsertValueAt(0, 1);
  list.InsertValueAt(1, 2);
  EXPECT_EQ(list.MaximumValue(), 2);
  list.InsertValueAt(0, 10);
  EXPECT_EQ(list.MaximumValue(), 10);
  // Removing the 10 has to bring the maximum back down to 2, so the maximum is worked out again
  // and not only raised on insertion.
  list.RemoveValueAt(0);
  EXPECT_EQ(list.MaximumValue(), 2);
  list.RotateFirstToLast();
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{2, 1}));
  // Numbering two values gives 0 and 1, whose total is 1.
  list.NumberSequentially();
  EXPECT_EQ(list.ValueTotal(), 1);
  list.ResetValues();
  EXPECT_EQ(list.MaximumValue(), 0);
}

TEST(ValueList, RejectsIndexesOutsideTheList) {
  TChartSeries series;
  TChartValueList& list = series.YValues();
  list.InsertValueAt(0, 7);
  // Inserting at Count is allowed, and index 2 is one past it. The failed calls leave the single 7
  // untouched, as the last check shows.
  EXPECT_THROW(list.InsertValueAt(2, 1), ChartException);
  EXPECT_THROW(list.InsertValueAt(-1, 1), ChartException);
  EXPECT_THROW(list.RemoveValueAt(1), ChartException);
  EXPECT_THROW(list.SwapValues(0, 1), ChartException);
  EXPECT_EQ(ValuesOf(list), (std::vector<double>{7}));
}

}  // namespace
}  // namespace dz::chart
