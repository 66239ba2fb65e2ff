#pragma once
// The whole program on a window system: the application with the chart classes registered, and
// the three windows created in order (main window, trade ticket, game-over dialog). Running it
// shows the main window and handles messages until the main window closes. app/main runs it on
// the desktop; dedozo-drive and the end-to-end tests run it headless.
#include "framework/application.h"
#include "ui/game_windows.h"
#include "ui/unit1.h"
#include "ui/unit2.h"
#include "ui/unit3.h"

namespace dz::ui {

class GameProgram {
 public:
  explicit GameProgram(wm::WindowSystem& windows);
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  fw::TApplication& Application() { return fApplication; }
  const GameWindows& Windows() const { return fWindows; }
  Tfrm_main& MainForm() { return *fWindows.frm_main; }
  Tfrm_trade& TradeForm() { return *fWindows.frm_trade; }
  TForm3& GameOverForm() { return *fWindows.Form3; }

  void Run() { fApplication.Run(); }

 private:
  GameWindows fWindows;  // outlives the forms, which the application frees
  fw::TApplication fApplication;
};

}  // namespace dz::ui
