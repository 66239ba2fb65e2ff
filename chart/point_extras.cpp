/*
 * Keeps the label and colour lists in step with the series' point indexes as points are inserted
 * and removed. Entries are stored only once some point needs one.
 */
#include "chart/point_extras.h"

#include <algorithm>

namespace dz::chart {
namespace {

// Removes up to `count` entries from `index` on, as far as the vector reaches.
template <class T>
void EraseRun(std::vector<T>& items, int index, int count) {
  const int size = int(items.size());
  // Runs out of range are ignored and long ones are clipped: with size 5, index 3 and count 10,
  // entries 3 and 4 are erased.
  if (index < 0 || index >= size || count <= 0) return;
  const int end = std::min(size, index + count);
  items.erase(items.begin() + index, items.begin() + end);
}

}  // namespace

const std::string& TLabelsList::At(int index) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNoLabel;
  return index >= 0 && index < Count() ? fLabels[std::size_t(index)] : kNoLabel;
}

void TLabelsList::InsertPoint(int index, std::string label) {
  if (index >= Count()) {
    // No stored label lies at or after index, so nothing needs shifting.
    if (label.empty()) return;  // reads as "" anyway
    // Pads with empty labels: with Count 2 and index 5, entries 2 to 4 become empty and the label
    // lands at 5.
    fLabels.resize(std::size_t(index));
    fLabels.push_back(std::move(label));
  } else {
    fLabels.insert(fLabels.begin() + index, std::move(label));
  }
}

void TLabelsList::RemovePoints(int index, int count) { EraseRun(fLabels, index, count); }

ColorRef TPointColorList::At(int index) const {
  return index >= 0 && index < int(fColors.size()) ? fColors[std::size_t(index)] : clDefault;
}

void TPointColorList::InsertPoint(int index, ColorRef color, int pointCount) {
  if (!Present()) {
    if (color == clDefault) return;
    // The series already holds the new point, so pointCount - 1 default entries stand for the old
    // points, and the insert then gives one entry per point.
    fColors.assign(std::size_t(pointCount - 1), clDefault);
  }
  fColors.insert(fColors.begin() + index, color);
}

void TPointColorList::RemovePoints(int index, int count) { EraseRun(fColors, index, count); }

}  // namespace dz::chart
