/*
 * Tests for GameSession driven through GameFixture's in-memory controls and host: each tick
 * advances the market one day, and the tests read back the market list, candle series, account
 * texts, caption and host counters. ResetGame restores the starting market and account, a tick
 * does nothing while the ticket is visible, day 150 settles the holdings and ends the game, and
 * equity below zero stops the timer and asks whether to restart. The host's answer and game-over
 * callback are set per test, so a dialog can call back into the session.
 */
#include "game/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "tests/game/game_fixture.h"

namespace dz::game {
namespace {

using testing::GameFixture;
using testing::MemoryTable;

// Local time at the fixture's start: 2026-12-12 16:00:00.250 as a day number.
constexpr double kStartDayNumber = 46368 + (16 * 3600 + 0.25) / 86400;

class GameSessionTest : public GameFixture {
 protected:
  // The market clock as it runs: three seconds between ticks.
  void PlayDays(int days) {
    // Advancing before each Tick gives every day a different clock time and so different draws.
    for (int i = 0; i < days; ++i) {
      clock.advance(3000);
      session.Tick();
    }
  }
};

// The list shows the options at 250 and 220 while MarketState starts them at 70 and 10; a trade
// and five played days come first, so the reset has holdings, series and state to clear.
TEST_F(GameSessionTest, ResetPutsBackTheStartingPositionAndLeavesRateAndCaption) {
  EXPECT_EQ(market.Rows(), (std::vector<MemoryTable::Row>{
                               {"豆粕m1809", "---", "2650"}, {"m1809-C-2600", "2600", "250"}, {"m1809-P-2700", "2700", "220"}}));
  EXPECT_EQ(cash.Text(), "100000");
  EXPECT_EQ(closeEarn.Text(), "0");
  EXPECT_EQ(cap.Text(), "100000");
  EXPECT_TRUE(host.timerEnabled);

  Trade("买", Instrument::Futures, "3");
  PlayDays(5);
  host.SetMarketTimerEnabled(false);
  rate.SetText("1.23%");
  session.ResetGame();
  EXPECT_EQ(holdings.RowCount(), 0);
  EXPECT_EQ(series1.PointCount() + series2.PointCount() + series3.PointCount(), 0);
  EXPECT_EQ(market.Cell(0, kMarketLatestPrice), "2650");
  EXPECT_EQ(cash.Text(), "100000");
  EXPECT_EQ(session.Market().DayCount, 0);
  EXPECT_EQ(session.Market().StartCapital, 100000);
  EXPECT_TRUE(host.timerEnabled);
  EXPECT_EQ(rate.Text(), "1.23%");  // until the next account update
  // The reset writes this fixed countdown; the first tick replaces it with 150.
  EXPECT_EQ(caption.Text(), "离最后行权日还有146天");
}

// One tick counts the caption down to 150 and adds one candle to each series, dated at the tick's
// local day number, with the options a day later than the futures.
TEST_F(GameSessionTest, FirstTickCountsDownAndAppendsOneCandlePerInstrument) {
  PlayDays(1);
  EXPECT_EQ(caption.Text(), "离最后行权日还有150天");
  ASSERT_EQ(series1.PointCount(), 1);
  ASSERT_EQ(series2.PointCount(), 1);
  ASSERT_EQ(series3.PointCount(), 1);
  const double now = kStartDayNumber + 3000 / 86400000.0;
  EXPECT_NEAR(series1.Points()[0].Date, now, 1e-9);
  EXPECT_NEAR(series2.Points()[0].Date, now + 1, 1e-9);  // options one day after the futures
  EXPECT_NEAR(series3.Points()[0].Date, now + 1, 1e-9);
  EXPECT_EQ(series1.Points()[0].Value.Open, 2650);
  EXPECT_EQ(series2.Points()[0].Value.Open, 250);  // where the market list stood at reset
  EXPECT_EQ(series3.Points()[0].Value.Open, 220);

  // The latest prices: the futures without decimals, the options with one.
  const Candle& futures = series1.Points()[0].Value;
  // The list shows the futures close rounded to whole units, so within 0.5 of the candle close,
  // and the options at the close itself with one decimal ending in 0 or 5.
  EXPECT_NEAR(Number(market.Cell(0, kMarketLatestPrice)), futures.Close, 0.5);
  EXPECT_TRUE(std::regex_match(market.Cell(0, kMarketLatestPrice), std::regex("[0-9]+")));
  EXPECT_EQ(Number(market.Cell(1, kMarketLatestPrice)), series2.Points()[0].Value.Close);
  EXPECT_TRUE(std::regex_match(market.Cell(1, kMarketLatestPrice), std::regex("[0-9]+\\.[05]")));
  EXPECT_EQ(Number(market.Cell(2, kMarketLatestPrice)), series3.Points()[0].Value.Close);
  EXPECT_EQ(rate.Text(), "0.00%");
}

// While the host reports the ticket as visible, ticks neither advance the day nor touch the
// caption or series; the first tick after hiding it plays day 1.
TEST_F(GameSessionTest, TheOpenTicketFreezesTheMarket) {
  host.ticketVisible = true;
  PlayDays(3);
  EXPECT_EQ(session.Market().DayCount, 0);
  EXPECT_EQ(caption.Text(), "dedozo");
  EXPECT_EQ(series1.PointCount(), 0);
  host.ticketVisible = false;
  PlayDays(1);
  EXPECT_EQ(session.Market().DayCount, 1);
  EXPECT_EQ(caption.Text(), "离最后行权日还有150天");
}

// Day 150 adds no candle and sets the options to intrinsic values, and the list shows the call
// rounded half to even at one decimal. Day 151 only refreshes, and later ticks are ignored, as the
// overwritten caption shows.
TEST_F(GameSessionTest, LastDaysExpiryAndTheTicksAfterTheEnd) {
  PlayDays(149);
  EXPECT_EQ(caption.Text(), "离最后行权日还有2天");
  EXPECT_EQ(series1.PointCount(), 149);
  EXPECT_EQ(host.gameOvers, 0);

  PlayDays(1);  // day 150: intrinsic values, no candle, the game ends
  EXPECT_EQ(caption.Text(), "离最后行权日还有1天");
  EXPECT_EQ(series1.PointCount(), 149);
  EXPECT_EQ(series2.PointCount(), 149);
  EXPECT_EQ(series3.PointCount(), 149);
  // A reference, so the later checks see the state after the following ticks.
  const MarketState& state = session.Market();
  EXPECT_EQ(state.Call.Price, std::max(state.Futures.Price - 2600, 0.0));
  EXPECT_EQ(state.Put.Price, std::max(2700 - state.Futures.Price, 0.0));
  EXPECT_EQ(Number(market.Cell(1, kMarketLatestPrice)), fw::RoundHalfEven(state.Call.Price * 10) / 10);
  EXPECT_EQ(host.gameOvers, 1);

  PlayDays(1);  // day 151 only refreshes
  EXPECT_EQ(caption.Text(), "离最后行权日还有0天");
  EXPECT_EQ(state.DayCount, 151);
  caption.SetText("unchanged");
  PlayDays(3);
  EXPECT_EQ(caption.Text(), "unchanged");
  EXPECT_EQ(state.DayCount, 151);
  EXPECT_EQ(host.gameOvers, 1);
}

// Three lots of each at 2650 and 250, ten tonnes a lot, so each price point is worth 30.
// Settlement closes everything, so cash equals capital, and the return is settled / 100000 in
// percent, that is settled / 1000.
TEST_F(GameSessionTest, GameEndSettlesAtIntrinsicValueAndShowsTheReturn) {
  Trade("买", Instrument::Futures, "3");
  Trade("买", Instrument::Call, "3");
  std::string resultText;
  // The game-over callback reads the rate text as it stands when the dialog is raised, after
  // settlement.
  host.onGameOver = [&] { resultText = GameOverResultText(rate.Text()); };
  PlayDays(150);
  ASSERT_EQ(host.gameOvers, 1);
  ASSERT_EQ(host.bankruptcyPrompts, 0);

  // Per lot: long futures (F − cost) × 10, long call (max(F − 2600, 0) − cost) × 10.
  const double F = session.Market().Futures.Price;
  const double settled = (F - 2650) * 30 + (std::max(F - 2600, 0.0) - 250) * 30;
  EXPECT_EQ(holdings.RowCount(), 0);
  EXPECT_NEAR(Number(closeEarn.Text()), settled, 1e-6);
  EXPECT_NEAR(Number(cap.Text()), 100000 + settled, 1e-6);
  EXPECT_EQ(cash.Text(), cap.Text());
  EXPECT_NEAR(Number(rate.Text().substr(0, rate.Text().size() - 1)), settled / 1000, 0.005);
  EXPECT_EQ(resultText, "您收益率：" + rate.Text());
}

TEST_F(GameSessionTest, GameEndWithoutHoldingsShowsTheUnchangedReturn) {
  std::string resultText;
  host.onGameOver = [&] { resultText = GameOverResultText(rate.Text()); };
  PlayDays(150);
  EXPECT_EQ(closeEarn.Text(), "0");
  EXPECT_EQ(resultText, "您收益率：0.00%");
}

// The game-over handler plays another tick inside the outer one, reaching day 151, and then
// resets; when the outer tick returns, the session is at day 0 with the timer on, and the next
// tick plays day 1 again.
TEST_F(GameSessionTest, RestartFromTheGameOverDialogAfterANestedTick) {
  PlayDays(149);
  host.onGameOver = [&] {
    PlayDays(1);  // the timer keeps running while the dialog is open
    EXPECT_EQ(caption.Text(), "离最后行权日还有0天");
    session.ResetGame();  // "好的"
  };
  PlayDays(1);
  EXPECT_EQ(host.gameOvers, 1);
  EXPECT_EQ(session.Market().DayCount, 0);
  EXPECT_EQ(series1.PointCount(), 0);
  EXPECT_EQ(market.Cell(1, kMarketLatestPrice), "250");
  EXPECT_TRUE(host.timerEnabled);
  PlayDays(1);
  EXPECT_EQ(caption.Text(), "离最后行权日还有150天");
}

// Equity is 100000 plus the closed profit: −100000 leaves exactly 0 and no prompt, while
// −100000.01 leaves −0.01, which prompts and stops the timer. Each case resets first so prompts
// are counted per case.
TEST_F(GameSessionTest, BankruptcyBelowZeroEquityOnly) {
  const struct {
    const char* closed;
    bool prompted;
  } cases[] = {{"-100000", false}, {"-100000.01", true}};
  for (const auto& c : cases) {
    session.ResetGame();
    host.bankruptcyPrompts = 0;
    closeEarn.SetText(c.closed);
    session.UpdateAccount();
    EXPECT_EQ(host.bankruptcyPrompts, c.prompted ? 1 : 0) << c.closed;
    EXPECT_EQ(host.timerEnabled, !c.prompted) << c.closed;
  }
}

// Answering no leaves the account as it is; each later account update finds it still below zero
// and asks again.
TEST_F(GameSessionTest, BankruptcyAnsweredNoKeepsTheMarketStoppedAndAsksAgain) {
  closeEarn.SetText("-100000.01");
  session.UpdateAccount();
  EXPECT_EQ(cap.Text(), "-0.01");
  EXPECT_EQ(rate.Text(), "-100.00%");
  EXPECT_FALSE(host.timerEnabled);
  session.UpdateAccount();
  EXPECT_EQ(host.bankruptcyPrompts, 2);
  EXPECT_EQ(closeEarn.Text(), "-100000.01");
}

// A short of 40 lots at 1000 against a market at 2650 loses far more than the capital when marked,
// so marking alone prompts; yes hides the ticket and restarts with an empty table and full
// capital.
TEST_F(GameSessionTest, BankruptcyAnsweredYesClosesTheTicketAndRestarts) {
  holdings.AddRow({"豆粕m1809", "卖", "1000", "40", "0", "0"});  // short far below the market
  host.ticketVisible = true;
  host.answerYes = true;
  session.MarkToMarket();
  EXPECT_EQ(host.bankruptcyPrompts, 1);
  EXPECT_FALSE(host.ticketVisible);
  EXPECT_EQ(holdings.RowCount(), 0);
  EXPECT_EQ(cap.Text(), "100000");
  EXPECT_TRUE(host.timerEnabled);
}

// On the last day the prompt comes before the game-over dialog: yes restarts and no game-over is
// counted. With no there are two more prompts that day, making three in all, and the game still
// ends.
TEST_F(GameSessionTest, BankruptcyOnTheLastDay) {
  // Yes: the new game skips the end of the old one.
  PlayDays(149);
  closeEarn.SetText("-200000");
  host.answerYes = true;
  PlayDays(1);
  EXPECT_EQ(host.bankruptcyPrompts, 1);
  EXPECT_EQ(host.gameOvers, 0);
  EXPECT_EQ(session.Market().DayCount, 0);

  // No: asked again after the settlement, and the dialog shows all the same.
  host.answerYes = false;
  PlayDays(149);
  closeEarn.SetText("-200000");
  PlayDays(1);
  EXPECT_EQ(host.bankruptcyPrompts, 3);
  EXPECT_EQ(host.gameOvers, 1);
}

// The interval is the slider position in seconds.
TEST(GameTexts, SpeedAndResult) {
  const struct {
    int position, intervalMs;
    const char* label;
  } cases[] = {{1, 1000, "行情更新速度：1秒"}, {3, 3000, "行情更新速度：3秒"}, {20, 20000, "行情更新速度：20秒"}};
  for (const auto& c : cases) {
    const MarketSpeed speed = MarketSpeedAt(c.position);
    EXPECT_EQ(speed.IntervalMs, c.intervalMs);
    EXPECT_EQ(speed.LabelText, c.label);
  }
  EXPECT_EQ(GameOverResultText("-12.35%"), "您收益率：-12.35%");
  EXPECT_EQ(CountdownCaption(150), "离最后行权日还有150天");
}

}  // namespace
}  // namespace dz::game
