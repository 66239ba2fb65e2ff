/*
 * Shows the end-of-game result, built from the main window's return label, and offers two ways
 * out. The first button resets the main window's session before closing; the second button only
 * closes.
 */
#include "ui/unit3.h"

#include "framework/class_builder.h"
#include "game/session.h"
#include "ui/layouts.h"
#include "ui/unit1.h"

namespace dz::ui {

const fw::TClassInfo& TForm3::StaticClass() {
  static const fw::TClassInfo info = fw::ClassBuilder<TForm3>("TForm3", TForm::StaticClass()).Build();
  return info;
}

TForm3::TForm3(fw::TApplication& application, GameWindows& windows) : TForm(application), fWindows(windows) {
  fWindows.Form3 = this;
  Handler("FormShow", &TForm3::FormShow);
  Handler("btn1Click", &TForm3::btn1Click);
  Handler("btn2Click", &TForm3::btn2Click);
  Field("img1", img1);
  Field("lbl1", lbl1);
  Field("btn1", btn1);
  Field("btn2", btn2);
  ReadLayout(GameOverFormLayout(), "Unit3.layout");
}

void TForm3::FormShow(fw::TObject*) {
  // The caption is read each time the dialog shows, so it reflects the label's value at that
  // moment.
  lbl1->SetCaption(game::GameOverResultText(fWindows.frm_main->lbl_rate->Caption()));
}

void TForm3::btn1Click(fw::TObject*) {
  fWindows.frm_main->Session().ResetGame();
  Close();
}

void TForm3::btn2Click(fw::TObject*) { Close(); }

}  // namespace dz::ui
