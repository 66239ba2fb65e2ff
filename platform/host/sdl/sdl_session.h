#pragma once
// SDL's video subsystem for the life of the object, with the hints this host relies on. A
// display that cannot be opened is a HostError with a message fit to show the user.
#include <stdexcept>

#include "platform/gfx/geometry.h"

namespace dz::host {

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // The size of the first display.
  gfx::Size screenSize() const;
};

// The part of the first display that windows may use (without panels and docks), in screen
// pixels; the whole display when the desktop does not say. Needs a session.
gfx::Rect displayUsableArea();

}  // namespace dz::host
