/*
 * Each class implements one control interface over a plain string or vector, and adds read-outs
 * such as Rows and Points so tests can compare whole contents at once. A bad row or column in the
 * table throws std::out_of_range, while the drop-down turns any bad index into no selection.
 */
#pragma once
// The game's controls held in memory: texts, tables, a drop-down list and candle series.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/controls.h"

namespace dz::game::testing {

class MemoryText final : public TextControl {
 public:
  explicit MemoryText(std::string text = {}) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = std::string(text); }

 private:
  std::string text_;
};

class MemoryTable final : public TextTable {
 public:
  using Row = std::vector<std::string>;

  int RowCount() const override { return int(rows_.size()); }
  // Uses at(), so an invalid row or column throws std::out_of_range instead of reading past the
  // end.
  std::string Cell(int row, int column) const override { return rows_.at(std::size_t(row)).at(std::size_t(column)); }
  void SetCell(int row, int column, std::string_view text) override {
    rows_.at(std::size_t(row)).at(std::size_t(column)) = std::string(text);
  }
  void AddRow(const Row& cells) override { rows_.push_back(cells); }
  // Keeps the selection on the same row after a deletion: deleting the selected row clears it, and
  // deleting a row above it moves it up by one, so selecting 2 and deleting 0 leaves 1 selected.
  void DeleteRow(int row) override {
    rows_.erase(rows_.begin() + std::ptrdiff_t(CheckedRow(row)));
    if (selected_ == row) selected_ = -1;
    if (selected_ > row) --selected_;
  }
  void Clear() override {
    rows_.clear();
    selected_ = -1;
  }
  int SelectedRow() const override { return selected_; }
  // Any negative row clears the selection; a row past the end throws.
  void Select(int row) { selected_ = row < 0 ? -1 : int(CheckedRow(row)); }

  const std::vector<Row>& Rows() const { return rows_; }

 private:
  std::size_t CheckedRow(int row) const {
    if (row < 0 || row >= RowCount()) throw std::out_of_range("row " + std::to_string(row));
    return std::size_t(row);
  }

  std::vector<Row> rows_;
  int selected_ = -1;
};

class MemoryChoice final : public ItemChoice {
 public:
  void SetItems(const std::vector<std::string>& items) override {
    items_ = items;
    // New items invalidate the old index, so nothing is selected.
    index_ = -1;
  }
  int ItemIndex() const override { return index_; }
  // An index outside the items means no selection, and Text then returns an empty string.
  void SetItemIndex(int index) override { index_ = index >= 0 && index < int(items_.size()) ? index : -1; }
  std::string Text() const override { return index_ < 0 ? std::string() : items_[std::size_t(index_)]; }

 private:
  std::vector<std::string> items_;
  int index_ = -1;
};

class MemoryCandles final : public CandleSink {
 public:
  struct Point {
    double Date;
    Candle Value;
  };
  void ClearPoints() override { points_.clear(); }
  int PointCount() const override { return int(points_.size()); }
  void AddCandle(double date, const Candle& candle) override { points_.push_back({date, candle}); }
  const std::vector<Point>& Points() const { return points_; }

 private:
  std::vector<Point> points_;
};

}  // namespace dz::game::testing
