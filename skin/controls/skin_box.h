#pragma once
// TSkinBox: panels, the chart panels and embedded forms. It does not hook the control at all;
// while skinned the control takes the skin's background colour.
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinBox : public TSkinControl {
 protected:
  bool subclasses() const override { return false; }
};

}  // namespace dz::skin
