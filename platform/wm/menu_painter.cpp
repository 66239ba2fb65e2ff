/*
 * Measures and paints classic menus. layoutPopup stacks one rectangle per entry down a popup's
 * client area, each as wide as the widest entry, and layoutBar sets bar items side by side from
 * the bar's left edge. All text widths come from textWidth, which measures in the menu font on a
 * throwaway bitmap, so layout needs no window device context. paintEntry and paintBar save the
 * device context state, draw through drawLabel and drawCheck, and restore it, so callers get back
 * their own font, colours and clip.
 */
#include "platform/wm/menu_painter.h"

#include <algorithm>

#include "platform/gfx/bitmap.h"

namespace dz::wm {
namespace {

using gfx::ColorRef;
using gfx::Rect;
using gfx::SystemColor;

constexpr int kCheckColumn = 18;    // room for a check mark left of the label
constexpr int kArrowColumn = 16;    // room for the submenu arrow right of the shortcut
constexpr int kShortcutGap = 20;    // between the label and the shortcut text
// A separator entry has this fixed height, and paintEntry draws its two-pixel etched line about
// the middle.
constexpr int kSeparatorHeight = 9;
constexpr int kBarItemPadding = 8;  // each side of a menu bar item's text

ColorRef sys(SystemColor c) { return gfx::systemColor(c); }

}  // namespace

MenuPainter::MenuPainter(const SystemSettings& settings, gfx::FontEngine& fonts)
    : settings_(settings), fonts_(fonts) {}

// Each call builds a 1×1 bitmap and a device context on it only to reach the menu font's metrics;
// nothing is drawn on the bitmap.
int MenuPainter::textWidth(std::string_view text) const {
  gfx::Bitmap scratch(1, 1);
  gfx::DeviceContext dc(scratch, &settings_.colors(), &fonts_);
  dc.setFont(settings_.fonts().menu);
  return dc.textExtent(text).width;
}

PopupLayout MenuPainter::layoutPopup(const std::vector<MenuItem>& items, const OwnerMeasure& measureOwnerDrawn) const {
  PopupLayout out;
  const int textHeight = settings_.metric(SM_CYMENU);
  int width = 0;
  std::vector<int> heights;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    int w = 0, h = textHeight;
    if (item.isSeparator()) {
      h = kSeparatorHeight;
    } else if (item.flags & MF_OWNERDRAW) {
      // With an empty callback an owner-drawn entry is measured as 0×0 and ends up 18 wide and 1
      // high. The width is clamped at 0 and the height at 1, so no entry is zero high, and no
      // arrow column is added.
      const gfx::Size s = measureOwnerDrawn ? measureOwnerDrawn(int(i)) : gfx::Size{};
      w = std::max(0, s.width) + kCheckColumn;
      h = std::max(1, s.height);
    } else {
      const MenuText text = splitMenuText(item.text);
      // Example: a label 50 wide with a shortcut 30 wide gives 18 + 50 + 16 + 20 + 30 = 134.
      w = kCheckColumn + textWidth(text.label) + kArrowColumn;
      if (!text.shortcut.empty()) w += kShortcutGap + textWidth(text.shortcut);
    }
    width = std::max(width, w);
    heights.push_back(h);
  }
  // Every popup is at least 60 wide, even with no entries or only short labels.
  width = std::max(width, 60);
  int y = 0;
  for (int h : heights) {
    // Entries touch with no gaps, and each spans the full width, so a selected entry's highlight
    // reaches both edges.
    out.entries.push_back({0, y, width, y + h});
    y += h;
  }
  // An empty menu still gets a client height of 1 rather than 0.
  out.client = {width, std::max(y, 1)};
  return out;
}

// The label starts at x and its mnemonic character is underlined. The shortcut, if any, is
// right-aligned against the arrow column of r, not placed relative to x.
void MenuPainter::drawLabel(gfx::DeviceContext& dc, const MenuText& text, int x, const Rect& r, ColorRef color) const {
  dc.setTextColor(color);
  Rect box{x, r.top, r.right, r.bottom};
  dc.drawText(text.label, box, gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter | gfx::TextFormat::NoClip);
  if (text.underline != std::string::npos && text.underline < text.label.size()) {
    const int height = dc.textMetrics().height;
    const int from = x + dc.textExtent(std::string_view(text.label).substr(0, text.underline)).width;
    std::size_t end = text.underline + 1;
    while (end < text.label.size() && (static_cast<unsigned char>(text.label[end]) & 0xC0) == 0x80) ++end;
    const int to = x + dc.textExtent(std::string_view(text.label).substr(0, end)).width;
    // With r 20 high and a font height of 16, y = top + (20 + 16) / 2 - 1 = top + 17.
    const int y = r.top + (r.height() + height) / 2 - 1;
    dc.fillRect({from, y, to, y + 1}, color);
  }
  if (!text.shortcut.empty()) {
    Rect right{r.left, r.top, r.right - kArrowColumn, r.bottom};
    dc.drawText(text.shortcut, right,
                gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter | gfx::TextFormat::Right | gfx::TextFormat::NoClip);
  }
}

