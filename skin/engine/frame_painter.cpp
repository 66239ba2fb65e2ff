/*
 * Draws the skinned frame from the rectangles that the frame geometry puts in CaptionPaint. Each
 * border is nine-sliced from one frame of its bitmap. The sides and bottom are blitted from
 * per-side scratch bitmaps that are kept between paints. The caption band is composed off screen
 * and copied in a single blit, after the sides, so it covers the top of the side borders.
 */
#include "skin/engine/frame_painter.h"

#include <algorithm>

namespace dz::skin {

using gfx::Rect;

namespace {

Margins marginsOf(const TDataSkinObject& e) { return {e.leftWidth, e.topHeight, e.rightWidth, e.bottomHeight}; }

FrameLayout layoutOf(BorderSide side) {
  return side == BorderSide::Top || side == BorderSide::Bottom ? FrameLayout::Stacked : FrameLayout::SideBySide;
}

// Makes `bitmap` at least w × h; its pixels are then overwritten by the caller.
void ensureSize(gfx::Bitmap& bitmap, int w, int h) {
  // Reallocates only when the size differs, so repeated paints at one size reuse the same bitmap,
  // which is then exactly w by h.
  if (bitmap.width() != w || bitmap.height() != h) bitmap = gfx::Bitmap(w, h);
}

}  // namespace

void drawBorder(gfx::Bitmap& dst, const Rect& to, const TDataSkinBorder& border, BorderSide side, bool active,
                Blend blend) {
  if (border.bitmap.isEmpty()) return;
  // Frame 1 is the active look. An inactive window uses frame 2 only when the bitmap holds more
  // than one frame.
  const int frame = active || border.frames <= 1 ? 1 : 2;
  const Rect from = frameRect(border.bitmap, border.frames, frame, layoutOf(side));
  // Tile value 1 stretches the centre; any other value tiles it.
  drawNineSlice(dst, to, border.bitmap, from, marginsOf(border), border.tile == 1 ? Centre::Stretch : Centre::Tile,
                blend);
}

int captionButtonFrame(const TDataSkinSysButton& button, bool enabled, bool active, ButtonLook look) {
  // A disabled button uses frame 4 when it has more than 3 frames, else frame 1. Any look other
  // than Normal uses its enum value as the frame. A normal button in an inactive window uses frame
  // 4 when there is one: 4 frames, enabled, inactive and normal gives 4.
  if (!enabled) return button.frames > 3 ? 4 : 1;
  if (look != ButtonLook::Normal) return int(look);
  return button.frames < 4 || active ? 1 : 4;
}

void FramePainter::blitPart(gfx::DeviceContext& dc, const Rect& to, const TDataSkinBorder& border, BorderSide side,
                            bool active) {
  if (to.isEmpty()) return;
  gfx::Bitmap& part = parts_[int(side)];
  ensureSize(part, to.width(), to.height());
  drawBorder(part, part.bounds(), border, side, active, Blend::Opaque);
  dc.bitBlt(to, part, {0, 0});
}

void FramePainter::paint(gfx::DeviceContext& dc, gfx::Size size, const CaptionPaint& c) {
  const SkinElements& skin = *c.skin;
  const BorderSizes& b = c.borders;
  const int w = size.width, h = size.height;
  // The sides below the caption, and the bottom; the caption paints the top of the sides.
  blitPartBelow(dc, skin.left, BorderSide::Left, Rect{0, 0, b.left, h}, b.top, c.active);
  blitPartBelow(dc, skin.right, BorderSide::Right, Rect{w - b.right, 0, w, h}, b.top, c.active);
  blitPart(dc, Rect{b.left, h - b.bottom, w - b.right, h}, skin.bottom, BorderSide::Bottom, c.active);
  paintCaption(dc, size, c);
  if (b.menuBar > 0 && !c.ownMenuBar) {
    // The menu bar strip without a skinned menu bar: the skin's background.
    dc.fillRect(Rect{b.left, b.top, w - b.right, b.top + b.menuBar}, skin.background());
  }
}

void FramePainter::blitPartBelow(gfx::DeviceContext& dc, const TDataSkinBorder& border, BorderSide side,
                                 const Rect& whole, int from, bool active) {
  // The whole side is drawn so that its nine-slice fits the full height, but only the rows from
  // `from` down are copied. A side no taller than the caption draws nothing.
  if (whole.isEmpty() || whole.height() <= from) return;
  gfx::Bitmap& part = parts_[int(side)];
  ensureSize(part, whole.width(), whole.height());
  drawBorder(part, part.bounds(), border, side, active, Blend::Opaque);
  dc.bitBlt(Rect{whole.left, whole.top + from, whole.right, whole.bottom}, part, {0, from});
}

void FramePainter::paintCaption(gfx::DeviceContext& dc, gfx::Size size, const CaptionPaint& c) {
  const SkinElements& skin = *c.skin;
  const BorderSizes& b = c.borders;
  const int w = size.width, h = size.height;
  if (b.top <= 0 || w <= 0) return;
  ensureSize(caption_, w, b.top);
  // Whatever the borders do not cover keeps the key pixel rather than stale content from an
  // earlier paint.
  caption_.fill(gfx::kKeyPixel);
  drawBorder(caption_, Rect{0, 0, b.left, h}, skin.left, BorderSide::Left, c.active, Blend::Opaque);
  drawBorder(caption_, Rect{w - b.right, 0, w, h}, skin.right, BorderSide::Right, c.active, Blend::Opaque);
  drawBorder(caption_, Rect{b.left, 0, w - b.right, b.top}, skin.top, BorderSide::Top, c.active, Blend::Opaque);

  const TDataSkinTitle& title = skin.title;
  if (!title.bitmap.isEmpty() && !c.layout.block.isEmpty()) {
    // The title bitmap stacks two frames: frame 1 for an active window, frame 2 for an inactive
    // one.
    const Rect from = frameRect(title.bitmap, 2, c.active ? 1 : 2, FrameLayout::Stacked);
    drawThreeSlice(caption_, c.layout.block, title.bitmap, from, title.textBackLeft, title.textBackRight,
                   Blend::Transparent);
  }

  gfx::DeviceContext text(caption_, &dc.colors(), dc.fontEngine());
  if (dc.fontEngine() != nullptr && !c.text.empty() && !c.layout.text.isEmpty()) {
    text.setFont(c.font);
    const gfx::ColorRef colour = c.active ? skin.colours[ColourSlot::TitleTextActive]
                                          : skin.colours[ColourSlot::TitleTextNoActive];
    // A colour slot set to kColorNone falls back to the title element's own active or inactive
    // text colour.
    text.setTextColor(colour == gfx::kColorNone ? (c.active ? title.activeText : title.inactiveText) : colour);
    text.setBackgroundMode(gfx::BackgroundMode::Transparent);
    Rect r = c.layout.text;
    unsigned format = gfx::TextFormat::SingleLine | gfx::TextFormat::NoPrefix | gfx::TextFormat::EndEllipsis;
    if (c.traits.rightToLeft) format |= gfx::TextFormat::Right;
    text.drawText(c.text, r, format);
  }

  for (const CaptionButtonPlace& place : c.buttons) {
    const TDataSkinSysButton& button = skin.captionButtons[place.index];
    if (button.align == 100) continue;  // drawn in the menu bar
    // Icon buttons stretch the window icon into their rectangle. Without an icon nothing is drawn
    // for them.
    if (button.action == 3 || button.action == 11) {
      if (c.icon != nullptr && !c.icon->isEmpty())
        stretchCopy(caption_, place.rect, *c.icon, c.icon->bounds(), Blend::Transparent);
      continue;
    }
    // Only the button at hotButton gets hotLook; every other button draws Normal.
    const ButtonLook look = place.index == c.hotButton ? c.hotLook : ButtonLook::Normal;
    const int frame = captionButtonFrame(button, place.enabled, c.active, look);
    stretchCopy(caption_, place.rect, button.bitmap, frameRect(button.bitmap, button.frames, frame),
                Blend::Transparent);
  }
  // Only the caption band is copied here; the sides and bottom were already blitted directly.
  dc.bitBlt(Rect{0, 0, w, b.top}, caption_, {0, 0});
}

}  // namespace dz::skin
