/*
 * Implements the device context's drawing on top of ClipList, SpanPaint, LineSteps and the
 * stroker. Each call turns logical points into device points by adding origin_, builds a fresh
 * ClipList from the bitmap and clip_, and resolves colours through colors_ into a SpanPaint that
 * paints clipped spans. Outlines go one of two ways: width-1 pens run Bresenham steps with a
 * DashCounter, and wider pens are stroked into contours that are filled non-zero. Shapes paint the
 * brush interior first and the pen outline after it. clip_ is kept inside outerClip_, and
 * linePhase_ carries the dash pattern from one lineTo to the next until moveTo or restoreState
 * resets it.
 */
#include "platform/gfx/dc.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/gfx/cosmetic_line.h"
#include "platform/gfx/rounded_box.h"
#include "platform/gfx/stroker.h"

namespace dz::gfx {
namespace {

// Wide pens stroke through pixel centres, so pixel (3, 4) becomes (3.5, 4.5).
PointF pixelCentre(Point p) { return {p.x + 0.5, p.y + 0.5}; }

// The exclusive edge after pixel coordinate v (no bitmap reaches the largest int).
int pastPixel(int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; }

// The dash lengths come from geometricDashes, which scales them to the pen width rather than using
// the fixed cosmetic pixel lengths.
StrokeStyle strokeStyleOf(const Pen& pen) {
  return {double(pen.width), pen.cap, pen.join, geometricDashes(pen.style, pen.width)};
}

}  // namespace

// A null table falls back to the classic one, so colors_ is never null.
DeviceContext::DeviceContext(Bitmap& target, const SystemColorTable* colors, FontEngine* fonts)
    : target_(&target), colors_(colors ? colors : &SystemColorTable::classic()), fonts_(fonts) {}

// ---- clipping and state

void DeviceContext::setOuterClip(std::optional<Region> deviceRegion) {
  // Any earlier clip is dropped: the current clip restarts as the outer clip.
  outerClip_ = std::move(deviceRegion);
  clip_ = outerClip_;
}

void DeviceContext::setClipRegion(std::optional<Region> deviceRegion) {
  // Intersecting with the outer clip keeps clip_ inside it; passing nothing falls back to the
  // outer clip itself.
  if (deviceRegion && outerClip_) *deviceRegion &= *outerClip_;
  clip_ = deviceRegion ? std::move(deviceRegion) : outerClip_;
}

void DeviceContext::intersectClipRect(const Rect& r) {
  // r is logical and clip_ is in device coordinates, so r is shifted by the origin first.
  const Region rect(r.offset(origin_));
  clip_ = clip_ ? clip_->intersected(rect) : rect;
}

void DeviceContext::excludeClipRect(const Rect& r) {
  const Region rect(r.offset(origin_));
  // With no clip, the subtraction starts from the whole bitmap. clip_ is empty only when there is
  // no outer clip either, so nothing escapes the outer clip.
  clip_ = (clip_ ? *clip_ : Region(target_->bounds())).subtracted(rect);
}

// The box is in device coordinates; subtracting the origin makes it logical again.
Rect DeviceContext::clipBox() const { return clipList().box().offset(-origin_.x, -origin_.y); }

DeviceContext::State DeviceContext::saveState() const {
  return {origin_,    clip_,           pen_,           brush_,         fontSpec_,
          textColor_, backgroundColor_, backgroundMode_, textAlign_, characterExtra_,
          penMode_,   fillRule_,       position_};
}

void DeviceContext::restoreState(const State& s) {
  origin_ = s.origin;
  // Going through setClipRegion re-intersects the saved clip with the current outer clip, which
  // may have changed since the save.
  setClipRegion(s.clip);
  pen_ = s.pen;
  brush_ = s.brush;
  setFont(s.font);
  textColor_ = s.textColor;
  backgroundColor_ = s.backgroundColor;
  backgroundMode_ = s.backgroundMode;
  textAlign_ = s.textAlign;
  characterExtra_ = s.characterExtra;
  penMode_ = s.penMode;
  fillRule_ = s.fillRule;
  position_ = s.position;
  // The dash phase is not saved, so after a restore the next lineTo starts its pattern from the
  // beginning.
  linePhase_ = 0;
}

void DeviceContext::setFont(const FontSpec& f) {
  if (f == fontSpec_) return;
  fontSpec_ = f;
  // Clearing the cached font makes the next text call resolve the new spec; an equal spec keeps
  // the cache.
  font_ = nullptr;
}

// ---- colours and paints

std::optional<Pixel> DeviceContext::drawable(ColorRef c) const {
  if (!isDrawableColor(c)) return std::nullopt;
  return colors_->resolve(c);
}

std::optional<Pixel> DeviceContext::opaqueBackground() const {
  // In transparent mode hatch gaps and dash gaps stay untouched.
  if (backgroundMode_ != BackgroundMode::Opaque) return std::nullopt;
  return drawable(backgroundColor_);
}

SpanPaint DeviceContext::penPaint() const {
  // An empty SpanPaint paints nothing, and the paint helpers return early on it.
  if (pen_.isInvisible()) return {};
  return SpanPaint::solid(colors_->resolve(pen_.color), penMode_);
}

SpanPaint DeviceContext::brushPaint(const Brush& b, PenMode mode) const {
  return SpanPaint::fromBrush(b, *colors_, origin_, opaqueBackground(), mode);
}

void DeviceContext::paintSpan(const SpanPaint& paint, int y, int x0, int x1) {
  if (paint.paintsNothing()) return;
  clipList().forEachSpan(y, x0, x1, [&](int l, int r) { paint.paint(*target_, y, l, r); });
}

void DeviceContext::paintRect(const SpanPaint& paint, const Rect& deviceRect) {
  if (paint.paintsNothing()) return;
  clipList().forEachPart(deviceRect, [&](const Rect& part) {
    for (int y = part.top; y < part.bottom; ++y) paint.paint(*target_, y, part.left, part.right);
  });
}

void DeviceContext::paintContours(const SpanPaint& paint, std::span<const Contour> contours,
                                  FillRule rule) {
  if (paint.paintsNothing()) return;
  // Only rows inside the clip box are rasterised; fill spans outside it could never be drawn.
  const Rect box = clipList().box();
  const ClipList clip = clipList();
  fillContours(contours, rule, box.top, box.bottom, [&](int y, int x0, int x1) {
    clip.forEachSpan(y, x0, x1, [&](int l, int r) { paint.paint(*target_, y, l, r); });
  });
}

// ---- pixels

Pixel DeviceContext::pixel(int x, int y) const {
  const Point d = toDevice({x, y});
  return target_->pixelOr(d.x, d.y);
}

void DeviceContext::setPixel(int x, int y, ColorRef c) {
  const auto p = drawable(c);
  const Point d = toDevice({x, y});
  if (p && clipList().contains(d.x, d.y)) target_->setPixel(d.x, d.y, *p);
}

// ---- lines

void DeviceContext::drawCosmetic(std::span<const Point> pts, long long dashPhase) {
  if (pts.size() < 2 || pen_.isInvisible()) return;
  const Pixel color = colors_->resolve(pen_.color);
  DashCounter dash(pen_.style, pen_.alternateDots);
  dash.skip(dashPhase);
  const std::optional<Pixel> gap = dash.isSolid() ? std::nullopt : opaqueBackground();
  const ClipList clip = clipList();
  const SpanPaint solid = SpanPaint::solid(color, penMode_);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const Point a = pts[i];
    const Point b = pts[i + 1];
    // Fast path for solid horizontal lines with the end excluded. From x 2 to 6 it paints 2..5;
    // from 6 to 2 it paints 3..6 (x0 = 3, x1 = 7). Equal endpoints give an empty span.
    if (dash.isSolid() && a.y == b.y) {
      const int x0 = a.x < b.x ? a.x : b.x + 1;
      const int x1 = a.x < b.x ? b.x : a.x + 1;
      clip.forEachSpan(a.y, x0, x1, [&](int l, int r) { solid.paint(*target_, a.y, l, r); });
      continue;
    }
    // The line is cut to each visible rectangle once and its run of pixels there drawn without
    // tests; a line's pixels are distinct, so the order of the runs does not matter.
    const LineSteps steps(a, b);
    // Inclusive bounding box of both endpoints, turned into exclusive edges. The end pixel lies
    // inside it but is never drawn, because stepsInside stops at length().
    const Rect reach{std::min(a.x, b.x), std::min(a.y, b.y), pastPixel(std::max(a.x, b.x)), pastPixel(std::max(a.y, b.y))};
    clip.forEachPart(reach, [&](const Rect& part) {
      long long first = 0, last = 0;
      steps.stepsInside(part, first, last);
      if (first >= last) return;
      if (dash.isSolid()) {
        if (penMode_ == PenMode::Copy) {
          // The parts lie inside both the bitmap and the clip, so pixels are written without
          // per-pixel tests.
          steps.walk(first, last, [&](int x, int y) { target_->row(y)[x] = color; });
        } else {
          steps.walk(first, last, [&](int x, int y) {
            Pixel& px = target_->row(y)[x];
            px = applyPenMode(px, color, penMode_);
          });
        }
        return;
      }
      // Each part gets its own counter, advanced to the part's first step, because the parts are
      // visited in region order rather than along the line.
      DashCounter runDash = dash;
      runDash.skip(first);
      steps.walk(first, last, [&](int x, int y) {
        const bool on = runDash.isOn();
        runDash.step();
        if (!on && !gap) return;
        Pixel& px = target_->row(y)[x];
        px = applyPenMode(px, on ? color : *gap, penMode_);
      });
    });
    // The pattern continues across corners: the next segment starts where this one ended.
    dash.skip(steps.length());
  }
}

