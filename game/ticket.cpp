/*
 * Runs the trade ticket over the session's controls. Open picks the action and a market row, whose
 * index is also the Instrument value, and fills in the latest price; RefreshMaxVolume derives the
 * largest quantity from cash, holdings and market; QuantityChanged, Spin and FillMaximum keep the
 * quantity edit within 0 to that maximum. Confirm books a trade or an exercise into the session's
 * HoldingsBook and revalues. offsetFuturesQty_ and newFuturesCapacity_ are set by RefreshMaxVolume
 * and read by Exercise, so an exercise needs a refresh after the last change to cash, holdings or
 * instrument.
 */
#include "game/ticket.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/valuation.h"

namespace dz::game {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  // Every byte up to the space counts as blank, control characters included; bytes from 0x80 up,
  // such as the parts of UTF-8 characters, are kept because of the unsigned cast.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Whole lots an amount of money buys at a per-lot amount, cut toward zero. Nothing is affordable
// with no cash, and a price of 0 (an option expired worthless) gives no limit to divide by:
// both yield 0 lots.
std::int32_t Lots(double lots) {
  // The negated test also rejects NaN; a cash divided by a zero price is infinite and gives 0 too.
  // Example: 100000 / 2650 = 37.7 gives 37 lots.
  if (!(lots > 0) || !std::isfinite(lots)) return 0;
  return std::int32_t(std::min(std::trunc(lots), double(std::numeric_limits<std::int32_t>::max())));
}

std::int32_t ClampToInt32(std::int64_t value) {
  return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The names are copied in market-row order, so an item's index is its market row and its
// Instrument value.
void TradeTicket::FillInstruments() {
  const TextTable& market = session_.Controls().MarketList;
  std::vector<std::string> names;
  for (int row = 0; row < market.RowCount(); ++row) names.push_back(market.Cell(row, kMarketName));
  controls_.Instrument.SetItems(names);
}

void TradeTicket::Open(std::string_view buttonCaption, int tag) {
  struct ActionCaption {
    std::string_view Caption;
    TicketAction Action;
  };
  static constexpr ActionCaption kActions[] = {
      {kBuyText, TicketAction::Buy}, {kSellText, TicketAction::Sell}, {kExerciseText, TicketAction::Exercise}};
  // Hiding first lets a ticket that is already open be reopened with a new action.
  if (window_.Visible()) window_.Hide();
  for (const ActionCaption& action : kActions) {
    // A caption that matches none of the three words leaves the caption and the shown action as
    // they were.
    if (action.Caption != buttonCaption) continue;
    controls_.Caption.SetText(action.Caption);
    window_.ShowAction(action.Action);
  }
  controls_.Price.SetText(session_.Controls().MarketList.Cell(tag, kMarketLatestPrice));
  controls_.Instrument.SetItemIndex(tag);
  window_.Show();
  // Runs after the new price and instrument are in place, because the maximum is read from them.
  RefreshMaxVolume();
}

void TradeTicket::CloseSelectedHolding() {
  const TextTable& holdings = session_.Controls().Holdings;
  const int row = holdings.SelectedRow();
  if (row < 0) return;
  // Name and side are trimmed before matching, so blanks around the cell texts do not stop the
  // close.
  const std::optional<Instrument> instrument = InstrumentByName(TrimBlanks(holdings.Cell(row, kHoldingName)));
  if (!instrument) return;
  const bool isLong = TrimBlanks(holdings.Cell(row, kHoldingSide)) == kBuyText;
  const std::string quantity = holdings.Cell(row, kHoldingQuantity);
  Open(isLong ? kSellText : kBuyText, int(*instrument));
  // Set after Open, so QuantityChanged cuts the held quantity down to the new maximum.
  SetQuantity(quantity);
}

void TradeTicket::RefreshMaxVolume() {
  const fw::FormatSettings& settings = session_.Settings();
  const MainWindowControls& main = session_.Controls();
  const HoldingsBook& book = session_.Holdings();
  const double cash = fw::StrToFloat(main.Cash.Text(), settings);
  const double price = fw::StrToFloat(controls_.Price.Text(), settings);
  const double futuresPrice = fw::StrToFloat(main.MarketList.Cell(0, kMarketLatestPrice), settings);
  const int instrument = controls_.Instrument.ItemIndex();
  const std::string action = controls_.Caption.Text();

  // An exercise offsets the futures position it would otherwise run into.
  offsetFuturesQty_ = 0;
  // A call exercise buys futures and so offsets a short futures row; a put exercise sells and so
  // offsets a long one.
  if (instrument == int(Instrument::Call) || instrument == int(Instrument::Put)) {
    const int futuresRow = book.FindRow(kFuturesName, instrument == int(Instrument::Call) ? kSellText : kBuyText);
    if (futuresRow >= 0) {
      const std::int64_t quantity = fw::StrToInt(main.Holdings.Cell(futuresRow, kHoldingQuantity));
      offsetFuturesQty_ = ClampToInt32(std::abs(quantity));
    }
  }

  std::int32_t opposite = 0, held = 0;
  const int row = book.FindRow(controls_.Instrument.Text());
  if (row >= 0) {
    const std::string side = main.Holdings.Cell(row, kHoldingSide);
    const int quantity = fw::StrToInt(main.Holdings.Cell(row, kHoldingQuantity));
    // For an exercise the action matches neither side word, but then opposite is not used; held
    // counts long lots only.
    if (side != action) opposite = quantity;
    if (side == kBuyText) held = quantity;
  }

  const MarketState& market = session_.Market();
  std::int64_t maximum = 0;
  // Closing is capped at the opposite quantity, so a buy or sell can never turn a holding round.
  if ((action == kBuyText || action == kSellText) && opposite != 0) {
    // A ticket only closes an opposite holding, never reverses it.
    maximum = opposite;
  } else if (action == kBuyText) {
    // Futures lots are cash / price; option lots also divide by TonnesPerLot.
    maximum = instrument == int(Instrument::Futures) ? Lots(cash / price) : Lots(cash / price / TonnesPerLot);
  } else if (action == kSellText) {
    if (instrument == int(Instrument::Futures)) {
      maximum = Lots(cash / price);
    } else {
      const double perUnit = instrument == int(Instrument::Call) ? ShortCallMarginPerUnit(market)
                                                                 : ShortPutMarginPerUnit(market);
      maximum = Lots(cash / perUnit / TonnesPerLot);
    }
  } else if (action == kExerciseText) {
    // Example: 5 long option lots, 2 lots of opposite futures and room for 1 new lot allow min(5,
    // 2 + 1) = 3.
    newFuturesCapacity_ = Lots(cash / futuresPrice / TonnesPerLot);
    maximum = std::min<std::int64_t>(held, std::int64_t(offsetFuturesQty_) + newFuturesCapacity_);
  }
  maxVolume_ = ClampToInt32(maximum);

  // The maximum is applied first, then anything not positive becomes "0".
  if (fw::StrToInt(controls_.Quantity.Text()) > maxVolume_) controls_.Quantity.SetText(std::to_string(maxVolume_));
  if (fw::StrToInt(controls_.Quantity.Text()) <= 0) controls_.Quantity.SetText("0");
}

void TradeTicket::QuantityChanged() {
  // A text that is not a number, such as an empty edit, is left alone.
  const std::optional<int> quantity = fw::TryStrToInt(controls_.Quantity.Text());
  if (!quantity) return;
  if (*quantity > maxVolume_) {
    controls_.Quantity.SetText(std::to_string(maxVolume_));
  } else if (*quantity < 0) {
    controls_.Quantity.SetText("0");
  }
}

void TradeTicket::SetQuantity(std::string_view text) {
  controls_.Quantity.SetText(text);
  QuantityChanged();
}

void TradeTicket::Spin(SpinDirection direction) {
  const std::int64_t quantity = fw::StrToInt(controls_.Quantity.Text());
  const std::int64_t next = direction == SpinDirection::Up ? quantity + 1 : quantity - 1;
  // Going down is always allowed while the quantity is within the maximum; from 0 it writes "-1",
  // which QuantityChanged turns back into "0".
  const bool allowed = direction == SpinDirection::Up ? next <= maxVolume_ : maxVolume_ >= next;
  if (allowed) SetQuantity(std::to_string(next));
}

void TradeTicket::FillMaximum() {
  if (maxVolume_ > 0) SetQuantity(std::to_string(maxVolume_));
}

void TradeTicket::Confirm() {
  // A zero quantity stops here with a message, and nothing is booked.
  if (fw::StrToInt(controls_.Quantity.Text()) == 0) {
    window_.ShowMessage(kZeroQuantityText);
    return;
  }
  const int quantity = fw::StrToInt(controls_.Quantity.Text());
  const std::string action = controls_.Caption.Text();
  if (action == kBuyText || action == kSellText) {
    // The texts go unparsed; ExecuteTrade parses them.
    session_.Holdings().ExecuteTrade(controls_.Instrument.Text(), action, controls_.Price.Text(),
                                     controls_.Quantity.Text(), session_.Market());
  } else if (action == kExerciseText) {
    Exercise(quantity);
  }
  // The refresh runs after the revaluation, so the new maximum uses the updated cash.
  session_.MarkToMarket();
  session_.UpdateAccount();
  RefreshMaxVolume();
  window_.Hide();
}

// A long call becomes a long futures position at the strike, a long put a short one: first the
// opposite futures holding is closed, then new futures lots are opened within the cash, and the
// exercised option lots leave the holdings with their premium written off.
void TradeTicket::Exercise(int quantity) {
  const int instrument = controls_.Instrument.ItemIndex();
  if (instrument != int(Instrument::Call) && instrument != int(Instrument::Put)) return;
  const std::string optionName = controls_.Instrument.Text();
  const std::string futuresName = session_.Controls().MarketList.Cell(0, kMarketName);
  const std::string_view nameView = optionName;
  // The strike is read from the option name: up to 10 bytes from byte 8, trimmed, so
  // "m1809-C-2600" gives "2600" as the futures trade price.
  const std::string strike(TrimBlanks(nameView.size() > 8 ? nameView.substr(8, 10) : std::string_view()));
  const std::string_view side = instrument == int(Instrument::Call) ? kBuyText : kSellText;
  HoldingsBook& book = session_.Holdings();

  // Example: exercising 3 with 2 offset lots and room for 5 closes 2 and opens 1. newLots is
  // positive only when the offset used the whole opposite row, so the second booking opens a fresh
  // row on the exercise side.
  const int offsetLots = std::min(quantity, offsetFuturesQty_);
  if (offsetLots > 0) book.ExecuteTrade(futuresName, side, strike, std::to_string(offsetLots), session_.Market());
  const int newLots = std::min(quantity - offsetLots, newFuturesCapacity_);
  if (newLots > 0) book.ExecuteTrade(futuresName, side, strike, std::to_string(newLots), session_.Market());
  // The full quantity leaves the option row, whatever number of futures lots was booked.
  book.WriteOffExercised(optionName, quantity);
}

}  // namespace dz::game
