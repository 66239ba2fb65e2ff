#pragma once
// The game keeps its account, holdings and market list as the texts of controls and parses them
// whenever it computes. These are the few control abilities it needs; the forms implement them
// over their real controls, tests over plain memory.
#include <string>
#include <string_view>
#include <vector>

#include "game/market.h"

namespace dz::game {

// A caption or an edit's text.
class TextControl {
 public:
  virtual ~TextControl() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
};

// A report-mode list: rows of text cells, at most one selected row.
class TextTable {
 public:
  virtual ~TextTable() = default;
  virtual int RowCount() const = 0;
  virtual std::string Cell(int row, int column) const = 0;
  virtual void SetCell(int row, int column, std::string_view text) = 0;
  virtual void AddRow(const std::vector<std::string>& cells) = 0;
  virtual void DeleteRow(int row) = 0;
  virtual void Clear() = 0;
  // -1 when no row is selected.
  virtual int SelectedRow() const = 0;
};

// A drop-down list: its items, the chosen index (-1 for none) and the chosen item's text.
class ItemChoice {
 public:
  virtual ~ItemChoice() = default;
  virtual void SetItems(const std::vector<std::string>& items) = 0;
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;
  virtual std::string Text() const = 0;
};

// A candle series of a chart.
class CandleSink {
 public:
  virtual ~CandleSink() = default;
  virtual void ClearPoints() = 0;
  virtual int PointCount() const = 0;
  // date is a day number (days since 1899-12-30, the time of day as the fraction).
  virtual void AddCandle(double date, const Candle& candle) = 0;
};

// The cells of a market-list row.
enum MarketColumn : int { kMarketName = 0, kMarketStrike = 1, kMarketLatestPrice = 2 };

// The cells of a holdings row.
enum HoldingColumn : int {
  kHoldingName = 0,
  kHoldingSide = 1,
  kHoldingCost = 2,
  kHoldingQuantity = 3,
  kHoldingMargin = 4,
  kHoldingProfit = 5,
};

}  // namespace dz::game
