// The pictures of the controls. Most sit on the skin's background (224, 224, 224): their edges
// are blended with it and everything outside their shape is the key colour.
#include <array>
#include <cmath>

#include "tools/skingen/palette.h"
#include "tools/skingen/pictures.h"

namespace dz::skingen {
namespace {

Rect frameAt(int k, int w, int h) { return Rect::fromSize(k * w, 0, w, h); }

// A rounded body with a one-pixel outline and a vertical gradient, keyed outside, on `backdrop`.
void body(Bitmap& b, const Rect& area, double x0, double y0, double x1, double y1, double radius, const Look& look,
          Pixel backdrop = kFace) {
  fill(b, area, rect(0, 0, area.width(), area.height()), solid(backdrop));
  const Shape outer = roundRect(x0, y0, x1, y1, radius);
  fill(b, area, outer, solid(look.edge));
  fill(b, area, roundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(0.0, radius - 1)), vertical(y0 + 1, y1 - 1, look.top, look.bottom));
  keyOutside(b, area, outer);
}

// The same with a horizontal gradient, for vertical parts.
void bodyAcross(Bitmap& b, const Rect& area, double x0, double y0, double x1, double y1, double radius, const Look& look) {
  fill(b, area, rect(0, 0, area.width(), area.height()), solid(kFace));
  const Shape outer = roundRect(x0, y0, x1, y1, radius);
  fill(b, area, outer, solid(look.edge));
  fill(b, area, roundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(0.0, radius - 1)), horizontal(x0 + 1, x1 - 1, look.top, look.bottom));
  keyOutside(b, area, outer);
}

// A glyph on the key colour, blended with a light backdrop (the bodies it is drawn on).
void glyphOnKey(Bitmap& b, const Rect& area, const Shape& glyph, Pixel colour) {
  fill(b, area, rect(0, 0, area.width(), area.height()), solid(rgb(238, 240, 243)));
  fill(b, area, glyph, solid(colour));
  keyOutside(b, area, glyph);
}

// Order of scroll-bar and combo parts: normal, pressed, disabled, hot.
constexpr State kPartStates[4] = {State::Normal, State::Pressed, State::Disabled, State::Hot};

Shape checkMark() {
  return unite(segment({3.2, 6.6}, {5.4, 8.9}, 1.9), segment({5.4, 8.9}, {9.9, 3.6}, 1.9));
}

// Three short grip lines in the middle of a w×h box, upright when `vertical`.
Shape gripLines(int w, int h, bool vertical) {
  Shape s = rect(0, 0, 0, 0);
  for (int i = -1; i <= 1; ++i) {
    const int c = (vertical ? w : h) / 2 + 2 * i;
    s = unite(s, vertical ? rect(c, h / 2 - 3, c + 1, h / 2 + 3) : rect(w / 2 - 3, c, w / 2 + 3, c + 1));
  }
  return s;
}

}  // namespace

Bitmap drawPushButton() {
  // 5 frames of 56×22: normal, pressed, disabled, hot, focused/default.
  constexpr int kW = 56, kH = 22;
  Bitmap b(5 * kW, kH);
  for (int k = 0; k < 5; ++k) {
    const Rect area = frameAt(k, kW, kH);
    const State s = kButtonStates[k];
    body(b, area, 0, 0, kW, kH, 3.5, lookOf(s));
    if (s == State::Focused) fill(b, area, roundFrame(1, 1, kW - 1, kH - 1, 2.5, 1), solid(rgb(190, 214, 244)));
    if (s == State::Normal || s == State::Hot) fill(b, area, rect(3, 1, kW - 3, 2), solid(kWhite));
  }
  return b;
}

