#pragma once
// Balloon tips on controls: a tip window of the balloon kind that shows over the whole control
// when the pointer rests on it, also while its window is inactive.
#include <string_view>

#include "framework/win_control.h"
#include "platform/gfx/color.h"

namespace dz::ui {

// Attaches a balloon tip with a title and its icon (the number taken modulo 4: 0 none,
// 1 information, 2 warning, 3 error), a text (CR LF breaks lines) and its colours. When no tip
// window can be made the control stays without a tip.
void AddBalloonHint(fw::TWinControl& control, int icon, std::string_view title, std::string_view text,
                    gfx::ColorRef background, gfx::ColorRef textColor);

}  // namespace dz::ui
