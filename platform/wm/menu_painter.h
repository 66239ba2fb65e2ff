#pragma once
// The classic look of menus: the geometry of a popup menu's entries and of a menu bar's
// items, and the painting of plain (not owner-drawn) entries. Pure layout and drawing: which
// menu is open and which entry is selected is the menu loop's business.
#include <functional>
#include <optional>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/menu.h"
#include "platform/wm/system_settings.h"

namespace dz::gfx {
class FontEngine;
}

namespace dz::wm {

struct PopupLayout {
  std::vector<gfx::Rect> entries;  // client coordinates, one per entry
  gfx::Size client;
};

class MenuPainter {
 public:
  // The size the owner gave an owner-drawn entry (by position).
  using OwnerMeasure = std::function<gfx::Size(int position)>;

  MenuPainter(const SystemSettings& settings, gfx::FontEngine& fonts);

  PopupLayout layoutPopup(const std::vector<MenuItem>& items, const OwnerMeasure& measureOwnerDrawn) const;
  // Paints an entry that is not owner-drawn. Only a selected entry fills its background, so
  // whatever erased the menu window shows behind the others.
  void paintEntry(gfx::DeviceContext& dc, const MenuItem& item, const gfx::Rect& r, bool selected) const;

  // Items of a menu bar laid out from the left of `bar` (window coordinates).
  std::vector<gfx::Rect> layoutBar(const std::vector<MenuItem>& items, const gfx::Rect& bar) const;
  // The bar's background and items; `hot` is the highlighted item (-1: none), raised, or
  // pressed in when its menu is open.
  void paintBar(gfx::DeviceContext& dc, const std::vector<MenuItem>& items, const gfx::Rect& bar, int hot,
                bool open) const;

 private:
  int textWidth(std::string_view text) const;
  void drawLabel(gfx::DeviceContext& dc, const MenuText& text, int x, const gfx::Rect& r, gfx::ColorRef color) const;
  void drawCheck(gfx::DeviceContext& dc, const gfx::Rect& box, bool radio, gfx::ColorRef color) const;

  const SystemSettings& settings_;
  gfx::FontEngine& fonts_;
};

}  // namespace dz::wm