Bitmap drawCheckBox() {
  // 12 frames of 13×13: unchecked, checked, mixed; each normal, hot, pressed, disabled.
  constexpr int kS = 13;
  Bitmap b(12 * kS, kS);
  const State states[4] = {State::Normal, State::Hot, State::Pressed, State::Disabled};
  for (int mark = 0; mark < 3; ++mark)
    for (int st = 0; st < 4; ++st) {
      const Rect area = frameAt(mark * 4 + st, kS, kS);
      Look look = lookOf(states[st]);
      if (states[st] == State::Normal) look.top = look.bottom = kField;
      body(b, area, 0, 0, kS, kS, 2.5, look);
      const Pixel ink = states[st] == State::Disabled ? kGlyphDisabled : kAccentDark;
      if (mark == 1) fill(b, area, checkMark(), solid(ink));
      if (mark == 2) fill(b, area, roundRect(3.5, 3.5, 9.5, 9.5, 1), solid(ink));
    }
  return b;
}

Bitmap drawRadioButton() {
  // 8 frames of 13×13: unchecked, checked; each normal, hot, pressed, disabled.
  constexpr int kS = 13;
  Bitmap b(8 * kS, kS);
  const State states[4] = {State::Normal, State::Hot, State::Pressed, State::Disabled};
  for (int mark = 0; mark < 2; ++mark)
    for (int st = 0; st < 4; ++st) {
      const Rect area = frameAt(mark * 4 + st, kS, kS);
      Look look = lookOf(states[st]);
      if (states[st] == State::Normal) look.top = look.bottom = kField;
      body(b, area, 0, 0, kS, kS, 6.5, look);
      if (mark == 1)
        fill(b, area, circle({6.5, 6.5}, 2.7), solid(states[st] == State::Disabled ? kGlyphDisabled : kAccentDark));
    }
  return b;
}

Bitmap drawProgress() {
  // 2 frames of 86×17: the sunken track, the filled bar.
  constexpr int kW = 86, kH = 17;
  Bitmap b(2 * kW, kH);
  body(b, frameAt(0, kW, kH), 0, 0, kW, kH, 3, {rgb(232, 234, 237), rgb(248, 249, 250), rgb(160, 166, 176), kGlyph});
  const Rect bar = frameAt(1, kW, kH);
  body(b, bar, 0, 0, kW, kH, 3, {rgb(128, 184, 240), rgb(46, 112, 196), rgb(36, 88, 160), kWhite});
  fill(b, bar, rect(3, 1, kW - 3, 2), solid(rgb(180, 214, 248)));
  return b;
}

Bitmap drawTabBorder() {
  // The pane under the tabs: a light panel with an outline.
  Bitmap b(100, 100);
  const Rect all = b.bounds();
  fill(b, all, rect(0, 0, 100, 100), solid(rgb(146, 152, 162)));
  fill(b, all, rect(1, 1, 99, 99), solid(rgb(244, 245, 247)));
  fill(b, all, rect(1, 1, 99, 2), solid(kWhite));
  return b;
}

Bitmap drawTabs() {
  // 5 frames of 66×20: normal, selected, hot, disabled, selected and focused. Rounded top
  // corners; the selected tab is as light as the pane it opens into.
  constexpr int kW = 66, kH = 20;
  Bitmap b(5 * kW, kH);
  const Look looks[5] = {{rgb(246, 247, 248), rgb(226, 228, 232), rgb(146, 152, 162), kGlyph},
                         {kWhite, rgb(244, 245, 247), rgb(146, 152, 162), kGlyph},
                         lookOf(State::Hot),
                         lookOf(State::Disabled),
                         {kWhite, rgb(244, 245, 247), rgb(146, 152, 162), kGlyph}};
  for (int k = 0; k < 5; ++k) {
    const Rect area = frameAt(k, kW, kH);
    body(b, area, 0, 0, kW, kH + 4, 4, looks[k]);
    if (k == 4) fill(b, area, roundRect(1, 1, kW - 1, 4, 2), solid(kAccent));
  }
  return b;
}

