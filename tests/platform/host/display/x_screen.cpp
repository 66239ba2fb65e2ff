/*
 * Implements the test's X11 side with plain Xlib and the XTest extension, on one display
 * connection opened in the constructor and closed in the destructor. Queries read the screen
 * through the root window and properties through the helpers longsOf and utf8Name. Input is
 * synthesised with XTest, and window-manager requests are client messages that sendToRoot sends to
 * the root window. Calls that change something end with XSync so the server has handled them
 * before returning, except drag, which only flushes.
 */
#include "tests/platform/host/display/x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <stdexcept>
#include <string>

namespace dz::host::testing {
namespace {

// The values of a 32-bit property (atoms, windows), or nothing.
std::vector<unsigned long> longsOf(Display* d, Window w, const char* property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  // Asks for at most 64 values; a property of another type or format yields none.
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 64, False, type, &actualType, &format, &count,
                         &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands format 32 data as an array of unsigned long, even where long is 64 bits, hence
    // this cast.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  // Freed on every path, including when the format did not match.
  if (data) XFree(data);
  return values;
}

// Reads the window's _NET_WM_NAME as UTF-8 bytes; a window without that property gives an empty
// string.
std::string utf8Name(Display* d, Window w) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False,
                         XInternAtom(d, "UTF8_STRING", False), &actualType, &format, &count, &after,
                         &data) == Success &&
      data) {
    // With format 8 the count is a byte count and the data need not end in a zero, so the length
    // is passed; at most 256 four-byte units, 1024 bytes, are read.
    name.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return name;
}

}  // namespace

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {
  // Failing to open throws, so no object ever holds a null display.
  if (!display_) throw std::runtime_error("cannot open the X display");
}

XScreen::~XScreen() { XCloseDisplay(display_); }

std::uint32_t XScreen::pixel(gfx::Point p) const {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), p.x, p.y, 1, 1, AllPlanes, ZPixmap);
  // 0xFFFFFFFF cannot be a real result, since real values are masked to 24 bits.
  if (!image) return 0xFFFFFFFF;
  const auto value = std::uint32_t(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return value;
}

void XScreen::warpPointer(gfx::Point p) {
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, p.x, p.y);
  // Synchronous, so the pointer is at p before any later input or query.
  XSync(display_, False);
}

