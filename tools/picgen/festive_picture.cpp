/*
 * Paints the festive picture at kScale times its final size, layer by layer, and averages it down
 * in paint. Most layers are drawn in white into a Mask through a DeviceContext, then laid onto the
 * canvas by paintThroughMask with a ColorAt colour function and sometimes a strength. background,
 * interlockingCircles and glow write pixels directly. paint fixes the back-to-front order, so
 * later layers cover earlier ones. Shapes are given in final-picture units and scaled by px, and
 * the colour functions divide canvas coordinates by kScale to get back to those units.
 */
#include "tools/picgen/festive_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/gfx/dc.h"
#include "tools/picgen/layers.h"

namespace dz::picgen {
namespace {

using gfx::Pixel;
using gfx::makePixel;

// Every canvas coordinate goes through px, and the colour functions undo it, so changing this
// factor keeps the drawing's proportions.
constexpr int kScale = 3;  // drawn at three times the size, averaged down at the end
// Every text, including the title, coins and lantern characters, uses this face in bold.
constexpr std::string_view kFace = "WenQuanYi Micro Hei";
constexpr gfx::ColorRef kWhite = gfx::makeColorRef(255, 255, 255);

const std::vector<Pixel> kGoldFace = {makePixel(255, 250, 214), makePixel(255, 222, 96), makePixel(246, 178, 34),
                                      makePixel(255, 226, 122)};
const std::vector<Pixel> kGoldMetal = {makePixel(255, 244, 176), makePixel(250, 202, 72), makePixel(196, 132, 18)};
constexpr Pixel kDeepRed = makePixel(112, 0, 8);
constexpr Pixel kDarkGold = makePixel(168, 104, 10);

struct Star {
  double x, y, size;
};
// Sparkles kept clear of the characters, lanterns and coins.
constexpr Star kStars[] = {
    {190, 38, 9},  {498, 44, 7},  {262, 112, 6},  {432, 118, 8}, {160, 278, 7}, {530, 290, 9},
    {48, 300, 6},  {640, 312, 6}, {118, 352, 5},  {572, 356, 5}, {300, 300, 5}, {396, 296, 6},
    {232, 430, 4}, {458, 430, 4}, {344, 100, 5},  {36, 48, 4},   {652, 52, 4},
};

struct Coin {
  double x, y, radius;
};
// Back to front.
constexpr Coin kCoins[] = {
    {210, 392, 28}, {478, 394, 28}, {152, 386, 32}, {536, 388, 32}, {96, 396, 27},
    {592, 398, 27}, {252, 406, 24}, {436, 408, 24}, {180, 408, 22}, {508, 410, 22},
};

class FestivePainter {
 public:
  explicit FestivePainter(gfx::FontEngine& fonts)
      : fonts_(fonts), canvas_(kPictureWidth * kScale, kPictureHeight * kScale) {}

  // The ingot is painted before the coins and the sparkles come last, so coins overlap the ingot
  // and sparkles sit on top of everything.
  gfx::Bitmap paint() {
    background();
    interlockingCircles();
    glow(344, 196, 300, 96, makePixel(255, 170, 60), 0.34);
    frame();
    lantern(82);
    lantern(606);
    header();
    title();
    divider(272);
    ingot(344, 376);
    for (const Coin& c : kCoins) coin(c.x, c.y, c.radius);
    for (const Star& s : kStars) sparkle(s.x, s.y, s.size);
    return downsample(canvas_, kScale);
  }

 private:
  // 16 gives 48, and 1.5 gives lround(4.5) = 5.
  static int px(double v) { return int(std::lround(v * kScale)); }
  static gfx::Rect box(double left, double top, double right, double bottom) {
    return {px(left), px(top), px(right), px(bottom)};
  }
  Mask mask() const { return Mask(canvas_.width(), canvas_.height()); }

  // Masks only record coverage, so shapes are filled white and the colour comes later from
  // paintThroughMask.
  static void useWhiteFill(gfx::DeviceContext& dc) {
    dc.setPen(gfx::Pen{kWhite, gfx::PenStyle::Clear});
    dc.setBrush(gfx::Brush::solid(kWhite));
  }
  static void useWhiteOutline(gfx::DeviceContext& dc, double width) {
    // Widths are in final units but never below one canvas pixel.
    dc.setPen(gfx::Pen{kWhite, gfx::PenStyle::Solid, std::max(1, px(width))});
    dc.setBrush(gfx::Brush::clear());
  }

