// The whole game driven as a player would: real clicks, keys and ticks on the three windows in
// the headless host, read back from the controls. The market path is the one the default
// virtual clock gives (it falls from 2650 to about 1920 over the game).
#include "tests/tools/drive_fixture.h"

namespace dz::drive::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets the ticket's quantity: the edit's "0" is deleted and the digits typed.
std::string Quantity(std::string_view digits) {
  // The click focuses the edit before the keys, and the script ends with a newline so more script
  // text can be appended.
  return "click frm_trade.edt_vol\nkey Home\nkey Delete\nkey Delete\nkey Delete\ntype " + std::string(digits) + "\n";
}

class GameEndToEnd : public DriveTest {};

// The reset state in print order: market rows with tab-separated columns, the futures chart alone
// visible, no candles, a 3000 ms timer that matches its label, and an empty contract box before
// any ticket is opened.
TEST_F(GameEndToEnd, StartUpShowsTheResetMarketAccountAndCharts) {
  EXPECT_THAT(Run("print frm_main\nprint frm_main.lv_Market\nprint frm_main.lv_hold\n"
                  "print frm_main.lbl_cash\nprint frm_main.lbl_CloseEarn\nprint frm_main.lbl_cap\n"
                  "print frm_main.lbl_rate\nprint frm_main.Chart1\nprint frm_main.Chart2\nprint frm_main.Chart3\n"
                  "print frm_main.lbl5\nprint frm_main.tmr1\nprint frm_trade.cbb1\n"),
              ElementsAre("frm_main: dedozo", "frm_main.lv_Market[0]: 豆粕m1809\t---\t2650",
                          "frm_main.lv_Market[1]: m1809-C-2600\t2600\t250",
                          "frm_main.lv_Market[2]: m1809-P-2700\t2700\t220", "frm_main.lbl_cash: 100000",
                          "frm_main.lbl_CloseEarn: 0", "frm_main.lbl_cap: 100000", "frm_main.lbl_rate: 0.00%",
                          "frm_main.Chart1: visible, title \"豆粕m1809\", Series1 0, Series4 0, Series5 0",
                          "frm_main.Chart2: hidden, title \"m1809-C-2600\", Series2 0",
                          "frm_main.Chart3: hidden, title \"m1809-P-2700\", Series3 0",
                          "frm_main.lbl5: 行情更新速度：3秒", "frm_main.tmr1: 3000 ms, enabled", "frm_trade.cbb1: "));
}

// The timer period is 3000 ms, so 2999 ms leave the caption untouched and one more millisecond
// gives the first tick, with 150 days and one candle. Tick n shows 151 − n days, so tick 149 shows
// 2 and tick 150 shows 1.
TEST_F(GameEndToEnd, TicksCountDownAndAddCandlesUntilDay150) {
  const std::vector<std::string> lines =
      Run("wait 2999\nprint frm_main\nwait 1\nprint frm_main\nprint frm_main.Chart1\nprint frm_main.Chart2\n"
          "tick 148\nprint frm_main\nprint frm_main.Chart1\ntick\nprint frm_main\nprint frm_main.Chart1\n"
          "print frm_main.Chart3\nprint frm_main.lv_Market\n");
  // Nine single-line prints plus the three market rows.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "frm_main: dedozo");
  EXPECT_EQ(lines[1], "frm_main: 离最后行权日还有150天");
  EXPECT_EQ(lines[2], "frm_main.Chart1: visible, title \"豆粕m1809\", Series1 1, Series4 0, Series5 0");
  EXPECT_EQ(lines[3], "frm_main.Chart2: hidden, title \"m1809-C-2600\", Series2 1");
  EXPECT_EQ(lines[4], "frm_main: 离最后行权日还有2天");
  EXPECT_EQ(lines[5], "frm_main.Chart1: visible, title \"豆粕m1809\", Series1 149, Series4 149, Series5 149");
  // Day 150: one day left, the options at their expiry values, no candle.
  EXPECT_EQ(lines[6], "frm_main: 离最后行权日还有1天");
  // Tick 150 adds no candle, so the chart line matches the one after tick 149.
  EXPECT_EQ(lines[7], lines[5]);
  EXPECT_EQ(lines[8], "frm_main.Chart3: hidden, title \"m1809-P-2700\", Series3 149");
  // Index 10 is the call's market row; with the futures fallen below its 2600 strike, it expires
  // at 0.0.
  EXPECT_THAT(lines[10], HasSubstr("m1809-C-2600\t2600\t0.0"));
}

