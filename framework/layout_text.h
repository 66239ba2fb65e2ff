#pragma once
// Layout text (the format is described in layout_document.h) to a tree and back.
#include <string>
#include <string_view>

#include "framework/layout_document.h"

namespace dz::fw {

// ELayoutError naming the file, line and column for text that is not a layout: an unterminated
// object, string or binary block, a malformed value, nesting deeper than kMaxLayoutDepth.
LayoutObject ParseLayout(std::string_view text, std::string_view fileName);

// Text that ParseLayout reads back to an equal tree.
std::string PrintLayout(const LayoutObject& root);

// How deep objects and values may nest.
constexpr int kMaxLayoutDepth = 64;

}  // namespace dz::fw
