#pragma once
// TSkinHeader: a list's column header, each section drawn from the skin's Headerbar element
// (frame 1, frame 2 for the pressed section) with its text in the skin's window-text colour.
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinHeader : public TSkinControl {
 protected:
  bool beforeMessage(fw::TMessage& m) override;
  void paint(gfx::DeviceContext& dc, const gfx::Rect& r) override;

 private:
  const TDataSkinObject* bar() const;

  Offscreen offscreen_;
};

}  // namespace dz::skin
