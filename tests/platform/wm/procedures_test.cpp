// Replaceable procedures, chaining, hooks, properties and registered messages.
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

class Procedures : public WindowTest {};

TEST_F(Procedures, AReplacedProcedureSeesTheMessageFirstAndChainsToThePreviousOne) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  std::vector<std::string> order;
  // The original procedure doubles wParam. Each subclass adds to wParam before it chains on.
  answer = [&](Hwnd, MessageId m, WParam w, LParam) -> std::optional<LResult> {
    if (m != WM_USER) return std::nullopt;
    order.push_back("original");
    return LResult(w * 2);
  };
  WindowProc first;
  // The lambda captures first by reference, so it sees the previous procedure once the assignment
  // completes.
  first = ws.setWindowProc(h, [&](Hwnd hw, MessageId m, WParam w, LParam l) -> LResult {
    if (m == WM_USER) order.push_back("first");
    return ws.callWindowProc(first, hw, m, w + 1, l);
  });
  WindowProc second;
  second = ws.setWindowProc(h, [&](Hwnd hw, MessageId m, WParam w, LParam l) -> LResult {
    if (m == WM_USER) order.push_back("second");
    return ws.callWindowProc(second, hw, m, w + 10, l);
  });
  // 1 becomes 11 in the second subclass, 12 in the first, and 24 in the original.
  EXPECT_EQ(ws.sendMessage(h, WM_USER, 1), 24);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "original"}));

  // Putting the previous procedure back undoes the subclass.
  ws.setWindowProc(h, second);
  order.clear();
  EXPECT_EQ(ws.sendMessage(h, WM_USER, 1), 4);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "original"}));
}

TEST_F(Procedures, AnEmptyPreviousProcedureChainsToTheDefaultOne) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  // Sets an empty procedure, so the next replacement gets an empty previous one back.
  ws.setWindowProc(h, WindowProc{});
  WindowProc previous = ws.setWindowProc(h, [&](Hwnd hw, MessageId m, WParam w, LParam l) -> LResult {
    return ws.callWindowProc(previous, hw, m, w, l);
  });
  EXPECT_FALSE(previous);
  // The text is still stored when the chain ends in an empty procedure.
  EXPECT_TRUE(ws.setWindowText(h, "through the default"));
  EXPECT_EQ(ws.windowText(h), "through the default");
}

TEST_F(Procedures, ASubclassMayRemoveItselfWhileItRuns) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  auto released = std::make_shared<bool>(false);
  WindowProc previous;
  // The flag is shared, so it can be read after the procedure holding a copy of it is gone.
  previous = ws.setWindowProc(h, [this, &previous, released](Hwnd hw, MessageId m, WParam w, LParam l) -> LResult {
    if (m == WM_NCDESTROY) {
      // Copied before the procedure is replaced, so the final chain call uses a local value.
      const WindowProc keep = previous;
      ws.setWindowProc(hw, keep);  // destroys this procedure's own stored copy
      *released = true;
      return ws.callWindowProc(keep, hw, m, w, l);
    }
    return ws.callWindowProc(previous, hw, m, w, l);
  });
  ws.destroyWindow(h);
  EXPECT_TRUE(*released);
  EXPECT_EQ(loggedOf(WM_NCDESTROY).size(), 1u);
}

TEST_F(Procedures, SendIsSynchronousAndReentrantPostIsQueued) {
  const Hwnd a = topLevel({0, 0, 100, 100});
  const Hwnd b = topLevel({0, 0, 100, 100});
  answer = [&](Hwnd h, MessageId m, WParam w, LParam) -> std::optional<LResult> {
    if (m != WM_USER) return std::nullopt;
    if (h == a && w < 3) return ws.sendMessage(b, WM_USER, w + 1) + 1;
    if (h == b) return ws.sendMessage(a, WM_USER, w + 1) + 100;
    return 0;
  };
  // a(0) sends b(1), which sends a(2), which sends b(3), which sends a(4). a(4) returns 0 because
  // 4 is not below 3. The answers unwind as 100, 101, 201 and 202.
  EXPECT_EQ(ws.sendMessage(a, WM_USER, 0), 202);  // a0 -> b1 -> a2 -> b3 -> a4
  log.clear();
  // A posted message is not delivered until processPending runs.
  ws.postMessage(a, WM_USER + 1, 5);
  EXPECT_TRUE(log.empty());
  host.processPending();
  ASSERT_EQ(loggedOf(WM_USER + 1).size(), 1u);
  EXPECT_EQ(loggedOf(WM_USER + 1)[0].wParam, 5u);
}

TEST_F(Procedures, PropertiesAreKeptByNameAndRemoved) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  EXPECT_TRUE(ws.setProp(h, "ControlOfs00400000000004D8", 1234));
  EXPECT_TRUE(ws.setProp(h, "other", 5));
  // Setting an existing name replaces its value.
  EXPECT_TRUE(ws.setProp(h, "other", 6));
  EXPECT_EQ(ws.prop(h, "ControlOfs00400000000004D8"), 1234);
  EXPECT_EQ(ws.prop(h, "other"), 6);
  // A missing name reads as 0. removeProp returns the value it removed.
  EXPECT_EQ(ws.prop(h, "missing"), 0);
  EXPECT_EQ(ws.removeProp(h, "other"), 6);
  EXPECT_EQ(ws.prop(h, "other"), 0);
}

