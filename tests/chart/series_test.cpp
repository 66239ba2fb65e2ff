/*
 * Tests the base series. Covered are adding, deleting and labelling points in X order; repaint and
 * change requests sent to a FakeChart; and the colours and axes given when a series joins a chart.
 * It also tests the links from a source series to its dependants. Network builds the shared
 * dependant setup: one source with three points, a plain copy and a function-driven average, both
 * CountingSeries so full rebuilds can be counted. DeleteError and ErrorOf turn a ChartException
 * into its message so error texts can be compared as strings.
 */
#include "chart/series.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/chart_exception.h"
#include "chart/function.h"
#include "chart/line_series.h"
#include "fake_chart.h"

namespace dz::chart {
namespace {

using testing::FakeChart;

std::vector<double> ValuesOf(const TChartValueList& list) { return {list.Values().begin(), list.Values().end()}; }

// Returns the ChartException message, or "no error" when DeletePoint succeeds. Other exception
// types are not caught and propagate.
std::string DeleteError(TChartSeries& series, int index) {
  try {
    series.DeletePoint(index);
  } catch (const ChartException& e) {
    return e.what();
  }
  return "no error";
}

TEST(SeriesPoints, PositionsStayOrderedAndValuesFollowThem) {
  TChartSeries series;
  std::vector<int> indexes;
  // AddPoint keeps X ascending and returns the insert index: 5 goes to 0, then 3 goes before it to
  // 0, then 4 goes between them to 1.
  for (double x : {5.0, 3.0, 4.0}) indexes.push_back(series.AddPoint(x, x * 10));
  EXPECT_EQ(indexes, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(ValuesOf(series.XValues()), (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(ValuesOf(series.YValues()), (std::vector<double>{30, 40, 50}));

  // An equal X is placed after the existing one, so 41 lands right after 40.
  series.AddPoint(4, 41);
  EXPECT_EQ(ValuesOf(series.YValues()), (std::vector<double>{30, 40, 41, 50})) << "equal x: after the first";
}

TEST(SeriesPoints, AddValuePlacesTheValueAtTheNextPosition) {
  TChartSeries series;
  // AddValue uses the current point count as X, so the values get 0, 1 and 2. A null value still
  // takes a position and stores 0 as Y.
  series.AddValue(7);
  series.AddNullValue();
  series.AddValue(9);
  EXPECT_EQ(ValuesOf(series.XValues()), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(ValuesOf(series.YValues()), (std::vector<double>{7, 0, 9}));
  EXPECT_TRUE(series.IsNullPoint(1));
  EXPECT_FALSE(series.IsNullPoint(2));
}

TEST(SeriesPoints, DeletingAMissingPointNamesTheBounds) {
  // The bounds in the message are 0 and PointCount - 1, so an empty series reads "0 to -1".
  // Negative and too-large indexes are refused in the same way, and the series is left unchanged.
  const struct {
    int points, index;
    const char* message;
  } cases[] = {
      {3, 3, "Series Delete: ValueIndex 3 out of bounds (0 to 2)."},
      {3, 7, "Series Delete: ValueIndex 7 out of bounds (0 to 2)."},
      {0, 0, "Series Delete: ValueIndex 0 out of bounds (0 to -1)."},
      {3, -1, "Series Delete: ValueIndex -1 out of bounds (0 to 2)."},
  };
  for (const auto& c : cases) {
    TChartSeries series;
    for (int i = 0; i < c.points; ++i) series.AddValue(i);
    EXPECT_EQ(DeleteError(series, c.index), c.message);
    EXPECT_EQ(series.PointCount(), c.points) << "nothing changes";
  }
}

TEST(SeriesPoints, DeletePointRemovesThePointFromEveryList) {
  TChartSeries series;
  series.AddPoint(1, 10);
  series.AddPoint(2, 20, "two", clBlue);
  series.AddPoint(3, 30, "three");
  // Deleting index 1 also drops that point's label and own colour. Index 1 then carries the third
  // point's label and is no longer blue.
  series.DeletePoint(1);
  EXPECT_EQ(ValuesOf(series.XValues()), (std::vector<double>{1, 3}));
  EXPECT_EQ(ValuesOf(series.YValues()), (std::vector<double>{10, 30}));
  EXPECT_EQ(series.PointLabel(1), "three");
  EXPECT_NE(series.PointColor(1), clBlue);
}

TEST(SeriesPoints, DeletePointsRemovesARun) {
  // A run that reaches past the end stops at the last point. A start equal to the count, or a
  // count of 0, removes nothing. With renumber set, the remaining points get X = 0, 1, 2 and so
  // on.
  const struct {
    int start, count;
    bool renumber;
    std::vector<double> positions;
  } cases[] = {
      {1, 2, false, {10, 40, 50}},
      {3, 10, false, {10, 20, 30}},   // the run ends with the series
      {5, 1, false, {10, 20, 30, 40, 50}},
      {2, 0, false, {10, 20, 30, 40, 50}},
      {1, 2, true, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    TChartSeries series;
    // Each label is its point's X as text, and Y equals X. The last check therefore shows that the
    // labels moved with the remaining points.
    for (double x : {10, 20, 30, 40, 50}) series.AddPoint(x, x, std::to_string(int(x)), clBlue);
    series.DeletePoints(c.start, c.count, c.renumber);
    ASSERT_EQ(ValuesOf(series.XValues()), c.positions);
    EXPECT_EQ(series.YValues().Count(), series.PointCount());
    EXPECT_EQ(series.PointLabel(series.PointCount() - 1), std::to_string(int(series.YValues().LastValue())));
  }
}

TEST(SeriesPoints, LabelsAreSparse) {
  TChartSeries series;
  // Only labelled points store a label. Unlabelled points, and indexes past the end, read as
  // empty.
  for (int i = 0; i < 4; ++i) series.AddValue(i);
  series.AddValue(4, "fifth");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(series.PointLabel(i), "");
  EXPECT_EQ(series.PointLabel(4), "fifth");
  EXPECT_EQ(series.PointLabel(9), "");

  // A point inserted at the front shifts every later label by one index.
  series.AddPoint(-1, 0, "first");
  EXPECT_EQ(series.PointLabel(0), "first");
  EXPECT_EQ(series.PointLabel(5), "fifth") << "later labels move with their points";
}

TEST(SeriesPoints, OwnColoursAreKeptPerPoint) {
  TChartSeries series;
  // Points without their own colour show the series colour until ColorEachPoint is set, and then
  // the palette colour of their index. An own colour wins in both modes and moves with its point
  // when points are inserted.
  series.SetSeriesColor(clGreen);
  series.AddValue(1);
  series.AddValue(2);
  series.AddValue(3, "", clBlue);
  EXPECT_EQ(series.PointColor(0), clGreen);
  EXPECT_EQ(series.PointColor(1), clGreen);
  EXPECT_EQ(series.PointColor(2), clBlue);

  series.AddPoint(-1, 0);
  EXPECT_EQ(series.PointColor(0), clGreen);
  EXPECT_EQ(series.PointColor(3), clBlue);

  series.SetColorEachPoint(true);
  EXPECT_EQ(series.PointColor(1), DefaultPaletteColor(1));
  EXPECT_EQ(series.PointColor(3), clBlue) << "an own colour wins over the palette";

  // ClearPoints drops the own colours with the points, but ColorEachPoint stays set, so the new
  // point 0 shows palette colour 0.
  series.ClearPoints();
  series.AddValue(1);
  EXPECT_EQ(series.PointColor(0), DefaultPaletteColor(0));
}

TEST(SeriesPoints, AVetoStoresNothingAndTellsNobody) {
  FakeChart chart;
  TLineSeries source, copy;
  source.SetParentChart(&chart);
  copy.SetParentChart(&chart);
  copy.SetDataSource(&source);
  int afterAdd = 0;
  source.SetOnAfterAdd([&](TChartSeries&, int) { ++afterAdd; });
  // The hook returns false once the source has a point, which refuses every later addition. A
  // refused AddPoint returns -1, skips OnAfterAdd, sends nothing to the copy and requests no
  // repaint.
  source.SetOnBeforeAdd([](TChartSeries& s) { return s.PointCount() < 1; });
  const int repaints = chart.repaints;

  EXPECT_EQ(source.AddPoint(1, 1), 0);
  EXPECT_EQ(source.AddPoint(2, 2), -1);
  EXPECT_EQ(source.PointCount(), 1);
  EXPECT_EQ(copy.PointCount(), 1);
  EXPECT_EQ(afterAdd, 1);
  EXPECT_EQ(chart.repaints, repaints + 2) << "one request each for the source and its copy";
}

TEST(SeriesPoints, RepaintRequests) {
  FakeChart chart;
  TChartSeries series;
  series.SetParentChart(&chart);
  // The count starts after joining the chart, which may itself request a repaint.
  chart.repaints = 0;

  series.AddValue(1);
  series.DeletePoint(0);
  series.ClearPoints();
  EXPECT_EQ(chart.repaints, 3) << "every change of an active series";

  series.SetActive(false);
  // Switching the series off is itself a change, so the count is reset only after it.
  chart.repaints = 0;
  series.AddValue(1);
  series.ClearPoints();
  EXPECT_EQ(chart.repaints, 0) << "an inactive series asks for nothing";

  series.SetActive(true);
  chart.repaints = chart.seriesChanges = 0;
  series.BeginBatch();
  series.AddValue(1);
  series.AddValue(2);
  EXPECT_EQ(chart.repaints, 0) << "additions inside a batch are silent";
  series.EndBatch();
  EXPECT_EQ(chart.seriesChanges, 1) << "the chart learns of the batch once, at its end";
}

TEST(SeriesPoints, SettersNotifyOnlyOnAChange) {
  using Setter = std::function<void(TChartSeries&)>;
  // Each setter runs twice on a fresh chart and series. The first call changes a default and sends
  // exactly one repaint request; the second sends none. This holds for the nested pen, brush and
  // value-list settings as well.
  const std::pair<const char*, Setter> setters[] = {
      {"SeriesColor", [](TChartSeries& s) { s.SetSeriesColor(clBlue); }},
      {"ColorEachPoint", [](TChartSeries& s) { s.SetColorEachPoint(true); }},
      {"Active", [](TChartSeries& s) { s.SetActive(false); }},
      {"HorizAxis", [](TChartSeries& s) { s.SetHorizAxis(THorizAxis::aTopAxis); }},
      {"XValues.DateTime", [](TChartSeries& s) { s.XValues().SetDateTime(true); }},
      {"YValues.Order", [](TChartSeries& s) { s.YValues().SetOrder(TChartListOrder::loAscending); }},
      {"Pen.Width", [](TChartSeries& s) { s.Pen().SetWidth(2); }},
      {"Brush.Style", [](TChartSeries& s) { s.Brush().SetStyle(gfx::BrushStyle::Clear); }},
  };
  for (const auto& [name, set] : setters) {
    SCOPED_TRACE(name);
    FakeChart chart;
    TChartSeries series;
    series.SetParentChart(&chart);
    chart.repaints = 0;
    set(series);
    EXPECT_EQ(chart.repaints, 1);
    set(series);
    EXPECT_EQ(chart.repaints, 1) << "the same value again changes nothing";
  }
}

TEST(SeriesPoints, ValueListByNameIgnoresCaseAndFallsBackToY) {
  TChartSeries series;
  // A plain series has no lists besides X and Y, so every name, X included, returns the Y list.
  EXPECT_EQ(&series.ValueListByName("X"), &series.YValues()) << "only the extra lists are searched";
  EXPECT_EQ(&series.ValueListByName("anything"), &series.YValues());
}

// --- Chart attachment --------------------------------------------------------------------------

TEST(SeriesChart, AutomaticColoursAreTheFreePaletteColoursInOrder) {
  // A series without its own colour gets the first palette colour no other series on the chart
  // uses, which gives red, green and yellow in joining order. A colour set by hand is kept even
  // when another series already has it.
  FakeChart chart;
  TChartSeries first, second, third, fixed;
  fixed.SetSeriesColor(clRed);
  for (TChartSeries* s : {&first, &second, &third}) s->SetParentChart(&chart);
  EXPECT_EQ(first.SeriesColor(), clRed);
  EXPECT_EQ(second.SeriesColor(), clGreen);
  EXPECT_EQ(third.SeriesColor(), clYellow);
  fixed.SetParentChart(&chart);
  EXPECT_EQ(fixed.SeriesColor(), clRed) << "a colour set by hand stays";
  // The chart lists its series in the order they joined.
  EXPECT_EQ(chart.series, (std::vector<TChartSeries*>{&first, &second, &third, &fixed}));
}

TEST(SeriesChart, AxesFollowTheAxisSettings) {
  const struct {
    THorizAxis horiz;
    TVertAxis vert;
    TAxisPlace expectedHoriz, expectedVert;
  } cases[] = {
      {THorizAxis::aBottomAxis, TVertAxis::aLeftAxis, TAxisPlace::Bottom, TAxisPlace::Left},
      {THorizAxis::aTopAxis, TVertAxis::aRightAxis, TAxisPlace::Top, TAxisPlace::Right},
      {THorizAxis::aBothHorizAxis, TVertAxis::aBothVertAxis, TAxisPlace::Bottom, TAxisPlace::Left},
  };
  for (const auto& c : cases) {
    FakeChart chart;
    TChartSeries series;
    series.SetHorizAxis(c.horiz);
    series.SetVertAxis(c.vert);
    // On a chart, each setting resolves to the chart's standard axis at that place; the Both
    // settings resolve to Bottom and Left.
    EXPECT_EQ(series.GetHorizAxis(), nullptr) << "no chart, no axes";
    series.SetParentChart(&chart);
    EXPECT_EQ(series.GetHorizAxis(), chart.StandardAxis(c.expectedHoriz));
    EXPECT_EQ(series.GetVertAxis(), chart.StandardAxis(c.expectedVert));
  }
  FakeChart chart;
  TChartSeries series;
  series.SetParentChart(&chart);
  series.SetHorizAxis(THorizAxis::aTopAxis);
  EXPECT_EQ(series.GetHorizAxis(), chart.StandardAxis(TAxisPlace::Top)) << "a change on a chart re-resolves";
}

TEST(SeriesChart, ASeriesLeavesItsChart) {
  FakeChart chart, other;
  auto series = std::make_unique<TChartSeries>();
  series->SetParentChart(&chart);
  // Joining a second chart first removes the series from the list of the one it was on.
  series->SetParentChart(&other);
  EXPECT_TRUE(chart.series.empty());
  EXPECT_EQ(other.series.size(), 1u);
  series.reset();
  EXPECT_TRUE(other.series.empty()) << "a destroyed series leaves the chart's list";
}

// --- Dependants --------------------------------------------------------------------------------

// A line series that counts its full rebuilds.
class CountingSeries : public TLineSeries {
 public:
  void RecalculateFrom(const TChartSeries& source) override {
    ++rebuilds;
    TLineSeries::RecalculateFrom(source);
  }
  int rebuilds = 0;
};

// A source with points (1, 10), (2, 20), (3, 30); `copy` takes its points as they come, `average`
// computes them through a function (period 1: the average equals the values).
struct Network {
  // The series join the chart before linking, since SetDataSource needs a parent chart. The points
  // are added before linking, so each link rebuilds from all three; the counters are then reset to
  // zero.
  Network() {
    for (TChartSeries* s : std::initializer_list<TChartSeries*>{&source, &copy, &average}) s->SetParentChart(&chart);
    for (int i = 1; i <= 3; ++i) source.AddPoint(i, i * 10);
    auto function = std::make_unique<TExpMovAveFunction>();
    function->SetPeriod(1);
    average.SetFunction(std::move(function));
    copy.SetDataSource(&source);
    average.SetDataSource(&source);
    copy.rebuilds = average.rebuilds = 0;
  }

  FakeChart chart;
  TLineSeries source;
  CountingSeries copy, average;
};

TEST(SeriesDependants, LinkingRebuildsFromTheSource) {
  Network net;
  EXPECT_EQ(ValuesOf(net.copy.YValues()), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(ValuesOf(net.average.YValues()), (std::vector<double>{10, 20, 30}));
  // Dependants are listed in the order they were linked. A series fed by a source has no data of
  // its own.
  EXPECT_EQ(net.source.Dependants(), (std::vector<TChartSeries*>{&net.copy, &net.average}));
  EXPECT_EQ(net.copy.DataSource(), &net.source);
  EXPECT_FALSE(net.copy.HasOwnData());
  EXPECT_TRUE(net.source.HasOwnData());
}

TEST(SeriesDependants, EachSourceChangeReachesTheDependantsItConcerns) {
  using V = std::vector<double>;
  // Single insertions and deletions reach the copy point by point. The function-driven average
  // ignores them and keeps {10, 20, 30} until a refresh, the end of a batch or a change to the
  // source values rebuilds it. A clear empties both. The copy's X list always matches the
  // source's.
  const struct {
    const char* name;
    std::function<void(TChartSeries&)> change;
    V copy, average;
  } cases[] = {
      {"AddPoint", [](TChartSeries& s) { s.AddPoint(4, 40); }, V{10, 20, 30, 40}, V{10, 20, 30}},
      {"DeletePoint", [](TChartSeries& s) { s.DeletePoint(0); }, V{20, 30}, V{10, 20, 30}},
      {"DeletePoints", [](TChartSeries& s) { s.DeletePoints(0, 2); }, V{30}, V{10, 20, 30}},
      {"ClearPoints", [](TChartSeries& s) { s.ClearPoints(); }, V{}, V{}},
      {"RefreshDependants",
       [](TChartSeries& s) {
         s.AddPoint(4, 40);
         s.RefreshDependants();
       },
       V{10, 20, 30, 40}, V{10, 20, 30, 40}},
      {"batch",
       [](TChartSeries& s) {
         s.BeginBatch();
         s.AddPoint(4, 40);
         s.AddPoint(0, 0);
         s.EndBatch();
       },
       V{0, 10, 20, 30, 40}, V{0, 10, 20, 30, 40}},
      {"SwapValues", [](TChartSeries& s) { s.YValues().SwapValues(0, 2); }, V{30, 20, 10}, V{30, 20, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Network net;
    c.change(net.source);
    EXPECT_EQ(ValuesOf(net.copy.YValues()), c.copy);
    EXPECT_EQ(ValuesOf(net.average.YValues()), c.average);
    EXPECT_EQ(ValuesOf(net.copy.XValues()), ValuesOf(net.source.XValues()));
  }
}

TEST(SeriesDependants, TriggersSwitchNotificationsOff) {
  // Insert, delete, clear and value changes each have their own trigger. Removing one trigger from
  // both dependants keeps them at {10, 20, 30} after the matching change.
  const struct {
    TRecalcTriggers removed;
    std::function<void(TChartSeries&)> change;
  } cases[] = {
      {RecalcOnInsert, [](TChartSeries& s) { s.AddPoint(4, 40); }},
      {RecalcOnDelete, [](TChartSeries& s) { s.DeletePoint(0); }},
      {RecalcOnClear, [](TChartSeries& s) { s.ClearPoints(); }},
      {RecalcOnModify, [](TChartSeries& s) { s.YValues().SwapValues(0, 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    Network net;
    net.copy.SetRecalcTriggers(AllRecalcTriggers & ~c.removed);
    net.average.SetRecalcTriggers(AllRecalcTriggers & ~c.removed);
    c.change(net.source);
    EXPECT_EQ(ValuesOf(net.copy.YValues()), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(ValuesOf(net.average.YValues()), (std::vector<double>{10, 20, 30}));
  }
}

TEST(SeriesDependants, ABatchRebuildsEachDependantOnceAndFiresNoAfterAdd) {
  Network net;
  int afterAdd = 0;
  net.source.SetOnAfterAdd([&](TChartSeries&, int) { ++afterAdd; });
  // Batches nest: two BeginBatch calls need two EndBatch calls. Only the outer end rebuilds, once
  // per dependant, and OnAfterAdd is not called for points added inside the batch. The six points
  // added bring the average to nine.
  net.source.BeginBatch();
  net.source.BeginBatch();
  for (int i = 4; i <= 9; ++i) net.source.AddPoint(i, i * 10);
  net.source.EndBatch();
  EXPECT_EQ(net.copy.rebuilds + net.average.rebuilds, 0) << "only the outermost batch counts";
  net.source.EndBatch();
  net.source.EndBatch();  // no batch open: nothing happens
  EXPECT_EQ(afterAdd, 0);
  EXPECT_EQ(net.copy.rebuilds, 1);
  EXPECT_EQ(net.average.rebuilds, 1);
  EXPECT_EQ(net.average.PointCount(), 9);
}

// Same as DeleteError, but for any action: it returns the ChartException message, or "no error" if
// nothing is thrown.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ChartException& e) {
    return e.what();
  }
  return "no error";
}

TEST(SeriesDependants, DataSourceErrorsChangeNothing) {
  Network net;
  TLineSeries loose;
  // Every refused SetDataSource throws and leaves the links and points as they were. The cases are
  // a series with no parent chart, a series as its own source (the message names the series), and
  // a source that would depend on its own dependant, directly or through third.
  EXPECT_EQ(ErrorOf([&] { loose.SetDataSource(&net.source); }), "No ParentChart to validate DataSource");
  EXPECT_EQ(net.source.Dependants().size(), 2u);

  net.copy.SetName("Series4");
  EXPECT_EQ(ErrorOf([&] { net.copy.SetDataSource(&net.copy); }), "No valid DataSource: Series4");
  EXPECT_EQ(ErrorOf([&] { net.source.SetDataSource(&net.copy); }), "Circular Series dependences are not allowed");
  CountingSeries third;
  third.SetParentChart(&net.chart);
  third.SetDataSource(&net.copy);
  EXPECT_EQ(ErrorOf([&] { net.source.SetDataSource(&third); }), "Circular Series dependences are not allowed");

  EXPECT_EQ(net.source.DataSource(), nullptr);
  EXPECT_EQ(ValuesOf(net.source.YValues()), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(net.copy.DataSource(), &net.source);
  EXPECT_EQ(ValuesOf(net.copy.YValues()), (std::vector<double>{10, 20, 30}));
}

TEST(SeriesDependants, RelinkingMovesTheDependant) {
  Network net;
  // Setting the same source again does nothing. A new source takes the dependant off the old
  // source's list and rebuilds it from the new points. nullptr unlinks it and, as it has no data
  // of its own, empties it.
  net.copy.SetDataSource(&net.source);
  EXPECT_EQ(net.copy.rebuilds, 0) << "the same source again is ignored";

  TLineSeries other;
  other.SetParentChart(&net.chart);
  other.AddPoint(1, 5);
  net.copy.SetDataSource(&other);
  EXPECT_EQ(net.source.Dependants(), (std::vector<TChartSeries*>{&net.average}));
  EXPECT_EQ(ValuesOf(net.copy.YValues()), (std::vector<double>{5}));

  net.copy.SetDataSource(nullptr);
  EXPECT_TRUE(other.Dependants().empty());
  EXPECT_EQ(net.copy.PointCount(), 0);
}

TEST(SeriesDependants, DestroyingEitherEndUnlinks) {
  Network net;
  {
    // Destroying a dependant removes it from its source's list when the block ends.
    CountingSeries temporary;
    temporary.SetParentChart(&net.chart);
    temporary.SetDataSource(&net.source);
    EXPECT_EQ(net.source.Dependants().size(), 3u);
  }
  EXPECT_EQ(net.source.Dependants().size(), 2u);

  auto doomed = std::make_unique<TLineSeries>();
  doomed->SetParentChart(&net.chart);
  doomed->AddPoint(1, 1);
  net.copy.SetDataSource(doomed.get());
  EXPECT_EQ(net.copy.PointCount(), 1);
  // Destroying a source unlinks its dependants and clears those without data of their own.
  doomed.reset();
  EXPECT_EQ(net.copy.DataSource(), nullptr);
  EXPECT_EQ(net.copy.PointCount(), 0) << "a dependant without own data is cleared with its source";
}

TEST(SeriesDependants, AFailedRebuildLeavesTheDependantResponsive) {
  Network net;
  // The exception thrown by OnBeforeAdd escapes RefreshDependants. UpdateDepth is still back at 0,
  // so once the hook is removed a later refresh rebuilds all three points.
  net.average.SetOnBeforeAdd([](TChartSeries&) -> bool { throw ChartException("refused"); });
  EXPECT_THROW(net.source.RefreshDependants(), ChartException);
  EXPECT_EQ(net.average.UpdateDepth(), 0);
  net.average.SetOnBeforeAdd(nullptr);
  net.source.RefreshDependants();
  EXPECT_EQ(net.average.PointCount(), 3);
}

TEST(SeriesDependants, AFunctionMovesBetweenSeries) {
  Network net;
  // ReleaseFunction hands the function out and clears its parent series, but the average keeps its
  // points.
  auto function = net.average.ReleaseFunction();
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function->ParentSeries(), nullptr);
  EXPECT_EQ(net.average.PointCount(), 3) << "giving the function away keeps the points";

  function->SetPeriod(5);
  // Giving the function to copy makes copy its parent and rebuilds copy once. From then on copy
  // ignores single source points, just as average does.
  net.copy.SetFunction(std::move(function));
  EXPECT_EQ(net.copy.Function()->ParentSeries(), &net.copy);
  EXPECT_EQ(net.copy.rebuilds, 1);
  net.source.AddPoint(4, 40);
  EXPECT_EQ(net.copy.PointCount(), 3) << "with a function it takes no single points";
}

}  // namespace
}  // namespace dz::chart
