/*
 * Turns millisecond Unix times into calendar dates and times of day, and gives the real clock's
 * monotonic, universal and local readings; local time is the universal conversion shifted by the
 * zone offset.
 */
#include "platform/wm/clock.h"

#include <chrono>
#include <ctime>

namespace dz::wm {
namespace {

// Rounds toward negative infinity: floorDiv(-1, 1000) is -1, where plain division gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  // Months are counted from March, so January and February belong to the following year.
  y = int(yoe + era * 400 + (m <= 2));
}

std::int64_t systemUnixMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

DateTime dateTimeFromUnixMs(std::int64_t unixMs) {
  const std::int64_t days = floorDiv(unixMs, 86400000);
  // With days floored, the remainder is never negative: unixMs -1 gives day -1 and 86399999 ms,
  // which is 23:59:59.999.
  std::int64_t msOfDay = unixMs - days * 86400000;
  DateTime t;
  civilFromDays(days, t.year, t.month, t.day);
  // Day 0 gives 4; adding 7 keeps day -1 at 3 instead of a negative remainder.
  t.dayOfWeek = int(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  t.hour = int(msOfDay / 3600000);
  msOfDay %= 3600000;
  t.minute = int(msOfDay / 60000);
  msOfDay %= 60000;
  t.second = int(msOfDay / 1000);
  t.millisecond = int(msOfDay % 1000);
  return t;
}

std::int64_t SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::universalTime() const { return dateTimeFromUnixMs(systemUnixMs()); }

DateTime SystemClock::localTime() const {
  const std::int64_t ms = systemUnixMs();
  const std::time_t seconds = std::time_t(floorDiv(ms, 1000));
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the zone's offset in seconds east of UTC, added before the conversion.
  return dateTimeFromUnixMs(ms + std::int64_t(local.tm_gmtoff) * 1000);
}

DateTime VirtualClock::universalTime() const { return dateTimeFromUnixMs(unixMs()); }

DateTime VirtualClock::localTime() const {
  return dateTimeFromUnixMs(unixMs() + std::int64_t(offsetMinutes_) * 60000);
}

}  // namespace dz::wm
