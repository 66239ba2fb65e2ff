// dedozo: the game on the desktop. See app/options.h for its command line; without a display it
// says so in one line and how to run it anyway.
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "platform/host/sdl/sdl_host.h"
#include "ui/game_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  dz::app::Options options;
  try {
    options = dz::app::ParseOptions(args);
  } catch (const dz::app::OptionError& e) {
    std::fprintf(stderr, "dedozo: %s\n%s", e.what(), dz::app::UsageText().c_str());
    return 2;
  }
  switch (options.action) {
    case dz::app::Options::Action::ShowHelp:
      std::fputs(dz::app::UsageText().c_str(), stdout);
      return 0;
    case dz::app::Options::Action::ShowVersion:
      std::printf("dedozo %.*s\n", int(dz::app::ProgramVersion().size()), dz::app::ProgramVersion().data());
      return 0;
    case dz::app::Options::Action::Play:
      break;
  }
  try {
    dz::host::SdlHost host({.scale = options.scale.value_or(0)});
    dz::ui::GameProgram program(host.windows());
    program.Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dedozo: %s\n", e.what());
    return 1;
  }
}
