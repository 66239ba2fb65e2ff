/*
 * Implements region set operations on canonical banded rectangle lists. BandWriter appends spans
 * band by band and folds each band into the one above when they match. combineBands cuts both
 * inputs into horizontal pieces at every band top and bottom, and combineSpans merges the spans of
 * each piece under a boolean keep predicate that defines the operation. Public operations first
 * try shortcut() and call walked() only when no shortcut applies. fromCanonical then derives the
 * bounds, and keeps a single rectangle in bounds_ alone.
 */
#include "platform/gfx/region.h"

#include <algorithm>
#include <climits>

namespace dz::gfx {
namespace {

// Writes bands into a canonical rectangle list, merging each with the band above it when the
// two touch and hold the same spans.
class BandWriter {
 public:
  // Holds a reference to the caller's vector, so that vector must outlive the writer; calls must
  // come in beginBand, addSpan..., endBand order with spans given left to right.
  explicit BandWriter(std::vector<Rect>& out) : out_(out) {}

  void beginBand() { bandStart_ = out_.size(); }
  void addSpan(int left, int top, int right, int bottom) { out_.push_back({left, top, right, bottom}); }
  // Merges when the previous band has the same span count, ends exactly where this one starts and
  // has equal left/right edges. For example, [0,4) on rows [0,1) followed by [0,4) on rows [1,2)
  // becomes one rectangle on rows [0,2).
  void endBand() {
    const std::size_t count = out_.size() - bandStart_;
    // An empty band leaves the previous band as the merge candidate; a later band still merges
    // only if its top equals that band's bottom.
    if (count == 0) return;
    // The previous band occupies [previousStart_, bandStart_), because each band is written
    // directly after the previous one, even after a merge.
    if (hasPrevious_ && bandStart_ - previousStart_ == count && out_[previousStart_].bottom == out_[bandStart_].top &&
        sameSpans(previousStart_, bandStart_, count)) {
      const int bottom = out_[bandStart_].bottom;
      for (std::size_t k = previousStart_; k < bandStart_; ++k) out_[k].bottom = bottom;
      // After the truncation the next beginBand starts at this same index, so the previous band
      // still sits directly before it.
      out_.resize(bandStart_);
      return;
    }
    previousStart_ = bandStart_;
    hasPrevious_ = true;
  }

 private:
  bool sameSpans(std::size_t a, std::size_t b, std::size_t count) const {
    for (std::size_t k = 0; k < count; ++k)
      if (out_[a + k].left != out_[b + k].left || out_[a + k].right != out_[b + k].right) return false;
    return true;
  }

