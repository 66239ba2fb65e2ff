#include "game/session.h"

namespace dz::game {

std::string CountdownCaption(int daysLeft) { return "离最后行权日还有" + std::to_string(daysLeft) + "天"; }

MarketSpeed MarketSpeedAt(int position) {
  return {position * 1000, "行情更新速度：" + std::to_string(position) + "秒"};
}

std::string GameOverResultText(std::string_view rateText) { return "您收益率：" + std::string(rateText); }

GameSession::GameSession(const MainWindowControls& controls, GameHost& host, const wm::Clock& clock,
                         fw::FormatSettings settings)
    : controls_(controls),
      host_(host),
      clock_(clock),
      settings_(std::move(settings)),
      random_(clock),
      holdings_(controls.Holdings, controls.CloseEarn, settings_) {}

void GameSession::ResetGame() {
  for (CandleSink* series : controls_.Series) series->ClearPoints();
  controls_.Cap.SetText(kStartCapitalText);
  controls_.CloseEarn.SetText("0");
  controls_.Cash.SetText(controls_.Cap.Text());
  controls_.MarketList.Clear();
  controls_.Holdings.Clear();
  ResetMarket(market_);
  market_.StartCapital = fw::StrToFloat(controls_.Cap.Text(), settings_);
  for (const MarketRowTexts& row : kMarketRowsAtReset) {
    controls_.MarketList.AddRow({std::string(row.Name), std::string(row.Strike), std::string(row.LatestPrice)});
  }
  host_.SetMarketTimerEnabled(true);
}

void GameSession::Tick() {
  if (host_.TicketVisible()) return;
  const std::optional<MarketDay> day = AdvanceMarketDay(market_, random_);
  if (!day) return;
  controls_.Caption.SetText(CountdownCaption(day->DaysLeft));
  if (day->Candles) AppendCandles(*day->Candles);
  const std::array<std::string, 3> prices = MarketPriceTexts(market_, settings_);
  for (int row = 0; row < 3; ++row) controls_.MarketList.SetCell(row, kMarketLatestPrice, prices[std::size_t(row)]);
  MarkToMarket();
  // A restart from the bankruptcy prompt has set the day count back to 0.
  if (market_.DayCount == kGameDays) EndGame();
}

// Candles are dated from the local time: the futures candle at now + its series' count, the
// options' one day later (the futures series then counts today's candle too).
void GameSession::AppendCandles(const DayCandles& candles) {
  const double now = fw::DateTimeToDayNumber(clock_.localTime());
  CandleSink& futures = *controls_.Series[0];
  futures.AddCandle(now + futures.PointCount(), candles.Futures);
  const double optionDate = now + futures.PointCount();
  controls_.Series[1]->AddCandle(optionDate, candles.Call);
  controls_.Series[2]->AddCandle(optionDate, candles.Put);
}

void GameSession::MarkToMarket() {
  holdings_.MarkToMarket(market_);
  UpdateAccount();
}

void GameSession::UpdateAccount() {
  const AccountFigures figures = holdings_.Account(market_.StartCapital);
  const AccountTexts texts = AccountFigureTexts(figures, settings_);
  controls_.Cap.SetText(texts.Equity);
  controls_.Cash.SetText(texts.Cash);
  controls_.Rate.SetText(texts.Rate);
  if (!figures.Bankrupt()) return;
  host_.SetMarketTimerEnabled(false);
  if (host_.AskRestartAfterBankruptcy()) {
    host_.CloseTicket();
    ResetGame();
  }
}

// By now the options carry their expiry values and every row's profit is its settlement result.
void GameSession::EndGame() {
  holdings_.Settle();
  UpdateAccount();
  host_.ShowGameOver();
}

}  // namespace dz::game
