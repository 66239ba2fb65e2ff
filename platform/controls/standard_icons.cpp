/*
 * Paints the four standard icons into a size×size bitmap that starts filled with the key pixel, so
 * only the drawn shape is opaque. Shapes are laid out on a 32-pixel design grid and scaled to the
 * requested size. standardIcon registers each icon and size once and keeps its id as a property on
 * the desktop window.
 */
#include "platform/controls/standard_icons.h"

#include <algorithm>
#include <string>

#include "platform/gfx/dc.h"

namespace dz::controls {
namespace {

using gfx::ColorRef;
using gfx::makeColorRef;

constexpr ColorRef kWhite = makeColorRef(255, 255, 255);
constexpr ColorRef kBlack = makeColorRef(0, 0, 0);

// Sizes are designed for 32 pixels and scaled.
int scaled(int v, int size) { return (v * size + 16) / 32; }

gfx::Rect scaledRect(int l, int t, int r, int b, int size) {
  return {scaled(l, size), scaled(t, size), scaled(r, size), scaled(b, size)};
}

// The brush fills the disc and the pen outlines it; the disc spans the whole square.
void disc(gfx::DeviceContext& dc, int size, ColorRef fill, ColorRef outline) {
  gfx::Pen pen;
  pen.color = outline;
  dc.setPen(pen);
  dc.setBrush(gfx::Brush::solid(fill));
  dc.ellipse({0, 0, size, size});
}

void glyph(gfx::DeviceContext& dc, int size, const char* text) {
  dc.setFont({"DejaVu Sans", -scaled(24, size), gfx::kWeightBold});
  dc.setTextColor(kWhite);
  dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
  gfx::Rect box{0, 0, size, size};
  dc.drawText(text, box, gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
}

}  // namespace

gfx::Bitmap drawStandardIcon(StandardIcon icon, int size, gfx::FontEngine& fonts) {
  gfx::Bitmap picture(size, size, gfx::kKeyPixel);
  gfx::DeviceContext dc(picture, nullptr, &fonts);
  switch (icon) {
    case StandardIcon::Information:
      disc(dc, size, makeColorRef(16, 80, 208), makeColorRef(0, 32, 112));
      dc.fillRect(scaledRect(14, 6, 18, 10, size), kWhite);
      dc.fillRect(scaledRect(14, 12, 18, 25, size), kWhite);
      dc.fillRect(scaledRect(12, 12, 14, 14, size), kWhite);
      dc.fillRect(scaledRect(12, 24, 20, 26, size), kWhite);
      break;
    case StandardIcon::Warning: {
      gfx::Pen pen;
      pen.color = kBlack;
      dc.setPen(pen);
      dc.setBrush(gfx::Brush::solid(makeColorRef(255, 216, 0)));
      // The apex is at the top centre, and the base is one row above the bottom edge.
      const gfx::Point corners[] = {{(size - 1) / 2, 0}, {size - 1, size - 2}, {0, size - 2}};
      dc.polygon(corners);
      dc.fillRect(scaledRect(14, 10, 18, 21, size), kBlack);
      dc.fillRect(scaledRect(14, 23, 18, 27, size), kBlack);
      break;
    }
    case StandardIcon::Error: {
      disc(dc, size, makeColorRef(208, 16, 16), makeColorRef(112, 0, 0));
      gfx::Pen pen;
      pen.color = kWhite;
      // The pen is at least 2 pixels so the cross stays visible on small icons. Flat caps keep the
      // stroke ends on the grid points.
      pen.width = std::max(2, scaled(4, size));
      pen.cap = gfx::LineCap::Flat;
      dc.setPen(pen);
      dc.line(scaled(10, size), scaled(10, size), scaled(22, size), scaled(22, size));
      dc.line(scaled(22, size), scaled(10, size), scaled(10, size), scaled(22, size));
      break;
    }
    case StandardIcon::Question:
      disc(dc, size, makeColorRef(16, 80, 208), makeColorRef(0, 32, 112));
      glyph(dc, size, "?");
      break;
  }
  return picture;
}

wm::IconId standardIcon(wm::WindowSystem& ws, StandardIcon icon, int size) {
  // The key combines the icon and the size, so each size of an icon is drawn and registered
  // separately.
  const std::string key = "dz.controls.icon." + std::to_string(int(icon)) + "." + std::to_string(size);
  const wm::Hwnd desktop = ws.desktopWindow();
  // A stored value of 0 reads as not cached, so the icon is drawn again.
  if (const std::intptr_t id = ws.prop(desktop, key)) return wm::IconId(id);
  const wm::IconId id = ws.createIcon(drawStandardIcon(icon, size, ws.fonts()));
  ws.setProp(desktop, key, std::intptr_t(id));
  return id;
}

}  // namespace dz::controls
