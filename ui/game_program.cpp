/*
 * Sets the title and icon, then registers the chart classes before any form exists, since the main
 * form reads its layout, which holds charts, while it is constructed. The forms are then created
 * in the order the other forms expect to find them in fWindows.
 */
#include "ui/game_program.h"

#include "chart/chart_panel.h"
#include "ui/game_icon.h"

namespace dz::ui {

GameProgram::GameProgram(wm::WindowSystem& windows) : fApplication(windows) {
  fApplication.Title = "dedozo";
  InstallGameIcon(windows);
  chart::components::RegisterChartClasses(fApplication.Classes());
  fApplication.CreateForm<Tfrm_main>(fWindows);
  fApplication.CreateForm<Tfrm_trade>(fWindows);
  fApplication.CreateForm<TForm3>(fWindows);
}

}  // namespace dz::ui
