#pragma once
// The window-system demo: a main window whose child panel shows a counter that a timer
// advances, and whose button opens a modal dialog (the timer keeps running in its loop); over
// it a topmost tool window with rounded corners (a window region). Every window moves by its
// caption. The same windows run on any host.
#include "platform/gfx/geometry.h"
#include "platform/wm/window_system.h"

namespace dz::demo {

class Demo {
 public:
  Demo(wm::WindowSystem& ws, int tickMs);

  wm::Hwnd mainWindow() const { return main_; }
  wm::Hwnd noteWindow() const { return note_; }
  // Screen points a script can click or drag.
  gfx::Point buttonCentre() const;
  gfx::Point noteCaption() const;

 private:
  void registerClasses();
  void createWindows();
  wm::LResult mainProc(wm::Hwnd h, wm::MessageId m, wm::WParam w, wm::LParam l);
  wm::LResult buttonProc(wm::Hwnd h, wm::MessageId m, wm::WParam w, wm::LParam l);
  void paintMain(wm::Hwnd h);
  void paintCounter(wm::Hwnd h);
  void paintNote(wm::Hwnd h);
  void paintDialog(wm::Hwnd h);
  void paintButton(wm::Hwnd h);
  void openDialog();

  wm::WindowSystem& ws_;
  int tickMs_;
  int ticks_ = 0;
  wm::Hwnd main_, counter_, button_, note_, dialog_;
};

}  // namespace dz::demo
