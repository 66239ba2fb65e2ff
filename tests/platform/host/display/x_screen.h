#pragma once
// The test's own connection to the X server: reads screen pixels and window properties, moves
// the pointer, and asks the window manager what a pager or a task bar would ask.
// (Kept apart because X11's headers define macros that clash with other code.)
#include <cstdint>
#include <string_view>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"

struct _XDisplay;

namespace dz::host::testing {

using XWindowId = unsigned long;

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
  // A left click at p, as the input devices would make it.
  void click(gfx::Point p);
  // The key of the letter `letter` (a to z) pressed and released.
  void typeLetter(char letter);
  // The left button pressed at `from`, the pointer moved to `to` in `steps` even steps, and the
  // button released there, the server doing each step 40 ms after the one before; returns at
  // once (while the server plays it, this connection waits, the program's does not).
  void drag(gfx::Point from, gfx::Point to, int steps);

  // Waits (five seconds at most) until a window manager manages a window mapped to try it: one
  // that has only announced itself may still lose a window mapped then. False when none does.
  bool waitForWindowManager();
  // The client window titled `title` (its _NET_WM_NAME), anywhere in the window tree.
  std::optional<XWindowId> findWindow(const std::string& title) const;
  // Atom-valued or window-valued property values; the names of atoms.
  std::vector<std::string> atomsOf(XWindowId w, const char* property) const;
  std::optional<XWindowId> windowProperty(XWindowId w, const char* property) const;
  std::optional<XWindowId> activeWindow() const;  // the root window's _NET_ACTIVE_WINDOW
  std::string classOf(XWindowId w) const;          // "instance.class" of WM_CLASS
  bool overrideRedirect(XWindowId w) const;
  bool viewable(XWindowId w) const;

  // A plain window of this connection's own, as another program would map it, titled `title`;
  // it goes with this connection.
  XWindowId mapWindow(const gfx::Rect& r, const std::string& title);

  // Requests as a pager sends them to the window manager.
  void requestClose(XWindowId w);
  void requestActivation(XWindowId w);
  void requestMove(XWindowId w, gfx::Point topLeft);
  void iconify(XWindowId w);

 private:
  void sendToRoot(XWindowId w, const char* message, long d0, long d1, long d2, long d3, long d4);

  _XDisplay* display_;
};

}  // namespace dz::host::testing
