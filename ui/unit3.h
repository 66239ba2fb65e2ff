#pragma once
// Unit3: the game-over dialog (TForm3), shown modally at the end of a game with the player's
// return; "好的" starts another game, "取消" leaves the ended game as it is.
#include "framework/button.h"
#include "framework/form.h"
#include "framework/graphic_controls.h"
#include "ui/game_windows.h"

namespace dz::ui {

class TForm3 : public fw::TForm {
  DZ_CLASS(TForm3)

 public:
  // The main window must exist: the dialog reads its return and restarts its game.
  TForm3(fw::TApplication& application, GameWindows& windows);

  // ---- controls of the layout
  fw::TImage* img1 = nullptr;
  fw::TLabel* lbl1 = nullptr;
  fw::TButton* btn1 = nullptr;
  fw::TButton* btn2 = nullptr;

  // ---- handlers of the layout
  void FormShow(fw::TObject* sender);
  void btn1Click(fw::TObject* sender);
  void btn2Click(fw::TObject* sender);

 private:
  GameWindows& fWindows;
};

}  // namespace dz::ui
