#pragma once
// Virtual key codes: wParam of WM_KEYDOWN and WM_KEYUP, and the argument of
// WindowSystem::isKeyDown. Digits and letters are their ASCII upper-case codes.
#include <cstdint>
#include <optional>

namespace dz::wm {

using VirtualKey = std::uint32_t;

constexpr VirtualKey VK_LBUTTON = 0x01;  // mouse buttons, for isKeyDown
constexpr VirtualKey VK_RBUTTON = 0x02;
constexpr VirtualKey VK_MBUTTON = 0x03;
constexpr VirtualKey VK_BACK = 0x08;
constexpr VirtualKey VK_TAB = 0x09;
constexpr VirtualKey VK_RETURN = 0x0D;
constexpr VirtualKey VK_ESCAPE = 0x1B;
constexpr VirtualKey VK_SPACE = 0x20;
constexpr VirtualKey VK_0 = 0x30;  // through VK_0 + 9
constexpr VirtualKey VK_A = 0x41;  // through VK_A + 25

constexpr VirtualKey VK_LEFT = 0x80;
constexpr VirtualKey VK_RIGHT = 0x81;
constexpr VirtualKey VK_UP = 0x82;
constexpr VirtualKey VK_DOWN = 0x83;
constexpr VirtualKey VK_HOME = 0x84;
constexpr VirtualKey VK_END = 0x85;
constexpr VirtualKey VK_PRIOR = 0x86;  // page up
constexpr VirtualKey VK_NEXT = 0x87;   // page down
constexpr VirtualKey VK_INSERT = 0x88;
constexpr VirtualKey VK_DELETE = 0x89;
constexpr VirtualKey VK_APPS = 0x8A;  // the menu key: opens the context menu

constexpr VirtualKey VK_SHIFT = 0x90;
constexpr VirtualKey VK_CONTROL = 0x91;
constexpr VirtualKey VK_MENU = 0x92;  // Alt

constexpr VirtualKey VK_F1 = 0xA1;  // VK_F1 + n - 1 is function key n, up to 12
constexpr VirtualKey VK_F4 = VK_F1 + 3;
constexpr VirtualKey VK_F10 = VK_F1 + 9;
constexpr VirtualKey VK_F12 = VK_F1 + 11;

constexpr VirtualKey kVirtualKeyCount = 0x100;

// The control character a key press types by itself (backspace, tab, return, escape), as
// character messages carry it; a host whose text input reports only printable text adds it.
constexpr std::optional<char32_t> controlCharacterOf(VirtualKey key) {
  switch (key) {
    case VK_BACK: return U'\b';
    case VK_TAB: return U'\t';
    case VK_RETURN: return U'\r';
    case VK_ESCAPE: return U'\x1b';
    default: return std::nullopt;
  }
}

}  // namespace dz::wm
