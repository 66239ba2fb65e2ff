#pragma once
// Width-1 ("cosmetic") lines: the pixels of a line and the on/off pattern of styled pens.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "platform/gfx/geometry.h"
#include "platform/gfx/pen.h"

namespace dz::gfx {

// Calls plot(x, y) for each pixel from `from` up to `to` (excluded), in order. Steps along the
// longer axis; the other coordinate is the exact one rounded to nearest (halves away from the
// start).
template <class F>
void walkLine(Point from, Point to, F&& plot) {
  const long long dx = std::llabs((long long)to.x - from.x);
  const long long dy = std::llabs((long long)to.y - from.y);
  const int sx = to.x >= from.x ? 1 : -1;
  const int sy = to.y >= from.y ? 1 : -1;
  if (dx >= dy) {
    // minor offset at step k: floor((2·k·dy + dx) / (2·dx)), kept incrementally
    long long error = dx;  // 2·k·dy + dx, minus 2·dx per minor step taken
    int y = from.y;
    for (long long k = 0, x = from.x; k < dx; ++k, x += sx) {
      plot(int(x), y);
      error += 2 * dy;
      if (error >= 2 * dx) {
        error -= 2 * dx;
        y += sy;
      }
    }
  } else {
    long long error = dy;
    int x = from.x;
    for (long long k = 0, y = from.y; k < dy; ++k, y += sy) {
      plot(x, int(y));
      error += 2 * dx;
      if (error >= 2 * dy) {
        error -= 2 * dy;
        x += sx;
      }
    }
  }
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
