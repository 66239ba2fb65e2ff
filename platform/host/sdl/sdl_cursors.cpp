/*
 * Gives each window-system pointer shape the desktop's matching system cursor, created the first
 * time that shape is shown and cached per shape until destruction; show() remembers the last shape
 * set, so repeating it does nothing.
 */
#include "platform/host/sdl/sdl_cursors.h"

#include <SDL.h>

namespace dz::host {
namespace {

SDL_SystemCursor systemCursorOf(wm::CursorShape shape) {
  using wm::CursorShape;
  switch (shape) {
    case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
    // Split cursors reuse the resize cursor of the same direction.
    case CursorShape::SizeWE:
    case CursorShape::HSplit: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNS:
    case CursorShape::VSplit: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::No: return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::Arrow: break;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

SdlCursors::~SdlCursors() {
  for (SDL_Cursor* c : cursors_) {
    if (c) SDL_FreeCursor(c);
  }
}

void SdlCursors::show(wm::CursorShape shape) {
  const int index = int(shape);
  if (index == shown_) return;
  // A reference into the cache keeps a cursor made here for later calls; a failed creation leaves
  // the slot null, so it is tried again next time.
  SDL_Cursor*& cursor = cursors_[std::size_t(index)];
  if (!cursor) cursor = SDL_CreateSystemCursor(systemCursorOf(shape));
  if (!cursor) return;  // the desktop has no such cursor: keep the one shown
  SDL_SetCursor(cursor);
  shown_ = index;
}

}  // namespace dz::host
