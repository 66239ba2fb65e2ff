// dedozo-drive [--clock 2026-12-12T08:00:00.250Z] [--tz MINUTES] [--skin FILE | --no-skin] [SCRIPT] | --help
// Runs the game headless on a virtual clock and executes the script (a file, or standard input
// without one); see script.h for its steps. print steps write to standard output.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/gfx/utf8.h"
#include "tools/dedozo-drive/driver.h"

namespace {

constexpr const char* kUsage =
    "usage: dedozo-drive [--clock YYYY-MM-DDTHH:MM:SS[.mmm]Z] [--tz MINUTES] [--skin FILE | --no-skin] [SCRIPT]\n"
    "       dedozo-drive --help\n"
    "  runs the game headless on a virtual clock (default 2026-12-12T08:00:00.250Z, local time =\n"
    "  universal time + MINUTES, default 0) and executes SCRIPT, or standard input without one;\n"
    "  --skin paints the windows with another skin file, --no-skin leaves them unskinned\n";
constexpr int kMaxOffsetMinutes = 24 * 60;

struct Arguments {
  bool help = false;
  dz::drive::Driver::Options options{*dz::drive::ParseUtcTime("2026-12-12T08:00:00.250Z"), 0, {}};
  std::optional<std::string> script;
};

// The arguments; nothing, with `error` set when one is known, for arguments that cannot run.
std::optional<Arguments> ParseArguments(int argc, char** argv, std::string& error) {
  Arguments args;
  std::string clockText = "2026-12-12T08:00:00.250Z";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "--clock" && i + 1 < argc) {
      clockText = argv[++i];
      const std::optional<std::int64_t> time = dz::drive::ParseUtcTime(clockText);
      if (!time) return std::nullopt;
      args.options.startUnixMs = *time;
    } else if (arg == "--tz" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      int minutes = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), minutes);
      if (error != std::errc() || end != value.data() + value.size() || minutes < -kMaxOffsetMinutes ||
          minutes > kMaxOffsetMinutes) {
        return std::nullopt;
      }
      args.options.localOffsetMinutes = minutes;
    } else if (arg == "--skin" && i + 1 < argc && !args.options.skin.off) {
      args.options.skin.file = std::string(argv[++i]);
    } else if (arg == "--no-skin" && !args.options.skin.file) {
      args.options.skin.off = true;
    } else if (!arg.starts_with("--") && !args.script) {
      args.script = std::string(arg);
    } else {
      return std::nullopt;
    }
  }
  if (const std::optional<std::string> why =
          dz::drive::ClockOutOfRange(args.options.startUnixMs, args.options.localOffsetMinutes)) {
    error = "--clock " + clockText + " with --tz " + std::to_string(args.options.localOffsetMinutes) + ": " + *why;
    return std::nullopt;
  }
  return args;
}

// The script's text; throws std::runtime_error naming the file when it cannot be read.
std::string ReadScript(const std::optional<std::string>& path) {
  if (!path) return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  const std::string name = dz::gfx::printableText(*path);
  std::error_code error;
  if (std::filesystem::is_directory(*path, error)) throw std::runtime_error(name + " is a folder, not a script file");
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + name);
  try {
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw std::runtime_error("read error");
    return text;
  } catch (const std::exception&) {
    throw std::runtime_error("cannot read " + name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Arguments> args = ParseArguments(argc, argv, error);
  if (!args) {
    if (!error.empty()) std::fprintf(stderr, "dedozo-drive: %s\n", dz::gfx::oneLineText(error).c_str());
    else std::fputs(kUsage, stderr);
    return 2;
  }
  if (args->help) {
    std::fputs(kUsage, stdout);
    std::fputs("SCRIPT: one step per line; blank lines and lines starting with '#' are skipped.\n", stdout);
    std::fwrite(dz::drive::kScriptSteps.data(), 1, dz::drive::kScriptSteps.size(), stdout);
    return 0;
  }
  const std::string scriptName = dz::gfx::printableText(args->script.value_or("<stdin>"));
  std::string text;
  try {
    text = ReadScript(args->script);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dedozo-drive: %s\n", e.what());
    return 2;
  }
  try {
    std::vector<dz::drive::Step> steps = dz::drive::ParseScript(text);
    dz::drive::Driver driver(args->options, std::cout);
    if (!driver.SkinProblem().empty()) std::fprintf(stderr, "dedozo-drive: %s\n", driver.SkinProblem().c_str());
    driver.Run(std::move(steps));
    return 0;
  } catch (const dz::drive::ScriptError& e) {
    std::cout.flush();
    std::fprintf(stderr, "dedozo-drive: %s:%d: %s\n", scriptName.c_str(), e.Line(), dz::gfx::oneLineText(e.what()).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::fprintf(stderr, "dedozo-drive: %s\n", dz::gfx::oneLineText(e.what()).c_str());
    return 1;
  }
}
