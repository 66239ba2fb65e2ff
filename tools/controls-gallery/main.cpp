// controls-gallery OUT.png: one window with every standard control in several states — push
// buttons, labels, edits, drop-down lists (one open), up-downs, track bars, list views with
// scroll bars, a status bar — with a balloon tip showing over a button and a Yes/No message
// box open above it, on a headless screen written out as a PNG.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_view.h"
#include "platform/controls/message_box.h"
#include "platform/controls/static_text.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tooltip.h"
#include "platform/controls/track_bar.h"
#include "platform/controls/up_down.h"
#include "platform/gfx/png.h"
#include "platform/host/headless/headless_host.h"

namespace {

using namespace dz;
using namespace dz::controls;
using namespace dz::wm;

// Builds one top-level window full of controls on the headless host's window system and then
// photographs it. main calls build, then finishStates, then showBalloonAndMessageBox, and each of
// these relies on the window and controls the earlier ones made.
class Gallery {
 public:
  // Only references are kept, so the host and its window system must outlive the gallery.
  explicit Gallery(host::HeadlessHost& host) : host_(host), ws_(host.windows()) {}

  void build() {
    // The control classes must be registered before any child of those classes is created; a
    // failure throws, and main then prints it and returns 1.
    if (!registerControls(ws_)) throw std::runtime_error("the control classes could not be registered");
    WindowClass cls;
    cls.name = "GalleryWindow";
    cls.background = gfx::clBtnFace;
    ws_.registerClass(cls);
    // The rect is left, top, right, bottom: 992 by 672 pixels, which leaves a 16-pixel margin on
    // each side of the 1024 by 704 screen that main sets.
    window_ = ws_.createWindow(0, "GalleryWindow", "Standard controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                               {16, 16, 1008, 688}, {});
    // Each helper creates children through child(), so the creation order here fixes the ids,
    // starting at 101.
    buttons();
    fields();
    spinnersAndTracks();
    lists();
    statusBar();
    ws_.showWindow(window_, SW_SHOWNORMAL);
    // Lets the host handle what showing the window queued, so later steps work on a window that is
    // already shown.
    host_.processPending();
  }

  // The balloon shows after the pointer rests on its button; then the box opens above all.
  void showBalloonAndMessageBox(const std::string& out) {
    // (30, 12) is in the button's client coordinates; the button is 64 by 26, so the point lies
    // inside it near its centre.
    host_.moveMouse(ws_.clientToScreen(balloonTool_, {30, 12}));
    host_.processPending();
    // Waiting 10 ms past the tooltip's initial delay makes the balloon due before the picture is
    // taken.
    host_.runFor(ToolTipTiming::kInitialDelayMs + 10);
    // Inside the box's loop: open a drop-down list, and once it is painted take the picture.
    host_.addStep([this] { ws_.sendMessage(openCombo_, CB_SHOWDROPDOWN, 1); });
    // out is captured by value because the step runs later. The picture is taken first; then IDNO
    // is posted to the active window, the box, so messageBox returns and main can finish.
    host_.addStep([this, out] {
      gfx::writePngFile(host_.screenshot(), out);
      ws_.postMessage(ws_.activeWindow(), DM_ENDDIALOG, IDNO);
    });
    messageBox(ws_, window_, "您的权益小于0,游戏结束\r\n再来一局？", "您已爆仓！", MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST);
  }

 private:
  // Every child gets WS_CHILD and WS_VISIBLE added to its style, sits in the main window unless a
  // parent is given, and takes the next id. A null handle throws with the class name.
  Hwnd child(const char* cls, std::string_view text, std::uint32_t style, gfx::Rect r, std::uint32_t exStyle = 0,
             Hwnd parent = {}) {
    const Hwnd h = ws_.createWindow(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r, parent ? parent : window_, ++id_);
    if (!h) throw std::runtime_error(std::string("could not create a ") + cls);
    return h;
  }

  void buttons() {
    child(kButtonClass, "Buttons", BS_GROUPBOX, {12, 8, 300, 164});
    child(kButtonClass, "Normal", WS_TABSTOP, {28, 32, 118, 58});
    child(kButtonClass, "Default", WS_TABSTOP | BS_DEFPUSHBUTTON, {126, 32, 216, 58});
    const Hwnd pressed = child(kButtonClass, "Pressed", WS_TABSTOP, {28, 68, 118, 94});
    // BM_SETSTATE 1 draws the button pushed in without any click.
    ws_.sendMessage(pressed, BM_SETSTATE, 1);
    const Hwnd disabled = child(kButtonClass, "Disabled", WS_TABSTOP, {126, 68, 216, 94});
    ws_.enableWindow(disabled, false);
    child(kButtonClass, "取消", WS_TABSTOP, {28, 104, 118, 130});
    child(kButtonClass, "A caption on two lines", WS_TABSTOP | BS_MULTILINE, {126, 104, 216, 148});
    child(kButtonClass, "买", WS_TABSTOP, {224, 32, 288, 58});
    child(kButtonClass, "卖", WS_TABSTOP, {224, 68, 288, 94});
    // Kept so that showBalloonAndMessageBox can rest the pointer on this button.
    balloonTool_ = child(kButtonClass, "行权", WS_TABSTOP, {224, 104, 288, 130});

    // The tip starts with an empty rect and is a topmost popup owned by the main window.
    const Hwnd tip = ws_.createWindow(WS_EX_TOPMOST, kToolTipClass, "", WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                      {0, 0, 0, 0}, window_);
    // With TTF_IDISHWND the id field carries the button's handle value, so the tool is the whole
    // button rather than a rectangle, and the rect is left empty.
    const ToolInfo tool{TTF_IDISHWND | TTF_SUBCLASS, window_, balloonTool_.value(), {}, "\r\n交权利金\r\n\r\n行情上涨我能赚钱"};
    ws_.sendMessage(tip, TTM_ADDTOOL, 0, pointerToLParam(&tool));
    ws_.sendMessage(tip, TTM_SETTIPBKCOLOR, gfx::makeColorRef(255, 255, 232));
    ws_.sendMessage(tip, TTM_SETTIPTEXTCOLOR, gfx::makeColorRef(255, 0, 0));
    const std::string title = "买入看涨期权";
    // TTI_INFO puts the information icon beside the title.
    ws_.sendMessage(tip, TTM_SETTITLE, TTI_INFO, pointerToLParam(&title));
  }

  void fields() {
    child(kButtonClass, "Labels, edits and drop-down lists", BS_GROUPBOX, {312, 8, 652, 164});
    child(kStaticClass, "名称：", SS_LEFT, {328, 34, 380, 52});
    // Both lists receive the same three items; the second is then disabled to show the disabled
    // look.
    const Hwnd combo = child(kComboBoxClass, "", CBS_DROPDOWNLIST | WS_TABSTOP, {384, 30, 508, 52});
    const Hwnd disabledCombo = child(kComboBoxClass, "", CBS_DROPDOWNLIST | WS_TABSTOP, {516, 30, 640, 52});
    for (const char* name : {"豆粕m1809", "m1809-C-2600", "m1809-P-2700"}) {
      const std::string item = name;
      ws_.sendMessage(combo, CB_ADDSTRING, 0, pointerToLParam(&item));
      ws_.sendMessage(disabledCombo, CB_ADDSTRING, 0, pointerToLParam(&item));
    }
    // Indexes count from 0, so index 1 selects "m1809-C-2600" and index 0 selects "豆粕m1809".
    ws_.sendMessage(combo, CB_SETCURSEL, 1);
    ws_.sendMessage(disabledCombo, CB_SETCURSEL, 0);
    ws_.enableWindow(disabledCombo, false);
    // The dropdown of this list is opened later from inside the message box's loop.
    openCombo_ = combo;

    child(kStaticClass, "价格：", SS_LEFT, {328, 64, 380, 82});
    child(kEditClass, "2650.00", ES_READONLY, {384, 60, 508, 82}, WS_EX_CLIENTEDGE);
    const Hwnd disabled = child(kEditClass, "disabled", 0, {516, 60, 640, 82}, WS_EX_CLIENTEDGE);
    ws_.enableWindow(disabled, false);
    child(kStaticClass, "数量：", SS_LEFT, {328, 94, 380, 112});
    // ES_NOHIDESEL keeps the selection drawn when this edit does not have focus; finishStates
    // gives it focus and a selection.
    selectedEdit_ = child(kEditClass, "selected text", WS_TABSTOP | ES_NOHIDESEL, {384, 90, 508, 112}, WS_EX_CLIENTEDGE);
    child(kEditClass, "12345", ES_NUMBER | ES_RIGHT | WS_TABSTOP, {516, 90, 640, 112}, WS_EX_CLIENTEDGE);
    child(kStaticClass,
          "A label wraps its words at its right edge, and keeps\r\nline breaks.", SS_LEFT, {328, 120, 640, 156});
  }

  void spinnersAndTracks() {
    child(kButtonClass, "Up-downs and track bars", BS_GROUPBOX, {652, 8, 980, 164});
    child(kEditClass, "0", ES_NUMBER | WS_TABSTOP, {668, 30, 716, 52}, WS_EX_CLIENTEDGE);
    const Hwnd spin = child(kUpDownClass, "", 0, {717, 30, 734, 52});
    // The lower bound goes in wParam and the upper bound in lParam, giving a range of -32767 to
    // 32767.
    ws_.sendMessage(spin, UDM_SETRANGE, WParam(-32767), 32767);
    child(kUpDownClass, "", UDS_HORZ, {742, 32, 776, 50});
    const Hwnd disabledSpin = child(kUpDownClass, "", 0, {784, 30, 801, 52});
    ws_.enableWindow(disabledSpin, false);

    child(kStaticClass, "高速", SS_LEFT, {668, 66, 700, 84});
    // The range runs from 1 to 20 and the position is set to 3. wParam 1 in TBM_SETPOS asks for a
    // redraw.
    const Hwnd speed = child(kTrackBarClass, "", TBS_AUTOTICKS | WS_TABSTOP, {700, 62, 885, 106});
    ws_.sendMessage(speed, TBM_SETRANGEMIN, 0, 1);
    ws_.sendMessage(speed, TBM_SETRANGEMAX, 0, 20);
    ws_.sendMessage(speed, TBM_SETPOS, 1, 3);
    child(kStaticClass, "低速", SS_LEFT, {887, 66, 920, 84});
    const Hwnd both = child(kTrackBarClass, "", TBS_BOTH | TBS_AUTOTICKS, {668, 110, 800, 150});
    ws_.sendMessage(both, TBM_SETTICFREQ, 10);
    ws_.sendMessage(both, TBM_SETPOS, 1, 70);
    const Hwnd vertical = child(kTrackBarClass, "", TBS_VERT | TBS_AUTOTICKS, {930, 24, 970, 156});
    ws_.sendMessage(vertical, TBM_SETTICFREQ, 20);
    ws_.sendMessage(vertical, TBM_SETPOS, 1, 40);
    const Hwnd disabledTrack = child(kTrackBarClass, "", TBS_NOTICKS, {808, 116, 920, 146});
    ws_.sendMessage(disabledTrack, TBM_SETPOS, 1, 50);
    ws_.enableWindow(disabledTrack, false);
  }

  void lists() {
    child(kButtonClass, "我的持仓", BS_GROUPBOX, {12, 172, 580, 600});
    const Hwnd holdings = child(kListViewClass, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                                {22, 192, 570, 590}, WS_EX_CLIENTEDGE);
    ws_.sendMessage(holdings, LVM_SETEXTENDEDSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const ListViewColumn columns[] = {{"合约名称", 150, LVCFMT_LEFT}, {"买卖", 60, LVCFMT_LEFT},
                                      {"成本价", 80, LVCFMT_RIGHT},  {"数量", 60, LVCFMT_RIGHT},
                                      {"保证金", 80, LVCFMT_RIGHT},  {"盈利", 80, LVCFMT_RIGHT}};
    // The literal 6 must match the number of entries in columns.
    for (int i = 0; i < 6; ++i) ws_.sendMessage(holdings, LVM_INSERTCOLUMN, WParam(i), pointerToLParam(&columns[i]));
    const char* names[] = {"豆粕m1809", "m1809-C-2600", "m1809-P-2700"};
    // Forty rows cycle through the three names. Even rows buy and odd rows sell. Row 5, for
    // example, gives 卖, 2635.00, 6, 1885.00 and 65.00, since 185 % 500 - 120 = 65.
    for (int row = 0; row < 40; ++row) {
      const std::string name = names[row % 3];
      ws_.sendMessage(holdings, LVM_INSERTITEM, WParam(row), pointerToLParam(&name));
      const std::string cells[] = {row % 2 ? "卖" : "买", std::to_string(2600 + 7 * row) + ".00", std::to_string(1 + row % 9),
                                   std::to_string(1820 + 13 * row) + ".00", std::to_string(row * 37 % 500 - 120) + ".00"};
      for (int c = 0; c < 5; ++c) {
        // Subitem c + 1 is used because column 0 already holds the name that LVM_INSERTITEM set.
        const ListViewText cell{c + 1, cells[c]};
        ws_.sendMessage(holdings, LVM_SETITEMTEXT, WParam(row), pointerToLParam(&cell));
      }
    }
    // The same flags are used as both mask and value, so row 2 becomes selected and focused.
    const ListViewState select{LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED};
    ws_.sendMessage(holdings, LVM_SETITEMSTATE, 2, pointerToLParam(&select));
    ws_.sendMessage(holdings, LVM_SCROLL, 0, 0);

    // The columns of the market list add up to 480 pixels, while the list is 368 pixels wide.
    child(kButtonClass, "Market (narrow: both scroll bars; disabled below)", BS_GROUPBOX, {592, 172, 980, 600});
    const Hwnd market = child(kListViewClass, "", LVS_REPORT | LVS_SINGLESEL | WS_TABSTOP, {602, 192, 970, 392},
                              WS_EX_CLIENTEDGE);
    ws_.sendMessage(market, LVM_SETEXTENDEDSTYLE, 0, LVS_EX_FULLROWSELECT);
    const gfx::FontSpec tahoma20{"Tahoma", 20};
    // The font travels by pointer in wParam, and lParam stays 0.
    ws_.sendMessage(market, WM_SETFONT, pointerToWParam(&tahoma20), 0);
    const ListViewColumn marketColumns[] = {{"合约名称", 150, LVCFMT_LEFT}, {"执行价", 80, LVCFMT_RIGHT},
                                            {"最新价", 80, LVCFMT_RIGHT},  {"涨跌", 80, LVCFMT_RIGHT},
                                            {"成交量", 90, LVCFMT_RIGHT}};
    for (int i = 0; i < 5; ++i) ws_.sendMessage(market, LVM_INSERTCOLUMN, WParam(i), pointerToLParam(&marketColumns[i]));
    const char* strikes[] = {"---", "2600", "2700"};
    for (int row = 0; row < 12; ++row) {
      const std::string name = names[row % 3];
      ws_.sendMessage(market, LVM_INSERTITEM, WParam(row), pointerToLParam(&name));
      // Row 4, for example, gives 2600, 2530, -2 and 1444.
      const std::string cells[] = {strikes[row % 3], std::to_string(2650 - 30 * row), std::to_string(row * 7 - 30),
                                   std::to_string(1000 + 111 * row)};
      for (int c = 0; c < 4; ++c) {
        const ListViewText cell{c + 1, cells[c]};
        ws_.sendMessage(market, LVM_SETITEMTEXT, WParam(row), pointerToLParam(&cell));
      }
    }
    const Hwnd disabledList = child(kListViewClass, "", LVS_REPORT | LVS_SINGLESEL, {602, 402, 970, 590}, WS_EX_CLIENTEDGE);
    // The disabled list takes only the first three market columns and gets names only, no subitem
    // text.
    for (int i = 0; i < 3; ++i) ws_.sendMessage(disabledList, LVM_INSERTCOLUMN, WParam(i), pointerToLParam(&marketColumns[i]));
    for (int row = 0; row < 12; ++row) {
      const std::string name = names[row % 3];
      ws_.sendMessage(disabledList, LVM_INSERTITEM, WParam(row), pointerToLParam(&name));
    }
    ws_.enableWindow(disabledList, false);
  }

  void statusBar() {
    const gfx::Rect client = ws_.clientRect(window_);
    // The bar covers the bottom 22 pixels of the client area across its full width.
    const Hwnd status = child(kStatusBarClass, "", SBARS_SIZEGRIP, {0, client.bottom - 22, client.right, client.bottom});
    // These are the right edges of four parts; -1 runs the last part to the bar's right edge.
    const int edges[] = {200, 420, 600, -1};
    ws_.sendMessage(status, SB_SETPARTS, 4, pointerToLParam(edges));
    const struct {
      int part;
      unsigned flags;
      const char* text;
    } parts[] = {{0, 0, "Ready"},
                 {1, SBT_POPOUT | SBT_CENTER, "raised, centred"},
                 {2, SBT_NOBORDERS, "no border"},
                 {3, SBT_RIGHT, "right-aligned  "}};
    for (const auto& p : parts) {
      const std::string text = p.text;
      // The part index and the drawing flags share wParam.
      ws_.sendMessage(status, SB_SETTEXT, WParam(p.part) | p.flags, pointerToLParam(&text));
    }
  }

 public:
  // Focus, selection and the open list are set last, once everything is shown.
  void finishStates() {
    ws_.setActiveWindow(window_);
    ws_.setFocus(selectedEdit_);
    // Characters 0 to 8 cover "selected", the first word of the edit's text.
    ws_.sendMessage(selectedEdit_, EM_SETSEL, 0, 8);
    host_.processPending();
  }

 private:
  host::HeadlessHost& host_;
  WindowSystem& ws_;
  Hwnd window_;
  Hwnd balloonTool_;
  Hwnd selectedEdit_;
  Hwnd openCombo_;
  // The id is pre-incremented in child(), so the first child gets 101.
  int id_ = 100;
};

}  // namespace

// Returns 2 on a wrong argument count, 1 when any step throws, and 0 after the picture has been
// written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: controls-gallery OUT.png\n");
    return 2;
  }
  try {
    host::HeadlessHost::Options options;
    options.screen = {1024, 704};
    host::HeadlessHost host(options);
    Gallery gallery(host);
    // The order matters: the controls must exist before their states are set, and the states must
    // be set before the balloon and the box are shown and photographed.
    gallery.build();
    gallery.finishStates();
    gallery.showBalloonAndMessageBox(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "controls-gallery: %s\n", e.what());
    return 1;
  }
  return 0;
}