  // A colour from a vertical ramp between two heights of the final picture.
  static ColorAt verticalRamp(const std::vector<Pixel>& stops, double top, double bottom) {
    // t = (y/3 − top)/(bottom − top), so it is 0 at canvas row 3·top and 1 at 3·bottom.
    return [stops, top, bottom](int, int y) { return ramp(stops, (y / double(kScale) - top) / (bottom - top)); };
  }
  // A colour from a radial ramp around a point of the final picture.
  static ColorAt radialRamp(const std::vector<Pixel>& stops, double cx, double cy, double radius) {
    return [stops, cx, cy, radius](int x, int y) {
      return ramp(stops, std::hypot(x / double(kScale) - cx, y / double(kScale) - cy) / radius);
    };
  }
  static ColorAt flat(Pixel color) {
    return [color](int, int) { return color; };
  }

  // The normalised elliptical distance from (344, 210), with radii 430 and 330, picks the red. The
  // centre is brightest and it darkens toward the edges.
  void background() {
    const std::vector<Pixel> reds = {makePixel(228, 40, 38), makePixel(196, 18, 30), makePixel(124, 4, 16)};
    for (int y = 0; y < canvas_.height(); ++y) {
      for (int x = 0; x < canvas_.width(); ++x) {
        const double dx = (x / double(kScale) - 344) / 430, dy = (y / double(kScale) - 210) / 330;
        canvas_.setPixel(x, y, ramp(reds, std::sqrt(dx * dx + dy * dy)));
      }
    }
  }

  // The old coin pattern of interlocking circles, faint, fading toward the middle.
  void interlockingCircles() {
    constexpr double radius = 22, lineWidth = 1.2;
    const Pixel gold = makePixel(255, 196, 80);
    // Finds the distance to the nearest circle on a lattice with 44-unit spacing. The second call
    // offsets the lattice by 22 in both axes, so the two sets of circles overlap.
    const auto distanceToCircle = [&](double x, double y, double offset) {
      const double spacing = 2 * radius;
      const double dx = x - offset - spacing * std::round((x - offset) / spacing);
      const double dy = y - offset - spacing * std::round((y - offset) / spacing);
      return std::fabs(std::hypot(dx, dy) - radius);
    };
    for (int y = 0; y < canvas_.height(); ++y) {
      for (int x = 0; x < canvas_.width(); ++x) {
        const double fx = (x + 0.5) / kScale, fy = (y + 0.5) / kScale;
        const double distance = std::min(distanceToCircle(fx, fy, 0), distanceToCircle(fx, fy, radius));
        // The distance is converted to canvas pixels for antialiasing. At the half width of 0.6
        // cover is 0.5, and it reaches 0 at about 0.77 units.
        const double cover = std::clamp((lineWidth / 2 - distance) * kScale + 0.5, 0.0, 1.0);
        if (cover <= 0) continue;
        const double dx = (fx - 344) / 330, dy = (fy - 200) / 190;
        // Pixels within 0.25 of the normalised centre get no pattern. Elsewhere the blend is at
        // most 0.16.
        const double fade = std::clamp(std::sqrt(dx * dx + dy * dy) - 0.25, 0.0, 1.0);
        canvas_.setPixel(x, y, mix(canvas_.pixel(x, y), gold, cover * 0.16 * fade));
      }
    }
  }

  // A soft elliptical light.
  void glow(double cx, double cy, double rx, double ry, Pixel color, double strength) {
    // The area is clipped to the canvas, so glows near the edges stay inside the bitmap.
    const gfx::Rect area = box(cx - rx, cy - ry, cx + rx, cy + ry).intersected(canvas_.bounds());
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const double dx = (x / double(kScale) - cx) / rx, dy = (y / double(kScale) - cy) / ry;
        // d runs from 1 at the centre to 0 at the rim. Squaring it softens the falloff: d = 0.5
        // with strength 0.34 gives 0.085.
        const double d = 1 - std::sqrt(dx * dx + dy * dy);
        if (d > 0) canvas_.setPixel(x, y, mix(canvas_.pixel(x, y), color, strength * d * d));
      }
    }
  }

