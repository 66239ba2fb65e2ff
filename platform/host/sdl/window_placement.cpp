#include "platform/host/sdl/window_placement.h"

#include <algorithm>

namespace dz::host {
namespace {

// The new start of a span [start, start + length) kept inside [low, high).
int fitSpan(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

gfx::Rect fitInside(const gfx::Rect& rect, const gfx::Rect& area) {
  const int left = fitSpan(rect.left, rect.width(), area.left, area.right);
  const int top = fitSpan(rect.top, rect.height(), area.top, area.bottom);
  return rect.offset(left - rect.left, top - rect.top);
}

}  // namespace dz::host
