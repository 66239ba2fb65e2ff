/*
 * Keeps the timers in an unordered vector and finds them by a linear search on window and id.
 * due() picks the earliest overdue timer. restart() then measures the next interval from the
 * firing time, so a late timer fires once and does not catch up. nextDue() tells the caller how
 * long it may wait.
 */
#include "platform/wm/timer_list.h"

#include <algorithm>

namespace dz::wm {

std::vector<TimerList::Timer>::iterator TimerList::find(Hwnd hwnd, std::uintptr_t id) {
  return std::find_if(timers_.begin(), timers_.end(),
                      [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

void TimerList::set(Hwnd hwnd, std::uintptr_t id, std::int64_t intervalMs, std::int64_t nowMs) {
  // For example, a 0 ms request at now 1000 becomes 10 ms, so the timer falls due at 1010.
  const std::int64_t interval = std::max(intervalMs, kMinimumIntervalMs);
  const auto it = find(hwnd, id);
  if (it != timers_.end()) {
    it->intervalMs = interval;
    it->dueMs = nowMs + interval;
  } else {
    timers_.push_back({hwnd, id, interval, nowMs + interval});
  }
}

bool TimerList::kill(Hwnd hwnd, std::uintptr_t id) {
  const auto it = find(hwnd, id);
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

void TimerList::killAll(Hwnd hwnd) {
  std::erase_if(timers_, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

std::optional<TimerList::Timer> TimerList::due(std::int64_t nowMs) const {
  const Timer* first = nullptr;
  for (const Timer& t : timers_) {
    // The strict less-than keeps the earlier vector entry on a tie, so timers with equal due times
    // fire in vector order.
    if (t.dueMs <= nowMs && (!first || t.dueMs < first->dueMs)) first = &t;
  }
  if (!first) return std::nullopt;
  return *first;
}

void TimerList::restart(Hwnd hwnd, std::uintptr_t id, std::int64_t nowMs) {
  const auto it = find(hwnd, id);
  if (it != timers_.end()) it->dueMs = nowMs + it->intervalMs;
}

std::optional<std::int64_t> TimerList::nextDue() const {
  std::optional<std::int64_t> next;
  for (const Timer& t : timers_) {
    if (!next || t.dueMs < *next) next = t.dueMs;
  }
  return next;
}

}  // namespace dz::wm