Bitmap drawStatusBarEdges() {
  // 3 frames of 24×22: lowered, raised, none.
  constexpr int kW = 24, kH = 22;
  Bitmap b(3 * kW, kH, kFace);
  const Pixel shadow = rgb(172, 176, 184), light = rgb(248, 248, 249);
  for (int k = 0; k < 2; ++k) {
    const Rect area = frameAt(k, kW, kH);
    const Pixel topLeft = k == 0 ? shadow : light, bottomRight = k == 0 ? light : shadow;
    fill(b, area, rect(0, 0, kW, 1), solid(topLeft));
    fill(b, area, rect(0, 0, 1, kH), solid(topLeft));
    fill(b, area, rect(0, kH - 1, kW, kH), solid(bottomRight));
    fill(b, area, rect(kW - 1, 0, kW, kH), solid(bottomRight));
  }
  return b;
}

Bitmap drawComboButton() {
  // 4 frames of 18×21 (normal, pressed, disabled, hot): the button at the right end of a combo
  // box, square on its left where it meets the field, with the field's outline around it.
  constexpr int kW = 18, kH = 21;
  Bitmap b(4 * kW, kH);
  for (int k = 0; k < 4; ++k) {
    const Rect area = frameAt(k, kW, kH);
    const Look look = lookOf(kPartStates[k]);
    fill(b, area, rect(0, 0, kW, kH), solid(kFace));
    const Shape outer = unite(rect(0, 0, 8, kH), roundRect(0, 0, kW, kH, 3));
    fill(b, area, outer, solid(look.edge));
    fill(b, area, unite(rect(1, 1, 8, kH - 1), roundRect(1, 1, kW - 1, kH - 1, 2)), vertical(1, kH - 1, look.top, look.bottom));
    keyOutside(b, area, outer);
  }
  return b;
}

Bitmap drawSunkEdge() {
  // 4 frames of 115×22 (normal, pressed, disabled, hot): an edit field box.
  constexpr int kW = 115, kH = 22;
  Bitmap b(4 * kW, kH);
  for (int k = 0; k < 4; ++k) {
    const Rect area = frameAt(k, kW, kH);
    const State s = kPartStates[k];
    const Pixel inside = s == State::Disabled ? rgb(242, 242, 243) : kField;
    body(b, area, 0, 0, kW, kH, 3, {inside, inside, lookOf(s).edge, kGlyph});
    if (s == State::Pressed) fill(b, area, roundFrame(1, 1, kW - 1, kH - 1, 2, 1), solid(rgb(200, 222, 248)));
  }
  return b;
}

Bitmap drawExtraImages() {
  // 5 frames of 16×16: the combo box arrow (normal, pressed, disabled, hot) and the size grip.
  constexpr int kS = 16;
  Bitmap b(5 * kS, kS, kKey);
  for (int k = 0; k < 4; ++k)
    glyphOnKey(b, frameAt(k, kS, kS), arrow(8, 8.5, 4, Direction::Down), lookOf(kPartStates[k]).glyph);
  Shape grip = rect(0, 0, 0, 0);
  for (int row = 0; row < 3; ++row)
    for (int col = 2 - row; col < 3; ++col) grip = unite(grip, rect(5 + 3.5 * col, 5 + 3.5 * row, 7 + 3.5 * col, 7 + 3.5 * row));
  glyphOnKey(b, frameAt(4, kS, kS), grip, rgb(140, 146, 156));
  return b;
}

Bitmap drawHeaderBar() {
  // 5 frames of 76×20: normal, pressed, hot, disabled, sorted. A light gradient, a line below
  // and a separator at the right.
  constexpr int kW = 76, kH = 20;
  Bitmap b(5 * kW, kH);
  const Look looks[5] = {{kWhite, rgb(234, 236, 239), rgb(190, 194, 202), kGlyph}, lookOf(State::Pressed),
                         lookOf(State::Hot), lookOf(State::Disabled),
                         {rgb(236, 243, 252), rgb(216, 229, 246), rgb(190, 194, 202), kGlyph}};
  for (int k = 0; k < 5; ++k) {
    const Rect area = frameAt(k, kW, kH);
    fill(b, area, rect(0, 0, kW, kH), vertical(0, kH - 1, looks[k].top, looks[k].bottom));
    fill(b, area, rect(0, kH - 1, kW, kH), solid(rgb(176, 182, 192)));
    fill(b, area, rect(kW - 2, 3, kW - 1, kH - 4), solid(rgb(200, 204, 212)));
    fill(b, area, rect(kW - 1, 3, kW, kH - 4), solid(kWhite));
  }
  return b;
}

