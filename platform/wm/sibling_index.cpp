/*
 * Lists each child lying within the grid as a Slot in every cell its rectangle covers, each cell
 * sorted by stacking order. A child partly outside goes to outside_, and one with an empty
 * rectangle is placed nowhere. entryOf_ maps handles to entries, and raiseToTop reuses freed ones.
 * Queries scan the covered cells plus outside_, using firstMeeting so that a child spanning
 * several cells is handled once.
 */
#include "platform/wm/sibling_index.h"

#include <algorithm>

namespace dz::wm {
namespace {

// At most this many cells a side: enough that a cell holds few children, few enough that
// building the grid costs little next to painting.
constexpr int kMaxCellsPerSide = 32;
constexpr int kMinCellSize = 16;

// For example, an extent of 100 gives 6 cells, 2000 gives 32 and 10 gives 1.
int cellCount(std::int64_t extent) { return int(std::clamp<std::int64_t>(extent / kMinCellSize, 1, kMaxCellsPerSide)); }

}  // namespace

SiblingIndex::SiblingIndex(const std::vector<Child>& children, const gfx::Rect& client) {
  area_ = client;
  for (const Child& c : children) area_ = area_.united(c.rect);
  // The difference is 64-bit so extreme coordinates cannot overflow it, and at least 1 so no cell
  // count or size becomes zero.
  const std::int64_t width = std::max<std::int64_t>(std::int64_t(area_.right) - area_.left, 1);
  const std::int64_t height = std::max<std::int64_t>(std::int64_t(area_.bottom) - area_.top, 1);
  columns_ = cellCount(width);
  rows_ = cellCount(height);
  // The size is rounded up so the cells cover the whole width: 1000 pixels give 32 columns of 32,
  // reaching 1024.
  cellWidth_ = int((width + columns_ - 1) / columns_);
  cellHeight_ = int((height + rows_ - 1) / rows_);
  cells_.resize(std::size_t(columns_) * std::size_t(rows_));
  entries_.reserve(children.size());
  entryOf_.reserve(children.size());
  for (const Child& c : children) {
    const auto index = std::uint32_t(entries_.size());
    entries_.push_back({c, std::int64_t(index), {}});
    entryOf_.emplace(c.hwnd, index);
    place(index);
  }
}

SiblingIndex::CellRange SiblingIndex::cellsOf(const gfx::Rect& r) const {
  const gfx::Rect clipped = r.intersected(area_);
  if (clipped.isEmpty()) return {};
  // Right and bottom are exclusive, hence the -1. With cells 32 wide starting at 0, [40,100)
  // covers columns 1 to 3.
  return {int((std::int64_t(clipped.left) - area_.left) / cellWidth_),
          int((std::int64_t(clipped.top) - area_.top) / cellHeight_),
          int((std::int64_t(clipped.right) - 1 - area_.left) / cellWidth_),
          int((std::int64_t(clipped.bottom) - 1 - area_.top) / cellHeight_)};
}

void SiblingIndex::place(std::uint32_t entry) {
  Entry& e = entries_[entry];
  e.cells = {};
  if (e.child.rect.isEmpty()) return;
  if (!fitsGrid(e.child.rect)) {
    outside_.push_back(entry);
    return;
  }
  e.cells = cellsOf(e.child.rect);
  const CellRange& r = e.cells;
  // The slot copies the order and the rectangle, so it must be placed again whenever either
  // changes.
  const Slot slot{e.order, entry, e.child.rect, r.x0, r.y0};
  const auto before = [](const Slot& a, const Slot& b) { return a.order < b.order; };
  for (int y = r.y0; y <= r.y1; ++y) {
    for (int x = r.x0; x <= r.x1; ++x) {
      std::vector<Slot>& cell = cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)];
      // upper_bound keeps each cell in ascending order, which lets subtractSiblingsAbove stop
      // early.
      cell.insert(std::upper_bound(cell.begin(), cell.end(), slot, before), slot);
    }
  }
}

