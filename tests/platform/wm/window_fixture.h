/*
 * Owns a headless host and registers two window classes, one of them with CS_DBLCLKS. Both classes
 * share a procedure that appends each message to log, lets the optional answer callback supply the
 * result, and otherwise passes the message to the default procedure. Tests create windows with
 * topLevel and child, drive the host, then read the log back filtered by message kind.
 */
#pragma once
// Real windows in the headless host, with a class whose procedure records every message and
// lets a test answer the ones it cares about.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/wm/window_system.h"

namespace dz::wm::testing {

struct Logged {
  Hwnd hwnd;
  MessageId message;
  WParam wParam;
  LParam lParam;
};

class WindowTest : public ::testing::Test {
 protected:
  static constexpr const char* kClass = "Recorded";
  static constexpr const char* kDoubleClickClass = "RecordedDoubleClicks";
  static constexpr gfx::Pixel kBackground = gfx::makePixel(255, 255, 255);

  WindowTest() {
    for (const char* name : {kClass, kDoubleClickClass}) {
      WindowClass cls;
      cls.name = name;
      // Only the double-click class gets CS_DBLCLKS.
      cls.style = std::string(name) == kDoubleClickClass ? CS_DBLCLKS : 0;
      cls.background = gfx::makeColorRef(255, 255, 255);
      cls.proc = [this](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
        log.push_back({h, m, w, l});
        if (answer) {
          // An answer of nullopt falls through to the default procedure.
          if (const std::optional<LResult> r = answer(h, m, w, l)) return *r;
        }
        return ws.defWindowProc(h, m, w, l);
      };
      ws.registerClass(std::move(cls));
    }
  }

  Hwnd topLevel(const gfx::Rect& rect, std::uint32_t style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                std::uint32_t exStyle = 0, Hwnd owner = {}, const char* cls = kClass) {
    return ws.createWindow(exStyle, cls, "window", style, rect, owner);
  }
  Hwnd child(Hwnd parent, const gfx::Rect& rect, std::uint32_t extraStyle = 0, const char* cls = kClass) {
    return ws.createWindow(0, cls, "child", WS_CHILD | WS_VISIBLE | extraStyle, rect, parent);
  }

  // The messages of the watched kinds, in order.
  std::vector<std::pair<Hwnd, MessageId>> logged(std::initializer_list<MessageId> watched) const {
    std::vector<std::pair<Hwnd, MessageId>> out;
    // The output follows log order, not the order of watched. A kind listed twice in watched
    // yields each of its entries twice.
    for (const Logged& e : log) {
      for (MessageId m : watched) {
        if (e.message == m) out.emplace_back(e.hwnd, e.message);
      }
    }
    return out;
  }
  std::vector<Logged> loggedOf(MessageId m) const {
    std::vector<Logged> out;
    for (const Logged& e : log) {
      if (e.message == m) out.push_back(e);
    }
    return out;
  }

  // Fills the whole client area in WM_PAINT.
  static void paintSolid(WindowSystem& ws, Hwnd h, gfx::ColorRef color) {
    PaintInfo info;
    WindowDc dc = ws.beginPaint(h, info);
    // The oversized rectangle covers any client area that lies within it.
    dc->fillRect({-1000, -1000, 3000, 3000}, color);
  }

  host::HeadlessHost host;
  // Declared after host, so it binds only once host exists. The constructor body that registers
  // the classes runs after both are set.
  WindowSystem& ws = host.windows();
  std::vector<Logged> log;
  std::function<std::optional<LResult>(Hwnd, MessageId, WParam, LParam)> answer;
};

}  // namespace dz::wm::testing
