#pragma once
// The command line of dedozo:
//
//   dedozo [--scale N] [--skin FILE | --no-skin]
//   dedozo --help | --version
//
// An option's value follows it as the next argument or after '=' (--scale=2).
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/host/sdl/display_scale.h"

namespace dz::app {

using host::kMaxScale;

struct Options {
  enum class Action { Play, ShowHelp, ShowVersion };
  Action action = Action::Play;
  // --scale N: every window shown N times its size; nothing lets the host decide from the
  // desktop (or DEDOZO_SCALE).
  std::optional<int> scale;
  // --skin FILE: the skin file to paint the windows with instead of the built-in one.
  std::optional<std::string> skinFile;
  // --no-skin: the windows keep the plain look.
  bool noSkin = false;
};

// A command line that is not one of the forms above; the message names the offending argument.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options of the arguments after the program name. Throws OptionError.
Options ParseOptions(std::span<const std::string_view> args);

// The usage text, ending in a newline.
std::string UsageText();

// The program's version, as the build was configured with it.
std::string_view ProgramVersion();

}  // namespace dz::app
