#pragma once
// SDL key codes to our virtual keys.
#include <cstdint>
#include <optional>

#include "platform/wm/keys.h"

namespace dz::host {

// Nothing for keys we have no virtual key for (their text still arrives as characters).
std::optional<wm::VirtualKey> virtualKeyFromSdl(std::int32_t sdlKeycode);

}  // namespace dz::host