Bitmap drawScrollArrows() {
  // 23 frames of 16×16: left, right, up and down arrow buttons (normal, pressed, disabled, hot
  // each), the horizontal and the vertical thumb grip (normal, pressed, hot), the corner box.
  constexpr int kS = 16;
  Bitmap b(23 * kS, kS, kKey);
  const Direction directions[4] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
  for (int d = 0; d < 4; ++d)
    for (int st = 0; st < 4; ++st) {
      const Rect area = frameAt(d * 4 + st, kS, kS);
      Look look = lookOf(kPartStates[st]);
      if (kPartStates[st] == State::Normal) look.edge = rgb(178, 184, 194);
      body(b, area, 0.5, 0.5, kS - 0.5, kS - 0.5, 3, look, rgb(236, 237, 239));
      fill(b, area, arrow(8, 8, 3.5, directions[d]), solid(look.glyph));
    }
  const State gripStates[3] = {State::Normal, State::Pressed, State::Hot};
  for (int across = 0; across < 2; ++across)
    for (int st = 0; st < 3; ++st)
      glyphOnKey(b, frameAt(16 + across * 3 + st, kS, kS), gripLines(kS, kS, across == 0), lookOf(gripStates[st]).edge);
  const Rect corner = frameAt(22, kS, kS);
  fill(b, corner, rect(0, 0, kS, kS), solid(kFace));
  return b;
}

namespace {

// 4 frames (normal, pressed, disabled, hot) of the groove between the arrows, shaded across it.
Bitmap drawTrack(int w, int h, bool horizontalGroove) {
  Bitmap b(4 * w, h);
  const std::array<std::pair<Pixel, Pixel>, 4> shades = {
      {{rgb(226, 228, 231), rgb(242, 243, 245)}, {rgb(206, 212, 222), rgb(222, 228, 236)}, {rgb(240, 240, 241), rgb(240, 240, 241)},
       {rgb(230, 234, 240), rgb(244, 246, 249)}}};
  for (int k = 0; k < 4; ++k) {
    const auto& [from, to] = shades[std::size_t(k)];
    fill(b, frameAt(k, w, h), rect(0, 0, w, h), horizontalGroove ? vertical(0, h, from, to) : horizontal(0, w, from, to));
  }
  return b;
}

}  // namespace

Bitmap drawHorzTrack() { return drawTrack(24, 16, true); }

Bitmap drawVertTrack() { return drawTrack(16, 18, false); }

Bitmap drawHorzThumb() {
  // 4 frames of 42×16: normal, pressed, hot, disabled.
  constexpr int kW = 42, kH = 16;
  Bitmap b(4 * kW, kH);
  const State states[4] = {State::Normal, State::Pressed, State::Hot, State::Disabled};
  for (int k = 0; k < 4; ++k) body(b, frameAt(k, kW, kH), 0.5, 1.5, kW - 0.5, kH - 1.5, 3.5, lookOf(states[k]), rgb(236, 237, 239));
  return b;
}

Bitmap drawVertThumb() {
  constexpr int kW = 16, kH = 24;
  Bitmap b(4 * kW, kH);
  const State states[4] = {State::Normal, State::Pressed, State::Hot, State::Disabled};
  for (int k = 0; k < 4; ++k) bodyAcross(b, frameAt(k, kW, kH), 1.5, 0.5, kW - 1.5, kH - 0.5, 3.5, lookOf(states[k]));
  return b;
}

