/*
 * Values each holding at the market's current prices, then turns parsed holdings into account
 * figures and their display texts. ValueHolding picks the price by instrument. Futures get a
 * margin from FuturesMargin and a profit from the price move. Long options carry no margin. Short
 * options take a per-unit margin from the market state. ComputeAccount folds the table rows into
 * equity, cash and rate, and the text functions format both levels with the caller's settings.
 */
#include "game/account.h"

#include <cmath>

#include "game/valuation.h"

namespace dz::game {

HoldingValue ValueHolding(Instrument instrument, Side side, double cost, int quantity, const MarketState& state) {
  const bool isLong = side == Side::Long;
  switch (instrument) {
    case Instrument::Futures: {
      const double F = state.Futures.Price;
      return {FuturesMargin(quantity, F), (isLong ? F - cost : cost - F) * quantity * TonnesPerLot};
    }
    case Instrument::Call:
    case Instrument::Put: {
      const double price = instrument == Instrument::Call ? state.Call.Price : state.Put.Price;
      if (isLong) return {0, (price - cost) * quantity * TonnesPerLot};
      const double perUnit = instrument == Instrument::Call ? ShortCallMarginPerUnit(state) : ShortPutMarginPerUnit(state);
      // Cost is negative for a received premium, so the profit is premium received minus current
      // price; cost −5, price 3, 2 lots gives 2 × 2 × TonnesPerLot.
      return {ShortOptionMargin(perUnit, quantity), -(cost + price) * quantity * TonnesPerLot};
    }
  }
  // Reached only by an enum value outside the three handled cases; zero margin and profit.
  return {};
}

std::string AmountText(double amount, const fw::FormatSettings& settings) {
  return amount == std::trunc(amount) ? fw::FloatToStr(amount, settings) : fw::FormatFixed(amount, 2, settings);
}

HoldingTexts HoldingValueTexts(Instrument instrument, const HoldingValue& value, const fw::FormatSettings& settings) {
  if (instrument == Instrument::Futures) {
    return {fw::FormatFixed(value.Margin, 2, settings), fw::FormatFixed(value.Profit, 2, settings)};
  }
  return {AmountText(value.Margin, settings), AmountText(value.Profit, settings)};
}

AccountFigures ComputeAccount(double startCapital, double closedProfit, std::span<const HoldingFigures> holdings) {
  double totalMargin = 0, totalProfit = 0, marginedProfit = 0, netPremium = 0;
  for (const HoldingFigures& row : holdings) {
    totalMargin += row.Margin;
    totalProfit += row.Profit;
    if (row.Margin > 0) marginedProfit += row.Profit;
    if (row.IsOption) netPremium += row.Cost * TonnesPerLot * row.Quantity;
  }
  AccountFigures figures;
  figures.Equity = startCapital + closedProfit + totalProfit;
  figures.Cash = startCapital + closedProfit + marginedProfit - totalMargin - netPremium;
  figures.Rate = (figures.Equity / startCapital - 1) * 100;
  return figures;
}

AccountTexts AccountFigureTexts(const AccountFigures& figures, const fw::FormatSettings& settings) {
  return {AmountText(figures.Equity, settings), AmountText(figures.Cash, settings),
          fw::FormatFixed(figures.Rate, 2, settings) + "%"};
}

}  // namespace dz::game