std::vector<std::uint32_t> XScreen::iconOfWindowTitled(std::string_view title) const {
  const Atom iconAtom = XInternAtom(display_, "_NET_WM_ICON", False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<std::uint32_t> icon;
  // Only direct children of the root are searched, so a client reparented below a frame is not
  // found here.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return icon;
  // Stops at the first window titled `title` that has an icon; a same-titled window without one
  // lets the search go on.
  for (unsigned i = 0; i < count && icon.empty(); ++i) {
    char* name = nullptr;
    // Matches the WM_NAME title that XFetchName reads, not _NET_WM_NAME as findWindow does.
    const bool named = XFetchName(display_, children[i], &name) && name && title == name;
    if (name) XFree(name);
    if (!named) continue;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Up to 1<<20 values are read, so large icons holding several sizes arrive in one call.
    if (XGetWindowProperty(display_, children[i], iconAtom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &items,
                           &remaining, &data) == Success &&
        data && format == 32) {
      // Format 32 properties arrive as longs.
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      // Each value is narrowed to 32 bits, dropping the upper half of a 64-bit long.
      for (unsigned long k = 0; k < items; ++k) icon.push_back(std::uint32_t(values[k]));
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return icon;
}

void XScreen::click(gfx::Point p) {
  warpPointer(p);
  // Press and release both use CurrentTime, so the server plays them with no delay between.
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XScreen::typeLetter(char letter) {
  // Relies on keysyms a to z being consecutive: 'k' gives XK_a + 10.
  const KeyCode code = XKeysymToKeycode(display_, XK_a + (letter - 'a'));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

void XScreen::drag(gfx::Point from, gfx::Point to, int steps) {
  constexpr unsigned long kStepMs = 40;
  warpPointer(from);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  // Step i lands at from + (to - from) * i / steps in integer arithmetic, so the last step reaches
  // `to` exactly; a move of 150 in 6 steps goes 25 pixels each.
  for (int i = 1; i <= steps; ++i) {
    // The last argument is the delay the server waits before performing this motion.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), from.x + (to.x - from.x) * i / steps,
                         from.y + (to.y - from.y) * i / steps, kStepMs);
  }
  // The release also waits kStepMs after the last motion.
  XTestFakeButtonEvent(display_, 1, False, kStepMs);
  // Flushed, not synced, so the call returns while the server still plays the delayed events.
  XFlush(display_);
}

bool XScreen::waitForWindowManager() {
  const Window root = DefaultRootWindow(display_);
  // A 10 by 10 probe window, used only to see whether a window manager takes it.
  const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 10, 10, 0, 0, 0);
  bool managed = false;
  // 250 tries of 20 ms give the five-second limit.
  for (int tries = 0; tries < 250 && !managed; ++tries) {
    // Mapped again every half second, should the request have been lost.
    if (tries % 25 == 0) {
      XUnmapWindow(display_, probe);
      XMapWindow(display_, probe);
      XSync(display_, False);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Both must hold: the root's _NET_SUPPORTING_WM_CHECK shows a window manager is running, and
    // WM_STATE on the probe shows it has taken this window.
    managed = !longsOf(display_, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty() &&
              !longsOf(display_, probe, "WM_STATE", XInternAtom(display_, "WM_STATE", False)).empty();
  }
  // The probe is destroyed whether or not management was seen.
  XDestroyWindow(display_, probe);
  XSync(display_, False);
  return managed;
}

std::optional<XWindowId> XScreen::findWindow(const std::string& title) const {
  // A std::function lets the lambda call itself; the search is depth first in the server's child
  // order and returns the first match, which may sit below the window manager's frame windows.
  std::function<std::optional<XWindowId>(Window)> search = [&](Window w) -> std::optional<XWindowId> {
    // Each window is checked before its children, so the root itself could match.
    if (utf8Name(display_, w) == title) return w;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<XWindowId> found;
    if (XQueryTree(display_, w, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) found = search(children[i]);
      if (children) XFree(children);
    }
    return found;
  };
  return search(DefaultRootWindow(display_));
}

std::vector<std::string> XScreen::atomsOf(XWindowId w, const char* property) const {
  std::vector<std::string> names;
  for (unsigned long atom : longsOf(display_, w, property, XA_ATOM)) {
    // Atoms whose names cannot be fetched are left out rather than giving empty strings.
    if (char* name = XGetAtomName(display_, Atom(atom))) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

std::optional<XWindowId> XScreen::windowProperty(XWindowId w, const char* property) const {
  const std::vector<unsigned long> values = longsOf(display_, w, property, XA_WINDOW);
  if (values.empty()) return std::nullopt;
  // Only the first value counts.
  return values.front();
}

std::optional<XWindowId> XScreen::activeWindow() const {
  // Empty when the root carries no _NET_ACTIVE_WINDOW.
  return windowProperty(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW");
}

std::string XScreen::classOf(XWindowId w) const {
  XClassHint hint{};
  // No WM_CLASS gives an empty string, unlike a hint with both parts empty, which gives ".".
  if (!XGetClassHint(display_, w, &hint)) return {};
  std::string value = std::string(hint.res_name ? hint.res_name : "") + "." + (hint.res_class ? hint.res_class : "");
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return value;
}

bool XScreen::overrideRedirect(XWindowId w) const {
  XWindowAttributes attributes{};
  // False when the attributes cannot be read, as for a destroyed window.
  return XGetWindowAttributes(display_, w, &attributes) && attributes.override_redirect;
}

bool XScreen::viewable(XWindowId w) const {
  XWindowAttributes attributes{};
  // IsViewable needs the window and all its ancestors mapped, so a client the window manager has
  // unmapped on iconifying reads false.
  return XGetWindowAttributes(display_, w, &attributes) && attributes.map_state == IsViewable;
}

void XScreen::sendToRoot(XWindowId w, const char* message, long d0, long d1, long d2, long d3, long d4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(display_, message, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = d0;
  e.xclient.data.l[1] = d1;
  e.xclient.data.l[2] = d2;
  e.xclient.data.l[3] = d3;
  e.xclient.data.l[4] = d4;
  // Sent to the root with the substructure masks, where the window manager receives such requests;
  // the window concerned travels in the event's window field.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(display_, False);
}

// Source indication 2: a pager, whose requests a window manager always follows.
void XScreen::requestClose(XWindowId w) { sendToRoot(w, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0, 0, 0); }

// Here the source indication 2 comes first and the time second, the reverse of the close request's
// order.
void XScreen::requestActivation(XWindowId w) { sendToRoot(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0, 0, 0); }

void XScreen::requestMove(XWindowId w, gfx::Point topLeft) {
  // Gravity static (the client's own corner), x and y given, from a pager.
  sendToRoot(w, "_NET_MOVERESIZE_WINDOW", StaticGravity | (1 << 8) | (1 << 9) | (2 << 12), topLeft.x, topLeft.y, 0, 0);
}

XWindowId XScreen::mapWindow(const gfx::Rect& r, const std::string& title) {
  const Window w = XCreateSimpleWindow(display_, DefaultRootWindow(display_), r.left, r.top, unsigned(r.width()),
                                       unsigned(r.height()), 0, 0, 0xFFFFFF);
  XChangeProperty(display_, w, XInternAtom(display_, "_NET_WM_NAME", False), XInternAtom(display_, "UTF8_STRING", False),
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
  XSizeHints hints{};
  // User-specified position and size ask the window manager to place the window exactly at r.
  hints.flags = USPosition | USSize;
  hints.x = r.left;
  hints.y = r.top;
  hints.width = r.width();
  hints.height = r.height();
  XSetWMNormalHints(display_, w, &hints);
  XMapWindow(display_, w);
  XSync(display_, False);
  return w;
}

void XScreen::iconify(XWindowId w) {
  // Xlib turns this into a request to the window manager to iconify w.
  XIconifyWindow(display_, w, DefaultScreen(display_));
  XSync(display_, False);
}

}  // namespace dz::host::testing
