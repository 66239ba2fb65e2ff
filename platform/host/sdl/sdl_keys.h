#pragma once
// SDL key codes to our virtual keys, and the character a key types by itself.
#include <cstdint>
#include <optional>

#include "platform/wm/keys.h"

namespace dz::host {

// Nothing for keys we have no virtual key for (their text still arrives as characters).
std::optional<wm::VirtualKey> virtualKeyFromSdl(std::int32_t sdlKeycode);

// The control character a key press types (backspace, tab, return, escape), as character
// messages carry it; SDL's text input reports only printable text.
std::optional<char32_t> controlCharacterOf(wm::VirtualKey key);

}  // namespace dz::host
