/*
 * Checks the axis arithmetic: NextNiceStep climbs a 1-2-5 ladder of steps, NextDateTimeStep and
 * FindDateTimeStep walk the DateTimeSteps table, ValueIncrement and DateTimeIncrement turn a range
 * and a label count into a label step, and TAxisScale maps values to pixels and back. Each
 * TAxisScale case sets the value range with SetRange and the pixel span with SetSpan before
 * mapping. WidenForMargins then grows the work range so that the values land inside the margins.
 * Pixel positions round halves to the even pixel and clamp to plus or minus PixelLimit.
 */
#include "chart/axis_scale.h"

#include <gtest/gtest.h>

namespace dz::chart {
namespace {

TEST(AxisSteps, NiceStepsFollowOneTwoFive) {
  const struct {
    double from, next;
  } cases[] = {{1, 2}, {2, 5}, {5, 10}, {10, 20}, {0.37, 0.5}, {3.7, 5}, {7, 10}, {4.07, 5}, {0.0123, 0.02}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NextNiceStep(c.from), c.next) << c.from;
  // Zero cannot be scaled along the 1-2-5 ladder, so the expected result is SmallestIncrement
  // rather than zero.
  EXPECT_EQ(NextNiceStep(0), SmallestIncrement) << "a zero step must still grow";
}

TEST(AxisSteps, DateTimeStepsWalkUpTheTable) {
  const struct {
    double from, next;
  } cases[] = {
      {dts::OneSecond, 5 * dts::OneSecond},
      {2.6 * dts::OneSecond, 5 * dts::OneSecond},
      {dts::OneDay, 2},
      {3, dts::OneWeek},
      {dts::OneWeek, dts::HalfMonth},
      {120, 182},
      {dts::OneYear, dts::OneYear},
      {DateTimeSteps[0] / 2, dts::OneYear},
  };
  // A step of dts::OneDay goes to 2, so the table counts in days; a step already at OneYear stays
  // there, and longer steps come from DateTimeIncrement (see its 3650-day case).
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NextDateTimeStep(c.from), c.next) << c.from;