  std::vector<Rect>& out_;
  std::size_t bandStart_ = 0;
  std::size_t previousStart_ = 0;
  bool hasPrevious_ = false;
};

// Requires p != end; returns one past the last rectangle sharing p's top, that is, the end of p's
// band.
const Rect* bandEnd(const Rect* p, const Rect* end) {
  const int top = p->top;
  while (p != end && p->top == top) ++p;
  return p;
}

// Writes the spans of one band [top, bottom) where `keep` holds for the spans [a, aEnd) and
// [b, bEnd) (sorted, disjoint), walking the edges of both left to right.
template <class Keep>
void combineSpans(const Rect* a, const Rect* aEnd, const Rect* b, const Rect* bEnd, int top, int bottom, Keep keep,
                  BandWriter& writer) {
  // inA and inB tell whether the sweep is inside a span of each input; inOut tells whether an
  // output span is open, starting at start.
  bool inA = false, inB = false, inOut = false;
  int start = 0;
  writer.beginBand();
  for (;;) {
    const bool aMore = a != aEnd, bMore = b != bEnd;
    if (!aMore && !bMore) break;
    const int xa = aMore ? (inA ? a->right : a->left) : 0;
    const int xb = bMore ? (inB ? b->right : b->left) : 0;
    // The placeholder 0 of an exhausted input is never picked, because x then comes from the other
    // input.
    const int x = !aMore ? xb : !bMore ? xa : std::min(xa, xb);
    // Both inputs toggle at a shared x before keep is tested, so abutting spans join. For the
    // union of A=[0,5) and B=[5,8), A's exit and B's entry both happen at 5, keep stays true, and
    // one span [0,8) is written rather than two touching ones.
    if (aMore && xa == x) {
      if (inA) ++a;
      inA = !inA;
    }
    if (bMore && xb == x) {
      if (inB) ++b;
      inB = !inB;
    }
    const bool now = keep(inA, inB);
    if (now == inOut) continue;
    if (now) start = x;
    else writer.addSpan(start, top, x, bottom);
    inOut = now;
  }
  writer.endBand();
}

// Walks the bands of both canonical lists top to bottom, cutting them where either starts or
// ends, and combines the spans of each piece.
template <class Keep>
std::vector<Rect> combineBands(std::span<const Rect> a, std::span<const Rect> b, Keep keep) {
  std::vector<Rect> out;
  out.reserve(a.size() + b.size());
  BandWriter writer(out);
  // Once A runs out, a subtraction (only A-only pixels kept) or an intersection (both needed) can
  // produce nothing more, and the same holds for B; union and xor continue until both inputs are
  // exhausted.
  const bool keepsOnlyA = keep(true, false) && !keep(false, true);
  const bool keepsOnlyB = keep(false, true) && !keep(true, false);
  const bool needsBoth = !keep(true, false) && !keep(false, true);
  const Rect *pa = a.data(), *ea = pa + a.size(), *pb = b.data(), *eb = pb + b.size();
  const Rect* qa = pa != ea ? bandEnd(pa, ea) : ea;
  const Rect* qb = pb != eb ? bandEnd(pb, eb) : eb;
  // Starting below every top means the first iteration writes nothing and only moves y to the
  // first band top.
  int y = INT_MIN;
  while (pa != ea || pb != eb) {
    if ((pa == ea && (keepsOnlyA || needsBoth)) || (pb == eb && (keepsOnlyB || needsBoth))) break;
    const bool aHere = pa != ea && pa->top <= y;
    const bool bHere = pb != eb && pb->top <= y;
    // The next cut line for each input is its current band's bottom when inside that band, else
    // the next band's top. For a band [0,10) in A and [5,15) in B, the pieces are [0,5) A only,
    // [5,10) both, and [10,15) B only.
    const int aNext = pa == ea ? INT_MAX : aHere ? pa->bottom : pa->top;
    const int bNext = pb == eb ? INT_MAX : bHere ? pb->bottom : pb->top;
    const int next = std::min(aNext, bNext);
    if (aHere || bHere) {
      // An input that has no band at this height passes the empty range [q, q), so keep sees it as
      // absent.
      combineSpans(aHere ? pa : qa, qa, bHere ? pb : qb, qb, y, next, keep, writer);
    }
    y = next;
    if (aHere && pa->bottom == y) {
      pa = qa;
      qa = pa != ea ? bandEnd(pa, ea) : ea;
    }
    if (bHere && pb->bottom == y) {
      pb = qb;
      qb = pb != eb ? bandEnd(pb, eb) : eb;
    }
  }
  return out;
}

}  // namespace

Region::Region(const Rect& r) {
  // An empty rectangle is not stored, so the region stays empty.
  if (!r.isEmpty()) bounds_ = r;
}

Region Region::fromCanonical(std::vector<Rect> rects) {
  // Zero or one rectangle lives in bounds_ with rects_ empty, which is the form isRect() tests
  // for.
  if (rects.size() <= 1) return rects.empty() ? Region() : Region(rects.front());
  Region region;
  region.rects_ = std::move(rects);
  int left = INT_MAX, right = INT_MIN;
  for (const Rect& r : region.rects_) {
    left = std::min(left, r.left);
    right = std::max(right, r.right);
  }
  // Top and bottom come from the first and last rectangles because the bands are sorted; left and
  // right need the full scan.
  region.bounds_ = {left, region.rects_.front().top, right, region.rects_.back().bottom};
  return region;
}

// Comparing the rectangle lists is enough because the canonical form is unique; a one-rectangle
// region yields a one-element span from bounds_ on both sides.
bool operator==(const Region& a, const Region& b) { return std::ranges::equal(a.rects(), b.rects()); }

Region Region::fromBitmap(const Bitmap& bitmap, Point origin) {
  std::vector<Rect> rects;
  BandWriter writer(rects);
  for (int y = 0; y < bitmap.height(); ++y) {
    const Pixel* row = bitmap.row(y);
    writer.beginBand();
    // Skips a run of key-colour pixels and then takes the following run of other pixels. Spans in
    // a row are separated by at least one key pixel, so they never touch, and identical
    // consecutive rows merge in endBand.
    for (int x = 0; x < bitmap.width();) {
      while (x < bitmap.width() && isKeyColor(row[x])) ++x;
      const int start = x;
      while (x < bitmap.width() && !isKeyColor(row[x])) ++x;
      if (x > start) writer.addSpan(start + origin.x, y + origin.y, x + origin.x, y + origin.y + 1);
    }
    writer.endBand();
  }
  return fromCanonical(std::move(rects));
}

Region Region::unionOf(std::vector<Region> parts) {
  std::erase_if(parts, [](const Region& r) { return r.isEmpty(); });
  if (parts.empty()) return {};
  // Pairs at distance step are merged into the lower index. With five parts: step 1 gives 0∪1 and
  // 2∪3, step 2 gives 0∪2, and step 4 gives 0∪4, so the result ends in parts[0].
  for (std::size_t step = 1; step < parts.size(); step *= 2)
    for (std::size_t i = 0; i + step < parts.size(); i += 2 * step) parts[i] = parts[i].united(parts[i + step]);
  return std::move(parts.front());
}

bool Region::contains(Point p) const {
  if (!bounds_.contains(p)) return false;
  const auto all = rects();
  // Bottoms do not decrease along the list, so a binary search finds the first rectangle whose
  // band reaches below p.y.
  auto it = std::partition_point(all.begin(), all.end(), [&](const Rect& r) { return r.bottom <= p.y; });
  // Only rectangles of that band have top <= p.y; if p lies in a gap between bands, the first top
  // is already below p and the loop ends at once.
  for (; it != all.end() && it->top <= p.y; ++it)
    if (it->contains(p)) return true;
  return false;
}

bool Region::intersects(const Rect& rect) const {
  if (!bounds_.intersects(rect)) return false;
  const auto all = rects();
  auto it = std::partition_point(all.begin(), all.end(), [&](const Rect& r) { return r.bottom <= rect.top; });
  // Scans every band that starts above rect.bottom, since the rectangle may span several bands.
  for (; it != all.end() && it->top < rect.bottom; ++it)
    if (it->intersects(rect)) return true;
  return false;
}

Region::Shortcut Region::shortcut(const Region& o, Op op) const {
  switch (op) {
    case Op::Union:
      // A union keeps one side unchanged when the other is empty, or when that side is a single
      // rectangle covering the other's bounds.
      if (o.isEmpty() || (isRect() && bounds_.containsRect(o.bounds_))) return Shortcut::This;
      if (isEmpty() || (o.isRect() && o.bounds_.containsRect(bounds_))) return Shortcut::Other;
      return Shortcut::None;
    case Op::Intersect:
      // Bounds that do not meet mean no common pixel; a single rectangle containing the other's
      // bounds leaves the other unchanged; two single rectangles meet in one rectangle.
      if (!bounds_.intersects(o.bounds_)) return Shortcut::Nothing;
      if (isRect() && bounds_.containsRect(o.bounds_)) return Shortcut::Other;
      if (o.isRect() && o.bounds_.containsRect(bounds_)) return Shortcut::This;
      if (isRect() && o.isRect()) return Shortcut::BoxIntersection;
      return Shortcut::None;
    case Op::Subtract:
      // Nothing to remove when the bounds are apart; everything is removed when a single rectangle
      // covers this region's bounds.
      if (!bounds_.intersects(o.bounds_)) return Shortcut::This;
      if (o.isRect() && o.bounds_.containsRect(bounds_)) return Shortcut::Nothing;
      return Shortcut::None;
    case Op::Xor:
      if (o.isEmpty()) return Shortcut::This;
      if (isEmpty()) return Shortcut::Other;
      return Shortcut::None;
  }
  return Shortcut::None;
}

Region Region::walked(const Region& o, Op op) const {
  switch (op) {
    // Each operation is just its keep predicate over (in A, in B); combineBands already writes
    // canonical order, as fromCanonical requires.
    case Op::Union: return fromCanonical(combineBands(rects(), o.rects(), [](bool a, bool b) { return a || b; }));
    case Op::Intersect: return fromCanonical(combineBands(rects(), o.rects(), [](bool a, bool b) { return a && b; }));
    case Op::Subtract: return fromCanonical(combineBands(rects(), o.rects(), [](bool a, bool b) { return a && !b; }));
    case Op::Xor: return fromCanonical(combineBands(rects(), o.rects(), [](bool a, bool b) { return a != b; }));
  }
  return {};
}

Region Region::combined(const Region& o, Op op) const {
  switch (shortcut(o, op)) {
    case Shortcut::This: return *this;
    case Shortcut::Other: return o;
    case Shortcut::Nothing: return {};
    case Shortcut::BoxIntersection: return Region(bounds_.intersected(o.bounds_));
    case Shortcut::None: break;
  }
  return walked(o, op);
}

Region& Region::combineWith(const Region& o, Op op) {
  switch (shortcut(o, op)) {
    case Shortcut::This: return *this;
    // Same decisions as combined(), applied in place by assignment.
    case Shortcut::Other: return *this = o;
    case Shortcut::Nothing: return *this = {};
    case Shortcut::BoxIntersection: return *this = Region(bounds_.intersected(o.bounds_));
    case Shortcut::None: break;
  }
  return *this = walked(o, op);
}

Region Region::offset(int dx, int dy) const {
  Region out = *this;
  for (Rect& r : out.rects_) r = r.offset(dx, dy);
  // An empty region keeps its empty bounds unshifted, so it stays empty.
  if (!out.isEmpty()) out.bounds_ = bounds_.offset(dx, dy);
  return out;
}

}  // namespace dz::gfx
