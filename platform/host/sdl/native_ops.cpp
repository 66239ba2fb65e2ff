/*
 * Reaches the X11 window behind an SDL window to do what SDL lacks, and reads the desktop's
 * density. Each native operation first asks SDL for the X11 handle; when the window is not on X11,
 * or the build has no X11, it falls back to SDL or does nothing. Calls that change a window flush
 * or sync the connection so the server acts on them promptly. desktopDensity opens its own display
 * connection and closes it before returning.
 */
#include "platform/host/sdl/native_ops.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#ifdef DEDOZO_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#endif

namespace dz::host {
namespace {

// The integer scale a desktop asks of its programs through GDK_SCALE, when it is one we can use.
std::optional<int> scaleVariable() {
  const char* value = std::getenv("GDK_SCALE");
  // An unset variable, or any text scaleFromText rejects, gives nothing.
  if (!value) return std::nullopt;
  return scaleFromText(value);
}

}  // namespace

#ifdef DEDOZO_HAVE_X11
namespace {

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

std::optional<X11Window> x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Nothing when SDL cannot report the window's system handles or the window is not on X11.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

bool setNativeShape(SDL_Window* window, const std::optional<gfx::Region>& region, int scale) {
  const std::optional<X11Window> x = x11WindowOf(window);
  if (!x) return false;
  int eventBase = 0, errorBase = 0;
  // Without the shape extension the window stays unshaped and the caller is told so.
  if (!XShapeQueryExtension(x->display, &eventBase, &errorBase)) return false;
  if (!region) {
    // Removing the bounding mask gives the window back its full rectangle.
    XShapeCombineMask(x->display, x->window, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    std::vector<XRectangle> rects;
    rects.reserve(region->rects().size());
    for (const gfx::Rect& r : region->rects()) {
      // Coordinates become screen pixels: at scale 2 a rectangle at (5, 3) of 10×4 becomes (10, 6)
      // of 20×8. X rectangles hold 16-bit fields.
      rects.push_back({short(r.left * scale), short(r.top * scale), static_cast<unsigned short>(r.width() * scale),
                       static_cast<unsigned short>(r.height() * scale)});
    }
    // ShapeSet replaces the earlier shape instead of combining with it.
    XShapeCombineRectangles(x->display, x->window, ShapeBounding, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                            Unsorted);
  }
  XSync(x->display, False);  // in place before anything else reads the screen
  return true;
}

namespace {

const char* windowTypeName(WindowRole role) {
  switch (role) {
    case WindowRole::Normal: return "_NET_WM_WINDOW_TYPE_NORMAL";
    case WindowRole::Dialog: return "_NET_WM_WINDOW_TYPE_DIALOG";
    case WindowRole::Utility: return "_NET_WM_WINDOW_TYPE_UTILITY";
    case WindowRole::Tooltip: return "_NET_WM_WINDOW_TYPE_TOOLTIP";
    case WindowRole::PopupMenu: return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
  }
  // Reached only for a role value outside the listed ones.
  return "_NET_WM_WINDOW_TYPE_NORMAL";
}

}  // namespace

void setNativeHints(SDL_Window* window, WindowRole role, SDL_Window* transientFor) {
  const std::optional<X11Window> x = x11WindowOf(window);
  if (!x) return;
  // A writable array, because XClassHint holds non-const char pointers; the same string serves as
  // both instance and class name.
  char name[] = "dedozo";
  XClassHint classHint{name, name};
  XSetClassHint(x->display, x->window, &classHint);

  const Atom type = XInternAtom(x->display, windowTypeName(role), False);
  // A 32-bit property holding one atom, replacing any earlier type.
  XChangeProperty(x->display, x->window, XInternAtom(x->display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);

  // The hint is set only when the owner is also found as an X11 window.
  if (const std::optional<X11Window> owner = transientFor ? x11WindowOf(transientFor) : std::nullopt) {
    XSetTransientForHint(x->display, x->window, owner->window);
  }
  if (role == WindowRole::Tooltip) {
    // A tooltip never takes the keyboard focus.
    if (XWMHints* hints = XAllocWMHints()) {
      hints->flags = InputHint;
      hints->input = False;
      XSetWMHints(x->display, x->window, hints);
      XFree(hints);
    }
  }
  XFlush(x->display);
}

void requestActivation(SDL_Window* window) {
  const std::optional<X11Window> x = x11WindowOf(window);
  if (!x) {
    SDL_RaiseWindow(window);
    return;
  }
  // The window manager's protocol for "activate this window", as an application asks it.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = x->window;
  e.xclient.message_type = XInternAtom(x->display, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // source: an application
  e.xclient.data.l[1] = CurrentTime;
  // Sent to the root window with the redirect and notify masks, the way such client requests reach
  // the window manager.
  XSendEvent(x->display, DefaultRootWindow(x->display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
  XRaiseWindow(x->display, x->window);
  XFlush(x->display);
}

void raiseNativeWindow(SDL_Window* window) {
  // SDL_RaiseWindow would also ask the window manager to activate the window.
  if (const std::optional<X11Window> x = x11WindowOf(window)) {
    // A direct restack leaves the focus alone; XSync waits until the server has done it.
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
  // Root coordinates in screen pixels, not divided by any scale.
  return gfx::Point{rootX, rootY};
}

DesktopDensity desktopDensity() {
  DesktopDensity density{scaleVariable(), std::nullopt};
  Display* display = XOpenDisplay(nullptr);
  if (!display) return density;
  // Without a resource string on the server, only GDK_SCALE counts.
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        const double dpi = std::strtod(value.addr, &end);
        // Only a positive number is kept; text that does not begin with a number leaves dpi unset.
        if (end != value.addr && dpi > 0) density.dpi = dpi;
      }
      XrmDestroyDatabase(database);
    }
  }
  XCloseDisplay(display);
  return density;
}

#else

// Without X11, shaping reports itself unavailable and the pointer position is unknown.
bool setNativeShape(SDL_Window*, const std::optional<gfx::Region>&, int) { return false; }

void setNativeHints(SDL_Window*, WindowRole, SDL_Window*) {}

void requestActivation(SDL_Window* window) { SDL_RaiseWindow(window); }

// Only GDK_SCALE is read here.
DesktopDensity desktopDensity() { return {scaleVariable(), std::nullopt}; }

void raiseNativeWindow(SDL_Window* window) { SDL_RaiseWindow(window); }

std::optional<gfx::Point> nativePointerPosition(SDL_Window*) { return std::nullopt; }

#endif

}  // namespace dz::host