// btn1 fills in the largest affordable quantity. The call at 250 per tonne and 10 tonnes a lot
// costs 2500 per lot, so 100000 / 2500 = 40; with no calls held, exercise allows 0. The short
// call's 435.5 per tonne makes 4355 per lot, and 100000 / 4355 rounds down to 22.
TEST_F(GameEndToEnd, TicketMaximaAtTheStart) {
  EXPECT_THAT(Run("click frm_main.btn_buy1\nprint frm_trade\nprint frm_trade.edt_Price\nclick frm_trade.btn1\n"
                  "print frm_trade.edt_vol\nclick frm_trade.btn_cancel\n"
                  "click frm_main.btn_buy2\nprint frm_trade.cbb1\nclick frm_trade.btn1\nprint frm_trade.edt_vol\n"
                  "click frm_main.btn_exe3\nprint frm_trade\nclick frm_trade.btn1\nprint frm_trade.edt_vol\n"
                  "click frm_main.btn_sell2\nclick frm_trade.btn1\nprint frm_trade.edt_vol\n"),
              ElementsAre("frm_trade: 买", "frm_trade.edt_Price: 2650", "frm_trade.edt_vol: 37",
                          "frm_trade.cbb1: m1809-C-2600", "frm_trade.edt_vol: 40", "frm_trade: 行权",
                          "frm_trade.edt_vol: 0",
                          // the short call's margin at F = 2650 and the quoted 250: 435.5 per tonne
                          "frm_trade.edt_vol: 22"));
}

// The margin of 18550 is 2650 × 10 tonnes × 10 lots × 0.07. It is taken from cash (100000 − 18550
// = 81450), while equity and return stay unchanged at the entry price.
TEST_F(GameEndToEnd, BuyingTenFuturesLotsAt2650) {
  EXPECT_THAT(Run("click frm_main.btn_buy1\n" + Quantity("10") +
                  "click frm_trade.btn_sure\nprint frm_trade\nprint frm_main.lv_hold\nprint frm_main.lbl_cash\n"
                  "print frm_main.lbl_cap\nprint frm_main.lbl_rate\n"),
              ElementsAre("frm_trade: 买", "frm_main.lv_hold[0]: 豆粕m1809\t买\t2650\t10\t18550.00\t0.00",
                          "frm_main.lbl_cash: 81450", "frm_main.lbl_cap: 100000", "frm_main.lbl_rate: 0.00%"));
}

// Before the first tick an option is valued at the price the market list offers it at, so a
// trade and its reversal on day 0 neither win nor lose.
TEST_F(GameEndToEnd, CallBoughtBeforeTheFirstTickIsPricedAndValuedAt250) {
  // The premium of 250 × 10 × 10 = 25000 leaves cash at 75000, and a long option shows no margin.
  EXPECT_THAT(Run("click frm_main.btn_buy2\nprint frm_trade.edt_Price\n" + Quantity("10") +
                  "click frm_trade.btn_sure\nprint frm_main.lv_hold\nprint frm_main.lbl_cash\nprint frm_main.lbl_cap\n"),
              ElementsAre("frm_trade.edt_Price: 250", "frm_main.lv_hold[0]: m1809-C-2600\t买\t250\t10\t0\t0",
                          "frm_main.lbl_cash: 75000", "frm_main.lbl_cap: 100000"));
}

