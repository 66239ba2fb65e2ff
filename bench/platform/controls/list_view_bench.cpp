// A report-mode list view with many rows: repainting a full page, and scrolling by pages with
// the repaint that follows.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/controls/control_messages.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_view.h"
#include "platform/host/headless/headless_host.h"

namespace {

using namespace dz;
using namespace dz::controls;
using namespace dz::wm;

// Builds a visible popup parent holding a report-mode list view with six 120-wide columns, the
// first left-aligned and the rest right-aligned. It then fills `rows` rows before any timing
// starts.
struct BigList {
  explicit BigList(int rows) {
    registerControls(ws);
    WindowClass cls;
    cls.name = "BenchParent";
    ws.registerClass(cls);
    parent = ws.createWindow(0, "BenchParent", "", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, {});
    list = ws.createWindow(WS_EX_CLIENTEDGE, kListViewClass, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, {10, 10, 790, 590},
                           parent);
    ws.sendMessage(list, LVM_SETEXTENDEDSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < 6; ++c) {
      const ListViewColumn column{"column " + std::to_string(c), 120, c ? LVCFMT_RIGHT : LVCFMT_LEFT};
      ws.sendMessage(list, LVM_INSERTCOLUMN, WParam(c), pointerToLParam(&column));
    }
    for (int r = 0; r < rows; ++r) {
      const std::string name = "m1809-C-" + std::to_string(2600 + r);
      // The item text fills the first column. Columns 1 to 5 then get r*c, so row 3, column 2
      // shows "6.00".
      ws.sendMessage(list, LVM_INSERTITEM, WParam(r), pointerToLParam(&name));
      for (int c = 1; c < 6; ++c) {
        const ListViewText cell{c, std::to_string(r * c) + ".00"};
        ws.sendMessage(list, LVM_SETITEMTEXT, WParam(r), pointerToLParam(&cell));
      }
    }
    // Runs the messages that creation queued, so the timed loop does not also carry the first
    // paint.
    host.processPending();
  }
  host::HeadlessHost host;
  WindowSystem& ws = host.windows();
  Hwnd parent, list;
};

// Invalidating the whole list and then updating it forces a paint of the visible page. Running
// with 100 rows and with 10000 shows whether that cost grows with rows off-screen.
void BM_ListViewRepaintPage(benchmark::State& state) {
  BigList big(int(state.range(0)));
  for (auto _ : state) {
    big.ws.invalidateRect(big.list);
    big.ws.updateWindow(big.list);
  }
}
BENCHMARK(BM_ListViewRepaintPage)->Arg(100)->Arg(10000);

// Scrolls back and forth between the ends: down until the last visible row reaches row 10000, then
// up until the top index is 0. Every iteration therefore scrolls one page.
void BM_ListViewScrollPage(benchmark::State& state) {
  BigList big(10000);
  bool down = true;
  for (auto _ : state) {
    const int top = int(big.ws.sendMessage(big.list, LVM_GETTOPINDEX));
    if (top == 0) down = true;
    if (top + int(big.ws.sendMessage(big.list, LVM_GETCOUNTPERPAGE)) >= 10000) down = false;
    big.ws.sendMessage(big.list, WM_VSCROLL, scrollWParam(down ? SB_PAGEDOWN : SB_PAGEUP, 0));
    big.ws.updateWindow(big.list);
  }
}
BENCHMARK(BM_ListViewScrollPage);

}  // namespace