Bitmap drawGroupBoxLabel() {
  // A soft rounded plate behind a group box caption.
  Bitmap b(35, 25);
  body(b, b.bounds(), 0, 0, 35, 25, 6, {rgb(244, 247, 251), rgb(230, 236, 244), rgb(196, 204, 216), kGlyph});
  return b;
}

Bitmap drawToolbarBackground() {
  Bitmap b(500, 50);
  fill(b, b.bounds(), rect(0, 0, 500, 50), vertical(0, 49, rgb(250, 251, 252), rgb(224, 229, 236)));
  fill(b, b.bounds(), rect(0, 49, 500, 50), solid(rgb(190, 196, 206)));
  return b;
}

Bitmap drawToolBars() {
  // 5 frames of 48×46: normal (nothing drawn), hot, pressed, checked, disabled (nothing).
  constexpr int kW = 48, kH = 46;
  Bitmap b(5 * kW, kH, kKey);
  const Look looks[3] = {lookOf(State::Hot), lookOf(State::Pressed),
                         {rgb(226, 236, 250), rgb(212, 226, 246), rgb(104, 150, 210), kGlyph}};
  for (int k = 1; k <= 3; ++k) body(b, frameAt(k, kW, kH), 1, 1, kW - 1, kH - 1, 4, looks[k - 1]);
  return b;
}

Bitmap drawMenuItem() {
  // 5 frames of 124×34: normal (nothing), selected, pressed, disabled (nothing), disabled and
  // selected.
  constexpr int kW = 124, kH = 34;
  Bitmap b(5 * kW, kH, kKey);
  const Look looks[3] = {{rgb(230, 240, 253), rgb(208, 226, 249), rgb(120, 164, 222), kGlyph},
                         {rgb(208, 226, 249), rgb(196, 216, 244), rgb(90, 140, 206), kGlyph},
                         {rgb(244, 244, 245), rgb(236, 236, 238), rgb(200, 202, 206), kGlyph}};
  const int frames[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) body(b, frameAt(frames[i], kW, kH), 2, 1, kW - 2, kH - 1, 3, looks[i], kField);
  return b;
}

Bitmap drawMenuBackground() {
  // A white menu with an outline and a grey gutter for glyphs at the left.
  constexpr int kS = 128;
  Bitmap b(kS, kS);
  const Rect all = b.bounds();
  fill(b, all, rect(0, 0, kS, kS), solid(rgb(146, 152, 162)));
  fill(b, all, rect(1, 1, kS - 1, kS - 1), solid(rgb(252, 252, 253)));
  fill(b, all, rect(1, 1, 26, kS - 1), solid(rgb(240, 242, 245)));
  fill(b, all, rect(26, 1, 27, kS - 1), solid(rgb(222, 226, 232)));
  return b;
}

Bitmap drawThumbDown() {
  // 5 frames of 11×21: a thumb pointing down at the ticks. Frame 2 is the one drawn normally
  // (blue), then normal grey, pressed, disabled, hot.
  constexpr int kW = 11, kH = 21;
  Bitmap b(5 * kW, kH);
  const Look looks[5] = {lookOf(State::Normal), {rgb(150, 196, 244), rgb(64, 128, 206), rgb(36, 88, 160), kWhite},
                         lookOf(State::Pressed), lookOf(State::Disabled), lookOf(State::Hot)};
  const Shape outer = polygon({{0.5, 0.5}, {10.5, 0.5}, {10.5, 14.5}, {5.5, 20.5}, {0.5, 14.5}});
  const Shape inner = polygon({{1.5, 1.5}, {9.5, 1.5}, {9.5, 14.1}, {5.5, 19}, {1.5, 14.1}});
  for (int k = 0; k < 5; ++k) {
    const Rect area = frameAt(k, kW, kH);
    fill(b, area, rect(0, 0, kW, kH), solid(kFace));
    fill(b, area, outer, solid(looks[k].edge));
    fill(b, area, inner, horizontal(1.5, 9.5, looks[k].top, looks[k].bottom));
    keyOutside(b, area, outer);
  }
  return b;
}

