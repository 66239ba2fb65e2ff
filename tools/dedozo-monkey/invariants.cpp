/*
 * Checks after a block that the main window's texts agree with each other and with the game's
 * market state. It computes margins and profits with its own copy of the rules. A fresh Checker is
 * built for each call, binding to the program's controls and market. Run evaluates the checks in a
 * fixed order and returns the first violation. Holdings must come before Account because Account
 * uses the value and profit that Holdings adds up. Texts must come before Account because Account
 * strips the '%' from the rate. A text that fails to parse throws, and CheckInvariants turns that
 * exception into the violation message.
 */
#include "tools/dedozo-monkey/invariants.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "game/instruments.h"
#include "game/valuation.h"

namespace dz::monkey {
namespace {

// Rounding of the texts: cells and labels carry two decimals, and sums add a few of them.
constexpr double kMoneyTolerance = 0.03;

class Violation {
 public:
  // Every message begins with "NAME: " so a single word identifies the kind of fault.
  explicit Violation(std::string name) { fText << name << ": "; }
  template <typename T>
  Violation& operator<<(const T& value) {
    fText << value;
    return *this;
  }
  std::string Text() const { return fText.str(); }

 private:
  std::ostringstream fText;
};

std::string Lower(std::string text) {
  // The cast to unsigned char keeps std::tolower defined for bytes of multi-byte text.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// A text a number is shown with must not say "nan" or "inf", nor show a zero with a minus sign.
std::optional<std::string> BadNumberText(const std::string& where, const std::string& text,
                                         const fw::FormatSettings& settings) {
  const std::string lower = Lower(text);
  // The match is a substring match in any letter case, so "NaN", "-inf" and "Infinity" are all
  // caught.
  if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) {
    return (Violation("number-text") << where << " shows \"" << text << "\"").Text();
  }
  std::string number = text;
  // The trailing '%' of the rate is removed before parsing, so "-0.00%" is still reported.
  if (!number.empty() && number.back() == '%') number.pop_back();
  const std::optional<double> value = fw::TryStrToFloat(number, settings);
  // A negative zero is a text such as "-0.00" that parses to 0 and still starts with '-'.
  if (value && *value == 0 && number.starts_with('-')) {
    return (Violation("negative-zero") << where << " shows \"" << text << "\"").Text();
  }
  return std::nullopt;
}

struct Prices {
  double futures, call, put;
  double Of(game::Instrument instrument) const {
    return instrument == game::Instrument::Call ? call : instrument == game::Instrument::Put ? put : futures;
  }
};

// A holding's margin, profit and what it adds to the equity beyond the cash, by the game's rules,
// worked out here apart from the game's code so that each checks the other: a futures position
// ties up its margin; a long option is worth its price; a short option ties up its margin less
// the premium received (its cost is negative).
struct RuleValue {
  double margin = 0, profit = 0, heldValue = 0;
};

RuleValue RuleValueOf(game::Instrument instrument, bool isLong, double cost, int quantity, const Prices& prices,
                      const game::MarketState& market) {
  // TonnesPerLot converts the lot quantity into tonnes.
  const double lots = quantity * double(game::TonnesPerLot);
  const double F = prices.futures;
  RuleValue v;
  if (instrument == game::Instrument::Futures) {
    v.margin = lots * F * game::FuturesMarginRate;
    v.profit = (isLong ? F - cost : cost - F) * lots;
    v.heldValue = v.margin;
    return v;
  }
  const double price = prices.Of(instrument);
  if (isLong) {
    v.profit = (price - cost) * lots;
    v.heldValue = price * lots;
    return v;
  }
  // This is how far the option is out of the money: the strike above the futures price for a call,
  // below it for a put.
  const double outOfTheMoney = instrument == game::Instrument::Call ? std::max(market.CallStrike - F, 0.0)
                                                                     : std::max(F - market.PutStrike, 0.0);
  const double futuresMargin = game::FuturesMarginRate * F;
  // The short margin is the price plus the futures margin reduced by half the out-of-the-money
  // amount, and never less than half the futures margin. For example, with a rate of 0.1, F = 100
  // and a call strike of 110, the futures margin is 10 and the amount is 10, so max(5, 5) = 5 is
  // added per tonne.
  v.margin = (price + std::max(futuresMargin - 0.5 * outOfTheMoney, 0.5 * futuresMargin)) * lots;
  // The cost is the negative premium. A premium of 3 with a current price of 2 gives a profit of 1
  // per tonne.
  v.profit = -(cost + price) * lots;
  // Adding the negative cost to the margin takes the premium received back out.
  v.heldValue = v.margin + cost * lots;
  return v;
}

class Checker {
 public:
  explicit Checker(ui::GameProgram& program)
      : fForm(program.MainForm()),
        fControls(fForm.Session().Controls()),
        fMarket(fForm.Session().Market()),
        fSettings(fForm.Session().Settings()),
        fTicketShown(program.TradeForm().Visible()) {}