void DeviceContext::drawWide(const Contour& centreLine, bool closed) {
  const std::vector<Contour> stroke = strokePath(centreLine, closed, strokeStyleOf(pen_));
  paintContours(penPaint(), stroke, FillRule::NonZero);
}

void DeviceContext::drawWide(std::span<const Point> pts, bool closed) {
  Contour centres;
  centres.reserve(pts.size());
  for (const Point& p : pts) centres.push_back(pixelCentre(p));
  drawWide(centres, closed);
}

void DeviceContext::moveTo(int x, int y) {
  position_ = {x, y};
  linePhase_ = 0;
}

void DeviceContext::lineTo(int x, int y) {
  const Point pts[] = {toDevice(position_), toDevice({x, y})};
  if (!pen_.isInvisible()) {
    if (penIsCosmetic()) {
      drawCosmetic(pts, linePhase_);
    } else {
      drawWide(pts, false);
    }
  }
  // The phase advances by the major-axis length, the same count LineSteps uses, even for an
  // invisible pen. A line from (0, 0) to (10, 3) adds 10.
  linePhase_ += std::max(std::abs(pts[1].x - pts[0].x), std::abs(pts[1].y - pts[0].y));
  position_ = {x, y};
}

void DeviceContext::polyline(std::span<const Point> points) {
  if (points.empty() || pen_.isInvisible()) return;
  std::vector<Point> device;
  device.reserve(points.size());
  for (const Point& p : points) device.push_back(toDevice(p));
  if (penIsCosmetic()) {
    drawCosmetic(device, 0);
  } else {
    drawWide(device, false);
  }
}

