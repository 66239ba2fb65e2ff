#pragma once
// Window classes: a name, class styles, the procedure new windows of the class start with, the
// background colour the default erase paints, and the class icons.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/color.h"
#include "platform/wm/cursor.h"
#include "platform/wm/types.h"
#include "platform/wm/window_proc.h"

namespace dz::wm {

struct WindowClass {
  std::string name;
  std::uint32_t style = 0;                      // CS_*
  WindowProc proc;                              // empty: the default procedure
  gfx::ColorRef background = gfx::kColorNone;   // kColorNone: the default erase paints nothing
  IconId icon = 0;
  IconId smallIcon = 0;
  CursorShape cursor = CursorShape::Arrow;      // over the client area, unless the window says otherwise
};

// Registered classes by name; names compare without regard to ASCII letter case.
class ClassRegistry {
 public:
  // False when the name is empty or taken.
  bool add(WindowClass cls);
  bool remove(std::string_view name);
  std::shared_ptr<const WindowClass> find(std::string_view name) const;

 private:
  static std::string key(std::string_view name);
  std::unordered_map<std::string, std::shared_ptr<const WindowClass>> classes_;
};

}  // namespace dz::wm
