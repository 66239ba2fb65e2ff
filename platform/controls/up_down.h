#pragma once
// Up-down spinners (class "msctls_updown32"): two arrow halves, top and bottom (left and right
// with UDS_HORZ). A press on a half steps once and, held over it, steps again after
// kFirstRepeatMs and then every kRepeatMs; each step is a UDN_DELTAPOS with its direction and,
// unless refused, a move of the position within the range and a WM_VSCROLL (WM_HSCROLL)
// SB_THUMBPOSITION to the parent. The release sends SB_ENDSCROLL. The range defaults to 0 .. 100.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kUpDownClass = "msctls_updown32";

struct UpDownTiming {
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;
};

bool registerUpDownClass(wm::WindowSystem& ws);

}  // namespace dz::controls