  // Both outlines and the corner diamonds share one mask, so a single gold ramp over the full
  // height colours the whole frame.
  void frame() {
    Mask lines = mask();
    gfx::DeviceContext dc = lines.context();
    useWhiteOutline(dc, 4);
    dc.rectangle(box(8, 8, kPictureWidth - 8, kPictureHeight - 8));
    useWhiteOutline(dc, 1.5);
    dc.rectangle(box(16, 16, kPictureWidth - 16, kPictureHeight - 16));
    // Corner knots: a diamond over each corner of the inner line.
    useWhiteFill(dc);
    for (const double cx : {16.0, kPictureWidth - 16.0}) {
      for (const double cy : {16.0, kPictureHeight - 16.0}) diamond(dc, cx, cy, 9);
    }
    paintThroughMask(canvas_, lines, verticalRamp(kGoldMetal, 0, kPictureHeight));
  }

  static void diamond(gfx::DeviceContext& dc, double cx, double cy, double r) {
    const gfx::Point points[] = {
        {px(cx), px(cy - r)}, {px(cx + r), px(cy)}, {px(cx), px(cy + r)}, {px(cx - r), px(cy)}};
    dc.polygon(points);
  }

  // Text centred on x with its cell's top at y, drawn white into the mask, moved by (dx, dy).
  void text(Mask& target, std::string_view s, double x, double top, int emPixels, int extra, double dx = 0,
            double dy = 0) {
    // Text needs the font engine, so this context is given fonts_, unlike the shape masks.
    gfx::DeviceContext dc = target.context(&fonts_);
    gfx::FontSpec spec;
    spec.face = std::string(kFace);
    // A negative height sets the em size in canvas pixels: em 98 gives 294.
    spec.height = -emPixels * kScale;
    spec.weight = gfx::kWeightBold;
    dc.setFont(spec);
    dc.setCharacterExtra(extra * kScale);
    dc.setTextColor(kWhite);
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    // For the title, extra 8 removes 24 canvas pixels of trailing space, so the visible glyphs are
    // what get centred.
    const int width = dc.textExtent(s).width - extra * kScale;  // no spacing after the last character
    dc.textOut(px(x + dx) - width / 2, px(top + dy), s);
  }

  // The text grown by a ring of copies around it.
  Mask outlinedText(std::string_view s, double x, double top, int emPixels, int extra, double radius) {
    // 24 copies at 15° steps, all at `radius`, plus the centred copy, thicken the glyphs by about
    // `radius` on every side.
    Mask grown = mask();
    constexpr int kCopies = 24;
    for (int i = 0; i < kCopies; ++i) {
      const double angle = 2 * std::numbers::pi * i / kCopies;
      text(grown, s, x, top, emPixels, extra, radius * std::cos(angle), radius * std::sin(angle));
    }
    text(grown, s, x, top, emPixels, extra);
    return grown;
  }

  void title() {
    constexpr std::string_view kTitle = "恭喜发财";
    constexpr double x = 344, top = 134;
    constexpr int em = 98, extra = 8;
    // The order of layers matters. A half-strength dark shadow is offset by (5, 7), then a gold
    // ring of radius 7, then a deep red ring of radius 4 over it. That leaves a gold band between
    // 4 and 7 and a red edge around the gold face painted last.
    Mask shadow = outlinedText(kTitle, x + 5, top + 7, em, extra, 7);
    paintThroughMask(canvas_, shadow, flat(makePixel(50, 0, 0)), 0.5);
    paintThroughMask(canvas_, outlinedText(kTitle, x, top, em, extra, 7),
                     verticalRamp(kGoldMetal, top + 10, top + 130));
    paintThroughMask(canvas_, outlinedText(kTitle, x, top, em, extra, 4), flat(kDeepRed));
    Mask face = mask();
    text(face, kTitle, x, top, em, extra);
    paintThroughMask(canvas_, face, verticalRamp(kGoldFace, top + 18, top + 124));
  }

