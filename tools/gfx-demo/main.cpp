// gfx-demo OUT.png: draws every primitive of the device context and the game's Chinese texts
// in the faces the game asks for, and writes the picture as a PNG.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/font_engine.h"
#include "platform/gfx/png.h"

namespace {

using namespace dz::gfx;

// These are ColorRef values for DeviceContext calls; bitmap pixels use makePixel instead.
constexpr ColorRef kBlack = makeColorRef(0, 0, 0);
constexpr ColorRef kWhite = makeColorRef(255, 255, 255);
constexpr ColorRef kRed = makeColorRef(255, 0, 0);
constexpr ColorRef kGreen = makeColorRef(0, 128, 0);
constexpr ColorRef kBlue = makeColorRef(0, 0, 255);
constexpr ColorRef kNavy = makeColorRef(0, 0, 128);
constexpr ColorRef kYellow = makeColorRef(255, 255, 0);
constexpr ColorRef kGray = makeColorRef(128, 128, 128);

// A small caption over each sample.
void caption(DeviceContext& dc, int x, int y, const std::string& text) {
  // caption changes the font, background mode, colour and alignment and leaves them set. Callers
  // that draw their own text afterwards must set these again, as drawGameTexts does.
  dc.setFont({"Tahoma", -11});
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setTextColor(kNavy);
  dc.setTextAlign(TextAlign::Left | TextAlign::Top);
  dc.textOut(x, y, text);
}

Pen pen(ColorRef c, int width = 1, PenStyle style = PenStyle::Solid) {
  Pen p;
  p.color = c;
  p.width = width;
  p.style = style;
  return p;
}

void drawPenStyles(DeviceContext& dc) {
  caption(dc, 10, 5, "pen styles (width 1, width 3 flat), alternate dots, xor and not");
  // Rows are 8 px apart: thin black lines at y 25–57, wide blue lines at y 70–102.
  const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                             PenStyle::DashDotDot};
  for (int i = 0; i < 5; ++i) {
    dc.setPen(pen(kBlack, 1, styles[i]));
    dc.line(10, 25 + i * 8, 200, 25 + i * 8);
    Pen wide = pen(kBlue, 3, styles[i]);
    // Flat caps stop each dash at its length, so the wide dash pattern is not blurred by cap
    // growth.
    wide.cap = LineCap::Flat;
    dc.setPen(wide);
    dc.line(10, 70 + i * 8, 200, 70 + i * 8);
  }
  Pen dots = pen(kRed);
  dots.alternateDots = true;
  dc.setPen(dots);
  dc.line(10, 115, 200, 115);
  dc.setPen(pen(kBlack, 1));
  dc.line(10, 125, 200, 155);  // the end point (200, 155) is left out
  dc.setBrush(Brush::solid(kYellow));
  // The clear pen fills the yellow rectangle with no outline, giving a background for the Xor and
  // Not lines that cross it.
  dc.setPen(pen(kBlack, 1, PenStyle::Clear));
  dc.rectangle(210, 20, 290, 150);
  // Each 9 px line runs from x 200 to 300, over white, then yellow, then white. Xor with white and
  // Not both invert what is beneath.
  dc.setPenMode(PenMode::Xor);
  dc.setPen(pen(makeColorRef(255, 255, 255), 9));
  dc.line(200, 40, 300, 40);
  dc.setPenMode(PenMode::Not);
  dc.setPen(pen(kBlack, 9));
  dc.line(200, 80, 300, 80);
  // Copy is restored so the later samples, drawn on the same context, are not inverted.
  dc.setPenMode(PenMode::Copy);
}

void drawCapsAndJoins(DeviceContext& dc) {
  caption(dc, 320, 5, "caps round / square / flat, joins round / bevel / mitre");
  const LineCap caps[] = {LineCap::Round, LineCap::Square, LineCap::Flat};
  const LineJoin joins[] = {LineJoin::Round, LineJoin::Bevel, LineJoin::Miter};
  // Each zigzag is drawn twice: a 12 px green stroke, then a 1 px red line on the same points to
  // show the path inside the cap and join.
  for (int i = 0; i < 3; ++i) {
    Pen p = pen(kGreen, 12);
    p.cap = caps[i];
    p.join = joins[i];
    dc.setPen(p);
    const int x = 340 + i * 110;
    const Point zigzag[] = {{x, 130}, {x + 20, 40}, {x + 45, 120}, {x + 80, 50}};
    dc.polyline(zigzag);
    dc.setPen(pen(kRed));
    dc.polyline(zigzag);
  }
}

