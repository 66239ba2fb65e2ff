#pragma once
// What must hold in the game after every block of a monkey script, read from the running
// program as the player sees it (control texts) and checked against the market's own prices.
#include <optional>
#include <string>

#include "ui/game_program.h"

namespace dz::monkey {

// What the checks need to know about the moment before a block.
struct Moment {
  bool ticketShown = false;
  int dayCount = 0;
  std::string marketPrices;  // the latest-price cells, joined
};

Moment MomentOf(ui::GameProgram& program);

// The first rule broken, as "NAME: details" (NAME is one word, the same for the same fault);
// nothing when all hold. `before` is the moment before the block, `idle` whether the block only
// let time pass (waits and ticks).
std::optional<std::string> CheckInvariants(ui::GameProgram& program, const Moment& before, bool idle);

}  // namespace dz::monkey
