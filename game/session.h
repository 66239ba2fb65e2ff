#pragma once
// One game on the main window: the reset to the starting position, the market clock's tick (one
// market day), the revaluation of holdings and account with the bankruptcy stop, and the game's
// end. The main window owns the session and routes its timer to Tick; the session owns the
// market variables and the program's one random source.
#include <array>
#include <string>
#include <string_view>

#include "framework/convert.h"
#include "game/controls.h"
#include "game/holdings.h"
#include "game/market.h"
#include "game/random.h"
#include "platform/wm/clock.h"

namespace dz::game {

inline constexpr std::string_view kStartCapitalText = "100000";

// The bankruptcy prompt: a modal Yes/No box with the exclamation icon, kept on top.
inline constexpr std::string_view kBankruptCaption = "您已爆仓！";
inline constexpr std::string_view kBankruptText = "您的权益小于0,游戏结束\r\n再来一局？";

// The main window's caption from the first tick on: "离最后行权日还有" N "天".
std::string CountdownCaption(int daysLeft);

// The speed track bar at a position (1 to 20): the timer interval and lbl5's caption.
struct MarketSpeed {
  int IntervalMs = 0;
  std::string LabelText;
};
MarketSpeed MarketSpeedAt(int position);

// The game-over dialog's result line: "您收益率：" followed by the rate caption.
std::string GameOverResultText(std::string_view rateText);

// What the session reads and writes on the main window.
struct MainWindowControls {
  TextControl& Caption;
  TextTable& MarketList;  // lv_Market
  TextTable& Holdings;    // lv_hold
  TextControl& Cash;      // lbl_cash
  TextControl& CloseEarn; // lbl_CloseEarn
  TextControl& Cap;       // lbl_cap
  TextControl& Rate;      // lbl_rate
  std::array<CandleSink*, 3> Series;  // Series1 to Series3: futures, call, put
};

// What the session asks of the windows beyond control texts.
class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual void SetMarketTimerEnabled(bool enabled) = 0;
  virtual bool TicketVisible() const = 0;
  virtual void CloseTicket() = 0;
  // The bankruptcy prompt (kBankruptCaption, kBankruptText); true when the player answers Yes.
  virtual bool AskRestartAfterBankruptcy() = 0;
  // The game-over dialog, modal: returns when it closes. Its "好的" restarts with ResetGame; the
  // market timer keeps running meanwhile, so ticks may arrive while it is open.
  virtual void ShowGameOver() = 0;
};

class GameSession {
 public:
  GameSession(const MainWindowControls& controls, GameHost& host, const wm::Clock& clock,
              fw::FormatSettings settings = {});
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The starting position: candles cleared, account "100000" / "0" / "100000", no holdings, the
  // three market rows at their reset texts, day 0, the market timer enabled. The rate label, the
  // caption and the timer interval keep what they show.
  void ResetGame();

  // One market day, unless the ticket is open or the game is over: the countdown caption, the
  // day's candles (none on day 150), the latest prices, the revaluation; on day 150 the game ends.
  void Tick();

  // Every holding revalued, then UpdateAccount.
  void MarkToMarket();

  // Equity, cash and rate labels rewritten; a negative equity stops the market timer and asks
  // whether to play again (Yes: the ticket closes and the game resets).
  void UpdateAccount();

  const MarketState& Market() const { return market_; }
  HoldingsBook& Holdings() { return holdings_; }
  const MainWindowControls& Controls() const { return controls_; }
  const fw::FormatSettings& Settings() const { return settings_; }

 private:
  void AppendCandles(const DayCandles& candles);
  void EndGame();

  MainWindowControls controls_;
  GameHost& host_;
  const wm::Clock& clock_;
  fw::FormatSettings settings_;
  RandomSource random_;
  MarketState market_;
  HoldingsBook holdings_;
};

}  // namespace dz::game
