#pragma once
// The desktop's system cursors for the window system's pointer shapes, made when first shown
// and freed with the host.
#include <array>

#include "platform/wm/cursor.h"

struct SDL_Cursor;

namespace dz::host {

class SdlCursors {
 public:
  SdlCursors() = default;
  ~SdlCursors();
  SdlCursors(const SdlCursors&) = delete;
  SdlCursors& operator=(const SdlCursors&) = delete;

  // Shows the shape unless it is already shown.
  void show(wm::CursorShape shape);

 private:
  static constexpr std::size_t kShapeCount = std::size_t(wm::CursorShape::Cross) + 1;
  std::array<SDL_Cursor*, kShapeCount> cursors_{};
  int shown_ = -1;
};

}  // namespace dz::host
