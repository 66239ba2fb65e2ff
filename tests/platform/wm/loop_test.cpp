// The message loop: queue order, timers on the virtual clock, nested modal loops, quitting.
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

class Loop : public WindowTest {
 protected:
  // Pairs of (time, timer id) for each logged WM_TIMER; the time is what stampTimers wrote into
  // lParam.
  std::vector<std::pair<std::int64_t, WParam>> ticks() const {
    std::vector<std::pair<std::int64_t, WParam>> out;
    for (const Logged& e : log) {
      if (e.message == WM_TIMER) out.emplace_back(e.lParam, e.wParam);
    }
    return out;
  }
  // Overwrites log.back(), so it depends on the fixture logging a message before it calls answer
  // for that message.
  void stampTimers() {
    answer = [this](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
      if (m == WM_TIMER) log.back().lParam = LParam(host.clock().monotonicMs());
      return std::nullopt;
    };
  }
};

TEST_F(Loop, TimersFireEveryIntervalAndCanBeResetAndKilled) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  stampTimers();
  ws.setTimer(h, 1, 300);
  ws.setTimer(h, 2, 500);
  // In 1000 ms, timer 1 fires at 300, 600 and 900 and timer 2 at 500 and 1000, so the expected
  // list merges the two by time.
  host.runFor(1000);
  EXPECT_EQ(ticks(), (std::vector<std::pair<std::int64_t, WParam>>{{300, 1}, {500, 2}, {600, 1}, {900, 1}, {1000, 2}}));
  log.clear();
  // Reset at 1000 with 50 ms, timer 1 fires at 1050 and 1100 within the next 120 ms; timer 2 is
  // killed and adds nothing.
  ws.setTimer(h, 1, 50);  // a new interval counts from now
  EXPECT_TRUE(ws.killTimer(h, 2));
  // Killing the same timer again fails.
  EXPECT_FALSE(ws.killTimer(h, 2));
  host.runFor(120);
  EXPECT_EQ(ticks(), (std::vector<std::pair<std::int64_t, WParam>>{{1050, 1}, {1100, 1}}));
}

TEST_F(Loop, ATimerThatFellBehindFiresOnceAndTimersDieWithTheirWindow) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  ws.setTimer(h, 7, 100);
  // The clock jumps ten intervals past a 100 ms timer with no processing in between, and
  // processPending still produces a single WM_TIMER.
  host.clock().advance(1000);
  host.processPending();
  EXPECT_EQ(loggedOf(WM_TIMER).size(), 1u);
  ws.destroyWindow(h);
  // Once its window is destroyed, no timer is due at all.
  EXPECT_FALSE(ws.nextTimerDue());
}

TEST_F(Loop, QueuedMessagesComeBeforePaintingAndPaintingBeforeTimers) {
  const Hwnd h = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  // Flushes what the creation left pending, so the log below holds only the four events set up
  // here.
  host.processPending();
  ws.setTimer(h, 1, 10);
  // Advancing 10 ms makes the 10 ms timer due.
  host.clock().advance(10);
  ws.invalidateRect(h);
  ws.postMessage(h, WM_USER);
  host.pressKey(VK_SPACE);
  log.clear();
  host.processPending();
  // The posted message and the key come first, then the paint and then the timer, even though the
  // timer and the invalidation were set up before them.
  EXPECT_EQ(logged({WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER}),
            (std::vector<std::pair<Hwnd, MessageId>>{{h, WM_USER}, {h, WM_KEYDOWN}, {h, WM_PAINT}, {h, WM_TIMER}}));
}

