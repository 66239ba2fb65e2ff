#pragma once
// TSkinUpDown: both halves of the spinner painted from UpDown.Vert or UpDown.Horz (eight
// frames: four states for each direction) with the arrow glyphs on top.
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinUpDown : public TSkinControl {
 public:
  // The element frame of one half: state 1 normal, 2 pressed, 3 disabled, 4 hover;
  // direction 0 up, 1 down, 2 left, 3 right.
  static int frameFor(int state, int direction) { return direction >= 2 ? state + 4 * (direction - 2) : state + 4 * direction; }

 protected:
  bool beforeMessage(fw::TMessage& m) override;
  void afterMessage(fw::TMessage& m) override;
  void paint(gfx::DeviceContext& dc, const gfx::Rect& r) override;

 private:
  void drawHalf(gfx::Bitmap& bitmap, gfx::DeviceContext& canvas, const gfx::Rect& half, int state, int direction);

  Offscreen offscreen_;
};

}  // namespace dz::skin