// ---- shapes

void DeviceContext::rectangle(const Rect& r) {
  if (r.isEmpty()) return;
  const Rect d = r.offset(origin_);
  // Pens that draw alternate dots are treated as width 1 whatever their width.
  const int w = penIsCosmetic() ? 1 : pen_.width;
  const bool outlined = !pen_.isInvisible();
  // The interior shrinks by w on every side: a 10×10 rectangle with w = 2 leaves 6×6 for the
  // brush.
  const Rect inside = outlined ? d.inflated(-w, -w) : d;
  if (!inside.isEmpty()) paintRect(brushPaint(brush_, penMode_), inside);
  if (!outlined) return;
  // The outline takes up the whole rectangle, so the pen fills all of it.
  if (inside.isEmpty()) {
    paintRect(penPaint(), d);
  } else if (pen_.style == PenStyle::Solid && w == 1 && !pen_.alternateDots) {
    const SpanPaint pen = penPaint();
    paintRect(pen, {d.left, d.top, d.right, d.top + 1});
    paintRect(pen, {d.left, d.bottom - 1, d.right, d.bottom});
    paintRect(pen, {d.left, d.top + 1, d.left + 1, d.bottom - 1});
    paintRect(pen, {d.right - 1, d.top + 1, d.right, d.bottom - 1});
  } else if (w == 1) {
    // The ring closes on its start point. Each segment leaves out its end pixel, so every corner
    // is drawn once, and the dash pattern runs on around the corners.
    const Point ring[] = {{d.left, d.top},
                          {d.right - 1, d.top},
                          {d.right - 1, d.bottom - 1},
                          {d.left, d.bottom - 1},
                          {d.left, d.top}};
    drawCosmetic(ring, 0);
  } else {
    drawWide(RoundedBox(d, 0, 0).centreLine(w), true);
  }
}

