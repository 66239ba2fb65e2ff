#pragma once
// An SDL host on the X display the test runs on, with a window class painting each window in
// one colour and logging what the tests look for, and a connection of the test's own that reads
// the screen back. What the server does arrives asynchronously, so each check waits (a few
// seconds at most) for the screen or our windows to show what they should.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/host/sdl/sdl_host.h"
#include "tests/platform/host/display/x_screen.h"

namespace dz::host {

class DisplayFixture : public ::testing::Test {
 protected:
  struct Logged {
    wm::Hwnd hwnd;
    wm::MessageId message;
    wm::WParam wParam;
    friend bool operator==(const Logged&, const Logged&) = default;
  };

  // At scale 1 unless told otherwise, whatever DEDOZO_SCALE or the desktop say.
  void startHost(const SdlHost::Options& options = {.scale = 1}) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (CTest runs this under xvfb-run)";
    host_.emplace(options);
    screen_.emplace();
    wm::WindowClass cls;
    cls.name = "Solid";
    cls.proc = [this](wm::Hwnd h, wm::MessageId m, wm::WParam w, wm::LParam l) -> wm::LResult {
      if (m == wm::WM_MOUSEMOVE) moves.push_back(wm::pointFromLParam(l));
      if (m == wm::WM_LBUTTONDOWN || m == wm::WM_KEYDOWN) clicks.push_back({h, m, w});
      if (m == wm::WM_SYSCOMMAND || m == wm::WM_SIZE) log.push_back({h, m, m == wm::WM_SYSCOMMAND ? (w & 0xFFF0) : w});
      if (m == wm::WM_CLOSE && closing.contains(h)) return closing[h](), 0;
      if (m != wm::WM_PAINT) return ws().defWindowProc(h, m, w, l);
      wm::PaintInfo info;
      wm::WindowDc dc = ws().beginPaint(h, info);
      dc->fillRect(ws().clientRect(h), colors[h]);
      return 0;
    };
    ws().registerClass(std::move(cls));
  }
  wm::WindowSystem& ws() { return host_->windows(); }
  wm::Hwnd solid(const gfx::Rect& r, gfx::ColorRef color, std::uint32_t exStyle = 0,
                 std::uint32_t style = wm::WS_POPUP | wm::WS_VISIBLE, wm::Hwnd parent = {}, const char* title = "") {
    const wm::Hwnd h = ws().createWindow(exStyle, "Solid", title, style, r, parent);
    colors[h] = color;
    return h;
  }

  std::uint32_t screenPixel(gfx::Point p) const { return screen_->pixel(p); }
  static std::uint32_t rgb(gfx::ColorRef c) { return gfx::pixelFromRgb(c) & 0xFFFFFF; }

  // Dispatches what is pending, presents, and takes what the server sent, until `done` or
  // `limit` (a few seconds) has passed. A quit is noted, not acted on.
  bool settleUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      wm::Message m;
      while (ws().peekMessage(m, true)) {
        if (m.message == wm::WM_QUIT) {
          quit = true;
        } else {
          ws().dispatchMessage(m);
        }
      }
      host_->waitForInput(ws(), host_->clock().monotonicMs() + 20);
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
    }
  }
  void expectShows(gfx::Point p, std::uint32_t expected) {
    EXPECT_TRUE(settleUntil([&] { return screenPixel(p) == expected; }))
        << "at " << p.x << "," << p.y << ": " << std::hex << screenPixel(p) << " instead of " << expected;
  }

  std::optional<SdlHost> host_;
  std::optional<testing::XScreen> screen_;
  std::map<wm::Hwnd, gfx::ColorRef> colors;
  std::map<wm::Hwnd, std::function<void()>> closing;  // WM_CLOSE handled by the test
  std::vector<gfx::Point> moves;
  std::vector<Logged> clicks;  // WM_LBUTTONDOWN and WM_KEYDOWN
  std::vector<Logged> log;  // WM_SYSCOMMAND (the command) and WM_SIZE
  bool quit = false;
};

}  // namespace dz::host
