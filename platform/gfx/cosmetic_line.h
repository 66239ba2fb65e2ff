#pragma once
// Width-1 ("cosmetic") lines: the pixels of a line and the on/off pattern of styled pens.
#include <array>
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
    } else {
      switch (style) {
        case PenStyle::Dash: set({18, 6}); break;
        case PenStyle::Dot: set({3, 3}); break;
        case PenStyle::DashDot: set({9, 6, 3, 6}); break;
        case PenStyle::DashDotDot: set({9, 3, 3, 3, 3, 3}); break;
        default: break;
      }
    }
  }

  bool isSolid() const { return count_ == 0; }
  bool isOn() const { return count_ == 0 || (index_ % 2) == 0; }
  void step() {
    if (count_ == 0) return;
    if (++used_ == lengths_[std::size_t(index_)]) {
      used_ = 0;
      index_ = (index_ + 1) % count_;
    }
  }
  // Steps over n pixels, as if they had been drawn.
  void skip(long long n) {
    if (count_ == 0) return;
    long long period = 0;
    for (int i = 0; i < count_; ++i) period += lengths_[std::size_t(i)];
    for (n %= period; n > 0; --n) step();
  }

 private:
  void set(std::initializer_list<int> lengths) {
    count_ = 0;
    for (int l : lengths) lengths_[std::size_t(count_++)] = l;
  }

  std::array<int, 6> lengths_{};
  int count_ = 0;
  int index_ = 0;
  int used_ = 0;
};

}  // namespace dz::gfx
