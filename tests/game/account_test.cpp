/*
 * Checks the game's pure calculations: reading a trade side and an instrument name from text,
 * valuing one holding into margin and profit texts, formatting amounts, and combining starting
 * capital, closed profit and holding figures into equity, cash, return rate and bankruptcy. Each
 * test runs a table of cases through the function and then its text formatter with default
 * FormatSettings, so every expectation is a displayed string.
 */
#include "game/account.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/market_at.h"

namespace dz::game {
namespace {

using testing::MarketAt;

// One default FormatSettings shared by every case, so all expected texts are formatted the same
// way.
const fw::FormatSettings kSettings;

TEST(SideFromText, BuyIsLongAndAnythingElseShort) {
  EXPECT_EQ(SideFromText("买"), Side::Long);
  EXPECT_EQ(SideFromText("卖"), Side::Short);
  EXPECT_EQ(SideFromText(""), Side::Short);
  EXPECT_EQ(InstrumentByName("m1809-P-2700"), Instrument::Put);
  // Names must match exactly; a trailing space gives nullopt.
  EXPECT_EQ(InstrumentByName("m1809-C-2600 "), std::nullopt);
}

TEST(ValueHolding, MarginAndProfitTexts) {
  const struct {
    const char* name;
    Instrument instrument;
    Side side;
    double cost;
    int quantity;
    MarketState state;
    const char* margin;
    const char* profit;
  } cases[] = {
      {"long futures at the price", Instrument::Futures, Side::Long, 2650, 10, MarketAt(2650, 250, 220), "18550.00",
       "0.00"},
      {"long futures after a rise", Instrument::Futures, Side::Long, 2650, 10, MarketAt(2662.3, 250, 220), "18636.10",
       "1230.00"},
      {"short futures after a fall", Instrument::Futures, Side::Short, 2650, 10, MarketAt(2600, 250, 220), "18200.00",
       "5000.00"},
      {"long call at the price", Instrument::Call, Side::Long, 250, 10, MarketAt(2650, 250, 220), "0", "0"},
      {"long call after a fall to 70", Instrument::Call, Side::Long, 250, 10, MarketAt(2650, 70, 10), "0",
       "-18000"},
      {"long call at an average cost", Instrument::Call, Side::Long, 252.666666666667, 3, MarketAt(2650, 253, 220), "0",
       "10.00"},
      {"short call at the price", Instrument::Call, Side::Short, -250, 10, MarketAt(2650, 250, 220), "43550", "0"},
      {"short call after a rise", Instrument::Call, Side::Short, -250, 10, MarketAt(2650, 260, 220), "44550", "-1000"},
      {"short put in the money", Instrument::Put, Side::Short, -200, 2, MarketAt(2650, 250, 205.5), "7820", "-110"},
      {"long put expired worthless", Instrument::Put, Side::Long, 12.5, 4, MarketAt(2800, 200, 0), "0", "-500"},
  };
  for (const auto& c : cases) {
    const HoldingValue value = ValueHolding(c.instrument, c.side, c.cost, c.quantity, c.state);
    const HoldingTexts texts = HoldingValueTexts(c.instrument, value, kSettings);
    EXPECT_EQ(texts.Margin, c.margin) << c.name;
    EXPECT_EQ(texts.Profit, c.profit) << c.name;
  }
}

TEST(AmountText, GeneralFormForWholeNumbersElseTwoDecimals) {
  const struct {
    double amount;
    const char* text;
  } cases[] = {
      {100000, "100000"}, {81450, "81450"}, {-1000, "-1000"},      {0, "0"},
      {-0.0, "0"},        {81450.5, "81450.50"}, {-0.004, "0.00"}, {12.345678, "12.35"},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountText(c.amount, kSettings), c.text) << c.amount;
}

TEST(ComputeAccount, FiguresFromHoldings) {
  const struct {
    const char* name;
    double closed;
    std::vector<HoldingFigures> rows;
    const char* equity;
    const char* cash;
    // Long futures: 100000 − 18550 margin leaves 81450 cash. A long call pays 250 × 10 × 10 in
    // premium, leaving 75000, and its profit shows only in equity. In the mixed case, equity is
    // 100000 + 1234.5 + 240 − 30 − 110 = 101334.50, and 1334.50 over 100000 gives a rate of 1.33%.
    const char* rate;
  } cases[] = {
      {"no holdings", 0, {}, "100000", "100000", "0.00%"},
      {"long futures", 0, {{false, 2650, 10, 18550, 0}}, "100000", "81450", "0.00%"},
      {"long call: premium paid, profit in equity only", 0, {{true, 250, 10, 0, 0}}, "100000", "75000", "0.00%"},
      {"long call gaining", 0, {{true, 250, 10, 0, 500}}, "100500", "75000", "0.50%"},
      {"short call: premium received", 0, {{true, -250, 10, 43550, 0}}, "100000", "81450", "0.00%"},
      {"short call losing: cash falls twice the loss", 0, {{true, -250, 10, 44550, -1000}}, "99000", "79450",
       "-1.00%"},
      {"closed profit and a mix",
       1234.5,
       {{false, 2650, 2, 3710, 240}, {true, 250, 1, 0, -30}, {true, -200, 2, 7820, -110}},
       "101334.50",
       "91334.50",
       "1.33%"},
  };
  for (const auto& c : cases) {
    const AccountFigures figures = ComputeAccount(100000, c.closed, c.rows);
    const AccountTexts texts = AccountFigureTexts(figures, kSettings);
    EXPECT_EQ(texts.Equity, c.equity) << c.name;
    EXPECT_EQ(texts.Cash, c.cash) << c.name;
    EXPECT_EQ(texts.Rate, c.rate) << c.name;
    EXPECT_FALSE(figures.Bankrupt()) << c.name;
  }
}

// 12345.6 over 100000 rounds to 12.35%. Bankruptcy needs a loss beyond the capital: −100000.01 is
// bankrupt, but exactly −100000 is not.
TEST(ComputeAccount, RateTextAndBankruptcyEdge) {
  const std::vector<HoldingFigures> none;
  EXPECT_EQ(AccountFigureTexts(ComputeAccount(100000, 12345.6, none), kSettings).Rate, "12.35%");
  EXPECT_EQ(AccountFigureTexts(ComputeAccount(100000, -5500, none), kSettings).Rate, "-5.50%");
  EXPECT_TRUE(ComputeAccount(100000, -100000.01, none).Bankrupt());
  EXPECT_FALSE(ComputeAccount(100000, -100000, none).Bankrupt());
}

}  // namespace
}  // namespace dz::game
