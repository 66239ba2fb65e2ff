// The SDL host's parts that need no display: key mapping, the wait timeout, and the message
// given when there is no display at all.
#include "platform/host/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/host/sdl/sdl_keys.h"
#include "tests/platform/host/sdl_leak_suppressions.h"

namespace dz::host {
namespace {

using namespace dz::wm;

TEST(SdlKeys, KeysMapToVirtualKeysAndTypeTheirControlCharacters) {
  struct Case {
    SDL_Keycode sdl;
    std::optional<VirtualKey> key;
    std::optional<char32_t> typed;
  };
  const Case cases[] = {
      {SDLK_a, VK_A, std::nullopt},          {SDLK_z, VK_A + 25, std::nullopt},
      {SDLK_0, VK_0, std::nullopt},          {SDLK_9, VK_0 + 9, std::nullopt},
      {SDLK_F1, VK_F1, std::nullopt},        {SDLK_F12, VK_F12, std::nullopt},
      {SDLK_BACKSPACE, VK_BACK, U'\b'},      {SDLK_RETURN, VK_RETURN, U'\r'},
      {SDLK_KP_ENTER, VK_RETURN, U'\r'},     {SDLK_ESCAPE, VK_ESCAPE, U'\x1b'},
      {SDLK_TAB, VK_TAB, U'\t'},             {SDLK_DELETE, VK_DELETE, std::nullopt},
      {SDLK_RSHIFT, VK_SHIFT, std::nullopt}, {SDLK_LALT, VK_MENU, std::nullopt},
      {SDLK_PAGEDOWN, VK_NEXT, std::nullopt}, {SDLK_CAPSLOCK, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualKeyFromSdl(c.sdl), c.key) << "SDL key " << c.sdl;
    if (c.key) {
      EXPECT_EQ(controlCharacterOf(*c.key), c.typed) << "SDL key " << c.sdl;
    }
  }
}

TEST(SdlHostWait, TheTimeoutRunsToTheNextTimerOrHasNoLimit) {
  EXPECT_EQ(waitTimeoutMs(std::nullopt, 500), -1);
  EXPECT_EQ(waitTimeoutMs(3500, 500), 3000);
  EXPECT_EQ(waitTimeoutMs(400, 500), 0);  // overdue: look for input without waiting
  EXPECT_EQ(waitTimeoutMs(std::numeric_limits<std::int64_t>::max(), 0), std::numeric_limits<int>::max());
}

// Takes the display variables away for one test.
class NoDisplay : public ::testing::Test {
 protected:
  NoDisplay() {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~NoDisplay() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) setenv(kVariables[i], saved_[i]->c_str(), 1);
    }
  }

 private:
  static constexpr const char* kVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(NoDisplay, OpeningTheHostFailsWithAMessageThatSaysWhatToDo) {
  struct Case {
    const char* display;
    std::string message;
  };
  const Case cases[] = {
      {nullptr, "no display found (DISPLAY is not set); run it on a desktop or under xvfb-run"},
      {":4711", "cannot open the display :4711 ("},
  };
  for (const Case& c : cases) {
    if (c.display) setenv("DISPLAY", c.display, 1);
    try {
      SdlHost host;
      ADD_FAILURE() << "a host opened on " << (c.display ? c.display : "no display");
    } catch (const HostError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
      EXPECT_TRUE(std::string(e.what()).ends_with("; run it on a desktop or under xvfb-run")) << e.what();
    }
  }
}

}  // namespace
}  // namespace dz::host
