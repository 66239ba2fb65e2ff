#pragma once
// The market right after a reset, with the three prices set.
#include "game/market.h"

namespace dz::game::testing {

inline MarketState MarketAt(double futures, double call, double put) {
  MarketState state;
  ResetMarket(state);
  state.Futures.Price = futures;
  state.Call.Price = call;
  state.Put.Price = put;
  return state;
}

}  // namespace dz::game::testing
