#pragma once
// A set of pixels described by rectangles, kept in canonical banded form: horizontal bands
// sorted top to bottom, each holding sorted, disjoint, non-touching spans; vertically adjacent
// bands with equal spans are merged. Two regions with the same pixels compare equal.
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

  bool isEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }
  Rect bounds() const;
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

  friend bool operator==(const Region&, const Region&) = default;

 private:
  enum class Op { Union, Intersect, Subtract, Xor };
  static Region combine(const Region& a, const Region& b, Op op);

  std::vector<Rect> rects_;  // canonical banded order
};

}  // namespace dz::gfx