TEST_F(Procedures, RegisteredMessagesShareANumberPerNameInTheirRange) {
  const MessageId a = ws.registerMessage("ControlOfs00400000000004D8");
  EXPECT_GE(a, kRegisteredMessageFirst);
  EXPECT_LE(a, kRegisteredMessageLast);
  // Names match without regard to case, so both spellings get the same number. An empty name gets
  // 0 rather than a number in the range.
  EXPECT_EQ(ws.registerMessage("controlofs00400000000004d8"), a);
  EXPECT_NE(ws.registerMessage("another"), a);
  EXPECT_EQ(ws.registerMessage(""), 0u);
}

TEST_F(Procedures, UnregisteringAClassInUseFails) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  // Unregistering fails while a window of the class exists and succeeds once that window is
  // destroyed.
  EXPECT_FALSE(ws.unregisterClass(kClass));
  ws.destroyWindow(h);
  EXPECT_TRUE(ws.unregisterClass(kClass));
  EXPECT_FALSE(ws.registerClass(WindowClass{}));  // no name
}

class Hooks : public WindowTest {
 protected:
  // Each hook call is recorded as its code and the window it concerns. id lets the hook pass the
  // call on.
  std::vector<std::pair<int, Hwnd>> seen;
  HookId id = 0;
};

TEST_F(Hooks, TheThreadHookSeesCreationActivationAndDestructionBeforeTheyHappen) {
  const Hwnd first = topLevel({0, 0, 100, 100});
  id = ws.setHook(WH_CBT, [this](int code, WParam w, LParam l) {
    const Hwnd h = Hwnd::fromParam(w);
    seen.emplace_back(code, h);
    if (code == HCBT_CREATEWND) {
      // The window exists already: its class and style can be read.
      EXPECT_EQ(ws.className(h), kClass);
      EXPECT_TRUE(ws.style(h) & WS_CAPTION);
      // The hook runs before WM_NCCREATE reaches the new window.
      EXPECT_TRUE(loggedOf(WM_NCCREATE).empty() || loggedOf(WM_NCCREATE).back().hwnd != h);
    }
    if (code == HCBT_ACTIVATE) {
      // At activation, previouslyActive is still the current active window, and the window named
      // has not yet become active.
      EXPECT_EQ(pointerFromParam<CbtActivate>(l)->previouslyActive, ws.activeWindow());
      EXPECT_NE(ws.activeWindow(), h);
    }
    return ws.callNextHook(id, code, w, l);
  });
  const Hwnd second = topLevel({0, 0, 100, 100});
  ws.setActiveWindow(first);
  ws.destroyWindow(second);
  // Destroying second while first is active yields no further activation.
  EXPECT_EQ(seen, (std::vector<std::pair<int, Hwnd>>{
                      {HCBT_CREATEWND, second}, {HCBT_ACTIVATE, second}, {HCBT_ACTIVATE, first}, {HCBT_DESTROYWND, second}}));
}

TEST_F(Hooks, HooksChainNewestFirstAndARefusalKeepsTheActiveWindow) {
  const Hwnd a = topLevel({0, 0, 100, 100});
  const Hwnd b = topLevel({0, 0, 100, 100});
  std::vector<std::string> calls;
  HookId older = 0, newer = 0;
  bool refuse = false;
  older = ws.setHook(WH_CBT, [&](int code, WParam w, LParam l) -> LResult {
    calls.push_back("older");
    // Returning nonzero for HCBT_ACTIVATE refuses the activation, and the chain stops here.
    if (refuse && code == HCBT_ACTIVATE) return 1;
    return ws.callNextHook(older, code, w, l);
  });
  newer = ws.setHook(WH_CBT, [&](int code, WParam w, LParam l) -> LResult {
    calls.push_back("newer");
    return ws.callNextHook(newer, code, w, l);
  });
  ASSERT_EQ(ws.activeWindow(), b);
  refuse = true;
  ws.setActiveWindow(a);
  EXPECT_EQ(ws.activeWindow(), b);
  // The newest hook runs first. After older is unhooked, only newer is called.
  EXPECT_EQ(calls, (std::vector<std::string>{"newer", "older"}));
  ws.unhook(older);
  calls.clear();
  ws.setActiveWindow(a);
  EXPECT_EQ(ws.activeWindow(), a);
  EXPECT_EQ(calls, (std::vector<std::string>{"newer"}));
}

TEST_F(Hooks, TheMessageFilterHookSeesMessagesOfModalLoopsAndCanEatThem) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  std::vector<MessageId> filtered;
  id = ws.setHook(WH_MSGFILTER, [&](int code, WParam, LParam l) -> LResult {
    EXPECT_EQ(code, MSGF_MENU);
    const Message& m = *pointerFromParam<Message>(l);
    filtered.push_back(m.message);
    // Nonzero eats the message: it is reported to the hook but never reaches the window.
    return m.message == WM_USER + 1;  // eaten
  });
  ws.postMessage(h, WM_USER + 1);
  ws.postMessage(h, WM_USER + 2);
  bool done = false;
  answer = [&](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER + 2) done = true;
    return std::nullopt;
  };
  log.clear();
  // The loop ends once WM_USER + 2 arrives and sets done. Every message it pulls is shown to the
  // hook with MSGF_MENU.
  EXPECT_TRUE(ws.runModalLoop([&] { return done; }, MSGF_MENU));
  EXPECT_NE(std::find(filtered.begin(), filtered.end(), WM_USER + 1), filtered.end());
  EXPECT_TRUE(loggedOf(WM_USER + 1).empty());
  EXPECT_EQ(loggedOf(WM_USER + 2).size(), 1u);
}

}  // namespace
}  // namespace dz::wm::testing
