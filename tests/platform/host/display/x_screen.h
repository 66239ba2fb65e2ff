#pragma once
// The test's own connection to the X server: reads screen pixels and moves the pointer.
// (Kept apart because X11's headers define macros that clash with other code.)
#include <cstdint>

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

 private:
  _XDisplay* display_;
};

}  // namespace dz::host::testing
