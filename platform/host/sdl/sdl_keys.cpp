/*
 * Maps SDL key codes to the window system's virtual keys: letters, digits and F1 to F12 by their
 * offset from the start of the range, the others through a small table.
 */
#include "platform/host/sdl/sdl_keys.h"

#include <SDL_keycode.h>

#include <utility>

namespace dz::host {
namespace {

using namespace dz::wm;

// The left and right Shift, Control and Alt keys each share one virtual key, as keypad Enter
// shares VK_RETURN, so the two sides cannot be told apart.
constexpr std::pair<SDL_Keycode, VirtualKey> kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},        {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_ESCAPE, VK_ESCAPE},  {SDLK_SPACE, VK_SPACE},
    {SDLK_LEFT, VK_LEFT},        {SDLK_RIGHT, VK_RIGHT},    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},        {SDLK_HOME, VK_HOME},      {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},  {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},    {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},    {SDLK_RCTRL, VK_CONTROL},  {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},        {SDLK_APPLICATION, VK_APPS},
};

}  // namespace

std::optional<VirtualKey> virtualKeyFromSdl(std::int32_t code) {
  // Letter keys report the lower-case letter; virtual keys are the upper-case codes.
  if (code >= SDLK_a && code <= SDLK_z) return VK_A + VirtualKey(code - SDLK_a);
  // SDLK_c is two past SDLK_a and becomes VK_A + 2; digits count the same way from VK_0.
  if (code >= SDLK_0 && code <= SDLK_9) return VK_0 + VirtualKey(code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return VK_F1 + VirtualKey(code - SDLK_F1);  // consecutive codes
  for (const auto& [sdl, vk] : kNamedKeys) {
    if (sdl == code) return vk;
  }
  return std::nullopt;
}

}  // namespace dz::host
