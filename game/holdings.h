#pragma once
// The holdings table with the closed-profit label: trades booked into it, every row revalued at
// the market's prices, the account figures summed from it and the settlement at the game's end.
// Rows hold six texts (name, side, cost, quantity, margin, profit); a booking merges into the
// instrument's row, so there is at most one row per instrument.
#include <string_view>

#include "framework/convert.h"
#include "game/account.h"
#include "game/controls.h"
#include "game/market.h"

namespace dz::game {

class HoldingsBook {
 public:
  HoldingsBook(TextTable& rows, TextControl& closedProfit, const fw::FormatSettings& settings)
      : rows_(rows), closedProfit_(closedProfit), settings_(settings) {}

  // The first row with that name (and side), -1 when there is none.
  int FindRow(std::string_view name) const;
  int FindRow(std::string_view name, std::string_view side) const;

  // Books one trade of the named instrument at the price text for the quantity text:
  // - no row yet: a new row with the cost (a short option's premium as a negative cost), the
  //   quantity text as given, the margin the trade ties up and profit "0";
  // - a row on the same side: the quantity added at the average cost, the margins summed;
  // - a row on the other side: that many lots closed, realising the row's last marked profit in
  //   proportion (whatever the trade price) into the closed profit; a row closed in full goes.
  // Texts that are not numbers raise fw::EConvertError; a name that is not one of the three
  // instruments raises fw::Exception.
  void ExecuteTrade(std::string_view name, std::string_view side, std::string_view priceText,
                    std::string_view quantityText, const MarketState& state);

  // After an exercise: lowers the first long row of the option by quantity (deleting it at "0")
  // and takes the premium paid for those lots (cost × quantity × 10) off the closed profit.
  void WriteOffExercised(std::string_view optionName, int quantity);

  // Rewrites every row's margin and profit at the current prices, last row first; rows of other
  // names stay as they are.
  void MarkToMarket(const MarketState& state);

  // Equity, cash and rate from the closed profit and every row, in table order.
  AccountFigures Account(double startCapital) const;

  // The game's end: every row's profit is added to the closed profit and the table emptied.
  void Settle();

 private:
  double ClosedProfit() const;
  double Number(int row, int column) const;
  int Quantity(int row) const;

  TextTable& rows_;
  TextControl& closedProfit_;
  const fw::FormatSettings& settings_;
};

}  // namespace dz::game
