#pragma once
// Random but plausible steps for dedozo-drive, a block at a time, chosen from what the running
// program shows: answers when a message box or the game-over dialog waits, orders and quantities
// while the ticket is open, ticks only while the market timer runs, rows that exist, clicks only
// where the control can be seen. A block presses again only after presses that open no message
// box, whose box would lie over the next press. The same seed and program give the same blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/game_program.h"

namespace dz::monkey {

// SplitMix64: small, fast and the same everywhere.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : fState(seed) {}
  std::uint64_t Next();
  // Uniform in [0, n), n > 0.
  int Below(int n) { return int(Next() % std::uint64_t(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[std::size_t(Below(int(items.size())))];
  }

 private:
  std::uint64_t fState;
};

using Block = std::vector<std::string>;

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : fDice(seed) {}

  // The next block of script lines for the program as it stands now.
  Block NextBlock(ui::GameProgram& program);

 private:
  Block AnswerMessageBox(const std::string& dialogLine);
  Block GameOverDialog(ui::GameProgram& program);
  Block OnTicket();
  Block OnMainWindow(ui::GameProgram& program);
  Block AnyStep(ui::GameProgram& program);
  Block PassTime(ui::GameProgram& program);

  std::string TypedText();
  std::string KeyLine();
  // A click (or double click) on a control of any shown form that can be seen at its centre.
  std::string ClickAnywhere(ui::GameProgram& program, const char* verb);
  // A drag of a splitter or the track bar that does not end on the market list's frame.
  std::string Drag(ui::GameProgram& program);

  Dice fDice;
};

// Whether a block only lets time pass (waits and ticks).
bool IsIdle(const Block& block);

}  // namespace dz::monkey
