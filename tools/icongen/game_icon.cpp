#include "tools/icongen/game_icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/gfx/dc.h"
#include "tools/picgen/layers.h"

namespace dz::icongen {
namespace {

using gfx::Pixel;
using gfx::makePixel;
using picgen::Mask;

// Positions are given on a 256-unit grid and scaled to the canvas.
constexpr double kGrid = 256;
// The canvas is about this many pixels wide whatever the size, so small sizes are averaged
// from many samples per pixel.
constexpr int kCanvasTarget = 1024;
constexpr gfx::ColorRef kWhite = gfx::makeColorRef(255, 255, 255);

const std::vector<Pixel> kTileRamp = {makePixel(36, 70, 128), makePixel(18, 38, 82), makePixel(10, 20, 48)};
const std::vector<Pixel> kRiseRamp = {makePixel(255, 96, 84), makePixel(214, 28, 36)};  // up: red
const std::vector<Pixel> kFallRamp = {makePixel(72, 220, 120), makePixel(16, 150, 70)};  // down: green
const std::vector<Pixel> kGoldRamp = {makePixel(255, 236, 140), makePixel(246, 180, 40)};

struct Candle {
  double left, right;     // body
  double wickTop, wickBottom;
  double bodyTop, bodyBottom;
  bool rising;
};
constexpr Candle kCandles[] = {
    {40, 90, 106, 222, 132, 204, true},
    {103, 153, 74, 196, 92, 162, false},
    {166, 216, 30, 180, 50, 150, true},
};

// The average line, left to right.
constexpr gfx::Point kLine[] = {{30, 210}, {70, 184}, {110, 150}, {150, 134}, {190, 100}, {228, 56}};

class IconPainter {
 public:
  explicit IconPainter(int size)
      : size_(size), factor_(std::max(2, kCanvasTarget / size)), canvas_(size * factor_, size * factor_) {}

  gfx::Bitmap paint() {
    const Mask shape = tileMask();
    paintThroughMask(canvas_, fullMask(), verticalRamp(kTileRamp, 16, 240));
    rim();
    for (const Candle& candle : kCandles) paintCandle(candle);
    averageLine();
    takeAlphaFromMask(canvas_, shape);
    return picgen::downsample(canvas_, factor_);
  }

 private:
  int px(double units) const { return int(std::lround(units * canvas_.width() / kGrid)); }
  gfx::Rect box(double l, double t, double r, double b) const { return {px(l), px(t), px(r), px(b)}; }
  Mask mask() const { return Mask(canvas_.width(), canvas_.height()); }

  picgen::ColorAt verticalRamp(const std::vector<Pixel>& stops, double top, double bottom) const {
    const double y0 = px(top), y1 = px(bottom);
    return [stops, y0, y1](int, int y) { return picgen::ramp(stops, (y - y0) / std::max(1.0, y1 - y0)); };
  }
  static picgen::ColorAt flat(Pixel p) {
    return [p](int, int) { return p; };
  }

  static void fillWith(gfx::DeviceContext& dc) {
    dc.setPen(gfx::Pen{kWhite, gfx::PenStyle::Clear});
    dc.setBrush(gfx::Brush::solid(kWhite));
  }

  Mask fullMask() const {
    Mask m = mask();
    gfx::DeviceContext dc = m.context();
    dc.fillRect(canvas_.bounds(), kWhite);
    return m;
  }

  // The rounded tile; everything outside it ends up transparent.
  Mask tileMask() const {
    Mask m = mask();
    gfx::DeviceContext dc = m.context();
    fillWith(dc);
    dc.roundRect(box(10, 10, 246, 246), px(84), px(84));
    return m;
  }

  // A thin light edge inside the tile, so it stands out on dark panels too.
  void rim() {
    Mask m = mask();
    gfx::DeviceContext dc = m.context();
    dc.setPen(gfx::Pen{kWhite, gfx::PenStyle::Solid, std::max(1, px(5))});
    dc.setBrush(gfx::Brush::clear());
    dc.roundRect(box(13, 13, 243, 243), px(78), px(78));
    paintThroughMask(canvas_, m, flat(makePixel(140, 176, 230)), 0.55);
  }

  void paintCandle(const Candle& c) {
    Mask m = mask();
    gfx::DeviceContext dc = m.context();
    fillWith(dc);
    const double middle = (c.left + c.right) / 2;
    const double wick = std::max(10.0, kGrid * 1.2 / size_);  // at least about a pixel at small sizes
    dc.rectangle(box(middle - wick / 2, c.wickTop, middle + wick / 2, c.wickBottom));
    dc.rectangle(box(c.left, c.bodyTop, c.right, c.bodyBottom));
    paintThroughMask(canvas_, m, verticalRamp(c.rising ? kRiseRamp : kFallRamp, c.bodyTop, c.bodyBottom));
  }

  void averageLine() {
    std::vector<gfx::Point> points;
    for (const gfx::Point& p : kLine) points.push_back({px(p.x), px(p.y)});
    const auto stroke = [&](int widthUnits) {
      Mask m = mask();
      gfx::DeviceContext dc = m.context();
      dc.setPen(gfx::Pen{kWhite, gfx::PenStyle::Solid, std::max(1, px(widthUnits))});
      dc.polyline(points);
      return m;
    };
    // A dark outline first, so the line reads over the candles.
    paintThroughMask(canvas_, stroke(size_ <= 24 ? 26 : 22), flat(makePixel(8, 16, 40)), 0.8);
    paintThroughMask(canvas_, stroke(size_ <= 24 ? 16 : 12), verticalRamp(kGoldRamp, 60, 204));
  }

  int size_;
  int factor_;
  gfx::Bitmap canvas_;
};

}  // namespace

gfx::Bitmap drawGameIcon(int size) {
  if (size < 8) throw std::invalid_argument("an icon needs at least 8 pixels");
  return IconPainter(size).paint();
}

}  // namespace dz::icongen
