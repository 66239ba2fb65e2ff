/*
 * Builds a stroke outline as a set of convex polygons: one quadrilateral per segment, plus join
 * pieces at vertices and caps or discs at ends. All contours are turned to positive signed area,
 * so overlaps add under the non-zero rule instead of cancelling. A dashed path is first cut into
 * open pieces, and each piece is stroked on its own.
 */
#include "platform/gfx/stroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dz::gfx {
namespace {

// Compared with miterRatio; a mitre longer than this many half widths becomes a bevel.
constexpr double kMiterLimit = 10.0;  // longest mitre, in half widths, before it is bevelled

PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
PointF operator*(PointF a, double k) { return {a.x * k, a.y * k}; }
double length(PointF a) { return std::hypot(a.x, a.y); }
double cross(PointF a, PointF b) { return a.x * b.y - a.y * b.x; }
PointF unit(PointF a) { return a * (1.0 / length(a)); }
PointF normalOf(PointF direction) { return {-direction.y, direction.x}; }

class ContourSet {
 public:
  // Adds a convex polygon, turned to the common orientation.
  void add(Contour c) {
    if (c.size() < 3) return;
    // Gives every contour the same orientation, so the non-zero winding of overlaps never cancels
    // to zero.
    if (signedArea2(c) < 0) std::reverse(c.begin(), c.end());
    contours_.push_back(std::move(c));
  }
  void addCircle(PointF centre, double radius) {
    // About one vertex per pixel of circumference, between 8 and 256; radius 3 gives
    // ceil(18.85)=19.
    const int steps = std::clamp(int(std::ceil(2 * std::numbers::pi * radius)), 8, 256);
    Contour c;
    c.reserve(std::size_t(steps));
    for (int i = 0; i < steps; ++i) {
      const double a = 2 * std::numbers::pi * i / steps;
      c.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    add(std::move(c));
  }
  std::vector<Contour> take() { return std::move(contours_); }

 private:
  std::vector<Contour> contours_;
};

std::vector<PointF> withoutRepeats(std::span<const PointF> points) {
  std::vector<PointF> out;
  for (const PointF& p : points) {
    // Only consecutive repeats go; they matter because unit() of a zero-length segment divides by
    // zero.
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  }
  return out;
}

void addJoin(ContourSet& set, PointF at, PointF dirIn, PointF dirOut, double half, LineJoin join) {
  const double turn = cross(dirIn, dirOut);
  const bool reversal = std::abs(turn) < 1e-12 && (dirIn.x * dirOut.x + dirIn.y * dirOut.y) < 0;
  // Nearly parallel directions pointing the same way need no join, because the two segment
  // quadrilaterals already meet.
  if (std::abs(turn) < 1e-12 && !reversal) return;  // straight on
  if (join == LineJoin::Round) {
    set.addCircle(at, half);
    return;
  }
  if (reversal) return;  // a bevel or a (limited) mitre of a full turn adds nothing
  // The outer side of the turn is opposite the sign of the cross product; a and b are the outer
  // corners of the two segment quadrilaterals.
  const double side = turn > 0 ? -1.0 : 1.0;  // the outer side of the turn
  const PointF a = at + normalOf(dirIn) * (half * side);
  const PointF b = at + normalOf(dirOut) * (half * side);
  const PointF bisector = normalOf(dirIn) + normalOf(dirOut);
  const double bisectorLength = length(bisector);
  // The bisector length is 2cos(θ/2), so the ratio is the mitre length in half widths. At a 90°
  // turn the length is √2 and the ratio is about 1.41.
  const double miterRatio = bisectorLength > 1e-12 ? 2.0 / bisectorLength : kMiterLimit + 1;
  if (join == LineJoin::Miter && miterRatio <= kMiterLimit) {
    // bisector/bisectorLength is a unit vector, so the tip lies half·miterRatio from the vertex on
    // the outer side.
    const PointF tip = at + bisector * (side * half * miterRatio / bisectorLength);
    set.add({at, a, tip, b});
  } else {
    set.add({at, a, b});
  }
}

// One piece of continuous line (open or closed) without dashes.
void strokeRun(ContourSet& set, const std::vector<PointF>& pts, bool closed, const StrokeStyle& s) {
  const double half = s.width / 2;
  // A lone point shows only its cap: a disc, a square of side width, or nothing for any other cap
  // or when closed.
  if (pts.size() == 1) {
    if (closed) return;
    if (s.cap == LineCap::Round) set.addCircle(pts[0], half);
    if (s.cap == LineCap::Square) {
      const PointF p = pts[0];
      set.add({{p.x - half, p.y - half}, {p.x + half, p.y - half}, {p.x + half, p.y + half},
               {p.x - half, p.y + half}});
    }
    return;
  }
  const std::size_t segments = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    PointF a = pts[i];
    PointF b = pts[(i + 1) % pts.size()];
    const PointF d = unit(b - a);
    // Square caps lengthen only the first and last segments, by half a width each.
    if (!closed && s.cap == LineCap::Square) {
      if (i == 0) a = a - d * half;
      if (i + 1 == segments) b = b + d * half;
    }
    const PointF n = normalOf(d) * half;
    set.add({a + n, b + n, b - n, a - n});
  }
  const auto direction = [&](std::size_t from) { return unit(pts[(from + 1) % pts.size()] - pts[from]); };
  // An open path has joins only at interior points; a closed one joins at every point, with prev
  // wrapping around to the last point.
  const std::size_t firstJoin = closed ? 0 : 1;
  const std::size_t endJoin = closed ? pts.size() : pts.size() - 1;
  for (std::size_t i = firstJoin; i < endJoin; ++i) {
    const std::size_t prev = (i + pts.size() - 1) % pts.size();
    addJoin(set, pts[i], direction(prev), direction(i), half, s.join);
  }
  if (!closed && s.cap == LineCap::Round) {
    set.addCircle(pts.front(), half);
    set.addCircle(pts.back(), half);
  }
}

// Splits the path into its dashes (open pieces), following the pattern along its length.
std::vector<std::vector<PointF>> dashPieces(const std::vector<PointF>& pts, bool closed,
                                            const std::vector<double>& dashes) {
  std::vector<PointF> path = pts;
  if (closed) path.push_back(pts.front());
  std::vector<std::vector<PointF>> pieces;
  std::size_t dashIndex = 0;
  // left is the length still to go in the current dash or gap; dashes must be non-empty.
  double left = dashes[0];  // length left in the current dash or gap
  bool on = true;
  std::vector<PointF> current{path.front()};
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    PointF a = path[i];
    const PointF b = path[i + 1];
    double segmentLeft = length(b - a);
    const PointF d = unit(b - a);
    // Each cut ends a dash (written when on) or a gap, and the pattern cycles. For {3, 1} over a
    // segment of length 5: dash 0–3, gap 3–4, then a dash from 4 with 2 still to go. A dash can
    // run across a vertex and keep bending there.
    while (segmentLeft > left) {
      a = a + d * left;
      segmentLeft -= left;
      if (on) {
        current.push_back(a);
        pieces.push_back(std::move(current));
      }
      current = {a};
      on = !on;
      dashIndex = (dashIndex + 1) % dashes.size();
      left = dashes[dashIndex];
    }
    left -= segmentLeft;
    current.push_back(b);
  }
  if (on && current.size() > 1) pieces.push_back(std::move(current));
  return pieces;
}

}  // namespace