  std::optional<std::string> Run(const Moment& before, bool idle) {
    for (auto check : {&Checker::Texts, &Checker::MarketList, &Checker::DayAndCandles, &Checker::Holdings,
                       &Checker::Account}) {
      if (std::optional<std::string> broken = (this->*check)()) return broken;
    }
    // This applies only when the ticket was open both before and after an idle block. In that case
    // neither the day nor the latest prices may have moved.
    if (idle && before.ticketShown && fTicketShown) {
      const Moment now = MomentOf(fForm);
      if (now.dayCount != before.dayCount || now.marketPrices != before.marketPrices) {
        return (Violation("clock-while-ticket") << "day " << before.dayCount << " became " << now.dayCount
                                                << ", prices \"" << before.marketPrices << "\" became \""
                                                << now.marketPrices << "\"")
            .Text();
      }
    }
    return std::nullopt;
  }

  static Moment MomentOf(ui::Tfrm_main& form) {
    Moment moment;
    moment.dayCount = form.Session().Market().DayCount;
    const game::TextTable& market = form.Session().Controls().MarketList;
    // Column 2 holds the latest prices. Each cell is followed by a space, so the joined text
    // changes when any single cell changes.
    for (int row = 0; row < market.RowCount(); ++row) moment.marketPrices += market.Cell(row, 2) + " ";
    return moment;
  }

 private:
  double Number(const std::string& where, const std::string& text) {
    const std::optional<double> value = fw::TryStrToFloat(text, fSettings);
    // The throw leaves every check. CheckInvariants catches it and returns the message.
    if (!value) throw std::runtime_error((Violation("not-a-number") << where << " shows \"" << text << "\"").Text());
    return *value;
  }

  std::optional<std::string> Texts() {
    const std::pair<const char*, game::TextControl*> labels[] = {
        {"lbl_cash", &fControls.Cash}, {"lbl_CloseEarn", &fControls.CloseEarn},
        {"lbl_cap", &fControls.Cap},   {"lbl_rate", &fControls.Rate}};
    for (const auto& [name, label] : labels) {
      if (auto bad = BadNumberText(name, label->Text(), fSettings)) return bad;
    }
    for (const auto& [name, table] : {std::pair<const char*, game::TextTable*>{"lv_Market", &fControls.MarketList},
                                      {"lv_hold", &fControls.Holdings}}) {
      for (int row = 0; row < table->RowCount(); ++row) {
        // Column 0 holds the name and is not checked. The holdings have five checked columns and
        // the market list two.
        for (int column = 1; column < (table == &fControls.Holdings ? 6 : 3); ++column) {
          const std::string where = std::string(name) + "[" + std::to_string(row) + "][" + std::to_string(column) + "]";
          if (auto bad = BadNumberText(where, table->Cell(row, column), fSettings)) return bad;
        }
      }
    }
    const std::string rate = fControls.Rate.Text();
    // Account depends on this: it removes the final character without checking it.
    if (rate.empty() || rate.back() != '%') return (Violation("rate-text") << "lbl_rate shows \"" << rate << "\"").Text();
    return std::nullopt;
  }