  // "财源广进" between two gold rules near the top.
  void header() {
    constexpr double y = 58;
    Mask words = mask();
    // The cell top sits 20 units above the rules' line, with 16 units of spacing between
    // characters.
    text(words, "财源广进", 344, y - 20, 30, 16);
    Mask rules = mask();
    gfx::DeviceContext dc = rules.context();
    useWhiteFill(dc);
    dc.fillRect(box(196, y - 1, 262, y + 1), kWhite);
    dc.fillRect(box(426, y - 1, 492, y + 1), kWhite);
    diamond(dc, 196, y, 5);
    diamond(dc, 492, y, 5);
    diamond(dc, 268, y, 3);
    diamond(dc, 420, y, 3);
    // Uniting the masks lets one ramp colour both the words and the rules.
    words.unite(rules);
    paintThroughMask(canvas_, words, verticalRamp(kGoldMetal, y - 22, y + 14));
  }

  // A gold rule with a diamond in the middle under the characters.
  void divider(double y) {
    Mask rule = mask();
    gfx::DeviceContext dc = rule.context();
    useWhiteFill(dc);
    // The gap from 330 to 358 leaves room for the 8-unit diamond at 344.
    dc.fillRect(box(214, y - 1, 330, y + 1), kWhite);
    dc.fillRect(box(358, y - 1, 474, y + 1), kWhite);
    diamond(dc, 344, y, 8);
    diamond(dc, 214, y, 3);
    diamond(dc, 474, y, 3);
    paintThroughMask(canvas_, rule, flat(makePixel(250, 206, 90)), 0.9);
  }

  // The painting order is cord, tassel, threads, body, ribs, character, then caps. The caps are
  // painted last, so they cover the cord's end (it stops at 46) and the globe's top and bottom.
  void lantern(double cx) {
    constexpr double kBodyRadius = 58;
    // The cord it hangs from.
    Mask cord = mask();
    {
      gfx::DeviceContext dc = cord.context();
      useWhiteFill(dc);
      dc.fillRect(box(cx - 1.5, 0, cx + 1.5, 46), kWhite);
    }
    paintThroughMask(canvas_, cord, flat(makePixel(214, 160, 48)));

    // Tassel: a red fringe with gold threads under a gold knot.
    Mask fringe = mask();
    {
      gfx::DeviceContext dc = fringe.context();
      useWhiteFill(dc);
      // The fringe is a trapezoid that widens from 14 to 30 units between y 204 and 262.
      const gfx::Point points[] = {{px(cx - 7), px(204)}, {px(cx + 7), px(204)}, {px(cx + 15), px(262)},
                                   {px(cx - 15), px(262)}};
      dc.polygon(points);
    }
    paintThroughMask(canvas_, fringe, verticalRamp({makePixel(214, 24, 24), makePixel(150, 0, 12)}, 204, 262));
    Mask threads = mask();
    {
      gfx::DeviceContext dc = threads.context();
      useWhiteOutline(dc, 1);
      // The thread tops are 1.6 units apart and the bottoms 3.8, so the seven threads fan out.
      for (int i = -3; i <= 3; ++i) dc.line(px(cx + i * 1.6), px(212), px(cx + i * 3.8), px(260));
      useWhiteFill(dc);
      dc.ellipse(box(cx - 6, 192, cx + 6, 204));
      dc.roundRect(box(cx - 9, 204, cx + 9, 212), px(4), px(4));
    }
    paintThroughMask(canvas_, threads, verticalRamp(kGoldMetal, 192, 262));

    // The body: a red globe lit from the upper left, with its ribs.
    Mask body = mask();
    {
      gfx::DeviceContext dc = body.context();
      useWhiteFill(dc);
      // The globe is 116 units wide and 140 tall (y 50–190).
      dc.ellipse(box(cx - kBodyRadius, 50, cx + kBodyRadius, 190));
    }
    const std::vector<Pixel> lit = {makePixel(255, 120, 80), makePixel(232, 36, 30), makePixel(150, 0, 14)};
    paintThroughMask(canvas_, body, radialRamp(lit, cx - 24, 92, 104));
    Mask ribs = mask();
    {
      gfx::DeviceContext dc = ribs.context();
      useWhiteOutline(dc, 2.2);
      // The ribs are narrower ellipses of the same height, at 74%, 42% and 10% of the radius, plus
      // the outer outline.
      for (const double share : {0.74, 0.42, 0.1}) {
        dc.ellipse(box(cx - kBodyRadius * share, 50, cx + kBodyRadius * share, 190));
      }
      dc.ellipse(box(cx - kBodyRadius, 50, cx + kBodyRadius, 190));
    }
    paintThroughMask(canvas_, ribs, flat(makePixel(130, 0, 10)), 0.55);

    // 福 in gold on the globe.
    Mask luck = mask();
    text(luck, "福", cx, 94, 46, 0);
    // The deep red rim is painted before the gold character, so the gold sits inside a 2.5-unit
    // border.
    Mask luckRim = outlinedText("福", cx, 94, 46, 0, 2.5);
    paintThroughMask(canvas_, luckRim, flat(kDeepRed), 0.85);
    paintThroughMask(canvas_, luck, verticalRamp(kGoldFace, 98, 146));

    // Gold caps top and bottom.
    Mask caps = mask();
    {
      gfx::DeviceContext dc = caps.context();
      useWhiteFill(dc);
      dc.roundRect(box(cx - 27, 42, cx + 27, 60), px(6), px(6));
      dc.roundRect(box(cx - 27, 180, cx + 27, 196), px(6), px(6));
    }
    paintThroughMask(canvas_, caps, verticalRamp(kGoldMetal, 40, 62));
    Mask capLines = mask();
    {
      gfx::DeviceContext dc = capLines.context();
      useWhiteFill(dc);
      for (const double y : {50.0, 187.0}) dc.fillRect(box(cx - 27, y, cx + 27, y + 1.2), kWhite);
    }
    paintThroughMask(canvas_, capLines, flat(kDarkGold), 0.8);
  }

