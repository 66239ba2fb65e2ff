// Creating and destroying windows: message order, failures, dead handles.
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

using Sequence = std::vector<std::pair<Hwnd, MessageId>>;

// Fixture whose hooks write the CBT creation and destruction notifications into the message log,
// so one filtered log can show a notification's order relative to the messages.
class Lifecycle : public WindowTest {
 protected:
  // Records creation and destruction hook calls in the same log as the messages.
  static constexpr MessageId kHookCreate = 0x8001;
  static constexpr MessageId kHookDestroy = 0x8002;
  // Forwards every code to callNextHook and returns its answer, so this hook only records and
  // never decides whether a creation or destruction goes ahead.
  void recordHooks() {
    // The lambda reads the member hook when it runs, not when it is made, so it passes
    // callNextHook the id that setHook returned.
    hook = ws.setHook(WH_CBT, [this](int code, WParam w, LParam l) {
      // For both codes the window handle comes in wParam; the two zeros fill the logged entry's
      // wParam and lParam.
      if (code == HCBT_CREATEWND) log.push_back({Hwnd::fromParam(w), kHookCreate, 0, 0});
      if (code == HCBT_DESTROYWND) log.push_back({Hwnd::fromParam(w), kHookDestroy, 0, 0});
      return ws.callNextHook(hook, code, w, l);
    });
  }
  // Id of the installed CBT hook, 0 until recordHooks runs or a test assigns its own hook here.
  HookId hook = 0;
};

