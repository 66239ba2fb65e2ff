#pragma once
// The stacking rules of top-level windows.
#include <functional>
#include <vector>

#include "platform/wm/types.h"

namespace dz::wm {

// Reorders top-level windows (listed top first) so that topmost windows, and the windows they
// own, come before all others, and every owned window stands above its owner. Otherwise the
// order is kept.
void normalizeTopLevelOrder(std::vector<Hwnd>& order, const std::function<Hwnd(Hwnd)>& ownerOf,
                            const std::function<bool(Hwnd)>& isTopmost);

}  // namespace dz::wm
