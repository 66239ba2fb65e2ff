// wm-demo [--interval MS] [--shot OUT.png]
// Shows the window-system demo on the desktop through SDL. With --shot it runs headless
// instead: three ticks pass, the tool window is dragged by its caption, the right-click menu
// opens with its colour submenu (written to OUT-popup.png), the system menu opens with Alt+Space
// (OUT-system.png), the File menu with Alt+F (OUT-bar.png), the button opens the modal window,
// one more tick passes inside its loop, and the screen is written to OUT.png.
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
  // The right-click menu with its owner-drawn colour submenu open, then the system menu.
  const std::string stem = options.shot->substr(0, options.shot->size() - (options.shot->ends_with(".png") ? 4 : 0));
  auto hoverEntry = [&](int position) {
    if (const std::optional<dz::gfx::Point> at = demo.openMenuEntry(position)) host.moveMouse(*at);
  };
  host.addStep([&] { host.click(demo.mainBackground(), dz::wm::MouseButton::Right); });
  host.addStep([&] { hoverEntry(1); });
  host.addStep([&] { hoverEntry(2); });
  host.addStep([&] { dz::gfx::writePngFile(host.screenshot(), stem + "-popup.png"); });
  host.addStep([&] { host.pressKey(dz::wm::VK_ESCAPE); });
  host.addStep([&] { host.pressKey(dz::wm::VK_ESCAPE); });
  host.addStep([&] {
    host.keyDown(dz::wm::VK_MENU);
    host.keyDown(dz::wm::VK_SPACE);
    host.typeText(" ");
    host.keyUp(dz::wm::VK_SPACE);
    host.keyUp(dz::wm::VK_MENU);
  });
  host.addStep([&] { host.pressKey(dz::wm::VK_DOWN); });
  host.addStep([&] { dz::gfx::writePngFile(host.screenshot(), stem + "-system.png"); });
  host.addStep([&] { host.pressKey(dz::wm::VK_ESCAPE); });
  host.addStep([&] { host.keyDown(dz::wm::VK_MENU); host.typeText("f"); host.keyUp(dz::wm::VK_MENU); });
  host.addStep([&] { dz::gfx::writePngFile(host.screenshot(), stem + "-bar.png"); });
  host.addStep([&] { host.pressKey(dz::wm::VK_ESCAPE); });
  host.addStep([&] { host.pressKey(dz::wm::VK_ESCAPE); });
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
