/*
 * Picks the integer display scale from the option, the DEDOZO_SCALE variable or the desktop's
 * density, never above kMaxScale.
 */
#include "platform/host/sdl/display_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/host/sdl/sdl_session.h"

namespace dz::host {
namespace {

constexpr double kBaseDpi = 96.0;
constexpr gfx::Size kSmallestScaledScreen{800, 600};

int scaleFromDesktop(const DesktopDensity& desktop) {
  if (desktop.scale) return *desktop.scale;
  // Adding 0.25 before flooring rounds up from 1.75: 168 dpi gives 2, 144 dpi gives 1.
  if (desktop.dpi) return int(std::floor(*desktop.dpi / kBaseDpi + 0.25));
  return 1;
}

}  // namespace

int parseScaleVariable(const std::string& value) {
  const std::optional<int> scale = scaleFromText(value);
  if (!scale) {
    throw HostError("DEDOZO_SCALE must be a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" +
                    value + "'");
  }
  return *scale;
}

int chooseScale(int requested, const std::optional<std::string>& variable, const DesktopDensity& desktop,
                gfx::Size screen) {
  if (requested > 0) return std::min(requested, kMaxScale);
  if (variable && !variable->empty()) return parseScaleVariable(*variable);
  int scale = std::clamp(scaleFromDesktop(desktop), 1, kMaxScale);
  // 1920×1080 at scale 2 leaves 960×540, under 600 high, so it drops to 1.
  while (scale > 1 && (screen.width / scale < kSmallestScaledScreen.width ||
                       screen.height / scale < kSmallestScaledScreen.height)) {
    --scale;
  }
  return scale;
}

}  // namespace dz::host
