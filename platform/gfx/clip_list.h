#pragma once
// The pixels a device context may draw: the bitmap, cut to the clip region when there is one.
// Hands out the visible parts of rectangles and rows, in device coordinates.
#include <algorithm>
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/region.h"

namespace dz::gfx {

class ClipList {
 public:
  ClipList(const Bitmap& target, const std::optional<Region>& clip)
      : bounds_(target.bounds()), region_(clip ? &*clip : nullptr) {}

  // Smallest rectangle holding every drawable pixel.
  Rect box() const { return region_ ? region_->bounds().intersected(bounds_) : bounds_; }
  bool isSimple() const { return region_ == nullptr; }

  bool contains(int x, int y) const {
    if (!bounds_.contains({x, y})) return false;
    return !region_ || region_->contains({x, y});
  }

  bool intersects(const Rect& r) const {
    const Rect c = r.intersected(bounds_);
    return !c.isEmpty() && (!region_ || region_->intersects(c));
  }

  // Calls f(part) for each disjoint visible part of r.
  template <class F>
  void forEachPart(const Rect& r, F&& f) const {
    const Rect c = r.intersected(bounds_);
    if (c.isEmpty()) return;
    if (!region_) {
      f(c);
      return;
    }
    const auto& rects = region_->rects();
    auto it = std::partition_point(rects.begin(), rects.end(),
                                   [&](const Rect& q) { return q.bottom <= c.top; });
    for (; it != rects.end() && it->top < c.bottom; ++it) {
      const Rect part = it->intersected(c);
      if (!part.isEmpty()) f(part);
    }
  }

  // Calls f(left, right) for each visible piece of row y between x0 and x1 (x1 exclusive).
  template <class F>
  void forEachSpan(int y, int x0, int x1, F&& f) const {
    if (y < bounds_.top || y >= bounds_.bottom) return;
    x0 = std::max(x0, bounds_.left);
    x1 = std::min(x1, bounds_.right);
    if (x0 >= x1) return;
    if (!region_) {
      f(x0, x1);
      return;
    }
    const auto& rects = region_->rects();
    auto it = std::partition_point(rects.begin(), rects.end(),
                                   [&](const Rect& q) { return q.bottom <= y; });
    for (; it != rects.end() && it->top <= y; ++it) {
      const int l = std::max(x0, it->left);
      const int r = std::min(x1, it->right);
      if (l < r) f(l, r);
    }
  }

 private:
  Rect bounds_;
  const Region* region_;
};

}  // namespace dz::gfx
