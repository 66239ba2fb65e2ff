/*
 * Value types with memberwise equality from the defaulted operator==. The Rect methods never
 * change the rectangle they are called on; each returns a new one. Only intersected turns an empty
 * result into all zeros.
 */
#pragma once
// Integer geometry: points, sizes and rectangles. Rectangles are left, top, right, bottom
// with right and bottom exclusive.
#include <algorithm>

namespace dz::gfx {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // fromSize(2, 3, 4, 5) gives {2, 3, 6, 8}, whose width() is 4 because right is exclusive.
  static Rect fromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  Size size() const { return {width(), height()}; }
  Point topLeft() const { return {left, top}; }
  // Inverted rectangles count as empty too, and their width() or height() comes out negative.
  bool isEmpty() const { return right <= left || bottom <= top; }
  // Rect{0, 0, 2, 2} contains (1, 1) but not (2, 0).
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool containsRect(const Rect& r) const {
    return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
  }

  Rect intersected(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    // {0, 0, 2, 2} and {3, 0, 5, 2} give left 3 and right 2, which is empty, so the result is
    // Rect{} and disjoint pairs compare equal.
    return r.isEmpty() ? Rect{} : r;
  }
  bool intersects(const Rect& o) const { return !intersected(o).isEmpty(); }
  // Smallest rectangle holding both; an empty rectangle adds nothing.
  Rect united(const Rect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  Rect offset(Point d) const { return offset(d.x, d.y); }
  // A negative dx or dy shrinks the rectangle and can leave it empty.
  Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace dz::gfx
