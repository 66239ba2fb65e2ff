// skinpack: builds and inspects skin files.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/gfx/utf8.h"
#include "tools/skinpack/commands.h"

namespace {

// Printed to stderr whenever the command name is unknown, missing, or given the wrong number of
// arguments.
constexpr const char* kUsage =
    "usage:\n"
    "  skinpack pack DIR OUT        archive DIR's one .ini and its .bmp files (in file-name order)\n"
    "                               as a version 40000 skin file\n"
    "  skinpack unpack FILE DIR     write the entries of a skin file into DIR\n"
    "  skinpack list FILE           version, entries, and the elements loading builds\n"
    "  skinpack lzh c|d IN OUT      compress or decompress raw bytes (4-byte size + stream);\n"
    "                               c streams: any size up to 64 MiB, IN may be a pipe\n"
    "  skinpack sheet FILE OUT.png  contact sheet of the skin's bitmaps and a sample window\n";

// One subcommand: its name, the exact number of arguments it takes after the name, and the
// function that runs it.
struct Command {
  const char* name;
  std::size_t argCount;
  void (*run)(const dz::skinpack::Args&);
};

// Searched in order by name, and the first match decides.
constexpr Command kCommands[] = {{"pack", 2, dz::skinpack::pack},     {"unpack", 2, dz::skinpack::unpack},
                                 {"list", 1, dz::skinpack::list},     {"lzh", 3, dz::skinpack::lzh},
                                 {"sheet", 2, dz::skinpack::sheet}};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    const std::string name = argv[1];
    // The arguments are everything after the command name, so `args[0]` is the first operand.
    const dz::skinpack::Args args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
      if (name != c.name) continue;
      // A known command with the wrong argument count stops the search and falls through to the
      // usage text.
      if (args.size() != c.argCount) break;
      // Failures thrown as `std::exception` are reported on one line as "skinpack NAME: message"
      // and give exit status 1.
      try {
        c.run(args);
        return 0;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "skinpack %s: %s\n", c.name, dz::gfx::oneLineText(e.what()).c_str());
        return 1;
      }
    }
  }
  // Exit status 2 marks a usage error, so a caller can tell it apart from a failed command (1) and
  // from success (0).
  std::fputs(kUsage, stderr);
  return 2;
}
