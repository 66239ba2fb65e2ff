#pragma once
// How aligned controls share their parent's client area. Top-aligned controls take strips from
// the top (the highest first, each keeping its height), then bottom-aligned ones from the bottom
// (the lowest first), left-aligned ones from the left and right-aligned ones from the right
// (keeping their widths); client-aligned controls fill what is left. A strip keeps its size even
// where the space left is smaller (it then overlaps what follows); what is left never goes below
// zero.
#include <span>
#include <vector>

#include "framework/control.h"

namespace dz::fw {

struct AlignRequest {
  TAlign align = TAlign::alNone;
  Rect bounds;  // the control's bounds now
};

// The new bounds of each request, in request order (alNone requests keep theirs).
std::vector<Rect> ArrangeAligned(Rect client, std::span<const AlignRequest> requests);

}  // namespace dz::fw
