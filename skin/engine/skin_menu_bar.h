#pragma once
// TSkinMenuBar: a window's menu bar drawn by the skin in the window's frame. It copies the
// top-level entries of the window's menu (text, enabled state, submenu, command), lays them out
// from the left and paints the bar from the skin's menu bar element (frame 1 active, 2 inactive)
// with the items on top; the hot item gets a frame.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/wm/menu.h"
#include "skin/engine/frame_painter.h"
#include "skin/skin_elements.h"

namespace dz::skin {

// One item of the bar.
struct TMenuBtn {
  std::string caption;  // the entry's text, "&" mnemonic included
  bool enabled = true;
  unsigned command = 0;
  wm::Hmenu submenu;
  gfx::Rect rect;  // bar coordinates, after Layout
};

class TSkinMenuBar {
 public:
  // One item per top-level entry of `menu` (separators skipped).
  TSkinMenuBar(const wm::MenuStore& store, wm::Hmenu menu);

  wm::Hmenu Menu() const { return fMenu; }
  const std::vector<TMenuBtn>& Items() const { return fItems; }
  // The next enabled item `step` (1 or -1) away from `from`, wrapping; none when there is no other.
  std::optional<std::size_t> Neighbour(std::size_t from, int step) const;
  // Whether the menu or a submenu the items open is gone (the bar would open nothing).
  bool Stale(const wm::MenuStore& store) const;

  // Places the items in a bar of `size`: text width + 10 wide, the bar's height − 1 high, from
  // the element's left margin + 4 (6 without the element; 12 when the bar is narrower).
  void Layout(gfx::DeviceContext& measure, const SkinElements& skin, gfx::Size size, const gfx::FontSpec& font);
  // The item under a point in bar coordinates.
  std::optional<std::size_t> ItemAt(gfx::Point p) const;
  // Composes the bar of `to`'s size off-screen and copies it once to `to` on `dc`.
  // `fonts` draws the item texts.
  void Paint(gfx::DeviceContext& dc, gfx::FontEngine& fonts, const gfx::Rect& to, const SkinElements& skin,
             bool active, const gfx::FontSpec& font, std::optional<std::size_t> hot);

 private:
  wm::Hmenu fMenu;
  std::vector<TMenuBtn> fItems;
  gfx::Bitmap fCanvas{1, 1};
};

}  // namespace dz::skin
