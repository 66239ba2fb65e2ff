/*
 * Drives a window system with no display. The input methods only post messages to the window
 * system's queue; processPending and runFor dispatch them, and runFor also moves the virtual
 * clock. The window system calls waitForInput when its own loop is idle, and that runs the next
 * scripted step. clock_ is declared before windows_ because the window system is built with a
 * reference to it.
 */
#include "platform/host/headless/headless_host.h"

#include <algorithm>

#include "platform/gfx/utf8.h"

namespace dz::host {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(const Options& options)
    : clock_(options.startUnixMs, options.localOffsetMinutes),
      windows_(std::make_unique<wm::WindowSystem>(clock_, options.screen, options.fonts)) {
  // Registered as the host, so the window system's idle wait comes to waitForInput.
  windows_->setHost(this);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::moveMouse(gfx::Point screen) { windows_->postMouseMove(screen); }

// The move comes first so the button message is seen at that point.
void HeadlessHost::mouseDown(gfx::Point screen, wm::MouseButton button) {
  windows_->postMouseMove(screen);
  windows_->postMouseButton(button, true, screen);
}

void HeadlessHost::mouseUp(gfx::Point screen, wm::MouseButton button) {
  windows_->postMouseMove(screen);
  windows_->postMouseButton(button, false, screen);
}

// mouseDown has already moved the pointer, so the release needs no second move.
void HeadlessHost::click(gfx::Point screen, wm::MouseButton button) {
  mouseDown(screen, button);
  windows_->postMouseButton(button, false, screen);
}

// Two clicks at one point, with no clock movement between them.
void HeadlessHost::doubleClick(gfx::Point screen) {
  click(screen);
  click(screen);
}

void HeadlessHost::wheel(gfx::Point screen, int delta) {
  windows_->postMouseMove(screen);
  windows_->postMouseWheel(screen, delta);
}

void HeadlessHost::keyDown(wm::VirtualKey key) { windows_->postKey(key, true); }

void HeadlessHost::keyUp(wm::VirtualKey key) { windows_->postKey(key, false); }

void HeadlessHost::pressKey(wm::VirtualKey key) {
  keyDown(key);
  keyUp(key);
}

void HeadlessHost::typeText(std::string_view utf8) {
  gfx::Utf8Reader reader(utf8);
  while (!reader.atEnd()) windows_->postChar(reader.next());
}

bool HeadlessHost::processPending() {
  wm::Message m;
  // peekMessage removes WM_QUIT from the queue, so it is posted again for the caller's loop to
  // see.
  while (windows_->peekMessage(m, true)) {
    if (m.message == wm::WM_QUIT) {
      windows_->postQuitMessage(int(m.wParam));
      return false;
    }
    windows_->dispatchMessage(m);
  }
  return true;
}

// With ms = 100 from 0 and a timer due at 30, stop is 30, the clock moves 30 and messages run
// again. If the next timer is at 130, stop is end, the clock reaches 100 and a final pass runs. A
// timer already due gives a stop not after now, so the clock stays put and the loop processes
// again.
bool HeadlessHost::runFor(std::int64_t ms) {
  const std::int64_t end = clock_.monotonicMs() + ms;
  for (;;) {
    if (!processPending()) return false;
    const std::optional<std::int64_t> next = windows_->nextTimerDue();
    const std::int64_t stop = (next && *next <= end) ? *next : end;
    if (stop > clock_.monotonicMs()) clock_.advance(stop - clock_.monotonicMs());
    if (stop == end) return processPending();
  }
}

// The deadline is ignored: time moves only through runFor or clock(). The step is removed before
// it runs, so it may add steps of its own.
void HeadlessHost::waitForInput(wm::WindowSystem& windows, std::optional<std::int64_t>) {
  if (steps_.empty()) {
    windows.postQuitMessage(0);
    return;
  }
  const std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
}

gfx::Bitmap HeadlessHost::screenshot() const {
  const gfx::Size size = windows_->screenSize();
  gfx::Bitmap screen(size.width, size.height, windows_->settings().colors().pixel(gfx::SystemColor::Desktop));
  for (wm::Hwnd top : windows_->presentationOrder()) {
    const gfx::Bitmap* surface = windows_->surfaceBitmap(top);
    const gfx::Rect rect = windows_->windowRect(top);
    gfx::Region shape(gfx::Rect{0, 0, rect.width(), rect.height()});
    if (const std::optional<gfx::Region> region = windows_->windowRegion(top)) shape &= *region;
    // Limits the shape to the screen's area, in window coordinates, so pixels that fall off screen
    // are not copied.
    shape &= gfx::Region(screen.bounds().offset(-rect.left, -rect.top));
    for (const gfx::Rect& r : shape.rects()) {
      for (int y = r.top; y < r.bottom; ++y) {
        const gfx::Pixel* from = surface->row(y) + r.left;
        std::copy(from, from + r.width(), screen.row(y + rect.top) + r.left + rect.left);
      }
    }
  }
  return screen;
}

}  // namespace dz::host
