#include "platform/gfx/region.h"

#include <algorithm>

namespace dz::gfx {
namespace {

struct Span {
  int left, right;
};

// The spans of a canonical region's band covering row y (empty when no band covers it).
std::vector<Span> spansAt(const std::vector<Rect>& rects, int y) {
  std::vector<Span> spans;
  for (const Rect& r : rects) {
    if (r.top > y) break;
    if (r.bottom > y) spans.push_back({r.left, r.right});
  }
  return spans;
}

bool keeps(bool inA, bool inB, int op) {
  switch (op) {
    case 0: return inA || inB;
    case 1: return inA && inB;
    case 2: return inA && !inB;
    default: return inA != inB;
  }
}

// Combines two sorted span lists by sweeping their edges.
std::vector<Span> combineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int op) {
  std::vector<int> xs;
  for (const Span& s : a) xs.insert(xs.end(), {s.left, s.right});
  for (const Span& s : b) xs.insert(xs.end(), {s.left, s.right});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  auto inside = [](const std::vector<Span>& spans, int x) {
    for (const Span& s : spans)
      if (x >= s.left && x < s.right) return true;
    return false;
  };
  std::vector<Span> out;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    if (!keeps(inside(a, xs[i]), inside(b, xs[i]), op)) continue;
    if (!out.empty() && out.back().right == xs[i])
      out.back().right = xs[i + 1];
    else
      out.push_back({xs[i], xs[i + 1]});
  }
  return out;
}

void appendBand(std::vector<Rect>& rects, int top, int bottom, const std::vector<Span>& spans) {
  if (spans.empty()) return;
  // Merge with the previous band when it touches and has the same spans.
  std::size_t prevCount = 0;
  if (!rects.empty() && rects.back().bottom == top) {
    const int prevTop = rects.back().top;
    std::size_t i = rects.size();
    while (i > 0 && rects[i - 1].top == prevTop) --i;
    prevCount = rects.size() - i;
    bool same = prevCount == spans.size();
    for (std::size_t k = 0; same && k < spans.size(); ++k)
      same = rects[i + k].left == spans[k].left && rects[i + k].right == spans[k].right;
    if (same) {
      for (std::size_t k = i; k < rects.size(); ++k) rects[k].bottom = bottom;
      return;
    }
  }
  for (const Span& s : spans) rects.push_back({s.left, top, s.right, bottom});
}

}  // namespace

Region::Region(const Rect& r) {
  if (!r.isEmpty()) rects_.push_back(r);
}

Region Region::fromBitmap(const Bitmap& bitmap, Point origin) {
  Region region;
  std::vector<Span> spans;
  for (int y = 0; y < bitmap.height(); ++y) {
    spans.clear();
    const Pixel* row = bitmap.row(y);
    for (int x = 0; x < bitmap.width();) {
      while (x < bitmap.width() && isKeyColor(row[x])) ++x;
      const int start = x;
      while (x < bitmap.width() && !isKeyColor(row[x])) ++x;
      if (x > start) spans.push_back({start + origin.x, x + origin.x});
    }
    appendBand(region.rects_, y + origin.y, y + origin.y + 1, spans);
  }
  return region;
}

Rect Region::bounds() const {
  Rect b;
  for (const Rect& r : rects_) b = b.united(r);
  return b;
}

bool Region::contains(Point p) const {
  for (const Rect& r : rects_) {
    if (r.top > p.y) break;
    if (r.contains(p)) return true;
  }
  return false;
}

bool Region::intersects(const Rect& rect) const {
  for (const Rect& r : rects_)
    if (r.intersects(rect)) return true;
  return false;
}

Region Region::combine(const Region& a, const Region& b, Op op) {
  std::vector<int> ys;
  for (const Rect& r : a.rects_) ys.insert(ys.end(), {r.top, r.bottom});
  for (const Rect& r : b.rects_) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const auto spans = combineSpans(spansAt(a.rects_, ys[i]), spansAt(b.rects_, ys[i]), int(op));
    appendBand(out.rects_, ys[i], ys[i + 1], spans);
  }
  return out;
}

Region Region::united(const Region& o) const {
  if (o.isEmpty()) return *this;
  if (isEmpty()) return o;
  return combine(*this, o, Op::Union);
}
Region Region::intersected(const Region& o) const {
  if (isEmpty() || o.isEmpty()) return {};
  return combine(*this, o, Op::Intersect);
}
Region Region::subtracted(const Region& o) const {
  if (isEmpty() || o.isEmpty()) return *this;
  return combine(*this, o, Op::Subtract);
}
Region Region::xored(const Region& o) const { return combine(*this, o, Op::Xor); }

Region Region::offset(int dx, int dy) const {
  Region out = *this;
  for (Rect& r : out.rects_) r = r.offset(dx, dy);
  return out;
}

}  // namespace dz::gfx
