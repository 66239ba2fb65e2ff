/*
 * Builds the bar's items once from the menu store, then, on each paint, composes the bar
 * off-screen. The background is the skin's menu bar element, or the menubar colour when there is
 * none. Each paint then lays the items out afresh for the current size and font and draws each
 * label centred in its rectangle. Because Layout runs inside Paint, the rectangles ItemAt reads
 * are those of the last painted size. Stale lets a caller notice that the menu handles are gone
 * and build a new bar.
 */
#include "skin/engine/skin_menu_bar.h"

#include "skin/skin_image.h"

namespace dz::skin {

using gfx::Rect;

namespace {

constexpr int kItemPadding = 10;   // added to an item's text width
constexpr int kElementStart = 4;   // first item after the element's left margin
constexpr int kPlainStart = 6;     // first item without the element
constexpr int kNarrowStart = 12;   // first item when the bar is narrower than its start

// The label shown for an entry: the text without its shortcut and with "&" taken out.
std::string Label(const std::string& text) { return wm::splitMenuText(text).label; }

}  // namespace

// A menu the store does not know leaves the bar with no items, and every later call then works on
// an empty list.
TSkinMenuBar::TSkinMenuBar(const wm::MenuStore& store, wm::Hmenu menu) : fMenu(menu) {
  const std::vector<wm::MenuItem>* entries = store.items(menu);
  if (entries == nullptr) return;
  for (const wm::MenuItem& entry : *entries) {
    // Separators get no item, so an item's index can differ from its entry's position in the menu.
    if (entry.isSeparator()) continue;
    TMenuBtn item;
    item.caption = entry.text;
    // An entry flagged unusable becomes a disabled item, which Neighbour skips and Paint draws in
    // the button shadow colour.
    item.enabled = (entry.flags & wm::kMenuUnusable) == 0;
    item.command = entry.id;
    item.submenu = entry.submenu;
    fItems.push_back(std::move(item));
  }
}

std::optional<std::size_t> TSkinMenuBar::Neighbour(std::size_t from, int step) const {
  const std::size_t n = fItems.size();
  // Tries the k-th item after (or before) `from` for k from 1 to n − 1, so `from` itself is never
  // returned; with 4 items, from 0 and step −1 it tries 3, 2, 1. With zero or one item the loop
  // does not run.
  for (std::size_t k = 1; k < n; ++k) {
    // Adding n before subtracting keeps the unsigned index from wrapping below zero.
    const std::size_t i = step > 0 ? (from + k) % n : (from + n - k) % n;
    if (fItems[i].enabled) return i;
  }
  return std::nullopt;
}

bool TSkinMenuBar::Stale(const wm::MenuStore& store) const {
  if (!store.isMenu(fMenu)) return true;
  for (const TMenuBtn& item : fItems) {
    // A null submenu is not checked; only submenu handles that were set must still be menus.
    if (item.submenu && !store.isMenu(item.submenu)) return true;
  }
  return false;
}

void TSkinMenuBar::Layout(gfx::DeviceContext& measure, const SkinElements& skin, gfx::Size size,
                          const gfx::FontSpec& font) {
  const TDataSkinObject* element = skin.element(SkinElement::MenuBar);
  // With an element whose left width is 8 the first item starts at 12; without the element it
  // starts at 6.
  int x = element != nullptr ? element->leftWidth + kElementStart : kPlainStart;
  // A bar narrower than that start moves the first item to 12, for example a bar 5 wide with no
  // element.
  if (size.width < x) x = kNarrowStart;
  measure.setFont(font);
  for (TMenuBtn& item : fItems) {
    // The width is measured on the label, so the "&" and the shortcut text take no room; a label
    // 40 pixels wide gives an item 50 wide.
    const int width = measure.textExtent(Label(item.caption)).width + kItemPadding;
    // Items are placed end to end with no gap and may run past the bar's right edge; nothing
    // wraps.
    item.rect = Rect::fromSize(x, 0, width, size.height - 1);
    x += width;
  }
}

std::optional<std::size_t> TSkinMenuBar::ItemAt(gfx::Point p) const {
  for (std::size_t i = 0; i < fItems.size(); ++i) {
    if (fItems[i].rect.contains(p)) return i;
  }
  return std::nullopt;
}

void TSkinMenuBar::Paint(gfx::DeviceContext& dc, gfx::FontEngine& fonts, const Rect& to, const SkinElements& skin,
                         bool active, const gfx::FontSpec& font, std::optional<std::size_t> hot) {
  // An empty target draws nothing and leaves the canvas and the item rectangles as they were.
  if (to.isEmpty()) return;
  // The canvas is reallocated only when the size changes, so repeated paints at one size reuse it.
  if (fCanvas.width() != to.width() || fCanvas.height() != to.height()) fCanvas = gfx::Bitmap(to.width(), to.height());
  gfx::DeviceContext canvas(fCanvas, &dc.colors(), &fonts);
  const TDataSkinObject* element = skin.element(SkinElement::MenuBar);
  if (element != nullptr && !element->bitmap.isEmpty()) {
    // Of the element's two stacked frames, frame 1 is the active look and frame 2 the inactive
    // one.
    const Rect from = frameRect(element->bitmap, 2, active ? 1 : 2, FrameLayout::Stacked);
    // A tile value of 1 goes through the nine-slice drawing with zero top and bottom margins; any
    // other value uses the three-slice drawing.
    if (element->tile == 1)
      drawNineSlice(fCanvas, fCanvas.bounds(), element->bitmap, from, Margins{element->leftWidth, 0, element->rightWidth, 0},
                    Centre::Stretch, Blend::Opaque);
    else
      drawThreeSlice(fCanvas, fCanvas.bounds(), element->bitmap, from, element->leftWidth, element->rightWidth,
                     Blend::Opaque);
  } else {
    canvas.fillRect(fCanvas.bounds(), skin.colours[ColourSlot::Menubar]);
  }
  // Layout measures on the canvas with the font it will draw in, and refreshes the rectangles that
  // ItemAt reads afterwards.
  Layout(canvas, skin, to.size(), font);
  canvas.setBackgroundMode(gfx::BackgroundMode::Transparent);
  for (std::size_t i = 0; i < fItems.size(); ++i) {
    const TMenuBtn& item = fItems[i];
    // The hot item only gets an outline in the highlight colour; its text is drawn like the
    // others.
    if (hot && *hot == i) canvas.frameRect(item.rect, gfx::Brush::solid(skin.colours[ColourSlot::ButtonHilight]));
    canvas.setTextColor(skin.colours[item.enabled ? ColourSlot::MenuBarText : ColourSlot::ButtonShadow]);
    Rect text = item.rect;
    canvas.drawText(Label(item.caption), text, gfx::TextFormat::Center | gfx::TextFormat::VCenter |
                                                    gfx::TextFormat::SingleLine);
  }
  // A single copy to the window means the background and labels never appear half drawn.
  dc.bitBlt(to, fCanvas, {0, 0});
}

}  // namespace dz::skin
