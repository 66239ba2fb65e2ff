// x-shot OUT.png: writes what the X display named by DISPLAY shows (its root window) as a PNG.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/png.h"

namespace {

// Deleter for the display connection, so every return from main after the display opens closes it,
// including the one after a caught exception.
struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
// Deleter that lets a unique_ptr free the screen image when readRoot returns or throws.
struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// The low bit and the width of a channel mask, to read any true-colour visual.
struct Channel {
  // Shifts the mask right until its lowest set bit reaches bit 0, counting the shifts; what
  // remains is the channel's largest value. For example, mask 0xF800 gives shift 11 and max 0x1F,
  // and a zero mask stops at once with max 0.
  explicit Channel(unsigned long mask) {
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    max = mask;
  }
  std::uint8_t of(unsigned long pixel) const {
    // Scales the field to 0..255. With max 0x1F, a field of 16 gives 16 * 255 / 31 = 131. A
    // channel with max 0 reads as 0 instead of dividing by zero.
    return max ? std::uint8_t(((pixel >> shift) & max) * 255 / max) : 0;
  }
  int shift = 0;
  unsigned long max = 0;
};

dz::gfx::Bitmap readRoot(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  const std::unique_ptr<XImage, ImageDestroyer> image(
      XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap));
  // XGetImage returns null when it fails; that becomes an exception, which main reports with exit
  // code 1.
  if (!image) throw std::runtime_error("the X server did not hand out the screen image");
  const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
  dz::gfx::Bitmap picture(attributes.width, attributes.height);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      // XGetPixel reads the pixel for any depth and byte order the server uses, at the cost of one
      // call per pixel.
      const unsigned long p = XGetPixel(image.get(), x, y);
      picture.setPixel(x, y, dz::gfx::makePixel(red.of(p), green.of(p), blue.of(p)));
    }
  }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x-shot OUT.png\n");
    return 2;
  }
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "x-shot: cannot open the X display (is DISPLAY set?)\n");
    return 1;
  }
  try {
    dz::gfx::writePngFile(readRoot(display.get()), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "x-shot: %s\n", e.what());
    return 1;
  }
  return 0;
}
