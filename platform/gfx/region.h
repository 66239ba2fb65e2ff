#pragma once
// A set of pixels described by rectangles, kept in canonical banded form: horizontal bands
// sorted top to bottom, each holding sorted, disjoint, non-touching spans; vertically adjacent
// bands with equal spans are merged. Two regions with the same pixels compare equal.
// Set operations walk both band lists once, top to bottom, so they cost time linear in the
// number of rectangles; the common cases of one rectangle inside or apart from the other take
// no walk at all.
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

  bool isEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }
  Rect bounds() const { return bounds_; }
  bool contains(Point p) const;
  bool intersects(const Rect& r) const;

  Region united(const Region& o) const;
  Region intersected(const Region& o) const;
  Region subtracted(const Region& o) const;
  Region xored(const Region& o) const;
  Region offset(int dx, int dy) const;
  Region offset(Point d) const { return offset(d.x, d.y); }

  Region& operator|=(const Region& o) { return *this = united(o); }
  Region& operator&=(const Region& o) { return *this = intersected(o); }
  Region& operator-=(const Region& o) { return *this = subtracted(o); }

  friend bool operator==(const Region& a, const Region& b) { return a.rects_ == b.rects_; }

 private:
  // Takes rectangles already in canonical banded order.
  static Region fromCanonical(std::vector<Rect> rects);
  bool isRect() const { return rects_.size() == 1; }

  std::vector<Rect> rects_;  // canonical banded order
  Rect bounds_;              // smallest rectangle holding them, empty when there are none
};

}  // namespace dz::gfx
