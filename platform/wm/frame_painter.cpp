/*
 * Paints the default frame described by a FrameLayout in system colours: paintDefaultFrame draws
 * the outer border, then the caption with its gradient, icon, text and buttons, then the client
 * edge and the scroll-bar room. Bevels come from drawEdge's two one-pixel rings, raised for
 * buttons and thick borders and sunken for pressed buttons and wide client edges. FrameLook
 * supplies the state the layout lacks: activity, text, icon, the pressed button, the maximised
 * state and which buttons are enabled.
 */
#include "platform/wm/frame_painter.h"

#include <algorithm>

namespace dz::wm {
namespace {

using gfx::ColorRef;
using gfx::Rect;
using gfx::SystemColor;

ColorRef sys(SystemColor c) { return gfx::systemColor(c); }

// Two one-pixel rings: top and left in the first colours, bottom and right in the second.
void drawEdge(gfx::DeviceContext& dc, Rect r, ColorRef outerTopLeft, ColorRef outerBottomRight,
              ColorRef innerTopLeft, ColorRef innerBottomRight) {
  auto ring = [&dc](const Rect& x, ColorRef topLeft, ColorRef bottomRight) {
    if (x.isEmpty()) return;
    dc.fillRect({x.left, x.top, x.right, x.top + 1}, topLeft);
    dc.fillRect({x.left, x.top, x.left + 1, x.bottom}, topLeft);
    dc.fillRect({x.left, x.bottom - 1, x.right, x.bottom}, bottomRight);
    dc.fillRect({x.right - 1, x.top, x.right, x.bottom}, bottomRight);
  };
  ring(r, outerTopLeft, outerBottomRight);
  ring(r.inflated(-1, -1), innerTopLeft, innerBottomRight);
}

void drawRaised(gfx::DeviceContext& dc, const Rect& r) {
  drawEdge(dc, r, sys(SystemColor::Light3D), sys(SystemColor::DarkShadow3D), sys(SystemColor::ButtonHighlight),
           sys(SystemColor::ButtonShadow));
}

void drawSunken(gfx::DeviceContext& dc, const Rect& r) {
  drawEdge(dc, r, sys(SystemColor::ButtonShadow), sys(SystemColor::ButtonHighlight), sys(SystemColor::DarkShadow3D),
           sys(SystemColor::Light3D));
}

void drawOuterFrame(gfx::DeviceContext& dc, const FrameLayout& f) {
  const Rect whole{0, 0, f.window.width, f.window.height};
  // A frame with no border draws nothing here.
  if (f.border == 0) return;
  if (f.kind == FrameKind::Thin) {
    dc.frameRect(whole, gfx::Brush::solid(sys(SystemColor::WindowFrame)));
    return;
  }
  const ColorRef face = sys(f.kind == FrameKind::Sizing ? SystemColor::ActiveBorder : SystemColor::ButtonFace);
  // Rings 2 up to border minus one are filled with the face colour; rings 0 and 1 belong to the
  // raised bevel. Example: border 4 fills rings 2 and 3.
  for (int i = 2; i < f.border; ++i) dc.frameRect(whole.inflated(-i, -i), gfx::Brush::solid(face));
  drawRaised(dc, whole);
}

enum class Glyph { Close, Minimize, Maximize, Restore, Help };

void drawGlyph(gfx::DeviceContext& dc, const Rect& r, Glyph glyph, ColorRef color) {
  // The glyph square is 6 pixels smaller than the box's shorter side, never below 4, and centred.
  // Example: a 16 by 14 box gives size 8 at offset (4,3).
  const int size = std::max(4, std::min(r.width(), r.height()) - 6);
  const int x = r.left + (r.width() - size) / 2;
  const int y = r.top + (r.height() - size) / 2;
  gfx::Pen pen;
  pen.color = color;
  dc.setPen(pen);
  switch (glyph) {
    case Glyph::Close:
      // Each diagonal is drawn twice one pixel apart, making a two-pixel-wide cross.
      for (int dx = 0; dx < 2; ++dx) {
        dc.line(x + dx, y, x + dx + size - 1, y + size);
        dc.line(x + dx + size - 2, y, x + dx - 1, y + size);
      }
      break;
    case Glyph::Minimize:
      dc.fillRect({x + 1, y + size - 2, x + size - 2, y + size}, color);
      break;
    case Glyph::Maximize:
      dc.frameRect({x, y, x + size, y + size}, gfx::Brush::solid(color));
      dc.fillRect({x, y, x + size, y + 2}, color);
      break;
    case Glyph::Restore: {
      // Restore shows two overlapped squares two thirds the size; the lower-left one is filled
      // with button face first so the back square's outline is hidden under it.
      const int s = size * 2 / 3 + 1;
      dc.frameRect({x + size - s, y, x + size, y + s}, gfx::Brush::solid(color));
      dc.fillRect({x + size - s, y, x + size, y + 2}, color);
      dc.fillRect({x, y + size - s, x + s, y + size}, sys(SystemColor::ButtonFace));
      dc.frameRect({x, y + size - s, x + s, y + size}, gfx::Brush::solid(color));
      dc.fillRect({x, y + size - s, x + s, y + size - s + 2}, color);
      break;
    }
    case Glyph::Help: {
      Rect box = r;
      dc.setTextColor(color);
      dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
      dc.drawText("?", box, gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
      break;
    }
  }
}

void drawCaptionButton(gfx::DeviceContext& dc, const Rect& r, Glyph glyph, bool pressed, bool enabled) {
  if (r.isEmpty()) return;
  dc.fillRect(r, sys(SystemColor::ButtonFace));
  if (pressed) {
    drawSunken(dc, r);
  } else {
    drawRaised(dc, r);
  }
  // A pressed glyph shifts one pixel down and right to match the sunken bevel.
  const Rect glyphBox = pressed ? r.offset(1, 1) : r;
  drawGlyph(dc, glyphBox, glyph, sys(enabled ? SystemColor::ButtonText : SystemColor::GrayText));
}

void drawCaption(gfx::DeviceContext& dc, const FrameLayout& f, const FrameLook& look, const SystemSettings& s) {
  if (f.caption.isEmpty()) return;
  // The caption's last row is a button-face separator, so the gradient covers one row less.
  const Rect bar{f.caption.left, f.caption.top, f.caption.right, f.caption.bottom - 1};
  dc.fillRect({f.caption.left, f.caption.bottom - 1, f.caption.right, f.caption.bottom}, sys(SystemColor::ButtonFace));
  dc.gradientFill(bar, sys(look.active ? SystemColor::ActiveCaption : SystemColor::InactiveCaption),
                  sys(look.active ? SystemColor::GradientActiveCaption : SystemColor::GradientInactiveCaption),
                  gfx::GradientDirection::Horizontal);

  int textLeft = bar.left + 4;
  if (!f.icon.isEmpty() && look.icon && !look.icon->isEmpty()) {
    dc.transparentBlt(f.icon, *look.icon, look.icon->bounds());
    // Text starts 3 pixels right of the icon, or 4 into the bar when no icon is drawn.
    textLeft = f.icon.right + 3;
  }
  int textRight = bar.right - 2;
  // Text stops 2 pixels left of the leftmost button present.
  for (const Rect* b : {&f.closeButton, &f.maxButton, &f.minButton, &f.helpButton}) {
    if (!b->isEmpty()) textRight = std::min(textRight, b->left - 2);
  }
  // No text is drawn without a font engine or when the buttons leave no room; long text ends in an
  // ellipsis and ampersands are shown as typed.
  if (!look.text.empty() && textRight > textLeft && dc.fontEngine()) {
    dc.setFont(s.fonts().caption);
    dc.setTextColor(sys(look.active ? SystemColor::CaptionText : SystemColor::InactiveCaptionText));
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    Rect textBox{textLeft, bar.top, textRight, bar.bottom};
    dc.drawText(look.text, textBox,
                gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis |
                    gfx::TextFormat::NoPrefix);
  }
  // Close and help are always drawn enabled; the maximise glyph switches to restore while
  // maximised.
  drawCaptionButton(dc, f.closeButton, Glyph::Close, look.pressedButton == HTCLOSE, true);
  drawCaptionButton(dc, f.maxButton, look.maximized ? Glyph::Restore : Glyph::Maximize,
                    look.pressedButton == HTMAXBUTTON, look.maximizeEnabled);
  drawCaptionButton(dc, f.minButton, Glyph::Minimize, look.pressedButton == HTMINBUTTON, look.minimizeEnabled);
  drawCaptionButton(dc, f.helpButton, Glyph::Help, look.pressedButton == HTHELP, true);
}

}  // namespace

void paintDefaultFrame(gfx::DeviceContext& dc, const FrameLayout& layout, const FrameLook& look,
                       const SystemSettings& settings) {
  drawOuterFrame(dc, layout);
  drawCaption(dc, layout, look, settings);
  // The edge surrounds the client plus the scroll-bar room, because compute placed the bars inside
  // the edge.
  const Rect content = layout.client.united(layout.vscroll).united(layout.hscroll).united(layout.sizeBox);
  if (layout.edge > 0 && !content.isEmpty()) {
    const Rect edgeBox = content.inflated(layout.edge, layout.edge);
    // Edges of 2 or more get the sunken bevel; thinner ones get a single shadow line.
    if (layout.edge >= 2) {
      drawSunken(dc, edgeBox);
    } else {
      dc.frameRect(edgeBox, gfx::Brush::solid(sys(SystemColor::ButtonShadow)));
    }
  }
  // Scroll bars belong to the window that asked for them; the default frame only keeps their
  // room tidy.
  for (const Rect* r : {&layout.vscroll, &layout.hscroll, &layout.sizeBox}) {
    if (!r->isEmpty()) dc.fillRect(*r, sys(SystemColor::ButtonFace));
  }
}

}  // namespace dz::wm
