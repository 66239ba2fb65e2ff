#pragma once
// Holdings marked to market and the account figures derived from them. The holdings and the
// account live in control texts; the caller parses the cells and writes back the texts made here.
#include <span>
#include <string>
#include <string_view>

#include "framework/convert.h"
#include "game/instruments.h"
#include "game/market.h"

namespace dz::game {

enum class Side { Long, Short };

// "买" is long; any other side text counts as short.
inline Side SideFromText(std::string_view text) { return text == kBuyText ? Side::Long : Side::Short; }

struct HoldingValue {
  double Margin = 0;
  double Profit = 0;
};

// A holding's margin and unrealised profit at the current prices. cost is per tonne, negative for
// the premium received by a short option; quantity is in lots of 10 tonnes.
HoldingValue ValueHolding(Instrument instrument, Side side, double cost, int quantity, const MarketState& state);

// A money amount: the general form when it is a whole number, "%0.2f" otherwise.
std::string AmountText(double amount, const fw::FormatSettings& settings);

// The margin and profit cells: "%0.2f" for the futures, AmountText for options.
struct HoldingTexts {
  std::string Margin, Profit;
};
HoldingTexts HoldingValueTexts(Instrument instrument, const HoldingValue& value, const fw::FormatSettings& settings);

// One row of the holdings table, parsed. IsOption: the row's name is not the futures name.
struct HoldingFigures {
  bool IsOption = false;
  double Cost = 0;
  int Quantity = 0;
  double Margin = 0;
  double Profit = 0;
};

struct AccountFigures {
  double Equity = 0;
  double Cash = 0;
  double Rate = 0;  // percent
  bool Bankrupt() const { return Equity < 0; }
};

// Equity = start + closed + all profits. Cash = start + closed + profits of margined rows − margins
// − net premium paid (option cost × 10 × quantity), so a long option's unrealised profit counts in
// the equity only. Rate = (equity / start − 1) × 100. Rows are summed in table order.
AccountFigures ComputeAccount(double startCapital, double closedProfit, std::span<const HoldingFigures> holdings);

// Equity and cash as AmountText, the rate as "%0.2f" followed by "%".
struct AccountTexts {
  std::string Equity, Cash, Rate;
};
AccountTexts AccountFigureTexts(const AccountFigures& figures, const fw::FormatSettings& settings);

}  // namespace dz::game
