#pragma once
// The stored layouts of the game's three windows, built into the program: the main window
// (ui/Unit1.layout), the trade ticket (ui/Unit2.layout) and the game-over dialog
// (ui/Unit3.layout, carrying the game-over picture).
#include <string_view>

namespace dz::ui {

std::string_view MainFormLayout();
std::string_view TradeFormLayout();
std::string_view GameOverFormLayout();

}  // namespace dz::ui