void drawShapes(DeviceContext& dc) {
  caption(dc, 10, 165, "rectangle, round rect, ellipse, polygons (even-odd, winding), wide outlines");
  dc.setPen(pen(kBlack));
  dc.setBrush(Brush::solid(makeColorRef(200, 220, 255)));
  dc.rectangle(10, 185, 90, 245);
  dc.roundRect({100, 185, 180, 245}, 20, 20);
  dc.ellipse({190, 185, 270, 245});
  const Point star[] = {{320, 185}, {340, 245}, {290, 208}, {350, 208}, {300, 245}};
  // A five-pointed star winds twice around its central pentagon. Even-odd leaves that centre
  // unfilled, while non-zero (star2) fills it.
  dc.setFillRule(FillRule::EvenOdd);
  dc.polygon(star);
  const Point star2[] = {{390, 185}, {410, 245}, {360, 208}, {420, 208}, {370, 245}};
  dc.setFillRule(FillRule::NonZero);
  dc.polygon(star2);
  dc.setPen(pen(kNavy, 5));
  dc.setBrush(Brush::solid(kWhite));
  dc.rectangle(440, 185, 520, 245);
  dc.roundRect({530, 185, 610, 245}, 30, 30);
  dc.ellipse({620, 185, 700, 245});
  dc.setPen(pen(kRed, 3, PenStyle::Dash));
  // With a clear brush only the dashed red outline of this ellipse is drawn.
  dc.setBrush(Brush::clear());
  dc.ellipse({710, 185, 790, 245});
  dc.setPen(pen(kBlack, 1, PenStyle::Dot));
  dc.rectangle(800, 185, 880, 245);
  dc.focusRect({890, 185, 970, 245});
}

void drawBrushes(DeviceContext& dc) {
  caption(dc, 10, 255, "hatch brushes (opaque and transparent background), pattern brush");
  const BrushStyle hatches[] = {BrushStyle::Horizontal, BrushStyle::Vertical, BrushStyle::ForwardDiagonal,
                                BrushStyle::BackwardDiagonal, BrushStyle::Cross, BrushStyle::DiagonalCross};
  dc.setPen(pen(kBlack));
  for (int i = 0; i < 6; ++i) {
    // Odd i is opaque, so the yellow background shows between the blue hatch lines; even i lets
    // the white page show through.
    dc.setBackgroundMode(i % 2 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
    dc.setBackgroundColor(kYellow);
    dc.setBrush(Brush::hatched(hatches[i], kBlue));
    dc.rectangle(Rect::fromSize(10 + i * 70, 275, 60, 50));
  }
  // The pattern is 4×4 squares: (x/4 + y/4) % 2 is 1 for x=5, y=1, so that pixel is magenta.
  auto checker = std::make_shared<Bitmap>(8, 8, makePixel(255, 255, 255));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if ((x / 4 + y / 4) % 2) checker->setPixel(x, y, makePixel(220, 0, 120));
    }
  }
  dc.setBrush(Brush::withPattern(checker));
  dc.rectangle(Rect::fromSize(440, 275, 60, 50));
}

void drawBlits(DeviceContext& dc) {
  caption(dc, 520, 255, "stretch, key colour, mask, gradients, blend, clip");
  // The sprite is key-coloured except for its middle 2×2. stretchBlt copies every pixel including
  // the key, while transparentBlt over the gray hatch skips the pixels the caption calls key
  // colour.
  Bitmap sprite(4, 4, kKeyPixel);
  sprite.setPixel(1, 1, makePixel(255, 0, 0));
  sprite.setPixel(2, 1, makePixel(0, 160, 0));
  sprite.setPixel(1, 2, makePixel(0, 0, 255));
  sprite.setPixel(2, 2, makePixel(0, 0, 0));
  dc.stretchBlt(Rect::fromSize(520, 275, 50, 50), sprite, sprite.bounds());
  dc.fillRect(Rect::fromSize(575, 275, 50, 50), Brush::hatched(BrushStyle::Cross, kGray));
  dc.transparentBlt(Rect::fromSize(575, 275, 50, 50), sprite, sprite.bounds());
  // The white 20×20 centre of the mask selects the part of the blue photo that maskBlt draws.
  Bitmap mask(40, 40, makePixel(0, 0, 0));
  mask.fillRect({10, 10, 30, 30}, makePixel(255, 255, 255));
  Bitmap photo(40, 40, makePixel(30, 120, 200));
  dc.maskBlt(Rect::fromSize(630, 280, 40, 40), photo, {0, 0}, mask, {0, 0});
  dc.gradientFill(Rect::fromSize(680, 275, 50, 50), kWhite, kNavy, GradientDirection::Vertical);
  dc.gradientFill(Rect::fromSize(735, 275, 50, 50), kYellow, kRed, GradientDirection::Horizontal);
  dc.fillRect(Rect::fromSize(790, 275, 50, 50), kGreen);
  // The red square is offset 15 px into the green one, so the overlap shows the blend at 128.
  dc.blendRect(Rect::fromSize(805, 290, 50, 50), kRed, 128);
  // The clip changes below are undone by restoreState, so the text section is not clipped.
  const auto saved = dc.saveState();
  // The clip is a 60×25 strip with a 20×10 hole. Only the top half of the red ellipse appears, and
  // it has a gap.
  dc.intersectClipRect(Rect::fromSize(870, 275, 60, 25));
  dc.excludeClipRect(Rect::fromSize(890, 280, 20, 10));
  dc.setBrush(Brush::solid(kRed));
  dc.setPen(pen(kBlack));
  dc.ellipse(Rect::fromSize(870, 275, 60, 50));
  dc.restoreState(saved);
}

