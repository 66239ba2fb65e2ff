#pragma once
// What the window system keeps about one window.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"
#include "platform/wm/menu.h"
#include "platform/wm/messages.h"
#include "platform/wm/sibling_index.h"
#include "platform/wm/styles.h"
#include "platform/wm/types.h"
#include "platform/wm/window_class.h"
#include "platform/wm/window_dc.h"
#include "platform/wm/window_proc.h"

namespace dz::wm {

struct Window {
  enum class Life { Creating, Alive, Destroying };

  Hwnd handle;
  std::shared_ptr<const WindowClass> windowClass;
  WindowProc proc;  // empty: the default procedure
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  Hwnd parent;  // the desktop window for top-level windows
  Hwnd owner;
  std::vector<Hwnd> children;  // topmost first
  gfx::Rect rect;    // parent client coordinates (screen coordinates for top-level windows)
  gfx::Rect client;  // window coordinates
  std::string text;
  int id = 0;
  std::intptr_t userData = 0;
  std::vector<std::pair<std::string, std::intptr_t>> props;
  std::optional<gfx::Region> region;  // window coordinates

  gfx::Region update;        // client coordinates
  bool eraseNeeded = false;  // WM_ERASEBKGND before the next paint
  bool frameNeeded = false;  // WM_NCPAINT before the next paint

  ShowState state = ShowState::Normal;
  gfx::Rect normalRect;      // the rectangle to restore to
  bool frameActive = false;  // the default frame is drawn active
  LResult pressedFrameButton = HTNOWHERE;  // caption button held down in the default frame
  IconId smallIcon = 0;
  IconId bigIcon = 0;
  Hmenu menu;        // the menu bar (its maker destroys it)
  Hmenu systemMenu;  // made on first use, destroyed with the window
  Hmenu shownMenu;   // of a popup menu window: the menu it shows

  std::shared_ptr<Surface> surface;  // top-level windows only
  Life life = Life::Creating;
  // The children by place: built when first asked for, kept in step with the children's
  // geometry (WindowSystem::childChanged), dropped when their stacking order changes otherwise
  // than by a child rising to the top.
  mutable std::shared_ptr<SiblingIndex> siblingIndex;

  gfx::Size size() const { return rect.size(); }
  bool visibleStyle() const { return (style & WS_VISIBLE) != 0; }
  bool disabledStyle() const { return (style & WS_DISABLED) != 0; }
};

// The largest width or height a window can have: a top-level window's surface is a bitmap of
// its size, and a runaway size from bad data must not allocate gigabytes.
constexpr int kMaxWindowExtent = 16384;

inline int clampWindowExtent(int extent) { return std::clamp(extent, 0, kMaxWindowExtent); }

// The farthest a window may be placed from its parent's origin, either way. With the extent
// limit it keeps every sum of offsets and sizes along a chain of windows far inside int.
constexpr int kMaxWindowCoordinate = 1 << 20;

inline int clampWindowCoordinate(int c) { return std::clamp(c, -kMaxWindowCoordinate, kMaxWindowCoordinate); }

// A client rectangle (window coordinates) kept inside a window of the given size.
inline gfx::Rect clampClientRect(const gfx::Rect& r, gfx::Size size) {
  const int left = std::clamp(r.left, 0, size.width);
  const int top = std::clamp(r.top, 0, size.height);
  return {left, top, std::clamp(r.right, left, size.width), std::clamp(r.bottom, top, size.height)};
}

}  // namespace dz::wm
