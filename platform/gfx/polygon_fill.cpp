/*
 * Scanline fill of polygons with fractional coordinates, sampled at pixel centres. buildEdges
 * turns the contours into sorted edges. fillContours then walks each row in turn, keeping a list
 * of the edges that span the row's centre. It sorts where those edges cross the row and applies
 * the fill rule. Each covered run goes to the sink as a half-open pixel range. signedArea2 stands
 * apart and gives twice a contour's signed area.
 */
#include "platform/gfx/polygon_fill.h"

#include <algorithm>
#include <cmath>

namespace dz::gfx {
namespace {

struct Edge {
  double top;     // smaller y
  double bottom;  // larger y
  double xAtTop;
  double slope;   // dx per dy
  int winding;    // +1 downwards, -1 upwards
};

struct Crossing {
  double x;
  int winding;
};

std::vector<Edge> buildEdges(std::span<const Contour> contours) {
  std::vector<Edge> edges;
  for (const Contour& c : contours) {
    const std::size_t n = c.size();
    // Contours with fewer than three points are skipped; the last point joins back to the first.
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const PointF a = c[i];
      const PointF b = c[(i + 1) % n];
      // Horizontal edges never cross a row centre, so they are dropped.
      if (a.y == b.y) continue;
      const bool down = a.y < b.y;
      const PointF& hi = down ? a : b;
      const PointF& lo = down ? b : a;
      // For a = (0, 0) and b = (4, 2) the edge runs down with slope (4 − 0) / (2 − 0) = 2.
      edges.push_back({hi.y, lo.y, hi.x, (lo.x - hi.x) / (lo.y - hi.y), down ? 1 : -1});
    }
  }
  // Sorted by top, so the row loop can take new edges by advancing a single index.
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
  return edges;
}

// First pixel index whose centre is at or after v.
// (Clamped far outside any bitmap so that the conversion to int stays defined.)
int firstCentreAtOrAfter(double v) { return int(std::ceil(std::clamp(v, -1e9, 1e9) - 0.5)); }

}  // namespace

// Shoelace sum: for (0,0), (1,0), (1,1) the terms are 0, 1 and 0, giving 1. An empty contour gives
// 0.
double signedArea2(const Contour& c) {
  double sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const PointF a = c[i];
    const PointF b = c[(i + 1) % c.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

void fillContours(std::span<const Contour> contours, FillRule rule, int firstRow, int endRow,
                  const SpanSink& spans) {
  const std::vector<Edge> edges = buildEdges(contours);
  if (edges.empty()) return;
  double maxY = edges.front().bottom;
  for (const Edge& e : edges) maxY = std::max(maxY, e.bottom);
  // Only rows whose centres lie inside both the requested range and the edges' vertical extent are
  // visited; yEnd is exclusive.
  const int yBegin = std::max(firstRow, firstCentreAtOrAfter(edges.front().top));
  const int yEnd = std::min(endRow, firstCentreAtOrAfter(maxY));

  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  std::size_t nextEdge = 0;
  for (int y = yBegin; y < yEnd; ++y) {
    const double yc = y + 0.5;
    while (nextEdge < edges.size() && edges[nextEdge].top <= yc) active.push_back(&edges[nextEdge++]);
    // Each edge is active while top ≤ yc < bottom. Where two edges meet at a vertex on a row
    // centre, that vertex is counted only once.
    std::erase_if(active, [yc](const Edge* e) { return e->bottom <= yc; });
    crossings.clear();
    for (const Edge* e : active) {
      if (e->top <= yc) crossings.push_back({e->xAtTop + (yc - e->top) * e->slope, e->winding});
    }
    // Few crossings per row, usually in order already: insertion sort is the quick way.
    for (std::size_t i = 1; i < crossings.size(); ++i) {
      const Crossing c = crossings[i];
      std::size_t j = i;
      for (; j > 0 && crossings[j - 1].x > c.x; --j) crossings[j] = crossings[j - 1];
      crossings[j] = c;
    }
    int winding = 0;
    double spanStart = 0;
    for (const Crossing& c : crossings) {
      // EvenOdd counts crossings regardless of direction; NonZero sums each edge's winding.
      const bool wasInside = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
      winding += rule == FillRule::EvenOdd ? 1 : c.winding;
      const bool isInside = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
      if (!wasInside && isInside) {
        spanStart = c.x;
      } else if (wasInside && !isInside) {
        // Pixel x has its centre at x + 0.5. A span from 1.2 to 3.5 gives x0 = 1 and x1 = 3, which
        // covers pixels 1 and 2.
        const int x0 = firstCentreAtOrAfter(spanStart);
        const int x1 = firstCentreAtOrAfter(c.x);
        // A span too narrow to reach any pixel centre gives x0 == x1 and is skipped.
        if (x0 < x1) spans(y, x0, x1);
      }
    }
  }
}

}  // namespace dz::gfx
