#pragma once
// The integer factor by which the SDL host shows every window: each of our pixels becomes a
// scale × scale block on the screen, and pointer positions are divided back. The game keeps
// drawing at its own sizes.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/geometry.h"

namespace dz::host {

inline constexpr int kMaxScale = 8;

// The scale `text` names when it is a whole number from 1 to kMaxScale (the command line, the
// environment and the desktop's own variable all give it this way).
inline std::optional<int> scaleFromText(std::string_view text) {
  int scale = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, scale);
  if (text.empty() || error != std::errc() || stop != end || scale < 1 || scale > kMaxScale) return std::nullopt;
  return scale;
}

// What the desktop says about its density: an integer scale it asks programs to use (GDK_SCALE)
// and the font resolution it announces (the Xft.dpi resource), when it says anything.
struct DesktopDensity {
  std::optional<int> scale;
  std::optional<double> dpi;
};

// The scale a DEDOZO_SCALE value names: a whole number from 1 to kMaxScale. Throws HostError
// with a message naming the variable otherwise.
int parseScaleVariable(const std::string& value);

// The scale to show at: `requested` when it is not 0 (the --scale option), else the
// DEDOZO_SCALE value when it is set, else what the desktop's density asks for (96 dpi is 1;
// from 1.75 times that on, 2; and so on), made smaller while the screen would then hold less
// than 800×600 of our pixels.
int chooseScale(int requested, const std::optional<std::string>& variable, const DesktopDensity& desktop,
                gfx::Size screen);

}  // namespace dz::host
