#pragma once
// The test's own connection to the X server: reads screen pixels and moves the pointer.
// (Kept apart because X11's headers define macros that clash with other code.)
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"

struct _XDisplay;

namespace dz::host::testing {

class XScreen {
 public:
  XScreen();  // throws std::runtime_error when the display cannot be opened
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  // 0xRRGGBB of a pixel of the screen (the server runs at depth 24).
  std::uint32_t pixel(gfx::Point p) const;
  void warpPointer(gfx::Point p);
  // The _NET_WM_ICON property of the top-level window titled `title`: width, height, then
  // 0xAARRGGBB pixels row by row (further sizes may follow); empty when there is no such
  // window or property.
  std::vector<std::uint32_t> iconOfWindowTitled(std::string_view title) const;

 private:
  _XDisplay* display_;
};

}  // namespace dz::host::testing