void DeviceContext::drawRoundedShape(const Rect& r, int cornerWidth, int cornerHeight) {
  if (r.isEmpty()) return;
  const RoundedBox box(r.offset(origin_), cornerWidth, cornerHeight);
  // Only rows of the shape that the clip box can show are scanned.
  const Rect rows = box.rect().intersected(clipList().box());
  const SpanPaint brush = brushPaint(brush_, penMode_);
  const SpanPaint pen = penPaint();
  const bool outlined = !pen_.isInvisible();
  // A solid ring is painted row by row together with the interior; styled or wide rings are drawn
  // after the loop.
  const bool solidRing = outlined && pen_.style == PenStyle::Solid && !pen_.alternateDots;
  const int w = penIsCosmetic() ? 1 : pen_.width;
  for (int y = rows.top; y < rows.bottom; ++y) {
    int x0 = 0, x1 = 0;
    if (!box.row(y, x0, x1)) continue;
    if (!outlined) {
      paintSpan(brush, y, x0, x1);
      continue;
    }
    int i0 = 0, i1 = 0;
    // No eroded row means the row lies wholly in the outline band, as in the top and bottom w
    // rows.
    if (!box.erodedRow(y, w, i0, i1)) {
      if (solidRing) paintSpan(pen, y, x0, x1);
      continue;
    }
    paintSpan(brush, y, i0, i1);
    if (solidRing) {
      paintSpan(pen, y, x0, i0);
      paintSpan(pen, y, i1, x1);
    }
  }
  if (!outlined || solidRing) return;
  if (w == 1) {
    std::vector<Point> ring;
    for (const PointF& p : box.centreLine(1)) {
      // Centre-line points sit on pixel centres; subtracting 0.5 and rounding gives the pixel.
      // Consecutive repeats are dropped so no segment has zero length.
      const Point q{int(std::lround(p.x - 0.5)), int(std::lround(p.y - 0.5))};
      if (ring.empty() || ring.back() != q) ring.push_back(q);
    }
    if (!ring.empty()) ring.push_back(ring.front());
    drawCosmetic(ring, 0);
  } else {
    drawWide(box.centreLine(w), true);
  }
}

void DeviceContext::roundRect(const Rect& r, int cornerWidth, int cornerHeight) {
  drawRoundedShape(r, cornerWidth, cornerHeight);
}

// An ellipse is a rounded shape whose corner ellipse is the whole rectangle.
void DeviceContext::ellipse(const Rect& r) { drawRoundedShape(r, r.width(), r.height()); }

void DeviceContext::polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  std::vector<Point> device;
  Contour corners;
  device.reserve(points.size() + 1);
  for (const Point& p : points) {
    device.push_back(toDevice(p));
    // The fill uses the vertices as pixel corners, not centres, so the corners of a rectangle fill
    // exactly that rectangle.
    corners.push_back({double(device.back().x), double(device.back().y)});
  }
  const Contour contours[] = {corners};
  paintContours(brushPaint(brush_, penMode_), contours, fillRule_);
  if (pen_.isInvisible()) return;
  if (penIsCosmetic()) {
    // Closes the width-1 outline back to the first vertex; the wide path is closed by its flag
    // instead.
    device.push_back(device.front());
    drawCosmetic(device, 0);
  } else {
    drawWide(device, true);
  }
}

// ---- plain fills

void DeviceContext::fillRect(const Rect& r, const Brush& b) {
  // Always Copy, whatever the pen mode; an empty rectangle clips to nothing.
  paintRect(brushPaint(b, PenMode::Copy), r.offset(origin_));
}

void DeviceContext::frameRect(const Rect& r, const Brush& b) {
  if (r.isEmpty()) return;
  const SpanPaint paint = brushPaint(b, PenMode::Copy);
  const Rect d = r.offset(origin_);
  paintRect(paint, {d.left, d.top, d.right, d.top + 1});
  // A one-row frame would have its bottom on the top row; skipping it avoids painting that row
  // twice. The side strips are empty when the height is 2 or less.
  if (d.height() > 1) paintRect(paint, {d.left, d.bottom - 1, d.right, d.bottom});
  paintRect(paint, {d.left, d.top + 1, d.left + 1, d.bottom - 1});
  if (d.width() > 1) paintRect(paint, {d.right - 1, d.top + 1, d.right, d.bottom - 1});
}

void DeviceContext::focusRect(const Rect& r) {
  if (r.isEmpty()) return;
  const Rect d = r.offset(origin_);
  const ClipList clip = clipList();
  const auto invertDots = [&](const Rect& edge) {
    clip.forEachPart(edge, [&](const Rect& part) {
      for (int y = part.top; y < part.bottom; ++y) {
        Pixel* row = target_->row(y);
        // The start parity (left + y) & 1 ties the dots to device coordinates, so clipped parts
        // join into one checkerboard. XOR flips only the RGB bits and leaves alpha alone.
        for (int x = part.left + ((part.left + y) & 1); x < part.right; x += 2) row[x] ^= 0x00FFFFFFu;
      }
    });
  };
  invertDots({d.left, d.top, d.right, d.top + 1});
  // Skipped for one-row and one-column frames so that the same pixels are not inverted twice,
  // which would undo the first pass.
  if (d.height() > 1) invertDots({d.left, d.bottom - 1, d.right, d.bottom});
  invertDots({d.left, d.top + 1, d.left + 1, d.bottom - 1});
  if (d.width() > 1) invertDots({d.right - 1, d.top + 1, d.right, d.bottom - 1});
}

void DeviceContext::invertRect(const Rect& r) {
  // Pen mode Not ignores the colour, so 0 is only a placeholder here.
  paintRect(SpanPaint::solid(0, PenMode::Not), r.offset(origin_));
}

}  // namespace dz::gfx
