// The SDL host's parts that need no display: key mapping, the wait timeout, the scale, where a
// window is moved to be on the screen, what kind of native window stands for ours, and the
// message given when there is no display at all.
#include "platform/host/sdl/sdl_host.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/sdl/display_scale.h"
#include "platform/host/sdl/native_window_set.h"
#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/sdl/window_placement.h"
#include "platform/host/sdl/window_role.h"
#include "platform/wm/clock.h"
#include "platform/wm/window_system.h"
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
      EXPECT_EQ(wm::controlCharacterOf(*c.key), c.typed) << "SDL key " << c.sdl;
    }
  }
}

TEST(SdlHostWait, TheTimeoutRunsToTheNextTimerOrHasNoLimit) {
  EXPECT_EQ(waitTimeoutMs(std::nullopt, 500), -1);
  EXPECT_EQ(waitTimeoutMs(3500, 500), 3000);
  EXPECT_EQ(waitTimeoutMs(400, 500), 0);  // overdue: look for input without waiting
  EXPECT_EQ(waitTimeoutMs(std::numeric_limits<std::int64_t>::max(), 0), std::numeric_limits<int>::max());
}

TEST(SdlHostScale, TheOptionTheVariableAndTheDesktopDecideInThatOrder) {
  struct Case {
    int requested;
    std::optional<std::string> variable;
    DesktopDensity desktop;
    gfx::Size screen;
    int scale;
  };
  const gfx::Size hd{1920, 1080};
  const gfx::Size uhd{3840, 2160};
  const Case cases[] = {
      {0, std::nullopt, {}, uhd, 1},                        // the desktop says nothing
      {0, std::nullopt, {std::nullopt, 96.0}, uhd, 1},
      {0, std::nullopt, {std::nullopt, 144.0}, uhd, 1},     // 1.5: still 1
      {0, std::nullopt, {std::nullopt, 168.0}, uhd, 2},     // 1.75: 2
      {0, std::nullopt, {std::nullopt, 192.0}, uhd, 2},
      {0, std::nullopt, {std::nullopt, 288.0}, uhd, 3},
      {0, std::nullopt, {2, 96.0}, uhd, 2},                 // the desktop's scale before its dpi
      {0, std::nullopt, {2, std::nullopt}, hd, 1},          // 960×540 would not hold 800×600
      {0, std::nullopt, {3, std::nullopt}, uhd, 3},
      {0, std::nullopt, {4, std::nullopt}, uhd, 3},         // 960×540 at 4: 3
      {0, "2", {std::nullopt, 96.0}, hd, 2},                // the variable over the desktop, not capped
      {0, "", {2, std::nullopt}, uhd, 2},                   // set but empty: as if not set
      {3, "2", {2, std::nullopt}, hd, 3},                   // the option over everything
      {1, std::nullopt, {2, std::nullopt}, uhd, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseScale(c.requested, c.variable, c.desktop, c.screen), c.scale)
        << "requested " << c.requested << ", variable " << c.variable.value_or("(unset)");
  }
}

TEST(SdlHostScale, AVariableThatIsNoScaleIsAnErrorThatNamesIt) {
  EXPECT_EQ(parseScaleVariable("1"), 1);
  EXPECT_EQ(parseScaleVariable("8"), 8);
  for (const std::string bad : {"0", "9", "-1", "2x", "1.5", " 2", "two"}) {
    try {
      parseScaleVariable(bad);
      ADD_FAILURE() << "'" << bad << "' was taken";
    } catch (const HostError& e) {
      EXPECT_EQ(std::string(e.what()), "DEDOZO_SCALE must be a whole number from 1 to 8, not '" + bad + "'");
    }
  }
  EXPECT_THROW(chooseScale(0, "3x", {}, {3840, 2160}), HostError);
}

