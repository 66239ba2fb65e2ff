#pragma once
// TSkinGroupBox: the group frame drawn as a rounded rectangle in the skin's shadow colour with
// the caption over its top edge on the skin's background.
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinGroupBox : public TSkinControl {
 public:
  // The frame's top edge: half the height of "0" in the caption font, less one.
  static int frameTop(gfx::DeviceContext& dc) { return dc.textExtent("0").height / 2 - 1; }

 protected:
  bool beforeMessage(fw::TMessage& m) override;
  void paint(gfx::DeviceContext& dc, const gfx::Rect& r) override;

 private:
  void drawFrame(gfx::DeviceContext& dc, const gfx::Rect& r, bool ownFill);

  Offscreen offscreen_;
};

}  // namespace dz::skin
