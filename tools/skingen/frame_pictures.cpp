// The window frame: one reference window is drawn whole, in its active and inactive look, and
// the borders are cut from it, so that corners and lines meet exactly.
#include <cmath>

#include "tools/skingen/palette.h"
#include "tools/skingen/pictures.h"

namespace dz::skingen {
namespace {

// The reference window: wide enough for the caption picture (199 + the side borders) and high
// enough for the side borders (the caption, 10 plain rows and the 13 rows of a bottom corner;
// 58 for the light frame).
constexpr int kCaptionPictureWidth = 199;
int windowWidth(const FrameTheme& t) { return t.left + kCaptionPictureWidth + t.right; }
int windowHeight(const FrameTheme& t) { return t.caption + 25; }

// The window outline: rounded top corners, less rounded bottom ones.
Shape windowShape(const FrameTheme& t, double inset) {
  const double width = windowWidth(t), height = windowHeight(t);
  const double x0 = inset, y0 = inset, x1 = width - inset, y1 = height - inset;
  const double rt = t.topRadius - inset, rb = std::max(0.5, t.bottomRadius - inset);
  return [=](double x, double y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    const double r = y < height / 2.0 ? rt : rb;
    const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Bitmap referenceWindow(const FrameTheme& t, const CaptionLook& caption) {
  const int width = windowWidth(t), height = windowHeight(t);
  Bitmap w(width, height, kKey);
  const Rect all = w.bounds();
  fillHard(w, all, windowShape(t, 0), solid(t.outline));
  fill(w, all, windowShape(t, 1), solid(t.fill));
  // A soft light line inside the outline, and the line where the frame meets the client.
  fill(w, all, subtract(windowShape(t, 1), windowShape(t, 2)), solid(shade(t.fill, 0.45)));
  fill(w, all, subtract(rect(t.left - 1, t.caption - 1, width - t.right + 1, height - t.bottom + 1),
                        rect(t.left, t.caption, width - t.right, height - t.bottom)),
       solid(t.inner));
  // The caption band, inset from the outline, with a light top line; 5 rows of frame below it.
  const double bx0 = t.left, bx1 = width - t.right, by0 = 3, by1 = t.caption - 5, radius = 4;
  fill(w, all, roundRect(bx0, by0, bx1, by1, radius), solid(caption.outline));
  fill(w, all, roundRect(bx0 + 1, by0 + 1, bx1 - 1, by1 - 1, radius - 1), vertical(by0 + 1, by1 - 1, caption.top, caption.bottom));
  fill(w, all, subtract(roundRect(bx0 + 1, by0 + 1, bx1 - 1, by1 - 1, radius - 1), rect(0, by0 + 2, width, height)),
       solid(caption.highlight));
  return w;
}

// Rows [y0, y1) of columns [x0, x1) of the reference window, stacked below one another.
Bitmap cut(const Bitmap& w, int x0, int x1, std::initializer_list<std::pair<int, int>> rowRanges) {
  int height = 0;
  for (const auto& r : rowRanges) height += r.second - r.first;
  Bitmap out(x1 - x0, height);
  int y = 0;
  for (const auto& r : rowRanges)
    for (int row = r.first; row < r.second; ++row, ++y)
      for (int x = x0; x < x1; ++x) out.setPixel(x - x0, y, w.pixel(x, row));
  return out;
}

// Caption buttons: 3 frames of 19×20 (normal, pressed, hot) on the key colour; they sit on the
// active and the inactive caption alike, so they carry their own light body.
enum class CaptionGlyph { Minimise, Maximise, Restore, Close };

// The glyphs fit the 15×18 body at the left of the 19×20 frame: the close button of the
// embedded layout ends 4 pixels from the window's right edge, inside the caption band.
Shape captionGlyph(CaptionGlyph g) {
  switch (g) {
    case CaptionGlyph::Minimise: return rect(4, 13, 11, 15);
    case CaptionGlyph::Maximise: return unite(roundFrame(3.5, 6, 11.5, 14, 0.5, 1.2), rect(3.5, 6, 11.5, 8));
    case CaptionGlyph::Restore:
      return unite(subtract(unite(roundFrame(5.5, 5, 11.5, 11, 0.5, 1.1), rect(5.5, 5, 11.5, 6.8)), rect(3.5, 8, 9.5, 14)),
                   unite(roundFrame(3.5, 8, 9.5, 14, 0.5, 1.1), rect(3.5, 8, 9.5, 9.8)));
    case CaptionGlyph::Close: return unite(segment({4, 6.5}, {11, 13.5}, 1.9), segment({11, 6.5}, {4, 13.5}, 1.9));
  }
  return {};
}

Bitmap captionButton(CaptionGlyph glyph) {
  constexpr int kW = 19, kH = 20;
  Bitmap b(3 * kW, kH, kKey);
  const State states[3] = {State::Normal, State::Pressed, State::Hot};
  for (int k = 0; k < 3; ++k) {
    const Rect area = Rect::fromSize(k * kW, 0, kW, kH);
    Look look = lookOf(states[k]);
    if (glyph == CaptionGlyph::Close && states[k] != State::Normal) {
      const bool pressed = states[k] == State::Pressed;
      look = {pressed ? rgb(196, 52, 44) : rgb(238, 104, 92), pressed ? rgb(170, 40, 34) : rgb(212, 62, 52),
              rgb(150, 36, 30), kWhite};
    }
    fillHard(b, area, roundRect(0, 1, 15, 19, 3), solid(look.edge));
    fill(b, area, roundRect(1, 2, 14, 18, 2), vertical(2, 18, look.top, look.bottom));
    fill(b, area, captionGlyph(glyph), solid(look.glyph));
  }
  return b;
}

}  // namespace

Bitmap drawTopBorder(const FrameTheme& t) {
  // Two frames stacked: active, inactive.
  const int right = windowWidth(t) - t.right;
  const Bitmap active = cut(referenceWindow(t, t.active), t.left, right, {{0, t.caption}});
  const Bitmap inactive = cut(referenceWindow(t, t.inactive), t.left, right, {{0, t.caption}});
  Bitmap b(active.width(), 2 * t.caption);
  for (int y = 0; y < t.caption; ++y)
    for (int x = 0; x < b.width(); ++x) {
      b.setPixel(x, y, active.pixel(x, y));
      b.setPixel(x, y + t.caption, inactive.pixel(x, y));
    }
  return b;
}

Bitmap drawLeftBorder(const FrameTheme& t) { return cut(referenceWindow(t, t.active), 0, t.left, {{0, windowHeight(t)}}); }

Bitmap drawRightBorder(const FrameTheme& t) {
  // The rows beside the caption, 10 plain rows, 13 rows of the bottom corner.
  const int h = windowHeight(t);
  return cut(referenceWindow(t, t.active), windowWidth(t) - t.right, windowWidth(t), {{0, t.caption + 10}, {h - 13, h}});
}

Bitmap drawBottomBorder(const FrameTheme& t) {
  const int h = windowHeight(t);
  return cut(referenceWindow(t, t.active), 40, 97, {{h - t.bottom, h}});
}

Bitmap drawMenuBar() {
  // Two frames stacked (active, inactive) of 312×23: a light bar with a line below; the left
  // 8 pixels hold a small grip.
  constexpr int kW = 312, kH = 23;
  Bitmap b(kW, 2 * kH);
  for (int k = 0; k < 2; ++k) {
    const Rect area = Rect::fromSize(0, k * kH, kW, kH);
    const bool active = k == 0;
    fill(b, area, rect(0, 0, kW, kH), vertical(0, kH - 1, active ? rgb(250, 251, 252) : rgb(242, 242, 243),
                                                   active ? rgb(232, 235, 240) : rgb(230, 231, 233)));
    fill(b, area, rect(0, kH - 1, kW, kH), solid(rgb(196, 202, 210)));
    for (int dot = 0; dot < 4; ++dot) {
      const double y = 5.5 + 4 * dot;
      fill(b, area, circle({3.5, y}, 0.9), solid(active ? rgb(150, 158, 170) : rgb(180, 184, 190)));
      fill(b, area, circle({4.5, y + 1}, 0.9), solid(kWhite));
    }
  }
  return b;
}

Bitmap drawMinimiseButton() { return captionButton(CaptionGlyph::Minimise); }
Bitmap drawMaximiseButton() { return captionButton(CaptionGlyph::Maximise); }
Bitmap drawRestoreButton() { return captionButton(CaptionGlyph::Restore); }
Bitmap drawCloseButton() { return captionButton(CaptionGlyph::Close); }

Bitmap drawMdiControls() {
  // Minimise, restore and close of a maximised child window in the menu bar: 3 × 4 frames of
  // 15×15 (normal, pressed, hot, hot).
  constexpr int kS = 15;
  Bitmap b(12 * kS, kS, kKey);
  const Shape glyphs[3] = {rect(4, 9, 11, 11),
                           unite(roundFrame(4, 4, 11, 11, 0.3, 1.1), rect(4, 4, 11, 5.8)),
                           unite(segment({4.5, 4.5}, {10.5, 10.5}, 1.6), segment({10.5, 4.5}, {4.5, 10.5}, 1.6))};
  const State states[4] = {State::Normal, State::Pressed, State::Hot, State::Hot};
  for (int button = 0; button < 3; ++button)
    for (int k = 0; k < 4; ++k) {
      const Rect area = Rect::fromSize((button * 4 + k) * kS, 0, kS, kS);
      const Look look = lookOf(states[k]);
      fillHard(b, area, roundRect(0, 0, kS, kS, 2.5), solid(look.edge));
      fill(b, area, roundRect(1, 1, kS - 1, kS - 1, 1.5), vertical(1, kS - 1, look.top, look.bottom));
      fill(b, area, glyphs[button], solid(look.glyph));
    }
  return b;
}

}  // namespace dz::skingen
