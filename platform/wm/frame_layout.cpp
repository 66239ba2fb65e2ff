/*
 * Derives the default frame's geometry from style bits and system metrics by carving parts off a
 * shrinking inner rectangle: outer border, caption with buttons and icon, menu bar, client edge,
 * then scroll bars, with whatever remains becoming the client. hitTest then classifies a
 * window-relative point against those rectangles in a fixed priority order, falling back to
 * border, edge and corner codes derived from the border thickness and caption height.
 */
#include "platform/wm/frame_layout.h"

#include <algorithm>

#include "platform/wm/styles.h"

namespace dz::wm {
namespace {

FrameKind frameKindOf(std::uint32_t style, std::uint32_t exStyle) {
  // A thick frame wins over a dialog frame, which wins over a thin border.
  if (style & WS_THICKFRAME) return FrameKind::Sizing;
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return FrameKind::Dialog;
  if (style & WS_BORDER) return FrameKind::Thin;
  return FrameKind::None;
}

int borderOf(FrameKind kind, const SystemSettings& s) {
  switch (kind) {
    case FrameKind::Sizing: return s.metric(SM_CXFRAME);
    case FrameKind::Dialog: return s.metric(SM_CXDLGFRAME);
    case FrameKind::Thin: return s.metric(SM_CXBORDER);
    case FrameKind::None: break;
  }
  return 0;
}

// A rectangle that cannot extend past its bounds (empty when squeezed out).
gfx::Rect within(const gfx::Rect& r, const gfx::Rect& bounds) { return r.intersected(bounds); }

}  // namespace

FrameLayout FrameLayout::compute(std::uint32_t style, std::uint32_t exStyle, gfx::Size window,
                                 const SystemSettings& settings, bool menuBar) {
  FrameLayout f;
  f.window = window;
  f.kind = frameKindOf(style, exStyle);
  f.border = borderOf(f.kind, settings);
  const gfx::Rect whole{0, 0, window.width, window.height};
  gfx::Rect inner = whole.inflated(-f.border, -f.border);
  // A window no larger than twice the border leaves no inner room, and the empty rectangle
  // suppresses the caption and menu bar.
  if (inner.isEmpty()) inner = {};

  if ((style & WS_CAPTION) == WS_CAPTION && !inner.isEmpty()) {
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    const int height = settings.metric(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
    f.caption = within({inner.left, inner.top, inner.right, inner.top + height}, inner);
    // The caption is clamped, so a short window gives it only the remaining height and leaves
    // inner empty.
    inner.top = std::min(inner.bottom, inner.top + height);

    // Buttons are laid out leftwards from 2 pixels inside the caption's right end, each 2 narrower
    // than the metric and 4 shorter than the caption. Example: SM_CXSIZE 18 and caption right 300
    // put the close button at x 282 to 298, and after its 2-pixel gap the next ends at 280.
    const int buttonWidth = settings.metric(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const int buttonHeight = f.caption.height() - 4;
    int right = f.caption.right - 2;
    auto nextButton = [&](int gapAfter) {
      const gfx::Rect r{right - buttonWidth, f.caption.top + 2, right, f.caption.top + 2 + buttonHeight};
      right -= buttonWidth + gapAfter;
      return within(r, f.caption);
    };
    if (style & WS_SYSMENU) {
      f.closeButton = nextButton(2);
      if (!tool && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        // Maximise and minimise touch (gap 0) and both exist whenever either box style is set;
        // help appears only without them.
        f.maxButton = nextButton(0);
        f.minButton = nextButton(2);
      } else if (!tool && (exStyle & WS_EX_CONTEXTHELP)) {
        f.helpButton = nextButton(2);
      }
      // The icon is centred vertically and omitted for tool windows and modal dialog frames.
      if (!tool && !(exStyle & WS_EX_DLGMODALFRAME)) {
        const int size = settings.metric(SM_CXSMICON);
        const int top = f.caption.top + (f.caption.height() - size) / 2;
        f.icon = within({f.caption.left + 2, top, f.caption.left + 2 + size, top + size}, f.caption);
      }
    }
  }

  // Child windows never get a menu bar.
  if (menuBar && !(style & WS_CHILD) && !inner.isEmpty()) {
    f.menuBar = within({inner.left, inner.top, inner.right, inner.top + settings.metric(SM_CYMENU)}, inner);
    inner.top = f.menuBar.bottom;
  }

  if (exStyle & WS_EX_CLIENTEDGE) {
    f.edge = settings.metric(SM_CXEDGE);
  } else if (exStyle & WS_EX_STATICEDGE) {
    f.edge = settings.metric(SM_CXBORDER);
  }
  inner = inner.inflated(-f.edge, -f.edge);
  // An edge that swallows the rest leaves a zero-size client at the inner top-left rather than an
  // inverted rectangle.
  if (inner.isEmpty()) inner = {inner.left, inner.top, inner.left, inner.top};

  if (style & WS_VSCROLL) {
    // Each bar is capped at the room left, the vertical first, so a horizontal bar spans only the
    // width the vertical one leaves.
    const int width = std::min(settings.metric(SM_CXVSCROLL), inner.width());
    f.vscroll = {inner.right - width, inner.top, inner.right, inner.bottom};
    inner.right -= width;
  }
  if (style & WS_HSCROLL) {
    const int height = std::min(settings.metric(SM_CYHSCROLL), inner.height());
    f.hscroll = {inner.left, inner.bottom - height, inner.right, inner.bottom};
    inner.bottom -= height;
  }
  if (!f.vscroll.isEmpty() && !f.hscroll.isEmpty()) {
    // With both bars, the corner under the vertical bar becomes the size box.
    f.sizeBox = {f.vscroll.left, f.hscroll.top, f.vscroll.right, f.hscroll.bottom};
    f.vscroll.bottom = f.hscroll.top;
  }
  f.client = inner;
  return f;
}

LResult FrameLayout::hitTest(gfx::Point p, bool sizable) const {
  const gfx::Rect whole{0, 0, window.width, window.height};
  if (!whole.contains(p)) return HTNOWHERE;
  if (client.contains(p)) return HTCLIENT;
  if (vscroll.contains(p)) return HTVSCROLL;
  if (hscroll.contains(p)) return HTHSCROLL;
  // The size box sizes only for a sizing frame that may size.
  if (sizeBox.contains(p)) return (kind == FrameKind::Sizing && sizable) ? HTBOTTOMRIGHT : HTBORDER;
  if (closeButton.contains(p)) return HTCLOSE;
  if (maxButton.contains(p)) return HTMAXBUTTON;
  if (minButton.contains(p)) return HTMINBUTTON;
  if (helpButton.contains(p)) return HTHELP;
  if (icon.contains(p)) return HTSYSMENU;
  if (caption.contains(p)) return HTCAPTION;
  if (menuBar.contains(p)) return HTMENU;
  const bool inBorder = !whole.inflated(-border, -border).contains(p);
  // Points inside the border ring that match no part, such as the client edge or gaps between
  // buttons, are plain border, as is every border of a frame that does not size.
  if (!inBorder || kind != FrameKind::Sizing || !sizable) return HTBORDER;
  // Corners reach along the edges as far as a caption is high.
  const int corner = std::max(border, caption.isEmpty() ? 16 : caption.bottom);
  const bool left = p.x < corner, right = p.x >= window.width - corner;
  const bool top = p.y < corner, bottom = p.y >= window.height - corner;
  if (p.y < border) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (p.y >= window.height - border) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (p.x < border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
  return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
}

}  // namespace dz::wm
