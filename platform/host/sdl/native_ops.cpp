#include "platform/host/sdl/native_ops.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

#ifdef DEDOZO_HAVE_X11
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#endif

namespace dz::host {

#ifdef DEDOZO_HAVE_X11
namespace {

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

std::optional<X11Window> x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

bool setNativeShape(SDL_Window* window, const std::optional<gfx::Region>& region) {
  const std::optional<X11Window> x = x11WindowOf(window);
  if (!x) return false;
  int eventBase = 0, errorBase = 0;
  if (!XShapeQueryExtension(x->display, &eventBase, &errorBase)) return false;
  if (!region) {
    XShapeCombineMask(x->display, x->window, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    std::vector<XRectangle> rects;
    rects.reserve(region->rects().size());
    for (const gfx::Rect& r : region->rects()) {
      rects.push_back({short(r.left), short(r.top), static_cast<unsigned short>(r.width()),
                       static_cast<unsigned short>(r.height())});
    }
    XShapeCombineRectangles(x->display, x->window, ShapeBounding, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                            Unsorted);
  }
  XSync(x->display, False);  // in place before anything else reads the screen
  return true;
}

void raiseNativeWindow(SDL_Window* window) {
  // SDL_RaiseWindow would also ask the window manager to activate the window.
  if (const std::optional<X11Window> x = x11WindowOf(window)) {
    XRaiseWindow(x->display, x->window);
    XSync(x->display, False);
    return;
  }
  SDL_RaiseWindow(window);
}

std::optional<gfx::Point> nativePointerPosition(SDL_Window* window) {
  const std::optional<X11Window> x = x11WindowOf(window);
  if (!x) return std::nullopt;
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  if (!XQueryPointer(x->display, x->window, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)) {
    return std::nullopt;  // the pointer is on another screen
  }
  return gfx::Point{rootX, rootY};
}

#else

bool setNativeShape(SDL_Window*, const std::optional<gfx::Region>&) { return false; }

void raiseNativeWindow(SDL_Window* window) { SDL_RaiseWindow(window); }

std::optional<gfx::Point> nativePointerPosition(SDL_Window*) { return std::nullopt; }

#endif

}  // namespace dz::host
