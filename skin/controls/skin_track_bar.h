#pragma once
// TSkinTrackBar: the track bar paints itself except for its channel and thumb, which it lets
// the skin draw through its custom-draw notification (Track / TRACKVERT for the channel,
// frame 2 of Trackbar.ThumbHorz / ThumbVert for the thumb).
#include "platform/controls/control_messages.h"
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinTrackBar : public TSkinControl {
 protected:
  bool beforeMessage(fw::TMessage& m) override;

 private:
  // Answers one custom-draw stage.
  wm::LResult customDraw(controls::CustomDraw& cd);
  void drawChannel(gfx::DeviceContext& dc, const gfx::Rect& channel, bool vertical);
  void drawThumb(gfx::DeviceContext& dc, const gfx::Rect& thumb, bool vertical);

  Offscreen offscreen_;
};

}  // namespace dz::skin