TEST_F(GameEndToEnd, PutsSoldAndBoughtBackBeforeTheFirstTickBankNothing) {
  // The margin is (220 + 185.5) × 10 × 10 = 40550. Double-clicking the holding opens a buy that
  // reverses it, after which cash is back at 100000 with nothing in CloseEarn.
  EXPECT_THAT(Run("click frm_main.btn_sell3\nprint frm_trade.edt_Price\n" + Quantity("10") +
                  "click frm_trade.btn_sure\nprint frm_main.lv_hold\nprint frm_main.lbl_cap\nprint frm_main.lbl_rate\n"
                  "dblclick frm_main.lv_hold 0\nprint frm_trade\nclick frm_trade.btn_sure\nprint frm_main.lv_hold\n"
                  "print frm_main.lbl_CloseEarn\nprint frm_main.lbl_cash\nprint frm_main.lbl_cap\n"),
              ElementsAre("frm_trade.edt_Price: 220",
                          // margin (220 + 185.5) × 10 × 10
                          "frm_main.lv_hold[0]: m1809-P-2700\t卖\t-220\t10\t40550\t0", "frm_main.lbl_cap: 100000",
                          "frm_main.lbl_rate: 0.00%", "frm_trade: 买", "frm_main.lbl_CloseEarn: 0",
                          "frm_main.lbl_cash: 100000", "frm_main.lbl_cap: 100000"));
}

// Two short futures lots and ten calls are held when 3 of the 4 allowed calls are exercised. Three
// longs at the 2600 strike cancel the two shorts and leave one long lot, and seven calls remain.
TEST_F(GameEndToEnd, ExercisingCallsClosesTheShortFuturesAndOpensALongOneAtTheStrike) {
  const std::vector<std::string> lines =
      Run("click frm_main.btn_sell1\n" + Quantity("2") + "click frm_trade.btn_sure\n" +
          "click frm_main.btn_buy2\n" + Quantity("10") + "click frm_trade.btn_sure\n" +
          "click frm_main.btn_exe2\nprint frm_trade\nclick frm_trade.btn1\nprint frm_trade.edt_vol\n" +
          Quantity("3") + "click frm_trade.btn_sure\nprint frm_main.lv_hold\nprint frm_main.lbl_CloseEarn\n");
  // The long lot's 500.00 is (2650 − 2600) × 10, and its 1855.00 matches the per-lot margin of the
  // plain futures purchase.
  EXPECT_THAT(lines, ElementsAre("frm_trade: 行权", "frm_trade.edt_vol: 4",
                                 "frm_main.lv_hold[0]: m1809-C-2600\t买\t250\t7\t0\t0",
                                 "frm_main.lv_hold[1]: 豆粕m1809\t买\t2600\t1\t1855.00\t500.00",
                                 "frm_main.lbl_CloseEarn: -7500"));
}

// The profit is the last tab field of the holding after two ticks. Closing leaves no holding row,
// hence five lines, and puts exactly that profit into CloseEarn and equity.
TEST_F(GameEndToEnd, DoubleClickingAHoldingClosesItAtItsMarkedProfit) {
  const std::vector<std::string> lines =
      Run("click frm_main.btn_buy1\n" + Quantity("10") + "click frm_trade.btn_sure\ntick 2\nprint frm_main.lv_hold\n" +
          "dblclick frm_main.lv_hold 0\nprint frm_trade\nprint frm_trade.edt_vol\nclick frm_trade.btn_sure\n"
          "print frm_main.lv_hold\nprint frm_main.lbl_CloseEarn\nprint frm_main.lbl_cap\n");
  ASSERT_EQ(lines.size(), 5u);
  const std::string profit = lines[0].substr(lines[0].rfind('\t') + 1);
  EXPECT_EQ(lines[1], "frm_trade: 卖");
  EXPECT_EQ(lines[2], "frm_trade.edt_vol: 10");
  EXPECT_DOUBLE_EQ(ValueOf(lines[3]), std::stod(profit)) << "the holdings table is empty";
  EXPECT_DOUBLE_EQ(ValueOf(lines[4]), 100000 + std::stod(profit));
}