  // Each latest-price cell shows the price the market values positions at.
  std::optional<std::string> MarketList() {
    const game::TextTable& market = fControls.MarketList;
    // Exactly three rows are required, one each for futures, call and put, indexed by rows[]
    // below.
    if (market.RowCount() != 3) return (Violation("market-rows") << market.RowCount() << " rows").Text();
    const struct {
      double value, rounding;
    } rows[] = {{fMarket.Futures.Price, 0.5}, {fMarket.Call.Price, 0.05}, {fMarket.Put.Price, 0.05}};
    for (int row = 0; row < 3; ++row) {
      const std::string& text = market.Cell(row, 2);
      const double shown = Number("lv_Market[" + std::to_string(row) + "]", text);
      // The allowance is half a price step, 0.5 for futures and 0.05 for options, plus a little
      // for floating-point error.
      if (std::fabs(shown - rows[row].value) > rows[row].rounding + 1e-9) {
        return (Violation("market-price") << "row " << row << " shows " << text << " but is valued at "
                                          << rows[row].value << " on day " << fMarket.DayCount)
            .Text();
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> DayAndCandles() {
    const int day = fMarket.DayCount;
    // Day 0 is before the first tick, and kGameDays + 1 is the day after the end.
    if (day < 0 || day > game::kGameDays + 1) return (Violation("day-count") << day).Text();
    // The caption counts down the days that remain, starting on day 1.
    if (day > 0 && fControls.Caption.Text() != game::CountdownCaption(game::kGameDays + 1 - day)) {
      return (Violation("caption") << "day " << day << " shows \"" << fControls.Caption.Text() << "\"").Text();
    }
    // Candles grow by one per day up to kGameDays - 1. On the final day or later the count stays
    // fixed.
    const int candles = std::min(day, game::kGameDays - 1);
    for (std::size_t i = 0; i < fControls.Series.size(); ++i) {
      if (fControls.Series[i]->PointCount() != candles) {
        return (Violation("candles") << "Series" << i + 1 << " has " << fControls.Series[i]->PointCount()
                                     << " candles on day " << day)
            .Text();
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> Holdings() {
    const game::TextTable& rows = fControls.Holdings;
    bool seen[3] = {false, false, false};
    // Reset because Account reads these totals, and they have to be the sums for this run only.
    fHeldValue = fProfit = 0;
    const Prices prices{fMarket.Futures.Price, fMarket.Call.Price, fMarket.Put.Price};
    for (int row = 0; row < rows.RowCount(); ++row) {
      const std::string where = "lv_hold[" + std::to_string(row) + "]";
      const std::optional<game::Instrument> instrument = game::InstrumentByName(rows.Cell(row, 0));
      if (!instrument) return (Violation("holding-name") << where << " is \"" << rows.Cell(row, 0) << "\"").Text();
      // std::exchange returns the previous flag, so the second row for the same instrument is
      // flagged.
      if (std::exchange(seen[int(*instrument)], true)) {
        return (Violation("holding-twice") << rows.Cell(row, 0) << " has more than one row").Text();
      }
      const std::string side = rows.Cell(row, 1);
      if (side != game::kBuyText && side != game::kSellText) {
        return (Violation("holding-side") << where << " side \"" << side << "\"").Text();
      }
      const std::optional<int> quantity = fw::TryStrToInt(rows.Cell(row, 3));
      if (!quantity || *quantity <= 0) {
        return (Violation("holding-quantity") << where << " quantity \"" << rows.Cell(row, 3) << "\"").Text();
      }
      const bool isLong = side == game::kBuyText;
      const double cost = Number(where + " cost", rows.Cell(row, 2));
      // A short option stores the premium received as a negative cost; after the game's end an
      // expired option can still be sold at its value 0.
      const bool premiumReceived = *instrument != game::Instrument::Futures && !isLong;
      // A short option's cost has to be zero or below. Any other holding needs a positive cost.
      if (premiumReceived ? cost > 0 : cost <= 0) {
        return (Violation("holding-cost") << where << " " << side << " at cost " << rows.Cell(row, 2)).Text();
      }
      const RuleValue rule = RuleValueOf(*instrument, isLong, cost, *quantity, prices, fMarket);
      const double margin = Number(where + " margin", rows.Cell(row, 4));
      const double profit = Number(where + " profit", rows.Cell(row, 5));
      if (std::fabs(margin - rule.margin) > kMoneyTolerance || std::fabs(profit - rule.profit) > kMoneyTolerance) {
        return (Violation("holding-value") << where << " shows margin " << rows.Cell(row, 4) << ", profit "
                                           << rows.Cell(row, 5) << "; the rules give " << rule.margin << ", "
                                           << rule.profit)
            .Text();
      }
      // These totals include only holdings that passed every check above, because any failure
      // returns before this point.
      fHeldValue += rule.heldValue;
      fProfit += rule.profit;
    }
    return std::nullopt;
  }

  std::optional<std::string> Account() {
    const double cash = Number("lbl_cash", fControls.Cash.Text());
    const double closed = Number("lbl_CloseEarn", fControls.CloseEarn.Text());
    const double equity = Number("lbl_cap", fControls.Cap.Text());
    std::string rateText = fControls.Rate.Text();
    // Texts has already ensured this text is non-empty and ends in '%'.
    rateText.pop_back();
    const double rate = Number("lbl_rate", rateText);
    const double start = fMarket.StartCapital;
    // A small relative term is added so that very large equity is not flagged by floating-point
    // error alone.
    const double tolerance = kMoneyTolerance + 1e-9 * std::fabs(equity);
    if (std::fabs(equity - (start + closed + fProfit)) > tolerance) {
      return (Violation("equity") << "equity " << fControls.Cap.Text() << " is not " << start << " + closed "
                                  << fControls.CloseEarn.Text() << " + holdings' profit " << fProfit)
          .Text();
    }
    if (std::fabs(equity - (cash + fHeldValue)) > tolerance) {
      return (Violation("cash-and-holdings") << "equity " << fControls.Cap.Text() << " is not cash "
                                             << fControls.Cash.Text() << " + holdings' value " << fHeldValue)
          .Text();
    }
    // The rate is rounded from the unrounded equity. A restart leaves the previous game's rate
    // until the account is next updated.
    const bool untouchedSinceReset = fMarket.DayCount == 0 && fControls.Holdings.RowCount() == 0 && closed == 0;
    // The displayed rate has two decimals and is rounded from the equity before display. 0.006
    // therefore allows half a step plus a little extra. For example, start 1,000,000 and equity
    // 1,012,345 give 1.2345, shown as "1.23%".
    if (!untouchedSinceReset && std::fabs(rate - (equity / start - 1) * 100) > 0.006) {
      return (Violation("rate") << fControls.Rate.Text() << " for equity " << fControls.Cap.Text()).Text();
    }
    return std::nullopt;
  }

  ui::Tfrm_main& fForm;
  const game::MainWindowControls& fControls;
  const game::MarketState& fMarket;
  const fw::FormatSettings& fSettings;
  bool fTicketShown;
  double fHeldValue = 0, fProfit = 0;
};

}  // namespace

Moment MomentOf(ui::GameProgram& program) {
  Moment moment = Checker::MomentOf(program.MainForm());
  // Only the ticket's visibility is added to what the checker records.
  moment.ticketShown = program.TradeForm().Visible();
  return moment;
}

std::optional<std::string> CheckInvariants(ui::GameProgram& program, const Moment& before, bool idle) {
  try {
    return Checker(program).Run(before, idle);
  } catch (const std::runtime_error& e) {
    // The message has the same "NAME: details" form as the returned violations.
    return std::string(e.what());
  }
}

}  // namespace dz::monkey
