// The game rules over memory controls: a whole 150-day game with three holdings marked to market
// every day, and a ticket round trip (open, confirm a buy, close it again).
#include <benchmark/benchmark.h>

#include "game/session.h"
#include "game/ticket.h"
#include "tests/game/memory_controls.h"

namespace dz::game {
namespace {

using testing::MemoryCandles;
using testing::MemoryChoice;
using testing::MemoryTable;
using testing::MemoryText;

// Stands in for both the game host and the ticket window and shows nothing. One flag serves both
// the ticket's visibility and the window's, and a bankruptcy always answers yes to restarting.
class QuietHost final : public GameHost, public TicketWindow {
 public:
  void SetMarketTimerEnabled(bool) override {}
  bool TicketVisible() const override { return visible_; }
  void CloseTicket() override { visible_ = false; }
  bool AskRestartAfterBankruptcy() override { return true; }
  void ShowGameOver() override {}
  bool Visible() const override { return visible_; }
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  void ShowAction(TicketAction) override {}
  void ShowMessage(std::string_view) override {}

 private:
  bool visible_ = false;
};

// Member order matters: session and ticket are built from references to members declared above
// them, and those members are initialised first.
struct Game {
  Game() {
    session.ResetGame();
    ticket.FillInstruments();
  }
  // Drives the ticket as a user would: open it for an action and instrument, type the quantity,
  // let the ticket react to the change, then confirm.
  void Trade(std::string_view action, Instrument instrument, std::string_view quantity) {
    ticket.Open(action, int(instrument));
    quantityEdit.SetText(quantity);
    ticket.QuantityChanged();
    ticket.Confirm();
  }

  wm::VirtualClock clock{1797062400250, 480};
  QuietHost host;
  MemoryText caption, cash, closeEarn, cap, rate;
  MemoryTable market, holdings;
  MemoryCandles series1, series2, series3;
  GameSession session{{caption, market, holdings, cash, closeEarn, cap, rate, {&series1, &series2, &series3}},
                      host,
                      clock};
  // The quantity box starts at "0" until Trade types a value into it.
  MemoryText ticketCaption, priceEdit, quantityEdit{"0"};
  MemoryChoice instrumentBox;
  TradeTicket ticket{session, {ticketCaption, instrumentBox, priceEdit, quantityEdit}, host};
};

// Each iteration restarts the game, opens three positions, then runs kGameDays ticks. The clock is
// advanced by 3000 before each tick, so every tick sees a later time.
void BM_WholeGame(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    game.session.ResetGame();
    game.Trade("买", Instrument::Futures, "3");
    game.Trade("卖", Instrument::Call, "2");
    game.Trade("买", Instrument::Put, "2");
    for (int day = 0; day < kGameDays; ++day) {
      game.clock.advance(3000);
      game.session.Tick();
    }
    benchmark::DoNotOptimize(game.cap.Text());
  }
  state.SetItemsProcessed(state.iterations() * kGameDays);  // market ticks
}
BENCHMARK(BM_WholeGame);

// Each iteration buys five futures and then sells five, so the same round trip repeats on one game
// without a restart.
void BM_TicketRoundTrip(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    game.Trade("买", Instrument::Futures, "5");
    game.Trade("卖", Instrument::Futures, "5");
  }
  benchmark::DoNotOptimize(game.closeEarn.Text());
}
BENCHMARK(BM_TicketRoundTrip);

}  // namespace
}  // namespace dz::game
