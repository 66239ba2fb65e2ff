/*
 * Books trades into a holdings table whose cells are all texts, parsing numbers back out with the
 * shared format settings on every read. ExecuteTrade merges a trade into the instrument's row or
 * closes lots against it, WriteOffExercised removes exercised option lots, MarkToMarket rewrites
 * the margin and profit cells from the market state, Account hands every row to ComputeAccount and
 * Settle folds all row profits into the closed-profit label. The book keeps only references to the
 * table, the label and the settings, so those must outlive it. A closing trade realises the profit
 * written by the last MarkToMarket, so that call keeps the profit cells current.
 */
#include "game/holdings.h"

#include <string>
#include <vector>

#include "game/valuation.h"

namespace dz::game {
namespace {

// Throwing here stops ExecuteTrade before it changes anything, so no row is ever added under a
// name the book cannot value later.
Instrument BookedInstrument(std::string_view name) {
  const std::optional<Instrument> instrument = InstrumentByName(name);
  if (!instrument) throw fw::Exception("'" + std::string(name) + "' is not a traded instrument");
  return *instrument;
}

// Called only for short options, so any instrument that is not the call takes the put's per-unit
// margin.
double ShortOptionMarginPerUnit(Instrument instrument, const MarketState& state) {
  return instrument == Instrument::Call ? ShortCallMarginPerUnit(state) : ShortPutMarginPerUnit(state);
}

}  // namespace

// Exact match on the name cell in table order; a name with extra blanks finds nothing.
int HoldingsBook::FindRow(std::string_view name) const {
  for (int row = 0; row < rows_.RowCount(); ++row) {
    if (rows_.Cell(row, kHoldingName) == name) return row;
  }
  return -1;
}

// With one row per instrument this finds that row only when its side also matches, otherwise -1.
int HoldingsBook::FindRow(std::string_view name, std::string_view side) const {
  for (int row = 0; row < rows_.RowCount(); ++row) {
    if (rows_.Cell(row, kHoldingName) == name && rows_.Cell(row, kHoldingSide) == side) return row;
  }
  return -1;
}

// The closed profit exists only as the label's text, so it is reparsed on every read.
double HoldingsBook::ClosedProfit() const { return fw::StrToFloat(closedProfit_.Text(), settings_); }

double HoldingsBook::Number(int row, int column) const { return fw::StrToFloat(rows_.Cell(row, column), settings_); }

// Quantities are whole lots and are parsed without the format settings.
int HoldingsBook::Quantity(int row) const { return fw::StrToInt(rows_.Cell(row, kHoldingQuantity)); }

// Price, quantity and instrument are all parsed before any cell is touched, so a bad text or name
// leaves the table as it was.
void HoldingsBook::ExecuteTrade(std::string_view name, std::string_view side, std::string_view priceText,
                                std::string_view quantityText, const MarketState& state) {
  const double price = fw::StrToFloat(priceText, settings_);
  const int quantity = fw::StrToInt(quantityText);
  const Instrument instrument = BookedInstrument(name);
  const bool isOption = instrument != Instrument::Futures;
  const bool shortOption = isOption && side == kSellText;

  double margin = 0;
  if (!isOption) {
    margin = FuturesMargin(quantity, price);
  } else if (shortOption) {
    margin = ShortOptionMargin(ShortOptionMarginPerUnit(instrument, state), quantity);
  }
  // A short option's premium is received, hence the negative cost: selling a call at 70 stores
  // -70.
  const double cost = shortOption ? -price : price;

  // Looked up by name only, so the row found may be on either side.
  const int row = FindRow(name);
  if (row < 0) {
    rows_.AddRow({std::string(name), std::string(side), fw::FloatToStr(cost, settings_), std::string(quantityText),
                  fw::FormatFixed(margin, 2, settings_), "0"});
    return;
  }

  const int held = Quantity(row);
  if (rows_.Cell(row, kHoldingSide) == side) {
    // Example: 2 held at 100, buying 3 at 110 gives (3·110 + 2·100) / 5 = 106.
    const double averageCost = (quantity * cost + held * Number(row, kHoldingCost)) / (held + quantity);
    rows_.SetCell(row, kHoldingCost, fw::FloatToStr(averageCost, settings_));
    rows_.SetCell(row, kHoldingQuantity, std::to_string(held + quantity));
    rows_.SetCell(row, kHoldingMargin, fw::FormatFixed(Number(row, kHoldingMargin) + margin, 2, settings_));
    return;
  }

  // The trade price plays no part: with 4 held and a marked profit of 200, closing 1 adds 200·1/4
  // = 50.
  const HoldingValue marked{Number(row, kHoldingMargin), Number(row, kHoldingProfit)};
  closedProfit_.SetText(AmountText(ClosedProfit() + marked.Profit * quantity / held, settings_));
  const int remaining = held - quantity;
  if (remaining == 0) {
    rows_.DeleteRow(row);
    return;
  }
  rows_.SetCell(row, kHoldingQuantity, std::to_string(remaining));
  // The remaining lots keep their share of margin and profit: 3 of 4 left scales both by 0.75,
  // while the cost stays.
  const double share = double(remaining) / held;
  const HoldingTexts texts = HoldingValueTexts(instrument, {marked.Margin * share, marked.Profit * share}, settings_);
  rows_.SetCell(row, kHoldingMargin, texts.Margin);
  rows_.SetCell(row, kHoldingProfit, texts.Profit);
}

void HoldingsBook::WriteOffExercised(std::string_view optionName, int quantity) {
  const int row = FindRow(optionName, kBuyText);
  if (row < 0) return;
  // Only a long row is matched; without one nothing changes. Example: cost 70, 2 lots gives
  // 70·2·TonnesPerLot off the closed profit.
  const double premium = Number(row, kHoldingCost) * quantity * TonnesPerLot;
  closedProfit_.SetText(fw::FloatToStr(ClosedProfit() - premium, settings_));
  rows_.SetCell(row, kHoldingQuantity, std::to_string(Quantity(row) - quantity));
  // The row goes only when the quantity text is exactly "0".
  if (rows_.Cell(row, kHoldingQuantity) == "0") rows_.DeleteRow(row);
}

void HoldingsBook::MarkToMarket(const MarketState& state) {
  // Cost and quantity stay; only margin and profit are recomputed, and rows whose name is not an
  // instrument are skipped.
  for (int row = rows_.RowCount() - 1; row >= 0; --row) {
    const std::optional<Instrument> instrument = InstrumentByName(rows_.Cell(row, kHoldingName));
    if (!instrument) continue;
    const Side side = SideFromText(rows_.Cell(row, kHoldingSide));
    const HoldingValue value = ValueHolding(*instrument, side, Number(row, kHoldingCost), Quantity(row), state);
    const HoldingTexts texts = HoldingValueTexts(*instrument, value, settings_);
    rows_.SetCell(row, kHoldingMargin, texts.Margin);
    rows_.SetCell(row, kHoldingProfit, texts.Profit);
  }
}

AccountFigures HoldingsBook::Account(double startCapital) const {
  const double closed = ClosedProfit();
  std::vector<HoldingFigures> figures;
  figures.reserve(std::size_t(rows_.RowCount()));
  for (int row = 0; row < rows_.RowCount(); ++row) {
    // The first field is true for every name but kFuturesName, that is, for option rows.
    figures.push_back({rows_.Cell(row, kHoldingName) != kFuturesName, Number(row, kHoldingCost), Quantity(row),
                       Number(row, kHoldingMargin), Number(row, kHoldingProfit)});
  }
  return ComputeAccount(startCapital, closed, figures);
}

// Every row's profit counts, whatever its name, before the table is emptied.
void HoldingsBook::Settle() {
  double closed = ClosedProfit();
  for (int row = 0; row < rows_.RowCount(); ++row) closed += Number(row, kHoldingProfit);
  closedProfit_.SetText(fw::FloatToStr(closed, settings_));
  rows_.Clear();
}

}  // namespace dz::game
