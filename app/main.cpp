// dedozo: the game on the desktop. It takes no command line; without a display it says so in
// one line and how to run it anyway.
#include <cstdio>
#include <exception>

#include "platform/host/sdl/sdl_host.h"
#include "ui/game_program.h"

int main() {
  try {
    dz::host::SdlHost host;
    dz::ui::GameProgram program(host.windows());
    program.Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dedozo: %s\n", e.what());
    return 1;
  }
}
