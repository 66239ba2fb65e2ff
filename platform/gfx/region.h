#pragma once
// A set of pixels described by rectangles, kept in canonical banded form: horizontal bands
// sorted top to bottom, each holding sorted, disjoint, non-touching spans; vertically adjacent
// bands with equal spans are merged. Two regions with the same pixels compare equal.
// Set operations walk both band lists once, top to bottom, so they cost time linear in the
// number of rectangles; the common cases of one rectangle inside or apart from the other take
// no walk at all. A region of one rectangle keeps it without allocating.
#include <span>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace dz::gfx {

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r);

  // The pixels of `bitmap` whose colour is not the key colour (see isKeyColor), offset by origin.
  static Region fromBitmap(const Bitmap& bitmap, Point origin = {});
  // The union of many regions at once, merged pairwise so that each rectangle is copied a
  // logarithmic number of times rather than once per part.
  static Region unionOf(std::vector<Region> parts);

  bool isEmpty() const { return bounds_.isEmpty(); }
  std::span<const Rect> rects() const {
    if (!rects_.empty()) return rects_;
    return {&bounds_, isEmpty() ? 0u : 1u};
  }
  Rect bounds() const { return bounds_; }
  bool contains(Point p) const;
  bool intersects(const Rect& r) const;

  Region united(const Region& o) const { return combined(o, Op::Union); }
  Region intersected(const Region& o) const { return combined(o, Op::Intersect); }
  Region subtracted(const Region& o) const { return combined(o, Op::Subtract); }
  Region xored(const Region& o) const { return combined(o, Op::Xor); }
  Region offset(int dx, int dy) const;
  Region offset(Point d) const { return offset(d.x, d.y); }

  Region& operator|=(const Region& o) { return combineWith(o, Op::Union); }
  Region& operator&=(const Region& o) { return combineWith(o, Op::Intersect); }
  Region& operator-=(const Region& o) { return combineWith(o, Op::Subtract); }

  friend bool operator==(const Region& a, const Region& b);

 private:
  // Takes rectangles already in canonical banded order.
  static Region fromCanonical(std::vector<Rect> rects);
  bool isRect() const { return rects_.empty() && !isEmpty(); }
  enum class Op { Union, Intersect, Subtract, Xor };
  // The cases that need no walk over the bands: the result is this region, the other one,
  // nothing, or the intersection of two rectangles.
  enum class Shortcut { None, This, Other, Nothing, BoxIntersection };
  Shortcut shortcut(const Region& o, Op op) const;
  Region combined(const Region& o, Op op) const;
  Region& combineWith(const Region& o, Op op);
  Region walked(const Region& o, Op op) const;

  std::vector<Rect> rects_;  // canonical banded order when there are two or more, else empty
  Rect bounds_;              // smallest rectangle holding them (the one rectangle), empty for none
};

}  // namespace dz::gfx