std::vector<double> geometricDashes(PenStyle style, double width) {
  // Widths below 1 count as 1; width 2 with Dash gives {6, 2}.
  const double w = std::max(1.0, width);
  switch (style) {
    case PenStyle::Dash: return {3 * w, w};
    case PenStyle::Dot: return {w, w};
    case PenStyle::DashDot: return {3 * w, w, w, w};
    case PenStyle::DashDotDot: return {3 * w, w, w, w, w, w};
    default: return {};
  }
}

std::vector<Contour> strokePath(std::span<const PointF> points, bool closed, const StrokeStyle& style) {
  std::vector<PointF> pts = withoutRepeats(points);
  // Drops a repeated closing point, so the closing segment is not zero-length.
  if (closed && pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) {
    pts.pop_back();
  }
  ContourSet set;
  if (pts.empty() || style.width <= 0) return {};
  if (style.dashes.empty() || pts.size() == 1) {
    // A closed path of two points is stroked as an open line, so its single segment is not drawn
    // twice.
    strokeRun(set, pts, closed && pts.size() > 2, style);
  } else {
    for (const std::vector<PointF>& piece : dashPieces(pts, closed, style.dashes)) {
      // A cut can land on a point the piece already holds, so repeats are removed again.
      strokeRun(set, withoutRepeats(piece), false, style);
    }
  }
  return set.take();
}

}  // namespace dz::gfx

