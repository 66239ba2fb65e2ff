// wm-demo [--interval MS] [--shot OUT.png]
// Shows the window-system demo on the desktop through SDL. With --shot it runs headless
// instead: three ticks pass, the tool window is dragged by its caption, the button opens the
// modal window, one more tick passes inside its loop, and the screen is written to OUT.png.
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/png.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/sdl/sdl_host.h"
#include "tools/wm-demo/demo.h"

namespace {

struct Options {
  int tickMs = 1000;
  std::optional<std::string> shot;
};

constexpr int kMaxTickMs = 3'600'000;

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++i];
    if (arg == "--shot") {
      options.shot = std::string(value);
    } else if (arg == "--interval") {
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.tickMs);
      if (error != std::errc() || end != value.data() + value.size() || options.tickMs < 1 ||
          options.tickMs > kMaxTickMs) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return options;
}

int runHeadless(const Options& options) {
  dz::host::HeadlessHost host;
  dz::demo::Demo demo(host.windows(), options.tickMs);
  host.runFor(3 * std::int64_t(options.tickMs));
  const dz::gfx::Point grip = demo.noteCaption();
  host.addStep([&] { host.mouseDown(grip); });
  host.addStep([&] { host.moveMouse(grip + dz::gfx::Point{30, 40}); });
  host.addStep([&] { host.mouseUp(grip + dz::gfx::Point{30, 40}); });
  host.addStep([&] { host.click(demo.buttonCentre()); });
  host.addStep([&] { host.clock().advance(options.tickMs); });
  host.addStep([&] { dz::gfx::writePngFile(host.screenshot(), *options.shot); });
  return host.windows().runMessageLoop();
}

int runOnDesktop(const Options& options) {
  dz::host::SdlHost host;
  dz::demo::Demo demo(host.windows(), options.tickMs);
  return host.windows().runMessageLoop();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: wm-demo [--interval MS (1..%d)] [--shot OUT.png]\n", kMaxTickMs);
    return 2;
  }
  try {
    return options->shot ? runHeadless(*options) : runOnDesktop(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wm-demo: %s\n", e.what());
    return 1;
  }
}
