// The message loop and its host: the loop waits only when it has nothing to do, with the due
// time of the next timer, which is what lets a host sleep until then (an idle program uses no
// CPU). The host here stands for one that sleeps: it moves the virtual clock to the deadline.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/wm/clock.h"
#include "platform/wm/window_system.h"

namespace dz::wm {
namespace {

class SleepingHost final : public Host {
 public:
  SleepingHost(VirtualClock& clock, std::int64_t endMs) : clock_(clock), endMs_(endMs) {}

  void waitForInput(WindowSystem& ws, std::optional<std::int64_t> deadlineMs) override {
    waits.push_back({deadlineMs, paintPending ? paintPending() : false});
    if (!deadlineMs || *deadlineMs > endMs_) {
      ws.postQuitMessage(0);
      return;
    }
    clock_.advance(*deadlineMs - clock_.monotonicMs());
  }

  struct Wait {
    std::optional<std::int64_t> deadline;
    bool paintPending;
    friend bool operator==(const Wait&, const Wait&) = default;
  };
  std::vector<Wait> waits;
  std::function<bool()> paintPending;

 private:
  VirtualClock& clock_;
  std::int64_t endMs_;
};

class LoopWait : public ::testing::Test {
 protected:
  LoopWait() {
    ws.setHost(&host);
    WindowClass cls;
    cls.name = "Ticking";
    cls.background = gfx::makeColorRef(255, 255, 255);
    cls.proc = [this](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
      if (m == WM_TIMER) {
        ticks.push_back(clock.monotonicMs());
        ws.invalidateRect(h);  // every tick repaints, as a counter would
      }
      return ws.defWindowProc(h, m, w, l);
    };
    ws.registerClass(std::move(cls));
    window = ws.createWindow(0, "Ticking", "", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, {});
    host.paintPending = [this] { return !ws.updateRegion(window).isEmpty(); };
  }

  VirtualClock clock;
  SleepingHost host{clock, 10'000};
  WindowSystem ws{clock, {640, 480}};
  Hwnd window;
  std::vector<std::int64_t> ticks;
};

TEST_F(LoopWait, WithOneThreeSecondTimerTenSecondsTakeOneWaitPerTick) {
  ws.setTimer(window, 1, 3000);
  ws.runMessageLoop();
  using W = SleepingHost::Wait;
  EXPECT_EQ(host.waits, (std::vector<W>{{3000, false}, {6000, false}, {9000, false}, {12000, false}}));
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{3000, 6000, 9000}));
}

TEST_F(LoopWait, WithoutTimersTheLoopWaitsWithoutADeadline) {
  ws.runMessageLoop();
  EXPECT_EQ(host.waits, (std::vector<SleepingHost::Wait>{{std::nullopt, false}}));
}

TEST_F(LoopWait, AModalLoopWaitsForTheSameDeadlines) {
  ws.setTimer(window, 1, 3000);
  const Hwnd dialog = ws.createWindow(0, "Ticking", "", WS_POPUP, {10, 10, 40, 40}, window);
  EXPECT_FALSE(ws.runModal(dialog, [] { return false; }));  // ended by the quit
  using W = SleepingHost::Wait;
  EXPECT_EQ(host.waits, (std::vector<W>{{3000, false}, {6000, false}, {9000, false}, {12000, false}}));
  EXPECT_EQ(ticks.size(), 3u);
}

}  // namespace
}  // namespace dz::wm
