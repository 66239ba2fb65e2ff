#pragma once
// The pointer's shapes. The window under the pointer chooses one in WM_SETCURSOR (the default
// procedure from the hit-test code and the window class); the host shows it.
#include <string_view>

namespace dz::wm {

enum class CursorShape { Arrow, IBeam, Hand, SizeWE, SizeNS, SizeNWSE, SizeNESW, HSplit, VSplit, Wait, No, Cross };

// "arrow", "ibeam", "hand", "size-we", "size-ns", "size-nwse", "size-nesw", "hsplit", "vsplit",
// "wait", "no", "cross".
constexpr std::string_view cursorShapeName(CursorShape shape) {
  constexpr std::string_view kNames[] = {"arrow",     "ibeam",     "hand",   "size-we", "size-ns", "size-nwse",
                                         "size-nesw", "hsplit",    "vsplit", "wait",    "no",      "cross"};
  return kNames[int(shape)];
}

}  // namespace dz::wm
