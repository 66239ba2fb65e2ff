/*
 * Puts a top-first list of top-level windows into stacking order in two passes. A stable partition
 * moves every window whose owner chain reaches a topmost window ahead of the rest. Then owned
 * windows that stand below their owner are lifted one at a time until none is left.
 */
#include "platform/wm/z_order.h"

#include <algorithm>

namespace dz::wm {
namespace {

bool inTopmostBand(Hwnd h, const std::function<Hwnd(Hwnd)>& ownerOf, const std::function<bool(Hwnd)>& isTopmost) {
  for (Hwnd w = h; w; w = ownerOf(w)) {
    if (isTopmost(w)) return true;
  }
  return false;
}

// Moves one owned window that stands below its owner to just above the owner; false when
// there is none.
bool liftOneOwnedWindow(std::vector<Hwnd>& order, const std::function<Hwnd(Hwnd)>& ownerOf) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Hwnd owner = ownerOf(order[i]);
    if (!owner) continue;
    const auto ownerPos = std::find(order.begin(), order.end(), owner);
    if (ownerPos == order.end()) continue;
    const auto j = std::size_t(ownerPos - order.begin());
    // j > i means the owner already comes later in the list, so it stands below this window and
    // nothing moves.
    if (j > i) continue;
    const Hwnd owned = order[i];
    order.erase(order.begin() + std::ptrdiff_t(i));
    // Because i is after j, erasing index i leaves j unchanged, so the owned window lands at the
    // owner's old index and the owner shifts one place down.
    order.insert(order.begin() + std::ptrdiff_t(j), owned);
    return true;
  }
  return false;
}

}  // namespace

void normalizeTopLevelOrder(std::vector<Hwnd>& order, const std::function<Hwnd(Hwnd)>& ownerOf,
                            const std::function<bool(Hwnd)>& isTopmost) {
  std::stable_partition(order.begin(), order.end(),
                        [&](Hwnd h) { return inTopmostBand(h, ownerOf, isTopmost); });
  while (liftOneOwnedWindow(order, ownerOf)) {
  }
}

}  // namespace dz::wm
