#pragma once
// The window-system demo: a main window whose child panel shows a counter that a timer
// advances, and whose button opens a modal dialog (the timer keeps running in its loop); over
// it a topmost tool window with rounded corners (a window region). Every window moves by its
// caption. The main window has a menu bar, a right-click menu with a submenu of owner-drawn
// colour swatches, and (like every captioned window) a system menu. The same windows run on
// any host.
#include <optional>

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
  // A point of the main window's client area away from its children (for the right-click menu).
  gfx::Point mainBackground() const;
  // The centre of an entry of the newest open menu, nothing when no menu is open.
  std::optional<gfx::Point> openMenuEntry(int position) const;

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
  void createMenus();
  void measureSwatch(wm::MeasureItemStruct& item) const;
  void drawSwatch(const wm::DrawItemStruct& item) const;

  wm::WindowSystem& ws_;
  int tickMs_;
  int ticks_ = 0;
  wm::Hwnd main_, counter_, button_, note_, dialog_;
  wm::Hmenu bar_, popup_;
  gfx::ColorRef counterColor_ = gfx::makeColorRef(0, 0, 128);
};

}  // namespace dz::demo