// Letters, the minus sign and the dot are refused, and the field still shows 0 after the
// Backspace. Typing 0 appends to give 00, which counts as zero and raises the message box. After
// it is answered the ticket is still a buy and no holding exists, and 999 is cut down to the
// 37-lot maximum.
TEST_F(GameEndToEnd, QuantityEditingRules) {
  const std::vector<std::string> lines =
      Run("click frm_main.btn_buy1\nclick frm_trade.edt_vol\ntype a-x.\nkey Backspace\nprint frm_trade.edt_vol\n"
          "type 0\nprint frm_trade.edt_vol\nclick frm_trade.btn_sure\nprint dialog\nanswer OK\nprint dialog\n"
          "print frm_trade\nprint frm_main.lv_hold\n" +
          Quantity("999") + "print frm_trade.edt_vol\n");
  EXPECT_THAT(lines, ElementsAre("frm_trade.edt_vol: 0", "frm_trade.edt_vol: 00", "dialog: dedozo | 数量不能为0",
                                 "dialog: none", "frm_trade: 买", "frm_trade.edt_vol: 37"));
}

// Three ticks with the put ticket open change nothing. After cancelling, one tick shows 150 days,
// so the blocked ticks were not counted.
TEST_F(GameEndToEnd, TheMarketStandsStillWhileTheTicketIsOpen) {
  EXPECT_THAT(Run("click frm_main.btn_sell3\ntick 3\nprint frm_main\nprint frm_main.Chart1\n"
                  "click frm_trade.btn_cancel\ntick\nprint frm_main\n"),
              ElementsAre("frm_main: dedozo",
                          "frm_main.Chart1: visible, title \"豆粕m1809\", Series1 0, Series4 0, Series5 0",
                          "frm_main: 离最后行权日还有150天"));
}

// With 37 futures lots bought at the start, the default clock's market takes the equity below
// zero on day 67.
constexpr const char* kGoBankrupt =
    "click frm_main.btn_buy1\nclick frm_trade.btn1\nclick frm_trade.btn_sure\ntick 66\nprint dialog\ntick\n"
    "print dialog\nprint frm_main.tmr1\n";

// After 66 ticks there is no dialog; the 67th tick brings the bankruptcy prompt and stops the
// timer. Yes resets the capital, restarts the timer and clears the chart, and the next tick shows
// 150 days again.
TEST_F(GameEndToEnd, BankruptcyAnsweredYesStartsAgain) {
  const std::vector<std::string> lines =
      Run(std::string(kGoBankrupt) + "answer Yes\nprint dialog\nprint frm_main.lbl_cap\nprint frm_main.lv_hold\n"
                                     "print frm_main.tmr1\nprint frm_main.Chart1\ntick\nprint frm_main\n");
  EXPECT_THAT(lines, ElementsAre("dialog: none", "dialog: 您已爆仓！ | 您的权益小于0,游戏结束\\n再来一局？",
                                 "frm_main.tmr1: 3000 ms, stopped", "dialog: none", "frm_main.lbl_cap: 100000",
                                 "frm_main.tmr1: 3000 ms, enabled",
                                 "frm_main.Chart1: visible, title \"豆粕m1809\", Series1 0, Series4 0, Series5 0",
                                 "frm_main: 离最后行权日还有150天"));
}

TEST_F(GameEndToEnd, BankruptcyAnsweredNoStopsTheMarketAndAsksAgainAtTheNextUpdate) {
  std::vector<std::string> lines;
  EXPECT_EQ(FailureOf(std::string(kGoBankrupt) +
                          "answer No\nprint frm_main.tmr1\nprint frm_main\ndblclick frm_main.lv_hold 0\n"
                          "click frm_trade.btn_sure\nprint dialog\nanswer No\nprint dialog\nanswer No\n"
                          "print frm_main.lv_hold\ntick\n",
                      &lines),
            "line 19: the market timer is stopped");
  // The three lines from kGoBankrupt, then the timer, the caption and two dialogs. The holdings
  // print adds no line because the position was closed.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], "frm_main.tmr1: 3000 ms, stopped");
  // The caption after the 67th tick: 151 − 67 = 84.
  EXPECT_EQ(lines[4], "frm_main: 离最后行权日还有84天");
  // Closing the holding revalues the holdings and then updates the account once more: two updates
  // with a negative equity, two prompts.
  EXPECT_EQ(lines[5], lines[1]);
  EXPECT_EQ(lines[6], lines[1]);
}

