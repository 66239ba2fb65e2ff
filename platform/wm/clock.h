#pragma once
// The system clock, injectable: the game reads the real one; tests and the script driver use a
// virtual one that moves only when told, so timers and clock-mixed random draws are reproducible.
#include <cstdint>

namespace dz::wm {

// A calendar date and time of day. dayOfWeek: 0 = Sunday.
struct DateTime {
  int year = 0, month = 0, day = 0, dayOfWeek = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary origin; never goes back.
  virtual std::int64_t monotonicMs() const = 0;
  virtual DateTime universalTime() const = 0;
  virtual DateTime localTime() const = 0;
};

// The machine's clock.
class SystemClock final : public Clock {
 public:
  std::int64_t monotonicMs() const override;
  DateTime universalTime() const override;
  DateTime localTime() const override;
};

// A clock that stands still until advanced. Universal time is a count of milliseconds since
// 1970-01-01T00:00:00Z; local time is universal time plus a fixed offset in minutes.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t unixMs = 0, int localOffsetMinutes = 0)
      : unixMs_(unixMs), offsetMinutes_(localOffsetMinutes) {}

  void advance(std::int64_t ms) { elapsedMs_ += ms; }
  std::int64_t unixMs() const { return unixMs_ + elapsedMs_; }

  std::int64_t monotonicMs() const override { return elapsedMs_; }
  DateTime universalTime() const override;
  DateTime localTime() const override;

 private:
  std::int64_t unixMs_;
  int offsetMinutes_;
  std::int64_t elapsedMs_ = 0;
};

// Calendar fields of a count of milliseconds since the Unix epoch (proleptic Gregorian, UTC).
DateTime dateTimeFromUnixMs(std::int64_t unixMs);

}  // namespace dz::wm
