// The contact sheet: two sample windows (active and inactive) put together from the loaded skin
// elements the way the painters use them, then every bitmap of the archive; all at twice size.
#include <algorithm>

#include "platform/gfx/bmp.h"
#include "platform/gfx/png.h"
#include "skin/skin_image.h"
#include "skin/skin_loader.h"
#include "tools/skinpack/commands.h"

namespace dz::skinpack {
namespace {

using gfx::Bitmap;
using gfx::Rect;
using skin::Blend;
using skin::SkinElement;
using skin::SkinElements;
using skin::TDataSkinObject;

constexpr int kZoom = 2;
constexpr int kGap = 12;
constexpr gfx::Pixel kSheetColour = gfx::makePixel(224, 224, 224);
constexpr gfx::Pixel kDesktop = gfx::makePixel(86, 110, 132);
constexpr int kSampleWidth = 440, kSampleHeight = 300, kDesktopMargin = 8;

skin::Margins marginsOf(const TDataSkinObject& e) { return {e.leftWidth, e.topHeight, e.rightWidth, e.bottomHeight}; }

// Frame k of an element nine-sliced over r, as the painters draw it.
void drawElement(Bitmap& dst, const Rect& r, const TDataSkinObject& e, int k,
                 skin::FrameLayout layout = skin::FrameLayout::SideBySide, bool tileWhenFlagIsOne = true) {
  const bool tile = tileWhenFlagIsOne ? e.tile == 1 : e.tile != 1;
  skin::drawNineSlice(dst, r, e.bitmap, skin::frameRect(e.bitmap, e.frames, k, layout), marginsOf(e),
                      tile ? skin::Centre::Tile : skin::Centre::Stretch, e.transparent ? Blend::Transparent : Blend::Opaque);
}

// Frame k of an element at its own size, centred in r, transparently.
void drawCentred(Bitmap& dst, const Rect& r, const TDataSkinObject& e, int k) {
  const Rect f = e.frameRect(k);
  const Rect at = Rect::fromSize(r.left + (r.width() - f.width()) / 2, r.top + (r.height() - f.height()) / 2, f.width(), f.height());
  skin::stretchCopy(dst, at, e.bitmap, f, Blend::Transparent);
}

void drawIf(Bitmap& dst, const Rect& r, const TDataSkinObject* e, int k) {
  if (e) drawElement(dst, r, *e, k);
}

Bitmap sampleWindow(const SkinElements& s, bool active) {
  constexpr int W = kSampleWidth, H = kSampleHeight;
  Bitmap w(W, H, kDesktop);
  const int lw = s.left.bitmap.width() / s.left.frames, rw = s.right.bitmap.width() / s.right.frames;
  const int th = s.top.bitmap.height() / s.top.frames, bh = s.bottom.bitmap.height() / s.bottom.frames;
  const gfx::Pixel face = gfx::pixelFromRgb(s.background());
  w.fillRect({lw, th, W - rw, H - bh}, face);
  // Borders: their centres tile unless the stretch flag is 1; key pixels show the desktop.
  drawElement(w, {0, 0, lw, H}, s.left, 1, skin::FrameLayout::SideBySide, false);
  drawElement(w, {W - rw, 0, W, H}, s.right, 1, skin::FrameLayout::SideBySide, false);
  drawElement(w, {lw, H - bh, W - rw, H}, s.bottom, 1, skin::FrameLayout::Stacked, false);
  drawElement(w, {lw, 0, W - rw, th}, s.top, active ? 1 : 2, skin::FrameLayout::Stacked, false);
  // The caption buttons of a normal window with minimise and maximise boxes.
  for (const auto& b : s.captionButtons) {
    if (b.bitmap.isEmpty() || b.align == 100 || b.visibility == 1) continue;
    const Rect f = b.frameRect(1);
    const int x = b.align == 1 ? W - b.x : b.x;
    skin::stretchCopy(w, Rect::fromSize(x, b.y, f.width(), f.height()), b.bitmap, f, Blend::Transparent);
  }
  int y = th;
  if (const TDataSkinObject* bar = s.element(SkinElement::MenuBar)) {
    const int mh = bar->bitmap.height() / bar->frames;
    // The menu bar's tile flag 1 stretches its centre.
    drawElement(w, {lw, y, W - rw, y + mh}, *bar, active ? 1 : 2, skin::FrameLayout::Stacked, false);
    y += mh;
  }
  const int cx = lw + 12, cy = y + 12;

  // Push buttons: normal, hot, pressed, focused, disabled.
  const int buttonFrames[5] = {1, 4, 2, 5, 3};
  for (int i = 0; i < 5; ++i) drawElement(w, Rect::fromSize(cx + 80 * i, cy, 74, 24), s.button, buttonFrames[i]);

  // Combo box (the combined strip over a white field), up-down, check boxes, radio buttons,
  // progress bar.
  const int row2 = cy + 38;
  if (const auto* combo = s.element(skin::SkinBorderElement::ComboButton)) {
    const Rect r = Rect::fromSize(cx, row2, 150, 21);
    w.fillRect(r.inflated(-2, -2), gfx::makePixel(255, 255, 255));
    drawElement(w, r, *combo, 1);
  }
  if (const auto* updown = s.element(skin::SkinBorderElement::UpDownVert)) {
    for (int half = 0; half < 2; ++half) {
      const Rect r = Rect::fromSize(cx + 160, row2 + 11 * half, 17, 11);
      skin::stretchCopy(w, r, updown->bitmap, updown->frameRect(1 + 4 * half), Blend::Transparent);
      const Rect g = skin::frameRect(updown->bitmap2, 8, 1 + 4 * half);
      skin::stretchCopy(w, Rect::fromSize(r.left + (r.width() - g.width()) / 2, r.top + (r.height() - g.height()) / 2, g.width(), g.height()),
                        updown->bitmap2, g, Blend::Transparent);
    }
  }
  for (int i = 0; i < 2; ++i) {
    const Rect checkFrame = skin::frameRect(s.button.checkBitmap, s.button.checkFrames, 1 + 4 * i);
    skin::stretchCopy(w, Rect::fromSize(cx + 190 + 20 * i, row2 + 4, 13, 13), s.button.checkBitmap, checkFrame, Blend::Transparent);
    const Rect radioFrame = skin::frameRect(s.button.radioBitmap, s.button.radioFrames, 1 + 4 * i);
    skin::stretchCopy(w, Rect::fromSize(cx + 235 + 20 * i, row2 + 4, 13, 13), s.button.radioBitmap, radioFrame, Blend::Transparent);
  }
  if (const auto* progress = s.element(skin::SkinBorderElement::Progress)) {
    drawElement(w, Rect::fromSize(cx + 285, row2 + 2, 120, 17), *progress, 1);
    drawElement(w, Rect::fromSize(cx + 285, row2 + 2, 75, 17), *progress, 2);
  }

  // Tabs over their pane; a list with a header and a vertical scroll bar.
  const int row3 = row2 + 36;
  if (const auto* tabs = s.element(skin::SkinBorderElement::Tabs)) {
    const Rect pane = Rect::fromSize(cx, row3 + 19, 200, 80);
    skin::drawNineSlice(w, pane, tabs->bitmap2, tabs->bitmap2.bounds(), {4, 4, 4, 4}, skin::Centre::Stretch, Blend::Opaque);
    drawElement(w, Rect::fromSize(cx + 66, row3 + 2, 64, 18), *tabs, 1);
    drawElement(w, Rect::fromSize(cx + 130, row3 + 2, 64, 18), *tabs, 3);
    drawElement(w, Rect::fromSize(cx + 2, row3, 64, 20), *tabs, 2);
  }
  const Rect list = Rect::fromSize(cx + 220, row3, 192, 100);
  w.fillRect(list, gfx::makePixel(146, 152, 162));
  w.fillRect(list.inflated(-1, -1), gfx::makePixel(255, 255, 255));
  for (int col = 0; col < 3; ++col)
    drawIf(w, Rect::fromSize(list.left + 1 + 60 * col, list.top + 1, 60, 20), s.element(SkinElement::Headerbar), col == 1 ? 3 : 1);
  if (const auto* arrows = s.element(SkinElement::ScrollbarArrows)) {
    const Rect bar{list.right - 17, list.top + 21, list.right - 1, list.bottom - 1};
    drawIf(w, bar, s.element(SkinElement::VertScroll), 1);
    drawCentred(w, Rect::fromSize(bar.left, bar.top, 16, 16), *arrows, 9);
    drawCentred(w, Rect::fromSize(bar.left, bar.bottom - 16, 16, 16), *arrows, 13);
    const Rect thumb = Rect::fromSize(bar.left, bar.top + 22, 16, 30);
    drawIf(w, thumb, s.element(SkinElement::VertScrollThumb), 1);
    drawCentred(w, thumb, *arrows, 20);
  }

  // A horizontal scroll bar and a track bar.
  const int row4 = row3 + 112;
  if (const auto* arrows = s.element(SkinElement::ScrollbarArrows)) {
    const Rect bar = Rect::fromSize(cx, row4, 200, 16);
    drawIf(w, bar, s.element(SkinElement::HorzScroll), 1);
    drawCentred(w, Rect::fromSize(bar.left, bar.top, 16, 16), *arrows, 1);
    drawCentred(w, Rect::fromSize(bar.right - 16, bar.top, 16, 16), *arrows, 5 + 3);
    const Rect thumb = Rect::fromSize(bar.left + 40, bar.top, 60, 16);
    drawIf(w, thumb, s.element(SkinElement::HorzScrollThumb), 3);
    drawCentred(w, thumb, *arrows, 19);
  }
  if (const auto* track = s.element(SkinElement::Track)) {
    const Rect channel = Rect::fromSize(cx + 220, row4 + 6, 190, track->bitmap.height());
    drawElement(w, channel, *track, 1);
    drawIf(w, Rect::fromSize(cx + 290, row4 - 2, 11, 21), s.element(SkinElement::ThumbHorz), 2);
  }

  // Status bar with two lowered panels and the size grip.
  if (const TDataSkinObject* edges = s.element(SkinElement::StatusBarEdges)) {
    const int sy = H - bh - 22;
    drawElement(w, {lw, sy, lw + 220, sy + 22}, *edges, 1);
    drawElement(w, {lw + 222, sy, W - rw, sy + 22}, *edges, 1);
    if (const TDataSkinObject* extra = s.element(SkinElement::ExtraImages))
      drawCentred(w, Rect::fromSize(W - rw - 16, sy + 6, 16, 16), *extra, 5);
  }
  return w;
}

// Copies b into the sheet at (x, y), enlarged kZoom times.
void place(Bitmap& sheet, const Bitmap& b, int x, int y) {
  skin::stretchCopy(sheet, Rect::fromSize(x, y, b.width() * kZoom, b.height() * kZoom), b, b.bounds(), Blend::Opaque);
}

}  // namespace

void sheet(const Args& args) {
  const skin::TSkinReader reader = readSkinFile(args[0]);
  const SkinElements s = buildElements(args[0], reader);

  std::vector<Bitmap> pictures;
  for (std::size_t i = 0; i < reader.names().size(); ++i)
    if (reader.names()[i].ends_with(".bmp")) pictures.push_back(gfx::decodeBmp(reader.body(i)));

  // The sample windows on a piece of desktop, so that their shape shows.
  const auto onDesktop = [](const Bitmap& window) {
    Bitmap d(window.width() + 2 * kDesktopMargin, window.height() + 2 * kDesktopMargin, kDesktop);
    skin::stretchCopy(d, window.bounds().offset(kDesktopMargin, kDesktopMargin), window, window.bounds(), Blend::Opaque);
    return d;
  };
  const Bitmap active = onDesktop(sampleWindow(s, true)), inactive = onDesktop(sampleWindow(s, false));
  const int sheetWidth = 3 * kGap + 2 * active.width() * kZoom;
  // Flow layout of the bitmaps below the sample windows.
  struct Placed {
    const Bitmap* b;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap + active.height() * kZoom + 2 * kGap, rowHeight = 0;
  for (const Bitmap& b : pictures) {
    if (x + b.width() * kZoom + kGap > sheetWidth && x > kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({&b, x, y});
    x += b.width() * kZoom + kGap;
    rowHeight = std::max(rowHeight, b.height() * kZoom);
  }
  Bitmap out(sheetWidth, y + rowHeight + kGap, kSheetColour);
  place(out, active, kGap, kGap);
  place(out, inactive, kGap + active.width() * kZoom + 2 * kGap, kGap);
  for (const Placed& p : placed) place(out, *p.b, p.x, p.y);
  gfx::writePngFile(out, args[1]);
}

}  // namespace dz::skinpack
