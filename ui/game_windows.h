#pragma once
// The game's three windows, created once in this order and kept until the program ends. Each
// form reaches the others through this record, which the program owns.
namespace dz::ui {

class Tfrm_main;
class Tfrm_trade;
class TForm3;

struct GameWindows {
  Tfrm_main* frm_main = nullptr;
  Tfrm_trade* frm_trade = nullptr;
  TForm3* Form3 = nullptr;
};

}  // namespace dz::ui
