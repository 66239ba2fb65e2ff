/*
 * Checks that Unix milliseconds become calendar fields with a weekday (the epoch's Thursday is 4),
 * and that a virtual clock stays still until it is advanced and offsets its local time.
 */
#include "platform/wm/clock.h"

#include <gtest/gtest.h>

namespace dz::wm {
namespace {

TEST(Clock, CalendarFieldsOfUnixTimes) {
  struct Case { std::int64_t ms; DateTime expected; };
  const Case cases[] = {
      {0, {1970, 1, 1, 4, 0, 0, 0, 0}},
      {951782400000 + 86399999, {2000, 2, 29, 2, 23, 59, 59, 999}},  // leap day, a Tuesday
      {1797062400250, {2026, 12, 12, 6, 8, 0, 0, 250}},              // a Saturday
      {-1, {1969, 12, 31, 3, 23, 59, 59, 999}},
  };
  for (const Case& c : cases) EXPECT_EQ(dateTimeFromUnixMs(c.ms), c.expected) << c.ms;
}

TEST(Clock, VirtualClockMovesOnlyWhenAdvancedAndAppliesTheLocalOffset) {
  // The offset of 8 * 60 minutes puts local time eight hours ahead: 08:00:01.750 universal, after
  // advancing 1500 ms, reads 16:00:01.750 local.
  VirtualClock clock(1797062400250, 8 * 60);
  EXPECT_EQ(clock.monotonicMs(), 0);
  clock.advance(1500);
  EXPECT_EQ(clock.monotonicMs(), 1500);
  EXPECT_EQ(clock.universalTime(), (DateTime{2026, 12, 12, 6, 8, 0, 1, 750}));
  EXPECT_EQ(clock.localTime(), (DateTime{2026, 12, 12, 6, 16, 0, 1, 750}));
}

}  // namespace
}  // namespace dz::wm