// Both marks are centred in box; the radio mark is a filled 6×6 ellipse.
void MenuPainter::drawCheck(gfx::DeviceContext& dc, const Rect& box, bool radio, ColorRef color) const {
  const int cx = box.left + box.width() / 2, cy = box.top + box.height() / 2;
  if (radio) {
    dc.setBrush(gfx::Brush::solid(color));
    gfx::Pen pen;
    pen.color = color;
    dc.setPen(pen);
    dc.ellipse({cx - 3, cy - 3, cx + 3, cy + 3});
    return;
  }
  // A tick three pixels thick.
  for (int i = 0; i < 3; ++i) {
    // Short stroke: three columns, each 1 wide and 3 high, stepping down and right from (cx-3,
    // cy-1) and ending at cx-1.
    dc.fillRect({cx - 3 + i, cy - 1 + i, cx - 2 + i, cy + 2 + i}, color);
  }
  for (int i = 0; i < 4; ++i) {
    // Long stroke: four 3-high columns rising from cx, so it joins the short stroke's last column
    // at cy+1.
    dc.fillRect({cx + i, cy + 1 - i, cx + i + 1, cy + 4 - i}, color);
  }
}

void MenuPainter::paintEntry(gfx::DeviceContext& dc, const MenuItem& item, const Rect& r, bool selected) const {
  const gfx::DeviceContext::State saved = dc.saveState();
  // A separator ignores selected and draws a shadow line over a highlight line, inset one pixel at
  // each end.
  if (item.isSeparator()) {
    const int y = r.top + r.height() / 2 - 1;
    dc.fillRect({r.left + 1, y, r.right - 1, y + 1}, sys(SystemColor::ButtonShadow));
    dc.fillRect({r.left + 1, y + 1, r.right - 1, y + 2}, sys(SystemColor::ButtonHighlight));
    dc.restoreState(saved);
    return;
  }
  const bool unusable = (item.flags & kMenuUnusable) != 0;
  if (selected) dc.fillRect(r, sys(SystemColor::Highlight));
  dc.setFont(settings_.fonts().menu);
  // MF_DEFAULT draws the label in a bold copy of the menu font.
  if (item.flags & MF_DEFAULT) {
    gfx::FontSpec bold = settings_.fonts().menu;
    bold.weight = gfx::kWeightBold;
    dc.setFont(bold);
  }
  dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
  const MenuText text = splitMenuText(item.text);
  // Unusable entries keep gray text even when selected; only the background shows the selection.
  const ColorRef color = selected ? sys(unusable ? SystemColor::GrayText : SystemColor::HighlightText)
                                  : sys(unusable ? SystemColor::GrayText : SystemColor::MenuText);
  // The light copy is drawn before the gray label, so the label lands on top of it. Only
  // unselected unusable entries get it.
  if (unusable && !selected) {
    // Etched: a light copy one pixel down and right under the gray text.
    drawLabel(dc, text, r.left + kCheckColumn + 1, r.offset(0, 1), sys(SystemColor::ButtonHighlight));
  }
  drawLabel(dc, text, r.left + kCheckColumn, r, color);
  if (item.flags & MF_CHECKED) {
    drawCheck(dc, {r.left, r.top, r.left + kCheckColumn, r.bottom}, (item.flags & MF_RADIOCHECK) != 0, color);
  }
  if (item.submenu) {
    // The submenu arrow is four columns shrinking from 7 to 1 pixels high, a right-pointing
    // triangle centred in the arrow column.
    const int cx = r.right - kArrowColumn / 2, cy = r.top + r.height() / 2;
    for (int i = 0; i < 4; ++i) dc.fillRect({cx - 2 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i}, color);
  }
  dc.restoreState(saved);
}

std::vector<Rect> MenuPainter::layoutBar(const std::vector<MenuItem>& items, const Rect& bar) const {
  std::vector<Rect> out;
  int x = bar.left;
  for (const MenuItem& item : items) {
    // A separator becomes a plain gap of 8. A text item is its label width plus 8 on each side, so
    // a label 40 wide gives 56. Items never wrap and may run past bar.right.
    const int w = item.isSeparator() ? kBarItemPadding
                                     : textWidth(splitMenuText(item.text).label) + 2 * kBarItemPadding;
    out.push_back({x, bar.top, x + w, bar.bottom});
    x += w;
  }
  return out;
}

void MenuPainter::paintBar(gfx::DeviceContext& dc, const std::vector<MenuItem>& items, const Rect& bar, int hot,
                           bool open) const {
  const gfx::DeviceContext::State saved = dc.saveState();
  // The clip keeps items that run past the bar's right edge from drawing outside it.
  dc.intersectClipRect(bar);
  dc.fillRect(bar, sys(SystemColor::Menu));
  dc.setFont(settings_.fonts().menu);
  dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
  const std::vector<Rect> rects = layoutBar(items, bar);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    if (item.isSeparator()) continue;
    const Rect& r = rects[i];
    // The hot item gets a one-pixel frame. Highlight top-left and shadow bottom-right look raised;
    // open swaps the two colours to look pressed.
    if (int(i) == hot) {
      const ColorRef topLeft = sys(open ? SystemColor::ButtonShadow : SystemColor::ButtonHighlight);
      const ColorRef bottomRight = sys(open ? SystemColor::ButtonHighlight : SystemColor::ButtonShadow);
      dc.fillRect({r.left, r.top, r.right, r.top + 1}, topLeft);
      dc.fillRect({r.left, r.top, r.left + 1, r.bottom}, topLeft);
      dc.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
      dc.fillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    }
    const bool unusable = (item.flags & kMenuUnusable) != 0;
    MenuText text = splitMenuText(item.text);
    // Bar items never show shortcut text.
    text.shortcut.clear();
    // A pressed item's label also moves one pixel right and one down.
    const int shift = (int(i) == hot && open) ? 1 : 0;
    drawLabel(dc, text, r.left + kBarItemPadding + shift, r.offset(0, shift),
              sys(unusable ? SystemColor::GrayText : SystemColor::MenuText));
  }
  dc.restoreState(saved);
}

}  // namespace dz::wm
