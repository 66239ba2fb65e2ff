/*
 * Turns the arguments after the program name into an Options value, one argument at a time, and
 * supplies the usage and version texts that main prints. Each argument is first split into a name
 * and any inline value. Options that need a value take it from after '=' or, failing that, from
 * the next argument, which is then used up. An unrecognised argument, a missing or unwanted value,
 * a rejected scale or both skin options together ends parsing with an OptionError.
 */
#include "app/options.h"


namespace dz::app {
namespace {

// An argument split into its name and, for the --name=value form, its value.
struct Argument {
  std::string_view name;
  std::optional<std::string_view> inlineValue;
};

// Only an argument that starts with "--" and contains '=' is split: "--scale=2" gives name
// "--scale" and value "2". "-h=1" keeps its whole text as the name, so it falls through to the
// unknown-option error.
Argument split(std::string_view arg) {
  const std::size_t equals = arg.find('=');
  if (!arg.starts_with("--") || equals == std::string_view::npos) return {arg, std::nullopt};
  return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// Whether the text is acceptable is decided by host::scaleFromText. Any text it rejects becomes an
// OptionError that quotes the text and the range from 1 to kMaxScale.
int parseScale(std::string_view text) {
  const std::optional<int> scale = host::scaleFromText(text);
  if (!scale) {
    throw OptionError("--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" +
                      std::string(text) + "'");
  }
  return *scale;
}

}  // namespace

Options ParseOptions(std::span<const std::string_view> args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Argument arg = split(args[i]);
    // The value is read only when an option asks for one. Without an inline value it advances i,
    // so "--scale 2" uses two slots and the loop never sees "2" as an option of its own.
    const auto value = [&]() -> std::string_view {
      if (arg.inlineValue) return *arg.inlineValue;
      if (i + 1 >= args.size()) throw OptionError(std::string(arg.name) + " needs a value");
      return args[++i];
    };
    const auto noValue = [&] {
      if (arg.inlineValue) throw OptionError(std::string(arg.name) + " takes no value");
    };
    if (arg.name == "--help" || arg.name == "-h") {
      noValue();
      options.action = Options::Action::ShowHelp;
    } else if (arg.name == "--version") {
      noValue();
      // --help always wins over --version in either order: --help sets the action unconditionally,
      // while --version only replaces Play.
      if (options.action == Options::Action::Play) options.action = Options::Action::ShowVersion;
    } else if (arg.name == "--scale") {
      options.scale = parseScale(value());
    } else if (arg.name == "--skin") {
      const std::string_view file = value();
      // An empty value, as in "--skin=", is refused here instead of being stored.
      if (file.empty()) throw OptionError("--skin needs a file name");
      options.skinFile = std::string(file);
    } else if (arg.name == "--no-skin") {
      noValue();
      options.noSkin = true;
    } else {
      // Quotes the argument as given, including any "=value" part.
      throw OptionError("unknown option '" + std::string(args[i]) + "'");
    }
  }
  // Checked after the loop, so the conflict is caught whichever option comes first.
  if (options.skinFile && options.noSkin) throw OptionError("--skin and --no-skin exclude each other");
  return options;
}

std::string UsageText() {
  return "usage: dedozo [--scale N] [--skin FILE | --no-skin]\n"
         "       dedozo --help | --version\n"
         "Trade options on the soybean-meal future for 150 market days.\n"
         "  --scale N      show every window N times its size (1 to " +
         std::to_string(kMaxScale) +
         "; default: what the desktop asks\n"
         "                 for, or the DEDOZO_SCALE variable)\n"
         "  --skin FILE    paint the windows with the skin in FILE instead of the built-in one\n"
         "  --no-skin      paint the windows in the plain look\n"
         "  -h, --help     show this text\n"
         "  --version      show the version\n";
}

std::string_view ProgramVersion() { return DEDOZO_VERSION; }

}  // namespace dz::app
