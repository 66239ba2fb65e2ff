#pragma once
// Where a top-level window goes when it is first shown.
#include "platform/gfx/geometry.h"

namespace dz::host {

// `rect` moved (never resized) the least that puts it inside `area`; when it is larger than the
// area its left or top edge goes to the area's. A rectangle inside already is returned as it is.
gfx::Rect fitInside(const gfx::Rect& rect, const gfx::Rect& area);

}  // namespace dz::host
