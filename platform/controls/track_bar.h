#pragma once
// Track bars (class "msctls_trackbar32"): a sunken channel, a thumb (pointing at the tics, or
// rectangular with TBS_BOTH), tic marks, horizontal or vertical (TBS_VERT, the minimum at the
// top). Keys: Left/Up and Right/Down move a line, Page Up and Page Down a page, Home and End to
// the ends. The mouse drags the thumb, and a press beside it pages towards the pointer,
// repeating after kFirstRepeatMs and then every kRepeatMs until the thumb gets there. The
// parent hears of every move (see control_messages.h) and is asked to custom-draw the tics,
// the channel and the thumb. The range defaults to 0 .. 100, the line to 1, the page to a fifth
// of the range.
#include "platform/wm/window_system.h"

namespace dz::controls {

inline constexpr const char* kTrackBarClass = "msctls_trackbar32";

struct TrackBarTiming {
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;
};

bool registerTrackBarClass(wm::WindowSystem& ws);

}  // namespace dz::controls
