#pragma once
// TSkinComBox: the drop-down list framed from the skin's ComboButton element. With the combined
// strip the skin builds when it has a sunken edge (style 2), one nine-sliced frame covers the
// whole control and leaves its text area (the key colour) to the control's own painting.
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinComBox : public TSkinControl {
 public:
  // The frame for a state: 2 pressed, 4 focused or hover, 1 otherwise, 3 disabled.
  static int frameFor(bool enabled, bool pressed, bool hot);

 protected:
  bool beforeMessage(fw::TMessage& m) override;
  void afterMessage(fw::TMessage& m) override;
  void paint(gfx::DeviceContext& dc, const gfx::Rect& r) override;

 private:
  const TDataSkinBorder* button() const;
  gfx::Rect buttonRect() const;

  Offscreen offscreen_;
};

}  // namespace dz::skin
