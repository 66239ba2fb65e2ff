#pragma once
// The timers of all windows: each fires WM_TIMER at most once per interval, and a timer that
// fell behind fires once, not once per missed interval.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/wm/types.h"

namespace dz::wm {

class TimerList {
 public:
  struct Timer {
    Hwnd hwnd;
    std::uintptr_t id = 0;
    std::int64_t intervalMs = 0;
    std::int64_t dueMs = 0;
  };

  // Intervals below this are raised to it, so a zero interval cannot starve the loop.
  static constexpr std::int64_t kMinimumIntervalMs = 10;

  // Starts the timer, or restarts it with the new interval when it exists.
  void set(Hwnd hwnd, std::uintptr_t id, std::int64_t intervalMs, std::int64_t nowMs);
  bool kill(Hwnd hwnd, std::uintptr_t id);
  void killAll(Hwnd hwnd);

  // The timer that is due at `nowMs` and was due first.
  std::optional<Timer> due(std::int64_t nowMs) const;
  // Starts the timer's next interval at `nowMs` (after it fired).
  void restart(Hwnd hwnd, std::uintptr_t id, std::int64_t nowMs);
  // When the next timer is due; nothing when there is no timer.
  std::optional<std::int64_t> nextDue() const;

 private:
  std::vector<Timer>::iterator find(Hwnd hwnd, std::uintptr_t id);
  std::vector<Timer> timers_;
};

}  // namespace dz::wm
