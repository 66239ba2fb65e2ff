/*
 * Owns registered icon pictures keyed by ids counted up from 1, so id 0 never finds anything.
 */
#include "platform/wm/icon_store.h"

#include <algorithm>

namespace dz::wm {

IconId IconStore::add(gfx::Bitmap picture) {
  const IconId id = next_++;
  icons_.emplace(id, std::make_unique<const gfx::Bitmap>(std::move(picture)));
  return id;
}

bool IconStore::remove(IconId id) { return icons_.erase(id) > 0; }

const gfx::Bitmap* IconStore::find(IconId id) const {
  const auto it = icons_.find(id);
  return it == icons_.end() ? nullptr : it->second.get();
}

gfx::Bitmap IconStore::defaultApplicationIcon(int size) {
  using gfx::makePixel;
  gfx::Bitmap icon(size, size, gfx::kKeyPixel);
  // For size 32: inset 4 gives the frame (4,4)-(28,28) and bar max(2,6)=6. The result is a
  // one-pixel black outline, a white inside and a 6-pixel coloured strip along the top, with key
  // colour outside the frame.
  const int inset = size / 8;
  const gfx::Rect frame{inset, inset, size - inset, size - inset};
  const int bar = std::max(2, size / 5);
  icon.fillRect(frame, makePixel(0, 0, 0));
  icon.fillRect(frame.inflated(-1, -1), makePixel(255, 255, 255));
  icon.fillRect({frame.left + 1, frame.top + 1, frame.right - 1, frame.top + 1 + bar}, makePixel(10, 36, 106));
  return icon;
}

}  // namespace dz::wm