TEST_F(Lifecycle, CreationSendsTheHookThenNonClientCreateBeforeCreate) {
  recordHooks();
  const Hwnd h = topLevel({10, 10, 200, 100}, WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(h);
  // logged keeps only the listed ids, so other messages sent between these do not affect the
  // comparison.
  EXPECT_EQ(logged({kHookCreate, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}),
            (Sequence{{h, kHookCreate}, {h, WM_NCCREATE}, {h, WM_NCCALCSIZE}, {h, WM_CREATE}, {h, WM_SIZE}, {h, WM_MOVE}}));
}

TEST_F(Lifecycle, DestructionGoesParentFirstDownAndNonClientDestroyChildrenFirstUp) {
  const Hwnd parent = topLevel({0, 0, 300, 200});
  const Hwnd kid = child(parent, {10, 10, 50, 50});
  const Hwnd grandchild = child(kid, {1, 1, 5, 5});
  // The hooks are installed and the log cleared only after the tree exists, so just the
  // destruction appears.
  recordHooks();
  log.clear();
  EXPECT_TRUE(ws.destroyWindow(parent));
  // WM_DESTROY goes from the parent down to the grandchild, while WM_NCDESTROY comes back up from
  // the grandchild to the parent.
  EXPECT_EQ(logged({kHookDestroy, WM_DESTROY, WM_NCDESTROY}),
            (Sequence{{parent, kHookDestroy}, {parent, WM_DESTROY},
                      {kid, kHookDestroy}, {kid, WM_DESTROY},
                      {grandchild, kHookDestroy}, {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
                      {kid, WM_NCDESTROY}, {parent, WM_NCDESTROY}}));
  // Destroying only the parent must leave all three handles dead.
  for (Hwnd h : {parent, kid, grandchild}) EXPECT_FALSE(ws.isWindow(h));
}

TEST_F(Lifecycle, OwnedWindowsAreDestroyedBeforeTheirOwner) {
  const Hwnd ownerWindow = topLevel({0, 0, 300, 200});
  // The last argument makes ownerWindow the owner, which the assertion checks before the test
  // relies on it.
  const Hwnd owned = topLevel({50, 50, 100, 100}, WS_POPUP | WS_VISIBLE, 0, ownerWindow);
  ASSERT_EQ(ws.owner(owned), ownerWindow);
  log.clear();
  ws.destroyWindow(ownerWindow);
  // The owned popup gets WM_DESTROY before its owner, even though the owner was the window passed
  // to destroyWindow.
  EXPECT_EQ(logged({WM_DESTROY}), (Sequence{{owned, WM_DESTROY}, {ownerWindow, WM_DESTROY}}));
}

TEST_F(Lifecycle, FailedCreationsReturnNullAndLeaveNoWindow) {
  struct Case {
    const char* name;
    MessageId refused;
    LResult answer;
    std::vector<MessageId> tail;  // the messages that end the attempt
  };
  // Answering 0 to WM_NCCREATE ends the attempt without WM_CREATE or WM_DESTROY, while answering
  // -1 to WM_CREATE still gets WM_DESTROY and then WM_NCDESTROY.
  const Case cases[] = {
      {"non-client create refused", WM_NCCREATE, 0, {WM_NCCREATE, WM_NCDESTROY}},
      {"create refused", WM_CREATE, -1, {WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    log.clear();
    // The fixture's answer overrides only the refused message; every other message gets
    // std::nullopt.
    answer = [&c](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
      if (m == c.refused) return c.answer;
      return std::nullopt;
    };
    // Counting the top-level windows before the attempt lets a window left behind by a failed
    // creation show up as a larger count.
    const std::size_t before = ws.topLevelWindows().size();
    EXPECT_FALSE(topLevel({0, 0, 100, 100})) << c.name;
    EXPECT_EQ(ws.topLevelWindows().size(), before) << c.name;
    std::vector<MessageId> seen;
    // Only the four lifecycle messages are kept, so messages such as WM_NCCALCSIZE in between do
    // not matter.
    for (const Logged& e : log) {
      if (e.message == WM_NCCREATE || e.message == WM_CREATE || e.message == WM_DESTROY || e.message == WM_NCDESTROY) {
        seen.push_back(e.message);
      }
    }
    std::vector<MessageId> expected = c.tail;
    // The tail lists only the messages that end the attempt; when WM_CREATE is refused,
    // WM_NCCREATE has already passed, so expected becomes {WM_NCCREATE, WM_CREATE, WM_DESTROY,
    // WM_NCDESTROY}.
    if (c.refused == WM_CREATE) expected.insert(expected.begin(), WM_NCCREATE);
    EXPECT_EQ(seen, expected) << c.name;
  }
}

TEST_F(Lifecycle, CreationNeedsAKnownClassAndALiveParent) {
  EXPECT_FALSE(ws.createWindow(0, "NoSuchClass", "", WS_OVERLAPPED, {0, 0, 10, 10}, {}));
  EXPECT_FALSE(ws.createWindow(0, kClass, "", WS_CHILD, {0, 0, 10, 10}, {}));
  const Hwnd parent = topLevel({0, 0, 100, 100});
  ws.destroyWindow(parent);
  // The parent's handle is still held after destruction, and creating a child under it must fail.
  EXPECT_FALSE(child(parent, {0, 0, 10, 10}));
}

TEST_F(Lifecycle, TheCreationHookCanRefuseOrReshapeAWindow) {
  hook = ws.setHook(WH_CBT, [this](int code, WParam w, LParam l) -> LResult {
    // Only creation is inspected; every other code goes on down the hook chain.
    if (code != HCBT_CREATEWND) return ws.callNextHook(hook, code, w, l);
    // lParam points at a CbtCreateWindow whose createStruct the hook may edit, and the creation
    // that follows uses the edited values.
    CreateStruct& cs = *pointerFromParam<CbtCreateWindow>(l)->createStruct;
    if (cs.windowName == "refuse") return 1;
    cs.cx = 321;
    return 0;
  });
  EXPECT_FALSE(ws.createWindow(0, kClass, "refuse", WS_OVERLAPPED, {0, 0, 10, 10}, {}));
  // The refusal happens before the window procedure sees anything: no WM_NCCREATE was logged.
  EXPECT_TRUE(loggedOf(WM_NCCREATE).empty());
  const Hwnd h = ws.createWindow(0, kClass, "reshape", WS_OVERLAPPED, {0, 0, 10, 10}, {});
  EXPECT_EQ(ws.windowRect(h).width(), 321);
}

TEST_F(Lifecycle, ADeadHandleIsRefusedEverywhereAndNeverReused) {
  std::vector<Hwnd> seen;
  // Three windows are created and destroyed in turn, so a handle value could have come back if
  // handles were reused.
  for (int i = 0; i < 3; ++i) {
    const Hwnd h = topLevel({0, 0, 50, 50});
    seen.push_back(h);
    ws.destroyWindow(h);
  }
  const Hwnd dead = seen.front();
  log.clear();
  EXPECT_FALSE(ws.isWindow(dead));
  // A message sent to a dead handle yields 0.
  EXPECT_EQ(ws.sendMessage(dead, WM_USER, 1, 2), 0);
  EXPECT_FALSE(ws.postMessage(dead, WM_USER));
  EXPECT_FALSE(ws.setWindowProc(dead, [](Hwnd, MessageId, WParam, LParam) -> LResult { return 7; }));
  EXPECT_FALSE(ws.setWindowText(dead, "x"));
  EXPECT_FALSE(ws.setTimer(dead, 1, 100));
  EXPECT_FALSE(ws.setProp(dead, "p", 1));
  EXPECT_FALSE(ws.showWindow(dead, SW_SHOW));
  EXPECT_FALSE(ws.setWindowPos(dead, {}, 0, 0, 10, 10, 0));
  EXPECT_FALSE(ws.destroyWindow(dead));
  EXPECT_FALSE(ws.setFocus(dead));
  EXPECT_FALSE(ws.setCapture(dead));
  EXPECT_FALSE(ws.getDC(dead));
  // None of the calls above delivered a message anywhere.
  EXPECT_TRUE(log.empty());
  const Hwnd fresh = topLevel({0, 0, 50, 50});
  // The new window's handle must differ from all three destroyed ones.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), fresh), 0);
}

TEST_F(Lifecycle, ADestructionHookCanRefuseButNotForAChild) {
  const Hwnd parent = topLevel({0, 0, 100, 100});
  const Hwnd kid = child(parent, {0, 0, 10, 10});
  // This hook answers 1 to every destruction without calling the next hook, so destroying the
  // parent fails and it stays a window.
  hook = ws.setHook(WH_CBT, [](int code, WParam, LParam) -> LResult { return code == HCBT_DESTROYWND ? 1 : 0; });
  EXPECT_FALSE(ws.destroyWindow(parent));
  EXPECT_TRUE(ws.isWindow(parent));
  // The refusing hook is removed before the second one is installed.
  ws.unhook(hook);
  // This hook refuses every window except the parent, yet destroyWindow(parent) succeeds and the
  // kid dies, so a refusal for a child destroyed with its parent does not count.
  hook = ws.setHook(WH_CBT, [parent](int code, WParam w, LParam) -> LResult {
    return code == HCBT_DESTROYWND && Hwnd::fromParam(w) != parent ? 1 : 0;
  });
  EXPECT_TRUE(ws.destroyWindow(parent));
  EXPECT_FALSE(ws.isWindow(kid));
}

TEST_F(Lifecycle, AWindowDestroyingItselfWhileHandlingAMessageIsSafe) {
  const Hwnd h = topLevel({0, 0, 100, 100});
  const Hwnd kid = child(h, {0, 0, 10, 10});
  answer = [this, h](Hwnd target, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_USER && target == h) {
      ws.destroyWindow(h);
      // The test only requires that this second call on a handle already gone causes no harm; its
      // result is not checked.
      ws.destroyWindow(h);  // again, while already gone
      return 5;
    }
    return std::nullopt;
  };
  // The handler's return value still comes back from sendMessage after the window was destroyed
  // inside it.
  EXPECT_EQ(ws.sendMessage(h, WM_USER), 5);
  EXPECT_FALSE(ws.isWindow(h));
  EXPECT_FALSE(ws.isWindow(kid));
}

}  // namespace
}  // namespace dz::wm::testing
