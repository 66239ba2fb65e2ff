/*
 * Tests for HoldingsBook, which keeps positions as text rows (name, side, cost, quantity, margin,
 * profit) in a table, and a running closed profit in a text control. Each case builds a Book from
 * given texts, calls one operation with a MarketState from MarketAt, and compares the resulting
 * cells and closed-profit text exactly, so number formatting is checked along with the arithmetic.
 * ExecuteTrade books, averages and closes rows; WriteOffExercised, MarkToMarket, Account and
 * Settle are checked on the same row layout.
 */
#include "game/holdings.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/game_fixture.h"
#include "tests/game/market_at.h"

namespace dz::game {
namespace {

using testing::MarketAt;
using testing::MemoryTable;
using testing::MemoryText;
using Rows = std::vector<MemoryTable::Row>;

// Default format settings shared by every book; all expected texts are written for them.
const fw::FormatSettings kSettings;

// A holdings table and closed-profit label filled with given texts.
struct Book {
  // Members are built in declaration order, so table and closedProfit exist before book takes
  // them; the rows are added in the body, after book is built.
  Book(const Rows& rows, const char* closed) : closedProfit(closed) {
    for (const auto& row : rows) table.AddRow(row);
  }
  MemoryTable table;
  MemoryText closedProfit;
  HoldingsBook book{table, closedProfit, kSettings};
};

// Worked numbers: 10 futures lots at 2650 hold 2650 × 10 × 10 × 0.07 = 18550 of margin; a short
// call holds (250 + 2650 × 0.07) × 100 = 43550; averaging 10 at -250 with 10 at -260 gives -255,
// and its margin (255 + 185.5) × 200 = 88100 uses that averaged premium, not the quoted 260.
// Closing 4 of 10 realises 1230 × 4 / 10 = 492 and leaves 738.
TEST(ExecuteTrade, BooksNewRowsAdditionsAndClosings) {
  const struct {
    const char* name;
    Rows before;
    const char* closedBefore;
    const char *instrument, *side, *price, *quantity;
    MarketState state;
    Rows after;
    const char* closedAfter;
  } cases[] = {
      {"a new futures row at the trade price", {}, "0", "豆粕m1809", "买", "2650", "10", MarketAt(2650, 70, 10),
       {{"豆粕m1809", "买", "2650", "10", "18550.00", "0"}}, "0"},
      {"a new short call keeps its premium as a negative cost", {}, "0", "m1809-C-2600", "卖", "250", "10",
       MarketAt(2650, 250, 220), {{"m1809-C-2600", "卖", "-250", "10", "43550.00", "0"}}, "0"},
      {"a new long put ties up no margin", {}, "0", "m1809-P-2700", "买", "220.5", "3", MarketAt(2650, 250, 220),
       {{"m1809-P-2700", "买", "220.5", "3", "0.00", "0"}}, "0"},
      {"the quantity text is kept as typed", {}, "0", "豆粕m1809", "卖", "2650", "007", MarketAt(2650, 70, 10),
       {{"豆粕m1809", "卖", "2650", "007", "12985.00", "0"}}, "0"},
      {"an addition at the average cost",
       {{"m1809-C-2600", "买", "250", "10", "0", "-50"}}, "0", "m1809-C-2600", "买", "255", "5",
       MarketAt(2650, 245, 220), {{"m1809-C-2600", "买", "251.666666666667", "15", "0.00", "-50"}}, "0"},
      {"a short option addition averages the negative premiums",
       {{"m1809-C-2600", "卖", "-250", "10", "43550", "-1000"}}, "0", "m1809-C-2600", "卖", "260", "10",
       MarketAt(2650, 260, 220), {{"m1809-C-2600", "卖", "-255", "20", "88100.00", "-1000"}}, "0"},
      {"closing part realises the marked profit in proportion, whatever the price",
       {{"豆粕m1809", "买", "2650", "10", "18636.10", "1230.00"}}, "0", "豆粕m1809", "卖", "2600", "4",
       MarketAt(2662.3, 70, 10), {{"豆粕m1809", "买", "2650", "6", "11181.66", "738.00"}}, "492"},
      {"closing all removes the row; a fractional closed profit has two decimals",
       {{"m1809-C-2600", "买", "250", "2", "0", "-30.5"}, {"豆粕m1809", "卖", "2650", "1", "1855.00", "0.00"}},
       "100", "m1809-C-2600", "卖", "248", "2", MarketAt(2650, 247, 220),
       {{"豆粕m1809", "卖", "2650", "1", "1855.00", "0.00"}}, "69.50"},
  };
  // A fresh Book per case, so no rows or closed profit carry over between cases.
  for (const auto& c : cases) {
    Book b(c.before, c.closedBefore);
    b.book.ExecuteTrade(c.instrument, c.side, c.price, c.quantity, c.state);
    EXPECT_EQ(b.table.Rows(), c.after) << c.name;
    EXPECT_EQ(b.closedProfit.Text(), c.closedAfter) << c.name;
  }
}

// An empty quantity and a non-numeric price fail conversion, and a name outside the market fails
// with the base exception; each throw leaves the row and the closed profit as they were.
TEST(ExecuteTrade, BadTextsAndNamesBookNothing) {
  const Rows rows = {{"豆粕m1809", "买", "2650", "10", "18550.00", "0.00"}};
  Book b(rows, "0");
  EXPECT_THROW(b.book.ExecuteTrade("豆粕m1809", "卖", "2650", "", MarketAt(2650, 70, 10)), fw::EConvertError);
  EXPECT_THROW(b.book.ExecuteTrade("豆粕m1809", "卖", "abc", "1", MarketAt(2650, 70, 10)), fw::EConvertError);
  EXPECT_THROW(b.book.ExecuteTrade("棉花", "买", "100", "1", MarketAt(2650, 70, 10)), fw::Exception);
  EXPECT_EQ(b.table.Rows(), rows);
  EXPECT_EQ(b.closedProfit.Text(), "0");
}

// Only the long row shrinks; the short row of the same name is left alone. Each exercised lot
// takes its cost × 10 off the closed profit: 120 − 3 × 250 × 10 = −7380, then −7380 − 2 × 2500 =
// −12380, and the row's marked profit of −900 is dropped without being realised.
TEST(WriteOffExercised, LowersTheLongRowAndTakesThePremiumOffTheClosedProfit) {
  Book b({{"m1809-C-2600", "卖", "-300", "4", "0", "0"}, {"m1809-C-2600", "买", "250", "5", "0", "-900"}}, "120");
  b.book.WriteOffExercised("m1809-C-2600", 3);
  EXPECT_EQ(b.closedProfit.Text(), "-7380");
  EXPECT_EQ(b.table.Rows(), (Rows{{"m1809-C-2600", "卖", "-300", "4", "0", "0"},
                                  {"m1809-C-2600", "买", "250", "2", "0", "-900"}}));
  b.book.WriteOffExercised("m1809-C-2600", 2);
  EXPECT_EQ(b.closedProfit.Text(), "-12380");
  EXPECT_EQ(b.table.Rows(), (Rows{{"m1809-C-2600", "卖", "-300", "4", "0", "0"}}));
  b.book.WriteOffExercised("m1809-C-2600", 1);  // no long row left: nothing happens
  EXPECT_EQ(b.closedProfit.Text(), "-12380");
}

// Futures: profit (2662.3 − 2650) × 100 = 1230, margin 2662.3 × 100 × 0.07 = 18636.10. Short call:
// margin (260 + 186.361) × 100 = 44636.10, profit (250 − 260) × 100 = −1000. A row whose name is
// not in the market keeps its texts.
TEST(HoldingsBook, MarkToMarketRewritesKnownRowsAndAccountSumsTheTexts) {
  Book b({{"豆粕m1809", "买", "2650", "10", "1", "2"},
          {"棉花", "买", "100", "1", "7", "8"},
          {"m1809-C-2600", "卖", "-250", "10", "3", "4"}},
         "0");
  b.book.MarkToMarket(MarketAt(2662.3, 260, 220));
  EXPECT_EQ(b.table.Rows(), (Rows{{"豆粕m1809", "买", "2650", "10", "18636.10", "1230.00"},
                                  {"棉花", "买", "100", "1", "7", "8"},
                                  {"m1809-C-2600", "卖", "-250", "10", "44636.10", "-1000"}}));
  // The unknown row is removed so Account sums only the two marked rows.
  b.table.DeleteRow(1);
  b.closedProfit.SetText("-30.25");
  const AccountFigures figures = b.book.Account(100000);
  EXPECT_NEAR(figures.Equity, 100000 - 30.25 + 1230 - 1000, 1e-6);
  // Cash: margined profits less margins, plus the premium received (a negative cost).
  EXPECT_NEAR(figures.Cash, 100000 - 30.25 + 1230 - 1000 - 18636.10 - 44636.10 + 25000, 1e-6);
}

// 100 + 1230 − 18000 + 56.3 = −16613.7: each row's profit text is added as it stands, whatever its
// side.
TEST(HoldingsBook, SettleAddsEveryProfitToTheClosedProfitAndEmptiesTheTable) {
  Book b({{"豆粕m1809", "买", "2650", "10", "18636.10", "1230.00"},
          {"m1809-C-2600", "买", "250", "10", "0", "-18000"},
          {"m1809-P-2700", "卖", "-100", "1", "1000", "56.3"}},
         "100");
  b.book.Settle();
  EXPECT_EQ(b.closedProfit.Text(), "-16613.7");
  EXPECT_EQ(b.table.RowCount(), 0);
}

}  // namespace
}  // namespace dz::game
