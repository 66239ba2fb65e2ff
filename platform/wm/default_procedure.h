#pragma once
// The default window procedure: what a message does when no procedure handles it. It keeps
// the window text and icons, computes, hit-tests and paints the default frame, erases with
// the class background, sends WM_MOVE and WM_SIZE after position changes, activates and
// focuses, runs the caption drag and border sizing, the caption buttons and the system
// commands (close, minimise, maximise, restore, move, size), opens the system menu and the
// menu bar from the mouse and the keyboard, and closes by destroying.
#include "platform/gfx/geometry.h"
#include "platform/wm/types.h"

namespace dz::gfx {
class DeviceContext;
}

namespace dz::wm {

class WindowSystem;
struct Window;

class DefaultProcedure {
 public:
  explicit DefaultProcedure(WindowSystem& ws) : ws_(ws) {}
  LResult handle(Hwnd h, MessageId m, WParam w, LParam l);

 private:
  LResult ncCalcSize(Hwnd h, WParam w, LParam l);
  LResult ncHitTest(Hwnd h, LParam l);
  void paintFrame(Hwnd h, gfx::DeviceContext& dc);
  void print(Hwnd h, gfx::DeviceContext& dc, LParam flags);
  LResult ncButtonDown(Hwnd h, WParam hit, LParam l);
  LResult ncDoubleClick(Hwnd h, WParam hit);
  LResult sysCommand(Hwnd h, WParam w, LParam l);
  LResult setCursor(Hwnd h, WParam w, LParam l);
  void keyMenu(Hwnd h, char32_t key);
  void mouseMenu(Hwnd h, gfx::Point screen);
  gfx::Point systemMenuPoint(Hwnd h);
  LResult windowPosChanged(Hwnd h, LParam l);
  LResult icon(Hwnd h, WParam which);
  LResult toParent(Hwnd h, MessageId m, WParam w, LParam l);

  WindowSystem& ws_;
};

}  // namespace dz::wm
