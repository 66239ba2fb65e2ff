#include "tests/platform/host/display/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace dz::host::testing {

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("cannot open the X display");
}

XScreen::~XScreen() { XCloseDisplay(display_); }

std::uint32_t XScreen::pixel(gfx::Point p) const {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  const auto value = std::uint32_t(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return value;
}

void XScreen::warpPointer(gfx::Point p) {
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, p.x, p.y);
  XSync(display_, False);
}

}  // namespace dz::host::testing
