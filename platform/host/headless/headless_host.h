#pragma once
// A screen without a display. Input is injected (mouse at screen points, keys, typed text) and
// the virtual clock moves only when told. When the message loop has nothing to do, the next
// script step runs; with no step left the host asks the loop to quit, so a modal loop is
// driven like any other and a script that ends ends the program.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/clock.h"
#include "platform/wm/window_system.h"

namespace dz::host {

class HeadlessHost final : public wm::Host {
 public:
  struct Options {
    gfx::Size screen{1280, 800};
    std::int64_t startUnixMs = 1514764800000;  // 2018-01-01T00:00:00Z
    int localOffsetMinutes = 0;
    gfx::FontEngine* fonts = nullptr;  // shared engine; the window system starts its own when null
  };

  HeadlessHost();
  explicit HeadlessHost(const Options& options);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  wm::WindowSystem& windows() { return *windows_; }
  wm::VirtualClock& clock() { return clock_; }

  // ---- input, queued as real input would be
  void moveMouse(gfx::Point screen);
  void mouseDown(gfx::Point screen, wm::MouseButton button = wm::MouseButton::Left);
  void mouseUp(gfx::Point screen, wm::MouseButton button = wm::MouseButton::Left);
  // Move, press and release.
  void click(gfx::Point screen, wm::MouseButton button = wm::MouseButton::Left);
  void doubleClick(gfx::Point screen);
  void wheel(gfx::Point screen, int delta);
  void keyDown(wm::VirtualKey key);
  void keyUp(wm::VirtualKey key);
  void pressKey(wm::VirtualKey key);
  // One character message per code point of the UTF-8 text (invalid bytes become U+FFFD).
  void typeText(std::string_view utf8);

  // ---- running without waiting
  // Dispatches every pending message, paints and the timers due now. Returns false when the
  // loop was asked to quit (the quit stays pending for the caller's loop).
  bool processPending();
  // Moves the clock forward by `ms`, stopping at each timer's due time to let it fire.
  bool runFor(std::int64_t ms);

  // ---- script
  void addStep(std::function<void()> step) { steps_.push_back(std::move(step)); }
  std::size_t pendingSteps() const { return steps_.size(); }

  // Every visible top-level window composed over the desktop colour, bottom first, each
  // through its window region.
  gfx::Bitmap screenshot() const;

  void waitForInput(wm::WindowSystem& windows, std::optional<std::int64_t> deadlineMs) override;

 private:
  wm::VirtualClock clock_;
  std::unique_ptr<wm::WindowSystem> windows_;
  std::deque<std::function<void()>> steps_;
};

}  // namespace dz::host