Bitmap drawThumbHorz() {
  // 5 frames of 11×21: an upright pill thumb for horizontal track bars, frame order as above.
  constexpr int kW = 11, kH = 21;
  Bitmap b(5 * kW, kH);
  const Look looks[5] = {lookOf(State::Normal), {rgb(150, 196, 244), rgb(64, 128, 206), rgb(36, 88, 160), kWhite},
                         lookOf(State::Pressed), lookOf(State::Disabled), lookOf(State::Hot)};
  for (int k = 0; k < 5; ++k) {
    const Rect area = frameAt(k, kW, kH);
    bodyAcross(b, area, 0.5, 0.5, kW - 0.5, kH - 0.5, 4, looks[k]);
    for (int i = -1; i <= 1; ++i) fill(b, area, rect(3, 10 + 2.5 * i, 8, 10.8 + 2.5 * i), solid(shade(looks[k].edge, k == 1 ? 0.6 : 0.15)));
  }
  return b;
}

namespace {

// 8 frames of 15×16: the first half (up or left) and the second half (down or right), each
// normal, pressed, disabled, hot. The glyph comes from its own picture.
Bitmap upDownButtons() {
  constexpr int kW = 15, kH = 16;
  Bitmap b(8 * kW, kH);
  for (int half = 0; half < 2; ++half)
    for (int st = 0; st < 4; ++st) body(b, frameAt(half * 4 + st, kW, kH), 0, 0, kW, kH, 2.5, lookOf(kPartStates[st]));
  return b;
}

Bitmap upDownGlyphs(int w, int h, Direction first, Direction second) {
  Bitmap b(8 * w, h, kKey);
  for (int half = 0; half < 2; ++half)
    for (int st = 0; st < 4; ++st)
      glyphOnKey(b, frameAt(half * 4 + st, w, h), arrow(w / 2.0, h / 2.0, 3, half == 0 ? first : second),
                 lookOf(kPartStates[st]).glyph);
  return b;
}

}  // namespace

Bitmap drawUpDownHorz() { return upDownButtons(); }
Bitmap drawUpDownVert() { return upDownButtons(); }
Bitmap drawUpDownHorzGlyphs() { return upDownGlyphs(6, 7, Direction::Left, Direction::Right); }
Bitmap drawUpDownVertGlyphs() { return upDownGlyphs(7, 6, Direction::Up, Direction::Down); }

Bitmap drawDialogPicture() {
  // A calm backdrop with a small candle chart and its moving average.
  constexpr int kS = 300;
  Bitmap b(kS, kS);
  const Rect all = b.bounds();
  fill(b, all, rect(0, 0, kS, kS), vertical(0, kS, rgb(250, 251, 253), rgb(222, 228, 238)));
  for (int y = 60; y < 260; y += 40) fill(b, all, rect(30, y, 270, y + 1), solid(rgb(214, 220, 230)));
  const double closes[10] = {150, 170, 160, 190, 175, 205, 195, 225, 210, 240};
  double open = 140;
  for (int i = 0; i < 10; ++i) {
    const double close = closes[i], x = 48 + 23 * i;
    const bool up = close >= open;
    const Pixel c = up ? rgb(214, 64, 56) : rgb(40, 150, 90);
    const double top = 300 - std::max(open, close), bottom = 300 - std::min(open, close);
    fill(b, all, segment({x, top - 14}, {x, bottom + 12}, 1.5), solid(shade(c, -0.2)));
    fill(b, all, roundRect(x - 7, top, x + 7, bottom + 1, 1.5), solid(c));
    open = close;
  }
  Vec last{48, 300 - 150};
  double average = 150;
  for (int i = 1; i < 10; ++i) {
    average += (closes[i] - average) * 0.4;
    const Vec next{48 + 23.0 * i, 300 - average};
    fill(b, all, segment(last, next, 2.5), solid(kAccent));
    last = next;
  }
  return b;
}

}  // namespace dz::skingen
