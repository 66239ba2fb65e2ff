#pragma once
// The children of one window by place: a grid of buckets over the children's rectangles, so
// that cutting a child's visible region by the siblings stacked above it, or finding the
// children an invalidated area touches, looks only at children near that area instead of at
// every child. The window system keeps it in step as children move, show, hide, change their
// region, come, go or rise to the top; any other change of the stacking order drops it, and it
// is built again when next asked for.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"
#include "platform/wm/types.h"

namespace dz::wm {

class SiblingIndex {
 public:
  struct Child {
    Hwnd hwnd;
    gfx::Rect rect;                       // in the parent's client coordinates
    const gfx::Region* region = nullptr;  // the window region (window coordinates), if any
    bool visible = false;
  };

  // `children` top first, as the parent lists them; the grid covers the parent's client area
  // (`client`, the parent's client coordinates) and the children. Children that later lie
  // partly outside it are kept apart and looked at by every query.
  SiblingIndex(const std::vector<Child>& children, const gfx::Rect& client);

  // A child changed its rectangle, region or visibility, keeping its place in the stacking
  // order. False when the child is unknown: the index must then be built again.
  bool update(const Child& child);
  // A child, new or known, now stacked above all the others.
  void raiseToTop(const Child& child);
  void remove(Hwnd child);

  // Takes from `visible` (coordinates with the parent's client origin at `clientOrigin`) the
  // shapes of the visible siblings stacked above `child`.
  void subtractSiblingsAbove(Hwnd child, gfx::Point clientOrigin, gfx::Region& visible) const;
  // Calls `f` once for each child whose rectangle meets `area` (parent client coordinates).
  void forEachChildMeeting(const gfx::Rect& area, const std::function<void(Hwnd)>& f) const;

 private:
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
  };
  struct Entry {
    Child child;
    std::int64_t order = 0;  // lower is higher in the stacking order
    CellRange cells;         // where it is placed in the grid
  };
  // A child's place in one cell, carrying what a query looks at first so that it need not
  // fetch the entry of every child it passes.
  struct Slot {
    std::int64_t order;
    std::uint32_t entry;
    gfx::Rect rect;     // the child's rectangle
    int firstColumn;    // the child's first cell, to visit each child once per query
    int firstRow;
  };
  // Whether a query over `range` meets the child of `slot` first in cell (x, y).
  static bool firstMeeting(const Slot& slot, const CellRange& range, int x, int y) {
    return x == std::max(slot.firstColumn, range.x0) && y == std::max(slot.firstRow, range.y0);
  }
  CellRange cellsOf(const gfx::Rect& r) const;
  bool fitsGrid(const gfx::Rect& r) const { return area_.containsRect(r); }
  void place(std::uint32_t entry);
  void unplace(std::uint32_t entry);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeEntries_;
  std::unordered_map<Hwnd, std::uint32_t> entryOf_;
  std::int64_t topOrder_ = 0;
  gfx::Rect area_;  // what the grid covers
  int columns_ = 0, rows_ = 0;
  int cellWidth_ = 1, cellHeight_ = 1;
  std::vector<std::vector<Slot>> cells_;  // by ascending order
  std::vector<std::uint32_t> outside_;    // entries not within the grid
};

}  // namespace dz::wm