  EXPECT_EQ(FindDateTimeStep(7), dtOneWeek);
  EXPECT_EQ(FindDateTimeStep(365), dtOneYear);
  // FindDateTimeStep returns the index of an exact table entry: one hour is entry 12, and 6.5
  // days, which falls between entries, gives dtNone.
  EXPECT_EQ(FindDateTimeStep(1.0 / 24), 12);
  EXPECT_EQ(FindDateTimeStep(6.5), dtNone);
}

TEST(AxisIncrement, ValueRule) {
  const struct {
    const char* name;
    double range;
    int labels;
    double wanted;
    int separation;
    bool atLeastOne;
    double increment;
  } cases[] = {
      {"prices 2580..2637 with room for 13 labels", 57, 13, 0, 10, false, 5},
      {"a wanted step is a lower bound", 57, 13, 1, 10, false, 5},
      {"a wanted step that fits is kept", 57, 13, 7, 10, false, 7},
      {"a zero range steps by one", 0, 13, 0, 10, false, 1},
      {"few labels step far", 57, 2, 0, 10, false, 50},
      {"small ranges step below one", 3, 10, 0, 10, false, 0.5},
      {"a series with fewer points than labels steps by one at least", 3, 10, 0, 10, true, 1},
      {"no separation: no stepping up", 57, 13, 0, 0, false, 57.0 / 14},
  };
  // Worked case: 57 over 13 labels gives a raw step of 57 / 14 ≈ 4.07, which the separation-0 case
  // returns as it is, and the next nice step above 4.07 is 5. A wanted step of 1 lies below that
  // and is raised to 5, while a wanted 7 is kept.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ValueIncrement(c.range, c.labels, c.wanted, c.separation, c.atLeastOne), c.increment) << c.name;
}

TEST(AxisIncrement, DateTimeRule) {
  const struct {
    const char* name;
    double range;
    int labels;
    double wanted;
    double increment;
  } cases[] = {
      {"30 days in 4 labels: one week", 30, 4, 0, dts::OneWeek},
      {"148 days in 6 labels: one month", 148, 6, 0, dts::OneMonth},
      {"10 days in 12 labels: one day", 10, 12, 0, dts::OneDay},
      {"6 hours in 7 labels: one hour", 0.25, 7, 0, dts::OneHour},
      {"years double", 3650, 4, 0, 4 * dts::OneYear},
      {"a wanted step that fits is kept", 30, 4, 10, 10},
      {"a zero range keeps the smallest step", 0, 4, 0, DateTimeSteps[0]},
  };
  // A zero range has nothing to divide, so the first and smallest table step is expected.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(DateTimeIncrement(c.range, c.labels, c.wanted), c.increment) << c.name;
}

TEST(AxisScale, ValuesMapToPixelsWithHalvesToEven) {
  const struct {
    const char* name;
    bool horizontal, inverted;
    double value;
    int pixel;
  } cases[] = {
      {"horizontal minimum at the start", true, false, 0, 10},
      {"horizontal maximum at the end", true, false, 100, 110},
      {"vertical values grow upwards", false, false, 0, 110},
      {"vertical maximum at the top", false, false, 100, 10},
      {"inverted vertical: minimum at the start", false, true, 0, 10},
      {"inverted horizontal: minimum at the end", true, true, 0, 110},
      {"a half goes to the even pixel (12.5)", true, false, 2.5, 12},
      {"a half goes to the even pixel (13.5)", true, false, 3.5, 14},
      {"far above clamps", true, false, 1e300, PixelLimit},
      {"far below clamps", true, false, -1e300, -PixelLimit},
  };
  for (const auto& c : cases) {
    TAxisScale scale(c.horizontal, c.inverted);
    scale.SetRange(0, 100);
    scale.SetSpan(10, 110);
    // With range 0..100 over span 10..110, one value is one pixel: 2.5 maps to 12.5, which goes to
    // the even 12, and 3.5 maps to 13.5, which goes to 14.
    EXPECT_EQ(scale.ValueToPixel(c.value), c.pixel) << c.name;
  }
}

TEST(AxisScale, PixelsMapBackToValues) {
  TAxisScale vertical(false, false);
  vertical.SetRange(0, 200);
  vertical.SetSpan(10, 110);
  EXPECT_DOUBLE_EQ(vertical.PixelToValue(10), 200);
  // Vertical axes count from the bottom: pixel 60 is half way up the 100-pixel span, so it reads
  // half of 200.
  EXPECT_DOUBLE_EQ(vertical.PixelToValue(60), 100);

  TAxisScale narrow(true, false);
  narrow.SetRange(0, 200);
  narrow.SetSpan(10, 10);
  // A span from 10 to 10 has no length to divide by, and the expected value is the range's
  // minimum.
  EXPECT_EQ(narrow.PixelToValue(10), 0) << "a span shorter than one pixel";
}

TEST(AxisScale, AZeroRangeMapsEverythingToTheCentre) {
  TAxisScale scale(true, false);
  scale.SetRange(43160, 43160);
  scale.SetSpan(12, 381);
  EXPECT_TRUE(scale.RangeIsZero());
  // Span 12..381 has its centre at 196.5, which rounds to the even 196; every value maps there.
  EXPECT_EQ(scale.ValueToPixel(43160), 196);
  EXPECT_EQ(scale.ValueToPixel(0), 196);
}

TEST(AxisScale, MarginsWidenTheRangeAroundTheValues) {
  TAxisScale scale(true, false);
  scale.SetRange(0, 10);
  scale.SetSpan(0, 350);
  scale.WidenForMargins(6, 6);
  // The 12 pixels of margin leave 338 of the 350 pixels for the values, so the work range is 10 ×
  // 350 / 338 ≈ 10.355, split evenly about the 0..10 data to roughly -0.18..10.18. Value 0 then
  // lands 6 pixels in, and 10 lands 6 pixels before 350.
  EXPECT_NEAR(scale.WorkRange(), 10 * 350.0 / 338, 1e-9);
  EXPECT_NEAR(scale.WorkMinimum() + scale.WorkMaximum(), 10, 1e-9) << "centred";
  EXPECT_EQ(scale.ValueToPixel(0), 6);
  EXPECT_EQ(scale.ValueToPixel(10), 344);
}

}  // namespace
}  // namespace dz::chart
