/*
 * Tests for TradeTicket, the order dialog over GameFixture's controls: Open fills the caption,
 * instrument box and price from the market list, works out the largest allowed quantity and cuts
 * the quantity edit down to it; typing and the spin buttons stay within that maximum; Confirm
 * books the order into the holdings and updates the account. Exercise turns long options into
 * futures at the strike, and for calls it closes short futures before opening new ones.
 */
#include "game/ticket.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace dz::game {
namespace {

using testing::GameFixture;
using testing::MemoryTable;
using Rows = std::vector<MemoryTable::Row>;

class TradeTicketTest : public GameFixture {
 protected:
  // Sets the text and then fires the change handler, as typing in the edit does; the handler
  // applies the limits.
  void Type(std::string_view quantity) {
    quantityEdit.SetText(quantity);
    ticket.QuantityChanged();
  }
};

// Maximums with 100000 of cash: futures take cash / price = 37, bought options cash / (price ×
// 10), and sold options cash / ((internal premium + futures × 7%) × 10), using the internal 70 and
// 10 instead of the listed 250 and 220; a short put gives 100000 / 1955 = 51.
TEST_F(TradeTicketTest, OpeningShowsTheOrderAndItsMaximumAtTheStart) {
  const struct {
    const char* action;
    Instrument instrument;
    TicketAction shown;
    const char* price;
    int maximum;
  } cases[] = {
      {"买", Instrument::Futures, TicketAction::Buy, "2650", 37},    // 100000 / 2650
      {"卖", Instrument::Futures, TicketAction::Sell, "2650", 37},
      {"买", Instrument::Call, TicketAction::Buy, "250", 40},        // 100000 / 250 / 10
      {"卖", Instrument::Call, TicketAction::Sell, "250", 39},       // margin (70 + 185.5) per tonne
      {"买", Instrument::Put, TicketAction::Buy, "220", 45},
      {"卖", Instrument::Put, TicketAction::Sell, "220", 51},        // margin (10 + 185.5) per tonne
      {"行权", Instrument::Call, TicketAction::Exercise, "250", 0},  // no long call held
  };
  // Each case starts from a quantity of 1000, which Open cuts down to the maximum, or to 0 when
  // nothing is allowed.
  for (const auto& c : cases) {
    quantityEdit.SetText("1000");
    ticket.Open(c.action, int(c.instrument));  // re-targets the ticket while it is shown
    EXPECT_TRUE(host.ticketVisible);
    EXPECT_EQ(ticketCaption.Text(), c.action);
    EXPECT_EQ(host.ticketAction, c.shown) << c.action;
    EXPECT_EQ(priceEdit.Text(), c.price);
    EXPECT_EQ(instrumentBox.ItemIndex(), int(c.instrument));
    EXPECT_EQ(instrumentBox.Text(), market.Cell(int(c.instrument), kMarketName));
    EXPECT_EQ(ticket.MaxVolume(), c.maximum) << c.action << " " << c.price;
    EXPECT_EQ(quantityEdit.Text(), c.maximum > 0 ? std::to_string(c.maximum) : "0");
  }
  EXPECT_EQ(ticket.NewFuturesCapacity(), 3);  // 100000 / 2650 / 10
}

// Only ASCII digits are accepted; the full-width five, letters, signs, spaces and control keys are
// refused.
TEST_F(TradeTicketTest, QuantityEditingRules) {
  for (const char32_t c : {U'0', U'5', U'9'}) EXPECT_TRUE(TradeTicket::AcceptsQuantityCharacter(c));
  for (const char32_t c : {U'a', U'-', U'.', U' ', U'\b', U'５', U'一'}) {
    EXPECT_FALSE(TradeTicket::AcceptsQuantityCharacter(c)) << int(c);
  }

  ticket.Open("买", int(Instrument::Futures));  // maximum 37
  // Typed texts are checked against the maximum of 37: 50 is cut to 37 and −3 to 0, while 00, an
  // empty text and 12a stay as typed.
  const struct {
    const char *typed, *shown;
  } typing[] = {{"5", "5"}, {"50", "37"}, {"00", "00"}, {"", ""}, {"-3", "0"}, {"12a", "12a"}};
  for (const auto& t : typing) {
    Type(t.typed);
    EXPECT_EQ(quantityEdit.Text(), t.shown) << t.typed;
  }

  // Spin steps by one and stops at 37 and at 0; FillMaximum writes the maximum.
  Type("36");
  ticket.Spin(SpinDirection::Up);
  EXPECT_EQ(quantityEdit.Text(), "37");
  ticket.Spin(SpinDirection::Up);
  EXPECT_EQ(quantityEdit.Text(), "37");
  ticket.Spin(SpinDirection::Down);
  EXPECT_EQ(quantityEdit.Text(), "36");
  Type("0");
  ticket.Spin(SpinDirection::Down);
  EXPECT_EQ(quantityEdit.Text(), "0");
  ticket.FillMaximum();
  EXPECT_EQ(quantityEdit.Text(), "37");
  Type("");
  // Spin needs a number, so an empty quantity throws.
  EXPECT_THROW(ticket.Spin(SpinDirection::Up), fw::EConvertError);
  // An emptied quantity fails the conversion when the ticket opens, after the maximum is set.
  EXPECT_THROW(ticket.Open("行权", int(Instrument::Put)), fw::EConvertError);
  EXPECT_TRUE(host.ticketVisible);
  EXPECT_EQ(ticket.MaxVolume(), 0);

  quantityEdit.SetText("7");  // maximum 0: "最大" changes nothing
  ticket.FillMaximum();
  EXPECT_EQ(quantityEdit.Text(), "7");
}

// Both 0 and 00 give the zero-quantity message and keep the ticket open; an empty quantity throws
// before any message, so only two messages exist and nothing is booked.
TEST_F(TradeTicketTest, ConfirmRefusesAZeroOrMissingQuantity) {
  ticket.Open("买", int(Instrument::Futures));
  for (const char* quantity : {"0", "00"}) {
    Type(quantity);
    ticket.Confirm();
    EXPECT_EQ(host.messages.back(), "数量不能为0");
    EXPECT_TRUE(host.ticketVisible);
  }
  Type("");
  EXPECT_THROW(ticket.Confirm(), fw::EConvertError);
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_TRUE(host.ticketVisible);
  EXPECT_EQ(holdings.RowCount(), 0);
}

// The margin 2650 × 100 × 0.07 = 18550 comes out of cash; capital stays 100000 because the
// position has no profit yet.
TEST_F(TradeTicketTest, BuyingTenFuturesLotsAtTheStart) {
  Trade("买", Instrument::Futures, "10");
  EXPECT_EQ(holdings.Rows(), (Rows{{"豆粕m1809", "买", "2650", "10", "18550.00", "0.00"}}));
  EXPECT_EQ(cash.Text(), "81450");
  EXPECT_EQ(cap.Text(), "100000");
  EXPECT_EQ(rate.Text(), "0.00%");
  EXPECT_EQ(closeEarn.Text(), "0");
  EXPECT_FALSE(host.ticketVisible);
  EXPECT_EQ(ticket.MaxVolume(), 30);  // refreshed from the new cash: 81450 / 2650
}

// The edit shows the listed 250, but the position is marked at the internal call price 70 until
// the first tick: cash 100000 − 250 × 100 = 75000, capital 100000 − 18000 = 82000, rate −18%.
TEST_F(TradeTicketTest, BuyingTenCallLotsBeforeTheFirstTickIsValuedWithTheInternalPrice) {
  ticket.Open("买", int(Instrument::Call));
  EXPECT_EQ(priceEdit.Text(), "250");
  Type("10");
  ticket.Confirm();
  EXPECT_EQ(holdings.Rows(), (Rows{{"m1809-C-2600", "买", "250", "10", "0", "-18000"}}));  // (70 − 250) × 100
  EXPECT_EQ(cash.Text(), "75000");
  EXPECT_EQ(cap.Text(), "82000");
  EXPECT_EQ(rate.Text(), "-18.00%");
}

// With five long futures a sell can only close them, so the maximum is 5 and typing 9 shows 5. A
// new buy is sized from cash less the 9275 margin (2650 × 50 × 0.07): 90725 / 2650 = 34; buying 2
// more averages into one row of 7 with margin 12985.
TEST_F(TradeTicketTest, AnOppositeHoldingLimitsTheTicketToClosingIt) {
  Trade("买", Instrument::Futures, "5");
  ticket.Open("卖", int(Instrument::Futures));
  EXPECT_EQ(ticket.MaxVolume(), 5);
  Type("9");
  EXPECT_EQ(quantityEdit.Text(), "5");
  ticket.Cancel();
  EXPECT_FALSE(host.ticketVisible);

  ticket.Open("买", int(Instrument::Futures));
  EXPECT_EQ(ticket.MaxVolume(), 34);  // cash 100000 − 9275 of margin
  Type("2");
  ticket.Confirm();
  EXPECT_EQ(holdings.Rows(), (Rows{{"豆粕m1809", "买", "2650", "7", "12985.00", "0.00"}}));
}

// Closing a selected row opens the opposite ticket for its instrument and quantity; confirming it
// realises the profit marked at the tick, not one worked out at the ticket price.
TEST_F(TradeTicketTest, DoubleClickingAHoldingClosesIt) {
  ticket.CloseSelectedHolding();  // nothing selected
  EXPECT_FALSE(host.ticketVisible);

  Trade("买", Instrument::Futures, "10");
  clock.advance(3000);
  session.Tick();
  const std::string marked = holdings.Cell(0, kHoldingProfit);
  holdings.Select(0);
  ticket.CloseSelectedHolding();
  EXPECT_EQ(ticketCaption.Text(), "卖");
  EXPECT_EQ(instrumentBox.ItemIndex(), int(Instrument::Futures));
  EXPECT_EQ(quantityEdit.Text(), "10");
  ticket.Confirm();
  EXPECT_EQ(holdings.RowCount(), 0);
  EXPECT_NEAR(Number(closeEarn.Text()), Number(marked), 1e-6);  // the last marked profit, not the trade price
  EXPECT_NEAR(Number(cap.Text()), 100000 + Number(marked), 1e-6);

  Trade("卖", Instrument::Call, "4");
  holdings.Select(0);
  ticket.CloseSelectedHolding();
  EXPECT_EQ(ticketCaption.Text(), "买");
  EXPECT_EQ(instrumentBox.ItemIndex(), int(Instrument::Call));
  EXPECT_EQ(quantityEdit.Text(), "4");
}

// Exercising 3 of 5 long calls against 2 short futures: two lots close the short and realise its
// marked profit, the third opens one long futures lot at the 2600 strike, and the call row keeps
// 2. The maximum is capped by the long calls and by the short futures plus the new lots the cash
// allows.
TEST_F(TradeTicketTest, ExercisingCallsClosesTheShortFuturesFirst) {
  Trade("买", Instrument::Call, "5");
  Trade("卖", Instrument::Futures, "2");
  clock.advance(3000);
  session.Tick();
  const double shortProfit = Number(holdings.Cell(1, kHoldingProfit));

  ticket.Open("行权", int(Instrument::Call));
  EXPECT_EQ(ticket.OffsetFuturesQty(), 2);
  EXPECT_EQ(ticket.NewFuturesCapacity(), int(Number(cash.Text()) / Number(market.Cell(0, kMarketLatestPrice)) / 10));
  EXPECT_EQ(ticket.MaxVolume(), std::min(5, 2 + ticket.NewFuturesCapacity()));
  Type("3");
  ticket.Confirm();

  ASSERT_EQ(holdings.RowCount(), 2);
  EXPECT_EQ(Holding(0)[kHoldingName], "m1809-C-2600");
  EXPECT_EQ(Holding(0)[kHoldingQuantity], "2");
  EXPECT_EQ(Holding(1)[kHoldingName], "豆粕m1809");
  EXPECT_EQ(Holding(1)[kHoldingSide], "买");
  EXPECT_EQ(Holding(1)[kHoldingCost], "2600");
  EXPECT_EQ(Holding(1)[kHoldingQuantity], "1");
  // The short futures' marked profit realised, less the premium of the three exercised calls.
  EXPECT_NEAR(Number(closeEarn.Text()), shortProfit - 3 * 250 * 10, 1e-6);
}

// With no short to offset, both put lots open a short futures row at the 2700 strike, entered
// positive, already showing (2700 − 2650) × 20 = 1000 of profit against the market.
TEST_F(TradeTicketTest, ExercisingPutsOpensShortFuturesAtThePositiveStrike) {
  Trade("买", Instrument::Put, "2");
  ticket.Open("行权", int(Instrument::Put));
  EXPECT_EQ(ticket.OffsetFuturesQty(), 0);
  EXPECT_EQ(ticket.MaxVolume(), 2);
  ticket.FillMaximum();
  ticket.Confirm();
  ASSERT_EQ(holdings.RowCount(), 1);
  EXPECT_EQ(Holding(0)[kHoldingName], "豆粕m1809");
  EXPECT_EQ(Holding(0)[kHoldingSide], "卖");
  EXPECT_EQ(Holding(0)[kHoldingCost], "2700");
  EXPECT_EQ(Holding(0)[kHoldingQuantity], "2");
  EXPECT_EQ(Holding(0)[kHoldingProfit], "1000.00");  // (2700 − 2650) × 20
  EXPECT_EQ(closeEarn.Text(), "-4400");              // the premium paid: 220 × 2 × 10
}

// Only a long option can be exercised; a short call row gives a maximum of 0.
TEST_F(TradeTicketTest, ExerciseNeedsALongOptionHolding) {
  Trade("卖", Instrument::Call, "3");
  ticket.Open("行权", int(Instrument::Call));
  EXPECT_EQ(ticket.MaxVolume(), 0);
  EXPECT_EQ(quantityEdit.Text(), "0");
}

// Each case sets cash and the listed call price on the same fixture and reopens the ticket from a
// quantity of 3: a 0.0 price or negative cash gives a maximum of 0, and FillMaximum keeps it at 0.
TEST_F(TradeTicketTest, NoCashOrAWorthlessPriceAllowsNothing) {
  const struct {
    const char* name;
    const char* cash;
    const char* callPrice;
    const char* action;
  } cases[] = {
      {"an option expired worthless", "100000", "0.0", "买"},
      {"no cash to buy", "-5000", "250", "买"},
      {"no cash for the margin", "-5000", "250", "卖"},
  };
  for (const auto& c : cases) {
    cash.SetText(c.cash);
    market.SetCell(int(Instrument::Call), kMarketLatestPrice, c.callPrice);
    quantityEdit.SetText("3");
    ticket.Open(c.action, int(Instrument::Call));
    EXPECT_EQ(ticket.MaxVolume(), 0) << c.name;
    EXPECT_EQ(quantityEdit.Text(), "0") << c.name;
    ticket.FillMaximum();
    EXPECT_EQ(quantityEdit.Text(), "0") << c.name;
  }
}

}  // namespace
}  // namespace dz::game
