#include "tests/platform/host/display/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <X11/Xatom.h>

#include <stdexcept>
#include <string>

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

std::vector<std::uint32_t> XScreen::iconOfWindowTitled(std::string_view title) const {
  const Atom iconAtom = XInternAtom(display_, "_NET_WM_ICON", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<std::uint32_t> icon;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return icon;
  for (unsigned i = 0; i < count && icon.empty(); ++i) {
    char* name = nullptr;
    const bool named = XFetchName(display_, children[i], &name) && name && title == name;
    if (name) XFree(name);
    if (!named) continue;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, children[i], iconAtom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &items,
                           &remaining, &data) == Success &&
        data && format == 32) {
      // Format 32 properties arrive as longs.
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      for (unsigned long k = 0; k < items; ++k) icon.push_back(std::uint32_t(values[k]));
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return icon;
}

}  // namespace dz::host::testing