TEST_F(Loop, TimersKeepFiringInsideANestedModalLoop) {
  const Hwnd main = topLevel({0, 0, 300, 300});
  const Hwnd dialog = topLevel({50, 50, 200, 200}, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, main);
  stampTimers();
  ws.setTimer(main, 1, 1000);
  bool closed = false;
  // The dialog opens from a message handler, as a modal dialog does.
  answer = [&](Hwnd h, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_TIMER) log.back().lParam = LParam(host.clock().monotonicMs());
    if (m == WM_USER && h == main) {
      // runModal runs inside the handler and returns only once closed becomes true, which the
      // fourth step sets.
      EXPECT_TRUE(ws.runModal(dialog, [&] { return closed; }));
      return 1;
    }
    return std::nullopt;
  };
  // Three steps each advance the clock 1000 ms, so the 1000 ms timer on main comes due three times
  // while the dialog's loop runs.
  for (int i = 0; i < 3; ++i) host.addStep([&] { host.clock().advance(1000); });
  host.addStep([&] {
    EXPECT_FALSE(ws.isEnabled(main));  // the owner is disabled while the dialog runs
    EXPECT_EQ(ws.activeWindow(), dialog);
    closed = true;
  });
  // Main's loop is driven by hand: one getMessage and one dispatchMessage run the whole modal loop
  // inside the handler.
  ws.postMessage(main, WM_USER);
  Message m;
  ASSERT_TRUE(ws.getMessage(m));
  ws.dispatchMessage(m);
  // All three ticks were handled inside the nested loop, stamped at 1000, 2000 and 3000.
  EXPECT_EQ(ticks(), (std::vector<std::pair<std::int64_t, WParam>>{{1000, 1}, {2000, 1}, {3000, 1}}));
  // After runModal returns, main is enabled again and active again.
  EXPECT_TRUE(ws.isEnabled(main));
  EXPECT_EQ(ws.activeWindow(), main);
}

TEST_F(Loop, AQuitEndsTheNestedLoopAndReachesTheOuterOne) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  bool nestedEnded = false;
  answer = [&](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER) {
      // The nested loop's own condition never becomes true, so only the quit ends it, and it then
      // returns false.
      EXPECT_FALSE(ws.runModalLoop([] { return false; }));
      nestedEnded = true;
    }
    return std::nullopt;
  };
  ws.postMessage(h, WM_USER);
  // This step posts quit code 3 while the nested loop runs; the outer loop returning 3 shows the
  // quit also reached it.
  host.addStep([&] { ws.postQuitMessage(3); });
  EXPECT_EQ(ws.runMessageLoop(), 3);
  EXPECT_TRUE(nestedEnded);
}

TEST_F(Loop, TheHeadlessHostRunsScriptStepsWhenIdleAndQuitsAfterTheLast) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  std::vector<int> order;
  // Step 1 posts WM_USER, and the handler's 10 comes before step 2, so a step runs only once the
  // queue is empty.
  host.addStep([&] {
    order.push_back(1);
    ws.postMessage(h, WM_USER);
  });
  host.addStep([&] { order.push_back(2); });
  answer = [&](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER) order.push_back(10);
    return std::nullopt;
  };
  // The loop quits with 0 after the last step has run.
  EXPECT_EQ(ws.runMessageLoop(), 0);
  EXPECT_EQ(order, (std::vector<int>{1, 10, 2}));
  EXPECT_EQ(host.pendingSteps(), 0u);
}

TEST_F(Loop, PeekingLeavesInputForTheNextGet) {
  const Hwnd h = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  host.processPending();
  host.click({10, 10});
  Message peeked, got;
  // With false the click stays queued: the following getMessage returns the same message.
  ASSERT_TRUE(ws.peekMessage(peeked, false));
  ASSERT_TRUE(ws.getMessage(got));
  EXPECT_EQ(peeked.message, got.message);
  EXPECT_EQ(got.hwnd, h);
  EXPECT_EQ(got.pt, (gfx::Point{10, 10}));
}

// A host whose input arrives while the loop is busy: each poll between two rounds of posted
// messages runs the next of its events. Waiting means the queue ran dry, which a flood never
// lets happen, so it ends the loop and is counted.
class BusyHost final : public Host {
 public:
  // Run one at a time, in order, one per call to pollInput.
  std::vector<std::function<void(WindowSystem&)>> events;
  // Index of the next event to run.
  std::size_t next = 0;
  // Number of times the loop waited for input.
  int waits = 0;
  // Once every event has run, polling does nothing more.
  void pollInput(WindowSystem& windows) override {
    if (next < events.size()) events[next++](windows);
  }
  // Instead of blocking, a wait counts itself and posts quit 99, so a loop that ran dry ends with
  // 99 and not with the expected code; the timeout is ignored.
  void waitForInput(WindowSystem& windows, std::optional<std::int64_t>) override {
    ++waits;
    windows.postQuitMessage(99);
  }
};

