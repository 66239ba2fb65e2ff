#pragma once
// The painter of each family the control walk admits.
#include <memory>

#include "skin/controls/control_rules.h"
#include "skin/controls/skin_control.h"

namespace dz::skin {

// A new painter of the kind; null for families that have no painter here (their controls
// keep their own look).
std::unique_ptr<TSkinControl> makePainter(PainterKind kind, const PainterChoice& choice);

}  // namespace dz::skin