  // A cash coin: gold disc with rims, a square hole and 招财进宝 around it.
  void coin(double cx, double cy, double r) {
    Mask disc = mask();
    {
      gfx::DeviceContext dc = disc.context();
      useWhiteFill(dc);
      dc.ellipse(box(cx - r, cy - r, cx + r, cy + r));
    }
    // The shadow disc is offset by (3, 5) and painted before the disc, so it shows only below and
    // to the right.
    Mask shadow = mask();
    {
      gfx::DeviceContext dc = shadow.context();
      useWhiteFill(dc);
      dc.ellipse(box(cx - r + 3, cy - r + 5, cx + r + 3, cy + r + 5));
    }
    paintThroughMask(canvas_, shadow, flat(makePixel(60, 0, 0)), 0.4);
    // The highlight sits up and to the left of the centre. Its radius of 1.6r keeps even the far
    // rim short of the darkest stop.
    paintThroughMask(canvas_, disc, radialRamp(kGoldMetal, cx - r * 0.4, cy - r * 0.45, r * 1.6));

    Mask rims = mask();
    {
      gfx::DeviceContext dc = rims.context();
      useWhiteOutline(dc, std::max(1.0, r * 0.09));
      dc.ellipse(box(cx - r, cy - r, cx + r, cy + r));
      useWhiteOutline(dc, std::max(1.0, r * 0.05));
      const double inner = r * 0.8;
      dc.ellipse(box(cx - inner, cy - inner, cx + inner, cy + inner));
      // The outline's half side is 2 units more than the filled hole's r·0.25, so a dark border
      // rings the hole.
      const double hole = r * 0.25 + 2;
      dc.rectangle(box(cx - hole, cy - hole, cx + hole, cy + hole));
    }
    paintThroughMask(canvas_, rims, flat(kDarkGold), 0.85);

    Mask hole = mask();
    {
      gfx::DeviceContext dc = hole.context();
      useWhiteFill(dc);
      const double side = r * 0.25;
      dc.fillRect(box(cx - side, cy - side, cx + side, cy + side), kWhite);
    }
    paintThroughMask(canvas_, hole, flat(makePixel(120, 6, 12)));

    // Read top, bottom, right, left.
    const int em = std::max(6, int(r * 0.36));
    const double reach = r * 0.53;
    struct Place {
      std::string_view character;
      double dx, dy;
    };
    const Place places[] = {{"招", 0, -reach}, {"财", 0, reach}, {"进", reach, 0}, {"宝", -reach, 0}};
    Mask words = mask();
    // Each cell top is set 0.62 em above the point 0.53 r from the centre, placing each character
    // around that point.
    for (const Place& p : places) text(words, p.character, cx + p.dx, cy + p.dy - em * 0.62, em, 0);
    paintThroughMask(canvas_, words, flat(makePixel(150, 86, 6)), 0.9);
  }

