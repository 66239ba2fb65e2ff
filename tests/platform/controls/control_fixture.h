/*
 * Builds controls inside a headless host's window system for tests. The constructor registers the
 * controls and a parent class whose procedure first records notifications into notes, then lets
 * the optional reply answer, and falls back to default handling. make and makeEx create visible
 * child controls. The input helpers convert client points to the screen and process pending work
 * after each action, so assertions see its effects. The notesOf, notesOfMessage and codes helpers
 * filter the recorded notes in arrival order.
 */
#pragma once
// Controls in a real window system with the headless host: a parent window that records the
// notifications its controls send (copied while the pointers are valid), and helpers that
// drive real input at control coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/control_messages.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/wm/window_system.h"

namespace dz::controls::testing {

using namespace wm;

// One notification as the parent saw it.
struct Note {
  MessageId message = 0;  // WM_COMMAND, WM_NOTIFY, WM_HSCROLL or WM_VSCROLL
  Hwnd from;
  int code = 0;           // command or notify code, or scroll code
  int item = -1;          // list-view row, header section, up-down delta
  int subItem = -1;
  int pos = 0;            // scroll position, up-down position
  unsigned oldState = 0;
  unsigned newState = 0;
  // Defaulted equality and the printer below let whole notes be compared and shown in failure
  // messages.
  friend bool operator==(const Note&, const Note&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Note& n) {
  return os << "{msg " << n.message << " code " << n.code << " item " << n.item << " sub " << n.subItem << " pos "
            << n.pos << " state " << n.oldState << "->" << n.newState << "}";
}

class ControlTest : public ::testing::Test {
 protected:
  static constexpr const char* kParentClass = "TestParent";

  ControlTest() {
    // The parent's grey 192 background is what tests see through transparent or unpainted
    // controls.
    EXPECT_TRUE(registerControls(ws));
    WindowClass cls;
    cls.name = kParentClass;
    cls.background = gfx::makeColorRef(192, 192, 192);
    cls.proc = [this](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
      // record returns nullopt on every path, so recording never ends handling; the reply and the
      // default procedure still run.
      if (const std::optional<LResult> r = record(m, w, l)) return *r;
      if (reply) {
        if (const std::optional<LResult> r = reply(h, m, w, l)) return *r;
      }
      return ws.defWindowProc(h, m, w, l);
    };
    ws.registerClass(std::move(cls));
    // The parent is created visible, and pending work is processed so it has painted before any
    // test runs.
    parent = ws.createWindow(0, kParentClass, "parent", WS_POPUP | WS_VISIBLE, {100, 100, 600, 500}, {});
    host.processPending();
  }

  // Every control gets id 7 unless told otherwise, and pending work is processed so it is painted
  // on return.
  Hwnd make(const char* cls, std::uint32_t style, const gfx::Rect& rect, const char* text = "", int id = 7) {
    const Hwnd h = ws.createWindow(0, cls, text, WS_CHILD | WS_VISIBLE | style, rect, parent, id);
    host.processPending();
    return h;
  }
  Hwnd makeEx(std::uint32_t exStyle, const char* cls, std::uint32_t style, const gfx::Rect& rect, const char* text = "",
              int id = 7) {
    const Hwnd h = ws.createWindow(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, rect, parent, id);
    host.processPending();
    return h;
  }

  // Screen point of a point in a window's client area.
  gfx::Point at(Hwnd h, gfx::Point client) const { return ws.clientToScreen(h, client); }
  // Processing after the click delivers its notifications before the caller checks them.
  void click(Hwnd h, gfx::Point client) {
    host.click(at(h, client));
    host.processPending();
  }
  void press(VirtualKey key) {
    host.pressKey(key);
    host.processPending();
  }
  void type(std::string_view text) {
    host.typeText(text);
    host.processPending();
  }

  // Notifications of one kind (message and code) in order.
  std::vector<Note> notesOf(MessageId message, int code) const {
    std::vector<Note> out;
    for (const Note& n : notes) {
      if (n.message == message && n.code == code) out.push_back(n);
    }
    return out;
  }
  std::vector<Note> notesOfMessage(MessageId message) const {
    std::vector<Note> out;
    for (const Note& n : notes) {
      if (n.message == message) out.push_back(n);
    }
    return out;
  }
  std::vector<int> codes(MessageId message) const {
    std::vector<int> out;
    for (const Note& n : notes) {
      if (n.message == message) out.push_back(n.code);
    }
    return out;
  }

  std::string text(Hwnd h) { return ws.windowText(h); }
  // Takes a full screenshot for each pixel, so call processPending first when paint must be
  // current.
  gfx::Pixel screenPixel(gfx::Point screen) const { return host.screenshot().pixel(screen.x, screen.y); }

  // host is declared before ws because ws is bound to host.windows() in member order.
  host::HeadlessHost host;
  WindowSystem& ws = host.windows();
  Hwnd parent;
  std::vector<Note> notes;
  // Answers for the parent's messages after they were recorded.
  std::function<std::optional<LResult>(Hwnd, MessageId, WParam, LParam)> reply;

 private:
  // Copies what it needs while the notification's pointers are still valid, since the data is not
  // kept after the message.
  std::optional<LResult> record(MessageId m, WParam w, LParam l) {
    switch (m) {
      case WM_COMMAND:
        // Command code from the high word of wParam, sender from lParam.
        notes.push_back({m, Hwnd::fromParam(l), int(hiWord(w))});
        break;
      case WM_HSCROLL:
      case WM_VSCROLL: {
        Note n{m, Hwnd::fromParam(l), int(scrollCode(w))};
        n.pos = scrollPosition(w);
        notes.push_back(n);
        break;
      }
      case WM_NOTIFY: {
        // The header is read first; the same lParam is then read as the larger structure its code
        // implies.
        const auto* hdr = pointerFromParam<const NotifyHeader>(l);
        Note n{m, hdr->from, hdr->code};
        if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK || hdr->code == LVN_ITEMCHANGED ||
            hdr->code == LVN_COLUMNCLICK || hdr->code == LVN_KEYDOWN) {
          const auto* lv = pointerFromParam<const ListViewNotify>(l);
          n.item = lv->item;
          n.subItem = lv->subItem;
          n.oldState = lv->oldState;
          n.newState = lv->newState;
        } else if (hdr->code == UDN_DELTAPOS) {
          const auto* ud = pointerFromParam<const UpDownNotify>(l);
          // The up-down delta is kept in item and the new position in pos.
          n.item = ud->delta;
          n.pos = ud->pos;
        } else if (hdr->code == NM_CUSTOMDRAW) {
          const auto* cd = pointerFromParam<const CustomDraw>(l);
          n.item = int(cd->item);
          // The draw stage is kept in newState.
          n.newState = cd->stage;
        } else if (hdr->code >= HDN_ITEMCLICK && hdr->code <= HDN_ITEMCHANGED) {
          const auto* hd = pointerFromParam<const HeaderNotify>(l);
          n.item = hd->item;
          n.pos = hd->width;
        }
        notes.push_back(n);
        break;
      }
      default: break;
    }
    return std::nullopt;
  }
};

}  // namespace dz::controls::testing