void drawTextFeatures(DeviceContext& dc) {
  caption(dc, 10, 340, "text alignment at the red points, opaque background, drawText in boxes");
  dc.setFont({"Arial", -16});
  dc.setTextColor(kBlack);
  dc.setBackgroundColor(kYellow);
  const unsigned aligns[] = {TextAlign::Left | TextAlign::Top, TextAlign::Center | TextAlign::Baseline,
                             TextAlign::Right | TextAlign::Bottom};
  for (int i = 0; i < 3; ++i) {
    dc.setBackgroundMode(i == 1 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
    dc.setTextAlign(aligns[i]);
    const int x = 90 + i * 140;
    dc.textOut(x, 375, "Align 对齐");
    // A 3×3 marker centred on each reference point (x, 375), showing where each alignment puts the
    // text.
    dc.fillRect(Rect::fromSize(x - 1, 374, 3, 3), kRed);
  }
  dc.setTextAlign(TextAlign::Left | TextAlign::Top);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  // The string drawn says bold, italic and underline; the last flag stays off.
  FontSpec styled{"Arial", -16, kWeightBold, true, true, false};
  dc.setFont(styled);
  dc.textOut(450, 365, "Bold italic underline 粗体");
  dc.setFont({"Arial", -16});
  // This adds 4 px after each character, and it is reset to 0 so later text is not spread.
  dc.setCharacterExtra(4);
  dc.textOut(700, 365, "spacing 间距");
  dc.setCharacterExtra(0);

  dc.setPen(pen(kGray));
  dc.setBrush(Brush::clear());
  Rect box = Rect::fromSize(10, 400, 200, 50);
  dc.rectangle(box);
  dc.drawText("centred, vertically too", box, TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
  box = Rect::fromSize(220, 400, 150, 50);
  dc.rectangle(box);
  dc.drawText("a line too long for this box 太长了", box, TextFormat::SingleLine | TextFormat::EndEllipsis);
  box = Rect::fromSize(380, 400, 200, 50);
  dc.rectangle(box);
  // Without SingleLine, the \r\n breaks the text into two lines, both right-aligned in the box.
  dc.drawText("two lines\r\nright aligned", box, TextFormat::Right);
  Rect measured = Rect::fromSize(590, 400, 0, 0);
  // With CalcRect, `measured` grows from zero size to fit the text. The rectangle is then drawn
  // around it and the text is drawn into it.
  dc.drawText("measured\r\nrectangle 量", measured, TextFormat::CalcRect);
  dc.rectangle(measured);
  dc.drawText("measured\r\nrectangle 量", measured, TextFormat::Left);
}

// Three faces by three sizes gives nine rows. Each caption pairs the requested face with the
// family name the engine resolved for it.
void drawGameTexts(DeviceContext& dc, int top) {
  const char* faces[] = {"Tahoma", "Arial", "Arial Black"};
  const int sizes[] = {15, 20, 48};
  const char* texts[] = {"豆粕m1809", "买 卖 行权", "离最后行权日还有150天"};
  FontEngine* engine = dc.fontEngine();
  int y = top;
  for (const char* face : faces) {
    for (int size : sizes) {
      // A negative height asks for the character height in pixels.
      const FontSpec spec{face, -size};
      caption(dc, 10, y, std::string(face) + " " + std::to_string(size) + "px → " + engine->font(spec).familyName());
      y += 14;
      dc.setFont(spec);
      dc.setTextColor(kBlack);
      int x = 10;
      for (const char* text : texts) {
        dc.textOut(x, y, text);
        // x moves past each text by its measured width plus a 30 px gap.
        x += dc.textExtent(text).width + 30;
      }
      // The row advances by the font's full line height plus 6 px, so the 48 px rows need much
      // more room.
      y += dc.textMetrics().height + 6;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gfx-demo OUT.png\n");
    return 2;
  }
  try {
    FontEngine fonts;
    Bitmap picture(1180, 1000, makePixel(255, 255, 255));
    DeviceContext dc(picture, nullptr, &fonts);
    drawPenStyles(dc);
    drawCapsAndJoins(dc);
    drawShapes(dc);
    drawBrushes(dc);
    drawBlits(dc);
    drawTextFeatures(dc);
    // The boxes above end at y 450, so this section starts just below them.
    drawGameTexts(dc, 465);
    writePngFile(picture, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gfx-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
