#pragma once
// The game's controls held in memory, a host that records what the game asks of its windows,
// and a fixture wiring a GameSession and a TradeTicket to them as the forms do.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/controls.h"
#include "game/session.h"
#include "game/ticket.h"
#include "platform/wm/clock.h"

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
  std::string Cell(int row, int column) const override { return rows_.at(std::size_t(row)).at(std::size_t(column)); }
  void SetCell(int row, int column, std::string_view text) override {
    rows_.at(std::size_t(row)).at(std::size_t(column)) = std::string(text);
  }
  void AddRow(const Row& cells) override { rows_.push_back(cells); }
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
    index_ = -1;
  }
  int ItemIndex() const override { return index_; }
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

// Plays the main window, the ticket window and the dialogs.
class RecordingHost final : public GameHost, public TicketWindow {
 public:
  // GameHost
  void SetMarketTimerEnabled(bool enabled) override { timerEnabled = enabled; }
  bool TicketVisible() const override { return ticketVisible; }
  void CloseTicket() override { ticketVisible = false; }
  bool AskRestartAfterBankruptcy() override {
    ++bankruptcyPrompts;
    EXPECT_FALSE(timerEnabled) << "the market timer stops before the prompt";
    return answerYes;
  }
  void ShowGameOver() override {
    ++gameOvers;
    if (onGameOver) onGameOver();
  }

  // TicketWindow
  bool Visible() const override { return ticketVisible; }
  void Show() override { ticketVisible = true; }
  void Hide() override { ticketVisible = false; }
  void SetColor(gfx::ColorRef color) override { ticketColor = color; }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

  bool timerEnabled = false;
  bool ticketVisible = false;
  gfx::ColorRef ticketColor = 0;
  bool answerYes = false;
  int bankruptcyPrompts = 0;
  int gameOvers = 0;
  std::function<void()> onGameOver;  // runs while the game-over dialog is "open"
  std::vector<std::string> messages;
};

// 2026-12-12 08:00:00.250 universal time, a Saturday; local time 8 hours ahead.
inline constexpr std::int64_t kStartUnixMs = 1797062400250;

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    session.ResetGame();
    ticket.FillInstruments();
  }

  // Opens the ticket as an order button does, sets the quantity as typed and confirms.
  void Trade(std::string_view action, Instrument instrument, std::string_view quantity) {
    ticket.Open(action, int(instrument));
    quantityEdit.SetText(quantity);
    ticket.QuantityChanged();
    ticket.Confirm();
  }

  void TickDays(int days) {
    for (int i = 0; i < days; ++i) session.Tick();
  }

  const MemoryTable::Row& Holding(int row) const { return holdings.Rows().at(std::size_t(row)); }
  double Number(const std::string& text) const { return fw::StrToFloat(text, session.Settings()); }

  wm::VirtualClock clock{kStartUnixMs, 8 * 60};
  RecordingHost host;
  MemoryText caption{"dedozo"}, cash{"100000"}, closeEarn{"0"}, cap{"100000"}, rate{"0.00%"};
  MemoryTable market, holdings;
  MemoryCandles series1, series2, series3;
  GameSession session{{caption, market, holdings, cash, closeEarn, cap, rate, {&series1, &series2, &series3}},
                      host,
                      clock};

  MemoryText ticketCaption{"frm_trade"}, priceEdit, quantityEdit{"0"};
  MemoryChoice instrumentBox;
  TradeTicket ticket{session, {ticketCaption, instrumentBox, priceEdit, quantityEdit}, host};
};

}  // namespace dz::game::testing