TEST(WindowPlacement, APartlyOffWindowMovesInsideTheLeastAndAFittingOneStays) {
  const gfx::Rect area{0, 0, 1280, 720};
  struct Case {
    gfx::Rect rect;
    gfx::Rect fitted;
  };
  const Case cases[] = {
      {{100, 168, 1064, 739}, {100, 149, 1064, 720}},      // the main window below the bottom
      {{0, 0, 1280, 720}, {0, 0, 1280, 720}},
      {{10, 10, 200, 200}, {10, 10, 200, 200}},
      {{-20, -5, 100, 100}, {0, 0, 120, 105}},
      {{1250, 700, 1300, 760}, {1230, 660, 1280, 720}},
      {{-100, 10, 1400, 100}, {0, 10, 1500, 100}},         // wider than the area: the left edge shows
      {{100, 50, 300, 850}, {100, 0, 300, 800}},           // taller: the top edge shows
  };
  for (const Case& c : cases) EXPECT_EQ(fitInside(c.rect, area), c.fitted) << c.rect.left << "," << c.rect.top;
  // A usable area that does not start at the corner (a panel on the left and at the top).
  EXPECT_EQ(fitInside({0, 0, 100, 100}, {48, 24, 1280, 720}), (gfx::Rect{48, 24, 148, 124}));
}

TEST(NativeStacking, OnlyWindowsOutOfPlaceAreRaised) {
  const Hwnd a{1}, b{2}, c{3}, d{4};
  struct Case {
    std::vector<Hwnd> before, now;  // bottom first
    std::size_t from;
  };
  const Case cases[] = {
      {{a, b}, {a, b}, 2},        // unchanged
      {{a, b}, {a}, 1},           // one went away (a tooltip hidden): nothing to raise
      {{a}, {a, b}, 2},           // a new one, mapped on top where it belongs
      {{}, {a, b, c}, 3},         // the first sync: mapped in order
      {{a, b, c}, {b, a, c}, 0},  // a came above b
      {{a, b, c}, {a, c, b}, 1},  // b came to the top
      {{a, b}, {a, d, b}, 1},     // a new one below an old one: raise it and what is above
      {{a, b, c}, {a, c, d}, 3},  // b went away and d came on top
  };
  for (const Case& c : cases) EXPECT_EQ(firstOutOfPlace(c.before, c.now), c.from) << &c - cases;
}

TEST(WindowRole, OwnerStyleAndClassDecideTheKindOfNativeWindow) {
  VirtualClock clock;
  WindowSystem ws(clock, {640, 480});
  for (const char* name : {"Plain", "tooltips_class32", "#32768"}) {
    if (ws.findClass(name)) continue;
    WindowClass cls;
    cls.name = name;
    ws.registerClass(std::move(cls));
  }
  const Hwnd main = ws.createWindow(0, "Plain", "", WS_OVERLAPPEDWINDOW, {0, 0, 100, 100}, {});
  struct Case {
    const char* cls;
    std::uint32_t exStyle;
    bool owned;
    WindowRole role;
    bool inTaskBar;
    bool movedOntoScreen;  // and activated
  };
  const Case cases[] = {
      {"Plain", 0, false, WindowRole::Normal, true, true},
      {"Plain", 0, true, WindowRole::Dialog, false, true},
      {"Plain", WS_EX_TOOLWINDOW, true, WindowRole::Utility, false, true},
      {"Plain", WS_EX_TOOLWINDOW, false, WindowRole::Utility, false, true},
      {"tooltips_class32", WS_EX_TOPMOST, true, WindowRole::Tooltip, false, false},
      {"#32768", WS_EX_TOPMOST | WS_EX_TOOLWINDOW, true, WindowRole::PopupMenu, false, false},
  };
  for (const Case& c : cases) {
    const Hwnd h = ws.createWindow(c.exStyle, c.cls, "", WS_POPUP, {0, 0, 10, 10}, c.owned ? main : Hwnd());
    const WindowRole role = windowRoleOf(ws, h);
    EXPECT_EQ(role, c.role) << c.cls << " " << c.exStyle << " " << c.owned;
    EXPECT_EQ(inTaskBar(role), c.inTaskBar) << c.cls;
    EXPECT_EQ(movedOntoScreen(role), c.movedOntoScreen) << c.cls;
    EXPECT_EQ(takesActivation(role), c.movedOntoScreen) << c.cls;
  }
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