TEST_F(Loop, AWindowThatPostsWithoutEndStarvesNeitherInputNorPaintNorTimersNorQuitting) {
  const Hwnd flooding = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  const Hwnd main = topLevel({200, 0, 300, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  host.processPending();
  BusyHost busy;
  // Polling and waiting now go to busy, while input and the clock are still driven through the
  // fixture's host.
  ws.setHost(&busy);
  constexpr int kFloodLimit = 100000;  // only so that a starved loop ends and the test fails
  int floods = 0;
  answer = [&](Hwnd h, MessageId m, WParam, LParam) -> std::optional<LResult> {
    // Each WM_USER to flooding posts another, so the posted queue never empties.
    if (m == WM_USER && ++floods < kFloodLimit) ws.postMessage(h, WM_USER);
    // Destroying main, which the close event leads to, posts quit code 7; a run that ends with 7
    // went all the way through the close.
    if (m == WM_DESTROY && h == main) ws.postQuitMessage(7);
    return std::nullopt;
  };
  ws.setTimer(flooding, 1, 50);
  // One event per poll: a key, an invalidation of main, 50 ms on the clock so the flooding
  // window's timer comes due, and a close request.
  busy.events = {
      [&](WindowSystem&) { host.pressKey(VK_SPACE); },
      [&](WindowSystem& w) { w.invalidateRect(main); },
      [&](WindowSystem&) { host.clock().advance(50); },
      // The window manager's close button.
      [&](WindowSystem& w) { w.postMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0); },
  };
  ws.postMessage(flooding, WM_USER);
  log.clear();
  EXPECT_EQ(ws.runMessageLoop(), 7);
  EXPECT_EQ(busy.waits, 0);
  // Fewer than 20 floods show that each of the four events was handled within a few rounds of
  // posted messages.
  EXPECT_LT(floods, 20);
  EXPECT_EQ(loggedOf(WM_KEYDOWN).size(), 1u);
  // Only main was invalidated after the earlier processPending, so it is the only window painted.
  EXPECT_EQ(logged({WM_PAINT}), (std::vector<std::pair<Hwnd, MessageId>>{{main, WM_PAINT}}));
  EXPECT_EQ(logged({WM_TIMER}), (std::vector<std::pair<Hwnd, MessageId>>{{flooding, WM_TIMER}}));
  EXPECT_FALSE(ws.isWindow(main));
}

TEST_F(Loop, AQuitRequestedFromOutsideEndsTheLoopDuringAFlood) {
  const Hwnd flooding = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  host.processPending();
  BusyHost busy;
  ws.setHost(&busy);
  int floods = 0;
  answer = [&](Hwnd h, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER && ++floods < 100000) ws.postMessage(h, WM_USER);
    return std::nullopt;
  };
  // What a host does on SIGTERM.
  busy.events = {[](WindowSystem&) {}, [](WindowSystem& w) { w.postQuitMessage(15); }};
  ws.postMessage(flooding, WM_USER);
  EXPECT_EQ(ws.runMessageLoop(), 15);
  // The quit ended the loop within a few rounds of the flood.
  EXPECT_LT(floods, 10);
  EXPECT_EQ(busy.waits, 0);
}

TEST_F(Loop, PostsThatArriveWhileIdleComeBeforePaintingAsBefore) {
  const Hwnd h = topLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  // This first post is handled by the processPending below, so the log later holds only the second
  // round.
  ws.postMessage(h, WM_USER);
  host.processPending();
  ws.invalidateRect(h);
  // Posted after the invalidation, WM_USER + 1 is still handled before WM_PAINT.
  ws.postMessage(h, WM_USER + 1);
  log.clear();
  host.processPending();
  EXPECT_EQ(logged({WM_USER + 1, WM_PAINT}),
            (std::vector<std::pair<Hwnd, MessageId>>{{h, WM_USER + 1}, {h, WM_PAINT}}));
}

TEST_F(Loop, WaitingWithoutAHostIsAnError) {
  ws.setHost(nullptr);
  Message m;
  // With no host, getMessage throws std::logic_error instead of waiting.
  EXPECT_THROW(ws.getMessage(m), std::logic_error);
}

}  // namespace
}  // namespace dz::wm::testing
