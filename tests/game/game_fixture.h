#pragma once
// A host that records what the game asks of its windows, and a fixture wiring a GameSession and
// a TradeTicket to memory controls as the forms do.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/session.h"
#include "game/ticket.h"
#include "platform/wm/clock.h"
#include "tests/game/memory_controls.h"

namespace dz::game::testing {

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
  void ShowAction(TicketAction action) override { ticketAction = action; }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }

  bool timerEnabled = false;
  bool ticketVisible = false;
  std::optional<TicketAction> ticketAction;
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