// Ten calls at 250 cost 25000, all of it lost at expiry, and −25000 on 100000 is −25.00%. The next
// tick shows 0 days. Answering restarts the capital at once, but the return label keeps −25.00%
// until the next tick.
TEST_F(GameEndToEnd, GameEndSettlesShowsTheReturnAndRestartsWithOk) {
  const std::vector<std::string> lines =
      Run("click frm_main.btn_buy2\n" + Quantity("10") +
          "click frm_trade.btn_sure\ntick 150\nprint Form3\nprint Form3.lbl1\nprint frm_main.lv_hold\n"
          "print frm_main.lbl_CloseEarn\ntick\nprint frm_main\nanswer 好的\nprint frm_main.lbl_cap\n"
          "print frm_main.lbl_rate\nprint frm_main.Chart1\ntick\nprint frm_main\nprint frm_main.lbl_rate\n");
  // The call ends far out of the money: its whole premium is lost.
  EXPECT_THAT(lines, ElementsAre("Form3: 恭喜发财", "Form3.lbl1: 您收益率：-25.00%", "frm_main.lbl_CloseEarn: -25000",
                                 "frm_main: 离最后行权日还有0天", "frm_main.lbl_cap: 100000",
                                 "frm_main.lbl_rate: -25.00%",
                                 "frm_main.Chart1: visible, title \"豆粕m1809\", Series1 0, Series4 0, Series5 0",
                                 "frm_main: 离最后行权日还有150天", "frm_main.lbl_rate: 0.00%"));
}

// Cancelling leaves the game at its end: three more ticks keep 0 days and 149 candles.
TEST_F(GameEndToEnd, CancellingTheGameOverDialogLeavesTheGameOver) {
  EXPECT_THAT(Run("tick 150\nanswer 取消\ntick 3\nprint frm_main\nprint frm_main.Chart1\n"),
              ElementsAre("frm_main: 离最后行权日还有0天",
                          "frm_main.Chart1: visible, title \"豆粕m1809\", Series1 149, Series4 149, Series5 149"));
}

// Home sets the track bar to 1 second and a 1000 ms timer, so 3000 ms give three ticks and 148
// days. End sets 20 seconds and 20000 ms.
TEST_F(GameEndToEnd, SpeedTrackBarSetsTheTimerAndItsLabel) {
  EXPECT_THAT(Run("click frm_main.trckbr1\nkey Home\nprint frm_main.trckbr1\nprint frm_main.lbl5\nprint frm_main.tmr1\n"
                  "wait 3000\nprint frm_main\nkey End\nprint frm_main.lbl5\nprint frm_main.tmr1\n"),
              ElementsAre("frm_main.trckbr1: 1", "frm_main.lbl5: 行情更新速度：1秒", "frm_main.tmr1: 1000 ms, enabled",
                          "frm_main: 离最后行权日还有148天", "frm_main.lbl5: 行情更新速度：20秒",
                          "frm_main.tmr1: 20000 ms, enabled"));
}

// Double-clicking a market row shows that row's chart and hides the others; row -1 leaves the
// charts as they were.
TEST_F(GameEndToEnd, ChartChoiceByDoubleClick) {
  EXPECT_THAT(Run("dblclick frm_main.lv_Market 1\nprint frm_main.Chart1\nprint frm_main.Chart2\n"
                  "dblclick frm_main.lv_Market -1\nprint frm_main.Chart2\ndblclick frm_main.lv_Market 2\n"
                  "print frm_main.Chart2\nprint frm_main.Chart3\n"),
              ElementsAre("frm_main.Chart1: hidden, title \"豆粕m1809\", Series1 0, Series4 0, Series5 0",
                          "frm_main.Chart2: visible, title \"m1809-C-2600\", Series2 0",
                          "frm_main.Chart2: visible, title \"m1809-C-2600\", Series2 0",
                          "frm_main.Chart2: hidden, title \"m1809-C-2600\", Series2 0",
                          "frm_main.Chart3: visible, title \"m1809-P-2700\", Series3 0"));
}

}  // namespace
}  // namespace dz::drive::testing
