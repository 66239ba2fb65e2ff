#pragma once
// TSkinEdit: an edit field keeps its own painting; a bordered one gets the skin's frame over its
// border (a line in the skin's shadow colour with two white lines inside it).
#include "skin/controls/skin_control.h"

namespace dz::skin {

class TSkinEdit : public TSkinControl {
 protected:
  void afterMessage(fw::TMessage& m) override;

 private:
  void drawBorder();
};

}  // namespace dz::skin
