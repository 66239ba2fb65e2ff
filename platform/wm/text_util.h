#pragma once
// Small text helpers of the window system.
#include <string>
#include <string_view>

namespace dz::wm {

inline std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

}  // namespace dz::wm