// Finds the old slots from the stored rectangle and cells, so it must run before the entry takes a
// new rectangle.
void SiblingIndex::unplace(std::uint32_t entry) {
  const Entry& e = entries_[entry];
  if (e.child.rect.isEmpty()) return;
  if (!fitsGrid(e.child.rect)) {
    std::erase(outside_, entry);
    return;
  }
  const CellRange& r = e.cells;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x)
      std::erase_if(cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)],
                    [entry](const Slot& s) { return s.entry == entry; });
}

bool SiblingIndex::update(const Child& child) {
  const auto found = entryOf_.find(child.hwnd);
  if (found == entryOf_.end()) return false;
  Entry& e = entries_[found->second];
  // Only the rectangle lives in the slots; region and visibility are read from the entry at query
  // time.
  if (e.child.rect != child.rect) {
    unplace(found->second);
    e.child = child;
    place(found->second);
  } else {
    e.child = child;
  }
  return true;
}

void SiblingIndex::raiseToTop(const Child& child) {
  remove(child.hwnd);
  std::uint32_t index = 0;
  if (freeEntries_.empty()) {
    index = std::uint32_t(entries_.size());
    entries_.push_back({});
  } else {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  }
  // Each raise gets -1, -2 and so on, below every order the constructor gave and every earlier
  // raise, so the child is above all others.
  entries_[index] = {child, --topOrder_, {}};
  entryOf_[child.hwnd] = index;
  place(index);
}

void SiblingIndex::remove(Hwnd child) {
  const auto found = entryOf_.find(child);
  if (found == entryOf_.end()) return;
  unplace(found->second);
  entries_[found->second] = {};
  freeEntries_.push_back(found->second);
  entryOf_.erase(found);
}

void SiblingIndex::subtractSiblingsAbove(Hwnd child, gfx::Point clientOrigin, gfx::Region& visible) const {
  const auto found = entryOf_.find(child);
  if (found == entryOf_.end() || visible.isEmpty()) return;
  const std::int64_t depth = entries_[found->second].order;
  const gfx::Rect wanted = visible.bounds().offset(-clientOrigin.x, -clientOrigin.y);
  const auto cut = [&](std::uint32_t i) {
    const Child& sibling = entries_[i].child;
    if (!sibling.visible || !sibling.rect.intersects(wanted) || visible.isEmpty()) return;
    gfx::Region shape(sibling.rect.offset(clientOrigin));
    // The region is in window coordinates, so it is moved by the sibling's top-left plus the
    // client origin and clipped to its rectangle.
    if (sibling.region) shape &= sibling.region->offset(sibling.rect.topLeft() + clientOrigin);
    visible -= shape;
  };
  for (std::uint32_t i : outside_)
    if (entries_[i].order < depth) cut(i);
  const CellRange range = cellsOf(wanted);
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      for (const Slot& slot : cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)]) {
        if (slot.order >= depth) break;  // the rest lie below the child
        // A child spanning columns 2 to 5, met by a query starting at column 3, is cut only in
        // column 3.
        if (slot.rect.intersects(wanted) && firstMeeting(slot, range, x, y)) cut(slot.entry);
      }
    }
  }
}

void SiblingIndex::forEachChildMeeting(const gfx::Rect& area, const std::function<void(Hwnd)>& f) const {
  std::vector<Hwnd> met;
  for (std::uint32_t i : outside_)
    if (entries_[i].child.rect.intersects(area)) met.push_back(entries_[i].child.hwnd);
  const CellRange range = cellsOf(area);
  for (int y = range.y0; y <= range.y1; ++y) {
    for (int x = range.x0; x <= range.x1; ++x) {
      for (const Slot& slot : cells_[std::size_t(y) * std::size_t(columns_) + std::size_t(x)])
        if (slot.rect.intersects(area) && firstMeeting(slot, range, x, y)) met.push_back(entries_[slot.entry].child.hwnd);
    }
  }
  // Collected first: `f` may change the children and with them this index.
  for (Hwnd h : met) f(h);
}

}  // namespace dz::wm
