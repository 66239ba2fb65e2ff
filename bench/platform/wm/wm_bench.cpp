// The window system's costs: dispatching posted messages, repainting a window of the main
// window's size with a tree of children, routing mouse moves through hit-testing, and opening
// and closing a popup menu.
#include <benchmark/benchmark.h>

#include "platform/gfx/font_engine.h"
#include "platform/host/headless/headless_host.h"
#include "platform/wm/menu_loop.h"

namespace dz::wm {
namespace {

constexpr const char* kPlain = "Plain";

// Gives the headless host the caller's font engine by address, so the engine must stay alive as
// long as the host.
host::HeadlessHost::Options options(gfx::FontEngine& fonts) {
  host::HeadlessHost::Options o;
  o.fonts = &fonts;
  return o;
}

// Sets only a name and the button-face background; no window procedure is set here.
void registerPlain(WindowSystem& ws) {
  WindowClass cls;
  cls.name = kPlain;
  cls.background = gfx::clBtnFace;
  ws.registerClass(cls);
}

// Each iteration posts `count` WM_USER messages and then drains them. The procedure adds each
// wParam to sum, so the dispatch does work whose result is kept: for 100000 messages that is 0
// plus 1 and so on up to 99999.
void BM_DispatchPostedMessages(benchmark::State& state) {
  gfx::FontEngine fonts;
  host::HeadlessHost host(options(fonts));
  WindowSystem& ws = host.windows();
  registerPlain(ws);
  const Hwnd h = ws.createWindow(0, kPlain, "", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, {});
  std::int64_t sum = 0;
  // Every other message goes to the default procedure, so creation and painting still work.
  ws.setWindowProc(h, [&](Hwnd hw, MessageId m, WParam w, LParam l) -> LResult {
    if (m == WM_USER) {
      sum += LParam(w);
      return 0;
    }
    return ws.defWindowProc(hw, m, w, l);
  });
  // Drains the messages from creation before timing starts.
  host.processPending();
  const int count = int(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) ws.postMessage(h, WM_USER, WParam(i));
    host.processPending();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DispatchPostedMessages)->Arg(100000)->Unit(benchmark::kMillisecond);

// A 972×571 framed window laid out like the main window: three chart panels, two list views
// and a row of buttons, every child erasing its background and drawing a caption.
struct MainWindowLike {
  // Frames a 972×571 window: 1072 - 100 by 671 - 100. Inside it go three 316×300 panels side by
  // side, two 476×180 scrolling areas with client edges below them, and eight 100×25 labelled
  // children at y 500.
  explicit MainWindowLike(WindowSystem& ws) {
    registerPlain(ws);
    WindowClass labelled;
    labelled.name = "Labelled";
    labelled.background = gfx::clBtnFace;
    // Captures the window system by reference, so the class can only be used while ws lives. On
    // WM_PAINT it centres the caption and frames the client rectangle in the shadow colour.
    labelled.proc = [&ws](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
      if (m != WM_PAINT) return ws.defWindowProc(h, m, w, l);
      PaintInfo info;
      WindowDc dc = ws.beginPaint(h, info);
      gfx::Rect r = ws.clientRect(h);
      dc->setBackgroundMode(gfx::BackgroundMode::Transparent);
      dc->drawText("Button 按钮", r, gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
      dc->frameRect(r, gfx::Brush::solid(gfx::clBtnShadow));
      return 0;
    };
    ws.registerClass(labelled);
    main = ws.createWindow(0, kPlain, "dedozo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                           {100, 100, 1072, 671}, {});
    for (int i = 0; i < 3; ++i) {
      ws.createWindow(0, kPlain, "", WS_CHILD | WS_VISIBLE, gfx::Rect::fromSize(4 + i * 320, 4, 316, 300), main);
    }
    for (int i = 0; i < 2; ++i) {
      ws.createWindow(WS_EX_CLIENTEDGE, kPlain, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                      gfx::Rect::fromSize(4 + i * 480, 310, 476, 180), main);
    }
    for (int i = 0; i < 8; ++i) {
      ws.createWindow(0, "Labelled", "", WS_CHILD | WS_VISIBLE, gfx::Rect::fromSize(4 + i * 110, 500, 100, 25), main);
    }
  }
  Hwnd main;
};

// Invalidates the frame and every child with erasing, and RDW_UPDATENOW makes redrawWindow paint
// all of it before it returns. takeDamage is then taken each iteration and its result kept from
// being optimised away.
void BM_RepaintMainWindowSize(benchmark::State& state) {
  gfx::FontEngine fonts;
  host::HeadlessHost host(options(fonts));
  WindowSystem& ws = host.windows();
  const MainWindowLike layout(ws);
  host.processPending();
  for (auto _ : state) {
    ws.redrawWindow(layout.main, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    benchmark::DoNotOptimize(ws.takeDamage(layout.main));
  }
}
BENCHMARK(BM_RepaintMainWindowSize)->Unit(benchmark::kMicrosecond);

// Moves the pointer along a scattered path from (110, 130), stepping 37 and 53 and wrapping within
// 950 by 520, so successive points fall on different children. For example, i = 1 gives (147,
// 183). processPending delivers each move.
void BM_RouteMouseMoves(benchmark::State& state) {
  gfx::FontEngine fonts;
  host::HeadlessHost host(options(fonts));
  WindowSystem& ws = host.windows();
  const MainWindowLike layout(ws);
  host.processPending();
  int i = 0;
  for (auto _ : state) {
    host.moveMouse({110 + (i * 37) % 950, 130 + (i * 53) % 520});
    host.processPending();
    ++i;
  }
}
BENCHMARK(BM_RouteMouseMoves)->Unit(benchmark::kMicrosecond);

// One round of the menu loop: the popup's window is made, laid out (its entries measured in
// the menu font) and painted, then Escape closes it.
void BM_OpenAndClosePopupMenu(benchmark::State& state) {
  gfx::FontEngine fonts;
  host::HeadlessHost host(options(fonts));
  WindowSystem& ws = host.windows();
  registerPlain(ws);
  const Hwnd owner = ws.createWindow(0, kPlain, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 600, 400}, {});
  // The submenu is built first, so the "&More" entry can point to it.
  const Hmenu sub = ws.menus().create();
  ws.menus().append(sub, menuEntry("&Inner", 100));
  const Hmenu menu = ws.menus().create();
  for (unsigned i = 1; i <= 10; ++i) {
    // Each entry has text after a tab, so measuring the layout handles both parts of the label.
    ws.menus().append(menu, menuEntry("Entry &" + std::to_string(i) + "\tCtrl+" + std::to_string(i), i));
  }
  ws.menus().append(menu, menuEntry("", 0, MF_SEPARATOR));
  ws.menus().append(menu, menuEntry("&More", 0, MF_STRING, sub));
  host.processPending();
  for (auto _ : state) {
    // Queues a step that presses Escape for the host to run. The blocking trackPopupMenu call then
    // gets a key that closes the menu, and the step is queued again each iteration.
    host.addStep([&] { host.pressKey(VK_ESCAPE); });
    benchmark::DoNotOptimize(ws.trackPopupMenu(menu, TPM_RETURNCMD, {100, 100}, owner));
  }
}
BENCHMARK(BM_OpenAndClosePopupMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dz::wm