  // A gold ingot: a dome rising from a boat with raised ends.
  void ingot(double cx, double cy) {
    Mask shadow = mask();
    {
      gfx::DeviceContext dc = shadow.context();
      useWhiteFill(dc);
      dc.ellipse(box(cx - 84, cy + 22, cx + 84, cy + 50));
    }
    paintThroughMask(canvas_, shadow, flat(makePixel(60, 0, 0)), 0.45);

    Mask dome = mask();
    {
      gfx::DeviceContext dc = dome.context();
      useWhiteFill(dc);
      dc.ellipse(box(cx - 40, cy - 50, cx + 40, cy + 14));
    }
    paintThroughMask(canvas_, dome, radialRamp(kGoldMetal, cx - 14, cy - 36, 62));
    Mask shine = mask();
    {
      gfx::DeviceContext dc = shine.context();
      useWhiteFill(dc);
      dc.ellipse(box(cx - 26, cy - 44, cx - 4, cy - 30));
    }
    paintThroughMask(canvas_, shine, flat(makePixel(255, 252, 230)), 0.55);

    // The boat: the top edge dips toward the middle, the bottom bulges; both meet at the tips.
    const std::vector<gfx::Point> top = boatEdge(cx, cy, 24, 1);
    const std::vector<gfx::Point> bottom = boatEdge(cx, cy, 64, 0.55);
    Mask boat = mask();
    {
      gfx::DeviceContext dc = boat.context();
      useWhiteFill(dc);
      std::vector<gfx::Point> outline = top;
      outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
      dc.polygon(outline);
    }
    paintThroughMask(canvas_, boat,
                     verticalRamp({makePixel(255, 236, 150), makePixel(246, 188, 50), makePixel(184, 116, 12)},
                                  cy - 30, cy + 34));
    // The dark stroke along the bottom and the light stroke along the top give the boat its
    // shading.
    paintThroughMask(canvas_, strokedPath(bottom, 1.5), flat(kDarkGold), 0.7);
    paintThroughMask(canvas_, strokedPath(top, 1.5), flat(makePixel(255, 248, 200)), 0.8);
  }

  // An edge of the ingot's boat from tip to tip: depth × (1 − u²)^power below the tips.
  static std::vector<gfx::Point> boatEdge(double cx, double cy, double depth, double power) {
    // There are 49 points per edge, because i runs through kSteps inclusive.
    constexpr int kSteps = 48;
    constexpr double kHalfWidth = 88, kTipY = -30;
    std::vector<gfx::Point> edge;
    for (int i = 0; i <= kSteps; ++i) {
      const double u = -1 + 2.0 * i / kSteps;
      edge.push_back({px(cx + kHalfWidth * u), px(cy + kTipY + depth * std::pow(1 - u * u, power))});
    }
    return edge;
  }

  Mask strokedPath(const std::vector<gfx::Point>& points, double width) const {
    Mask stroke = mask();
    gfx::DeviceContext dc = stroke.context();
    useWhiteOutline(dc, width);
    dc.polyline(points);
    return stroke;
  }

  // A four-pointed star with a soft halo.
  void sparkle(double cx, double cy, double size) {
    // The halo reaches 1.4 times the star's size, so it spreads beyond the points.
    glow(cx, cy, size * 1.4, size * 1.4, makePixel(255, 230, 150), 0.45);
    Mask star = mask();
    {
      gfx::DeviceContext dc = star.context();
      useWhiteFill(dc);
      // The eight vertices alternate between a tip at `size` and an inner corner at 0.2·size,
      // giving four thin points.
      const double w = size * 0.2;
      const gfx::Point points[] = {{px(cx), px(cy - size)}, {px(cx + w), px(cy - w)}, {px(cx + size), px(cy)},
                                   {px(cx + w), px(cy + w)}, {px(cx), px(cy + size)}, {px(cx - w), px(cy + w)},
                                   {px(cx - size), px(cy)}, {px(cx - w), px(cy - w)}};
      dc.polygon(points);
    }
    paintThroughMask(canvas_, star, flat(makePixel(255, 246, 206)));
  }

  // The painter holds a reference, so the engine must outlive it. drawFestivePicture uses it only
  // within the call.
  gfx::FontEngine& fonts_;
  gfx::Bitmap canvas_;
};

}  // namespace

gfx::Bitmap drawFestivePicture(gfx::FontEngine& fonts) { return FestivePainter(fonts).paint(); }

}  // namespace dz::picgen
