#pragma once
// Width-1 ("cosmetic") lines: the pixels of a line and the on/off pattern of styled pens.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>

#include "platform/gfx/geometry.h"
#include "platform/gfx/pen.h"

namespace dz::gfx {

// The pixels of a width-1 line from `from` up to `to` (excluded), one per step along the longer
// ("major") axis; the other coordinate is the exact one rounded to nearest (halves away from the
// start). Step k (0 <= k < length()) moves k pixels along the major axis, and the minor offset at
// step k is floor((2·k·dMinor + dMajor) / (2·dMajor)), so any step can be started from directly.
class LineSteps {
 public:
  LineSteps(Point from, Point to)
      : from_(from),
        xMajor_(std::llabs((long long)to.x - from.x) >= std::llabs((long long)to.y - from.y)),
        dMajor_(xMajor_ ? std::llabs((long long)to.x - from.x) : std::llabs((long long)to.y - from.y)),
        dMinor_(xMajor_ ? std::llabs((long long)to.y - from.y) : std::llabs((long long)to.x - from.x)),
        sx_(to.x >= from.x ? 1 : -1),
        sy_(to.y >= from.y ? 1 : -1) {}

  long long length() const { return dMajor_; }

  // The run of steps [first, last) whose pixels lie inside r (empty: first >= last). The pixels
  // of a line inside a rectangle are always one run, as both coordinates move monotonically.
  void stepsInside(const Rect& r, long long& first, long long& last) const {
    const int majorFrom = xMajor_ ? from_.x : from_.y;
    const int minorFrom = xMajor_ ? from_.y : from_.x;
    const int majorSign = xMajor_ ? sx_ : sy_;
    const int minorSign = xMajor_ ? sy_ : sx_;
    long long majorLow, majorHigh, minorLow, minorHigh;  // inclusive offsets along each axis
    offsetsOf(xMajor_ ? r.left : r.top, xMajor_ ? r.right : r.bottom, majorFrom, majorSign, majorLow, majorHigh);
    offsetsOf(xMajor_ ? r.top : r.left, xMajor_ ? r.bottom : r.right, minorFrom, minorSign, minorLow, minorHigh);
    first = std::max({majorLow, firstStepAt(minorLow), 0LL});
    last = std::min({majorHigh + 1, firstStepAt(minorHigh + 1), dMajor_});
  }

  // Calls plot(x, y) for steps first <= k < last, in order.
  template <class F>
  void walk(long long first, long long last, F&& plot) const {
    if (first >= last) return;
    // error = (2·k·dMinor + dMajor) mod (2·dMajor), the minor offset the quotient
    const __int128 numerator = (__int128)2 * first * dMinor_ + dMajor_;
    const long long twiceMajor = 2 * dMajor_;
    long long error = (long long)(numerator % twiceMajor);
    const long long minorOffset = (long long)(numerator / twiceMajor);
    // The same stepping along x or along y; the axis is fixed per call, not tested per pixel.
    auto step = [&](auto alongX) {
      constexpr bool kAlongX = decltype(alongX)::value;
      const long long majorStep = kAlongX ? sx_ : sy_, minorStep = kAlongX ? sy_ : sx_;
      long long major = (kAlongX ? from_.x : from_.y) + first * majorStep;
      long long minor = (kAlongX ? from_.y : from_.x) + minorOffset * minorStep;
      for (long long k = first; k < last; ++k, major += majorStep) {
        if constexpr (kAlongX) plot(int(major), int(minor));
        else plot(int(minor), int(major));
        error += 2 * dMinor_;
        if (error >= twiceMajor) {
          error -= twiceMajor;
          minor += minorStep;
        }
      }
    };
    if (xMajor_) step(std::true_type{});
    else step(std::false_type{});
  }

 private:
  // The offsets from `start` (counted in direction `sign`) of the coordinates low <= c < high.
  static void offsetsOf(int low, int high, int start, int sign, long long& first, long long& last) {
    if (sign > 0) {
      first = (long long)low - start;
      last = (long long)high - 1 - start;
    } else {
      first = (long long)start - ((long long)high - 1);
      last = (long long)start - low;
    }
  }

  // The first step whose minor offset is at least m (dMajor_ when there is none).
  long long firstStepAt(long long m) const {
    if (m <= 0) return 0;
    if (m > dMinor_) return dMajor_;
    // smallest k with 2·k·dMinor + dMajor >= 2·m·dMajor (dMinor > 0 here)
    const __int128 need = (__int128)(2 * m - 1) * dMajor_;
    const __int128 twiceMinor = 2 * (__int128)dMinor_;
    return (long long)((need + twiceMinor - 1) / twiceMinor);
  }

  Point from_;
  bool xMajor_;
  long long dMajor_, dMinor_;
  int sx_, sy_;
};

// Calls plot(x, y) for each pixel from `from` up to `to` (excluded), in order.
template <class F>
void walkLine(Point from, Point to, F&& plot) {
  const LineSteps steps(from, to);
  steps.walk(0, steps.length(), plot);
}

// The on/off sequence of a cosmetic pen, one step per pixel. Pixel lengths: dash 18 on 6 off,
// dot 3/3, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3, alternate 1/1.
class DashCounter {
 public:
  DashCounter(PenStyle style, bool alternate) {
    if (alternate) {
      set({1, 1});
      return;
    }
    switch (style) {
      case PenStyle::Dash: set({18, 6}); break;
      case PenStyle::Dot: set({3, 3}); break;
      case PenStyle::DashDot: set({9, 6, 3, 6}); break;
      case PenStyle::DashDotDot: set({9, 3, 3, 3, 3, 3}); break;
      default: break;
    }
  }

  bool isSolid() const { return period_ == 0; }
  bool isOn() const { return period_ == 0 || ((pattern_ >> position_) & 1u) != 0; }
  void step() {
    if (period_ != 0 && ++position_ == period_) position_ = 0;
  }
  // Steps over n pixels, as if they had been drawn.
  void skip(long long n) {
    if (period_ != 0) position_ = int((position_ + n % period_) % period_);
  }

 private:
  // Lengths alternate on, off, on, off...; their sum is at most 32.
  void set(std::initializer_list<int> lengths) {
    bool on = true;
    for (int length : lengths) {
      for (int i = 0; i < length; ++i, ++period_) {
        if (on) pattern_ |= 1u << period_;
      }
      on = !on;
    }
  }

  std::uint32_t pattern_ = 0;  // bit k: pixel k of the period is on
  int period_ = 0;             // 0 for a solid pen
  int position_ = 0;
};

}  // namespace dz::gfx
