// The three windows as their layouts build them: containment, geometry, captions, fonts, tab order
// and what the start-up and resizing do to them.
#include <gtest/gtest.h>

#include <map>

#include "framework/group_box.h"
#include "framework/status_bar.h"
#include "framework/graphic_controls.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/tooltip.h"
#include "platform/host/headless/headless_host.h"
#include "ui/game_program.h"

namespace dz::ui {
namespace {

class GameWindowsTest : public ::testing::Test {
 protected:
  GameWindowsTest() {
    main.Show();
    host.processPending();
  }

  fw::TControl& Control(fw::TComponent& form, std::string_view name) {
    auto* control = fw::As<fw::TControl>(form.FindComponent(name));
    if (control == nullptr) throw std::runtime_error("no control " + std::string(name));
    return *control;
  }
  gfx::Rect Bounds(fw::TComponent& form, std::string_view name) { return Control(form, name).BoundsRect(); }

  host::HeadlessHost host;
  GameProgram program{host.windows()};
  Tfrm_main& main = program.MainForm();
  Tfrm_trade& trade = program.TradeForm();
  TForm3& gameOver = program.GameOverForm();
};

TEST_F(GameWindowsTest, MainWindowLayout) {
  EXPECT_EQ(main.Left(), 223);
  EXPECT_EQ(main.Top(), 168);
  EXPECT_EQ(main.ClientWidth(), 956);
  EXPECT_EQ(main.ClientHeight(), 533);
  EXPECT_EQ(main.Font().Name(), "Arial Black");
  EXPECT_EQ(main.Font().Height(), -15);
  EXPECT_TRUE(main.Font().Style().Contains(fw::TFontStyle::fsBold));

  struct Expected {
    const char* name;
    const char* parent;
    gfx::Rect bounds;  // left, top, right, bottom
  };
  const Expected layout[] = {
      {"pnl1", "frm_main", {0, 0, 956, 241}},          {"lv_Market", "pnl1", {1, 1, 559, 240}},
      {"spl2", "pnl1", {559, 1, 562, 240}},            {"Chart1", "pnl1", {562, 1, 955, 240}},
      {"spl1", "frm_main", {0, 241, 956, 244}},        {"pnl2", "frm_main", {0, 244, 956, 533}},
      {"pnl3", "pnl2", {1, 1, 955, 288}},              {"pnl4", "pnl3", {1, 1, 953, 49}},
      {"grp2", "pnl3", {1, 49, 561, 266}},             {"stat1", "pnl3", {1, 267, 953, 286}},
      {"trckbr1", "pnl3", {611, 80, 796, 124}},        {"btn_buy1", "pnl1", {328, 33, 397, 58}},
      {"btn_exe3", "pnl1", {476, 91, 545, 116}},       {"lbl_rate", "pnl4", {725, 8, 725 + 1000, 8 + 1000}},
  };
  for (const Expected& e : layout) {
    fw::TControl& c = Control(main, e.name);
    ASSERT_NE(c.Parent(), nullptr) << e.name;
    EXPECT_EQ(c.Parent()->Name(), e.parent) << e.name;
    if (std::string_view(e.name) == "lbl_rate") {
      EXPECT_EQ(c.Left(), 725);
      EXPECT_EQ(c.Top(), 8);
    } else {
      EXPECT_EQ(c.BoundsRect(), e.bounds) << e.name;
    }
  }
  EXPECT_EQ(main.lv_Market->Columns().Count(), 3);
  EXPECT_EQ(main.lv_Market->Columns().Items(2).Alignment(), fw::TAlignment::taRightJustify);
  EXPECT_EQ(main.lv_hold->Columns().Items(5).Caption(), "盈利");
  EXPECT_EQ(main.lv_hold->Font().Height(), -19);
  EXPECT_EQ(main.lbl_cash->Font().Name(), "Tahoma");
  EXPECT_FALSE(main.lbl_cash->Font().Style().Contains(fw::TFontStyle::fsBold));
  EXPECT_EQ(main.btn_exe2->Tag(), 1);
  EXPECT_EQ(main.btn_sell3->Caption(), "卖");
  EXPECT_EQ(main.btn_buy1->OnClick.HandlerName(), "btn_buy1Click");
  EXPECT_EQ(main.btn_exe3->OnClick.HandlerName(), "btn_buy1Click");
  EXPECT_EQ(fw::As<fw::TGroupBox>(main.FindComponent("grp2"))->Caption(), "我的持仓");
  EXPECT_EQ(main.trckbr1->Min(), 1);
  EXPECT_EQ(main.trckbr1->Max(), 20);
  EXPECT_EQ(main.tmr1->Interval(), 3000);
}

TEST_F(GameWindowsTest, TicketAndGameOverLayouts) {
  EXPECT_EQ(trade.ClientWidth(), 316);
  EXPECT_EQ(trade.ClientHeight(), 180);
  EXPECT_EQ(trade.BorderStyle(), fw::TFormBorderStyle::bsToolWindow);
  EXPECT_EQ(trade.FormStyle(), fw::TFormStyle::fsStayOnTop);
  EXPECT_FALSE(trade.Visible());
  EXPECT_FALSE(trade.cbb1->Enabled());
  EXPECT_FALSE(trade.edt_Price->Enabled());
  EXPECT_EQ(trade.edt_vol->Text(), "0");
  EXPECT_EQ(trade.ud_vol->Min(), -32767);
  EXPECT_EQ(Bounds(trade, "btn_sure"), gfx::Rect::fromSize(232, 128, 75, 41));
  EXPECT_EQ(trade.cbb1->Items().Lines(), (std::vector<std::string>{"豆粕m1809", "m1809-C-2600", "m1809-P-2700"}));
  std::vector<fw::TWinControl*> tabs;
  trade.GetTabOrderList(tabs);
  std::vector<std::string> names;
  for (fw::TWinControl* c : tabs) names.push_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"btn_sure", "btn_cancel", "cbb1", "edt_Price", "edt_vol", "btn1", "ud_vol"}));

  EXPECT_EQ(gameOver.Caption(), "恭喜发财");
  EXPECT_EQ(gameOver.ClientWidth(), 609);
  EXPECT_EQ(gameOver.img1->BoundsRect(), gfx::Rect::fromSize(0, 0, 609, 273));
  EXPECT_EQ(gameOver.img1->Picture().Width(), 688);
  EXPECT_EQ(gameOver.img1->Picture().Height(), 452);
  EXPECT_EQ(gameOver.lbl1->Font().Color(), fw::clRed);
  EXPECT_EQ(gameOver.lbl1->Font().Height(), -48);
  EXPECT_EQ(gameOver.btn1->Caption(), "好的");
  EXPECT_EQ(Bounds(gameOver, "btn2"), gfx::Rect::fromSize(504, 336, 97, 57));
}

TEST_F(GameWindowsTest, ResizingKeepsTheChartWidthAndTheButtonPlaces) {
  main.SetBounds(main.Left(), main.Top(), main.Width() + 200, main.Height() + 100);
  host.processPending();
  EXPECT_EQ(main.Chart1->Width(), 393);
  EXPECT_EQ(main.Chart1->Left() + main.Chart1->Width(), main.ClientWidth() - 1);
  EXPECT_EQ(main.lv_Market->Width(), 558 + 200);
  EXPECT_EQ(main.lv_hold->Parent()->Height(), 217) << "the group box keeps its size";
  EXPECT_EQ(main.btn_buy1->BoundsRect(), gfx::Rect::fromSize(328, 33, 69, 25));

  gameOver.SetBounds(gameOver.Left(), gameOver.Top(), gameOver.Width() + 100, gameOver.Height() + 50);
  EXPECT_EQ(gameOver.img1->Height(), 273);
  EXPECT_EQ(Bounds(gameOver, "btn1"), gfx::Rect::fromSize(400, 336, 97, 57));
}

TEST_F(GameWindowsTest, SplittersResizeTheirNeighboursAndTheButtonsStay) {
  const auto drag = [&](const fw::TControl& splitter, gfx::Point by) {
    const gfx::Point from = splitter.ClientToScreen({splitter.ClientWidth() / 2, splitter.ClientHeight() / 2});
    host.mouseDown(from);
    host.moveMouse(from + by);
    host.mouseUp(from + by);
    host.processPending();
  };
  drag(Control(main, "spl1"), {0, 30});
  EXPECT_EQ(Bounds(main, "pnl1").height(), 271);
  EXPECT_EQ(Bounds(main, "pnl2"), gfx::Rect(0, 274, 956, 533));
  drag(Control(main, "spl2"), {-50, 0});
  EXPECT_EQ(main.Chart1->BoundsRect(), gfx::Rect(512, 1, 955, 270));
  EXPECT_EQ(main.lv_Market->Width(), 558 - 50);
  EXPECT_EQ(main.btn_buy1->BoundsRect(), gfx::Rect::fromSize(328, 33, 69, 25));
}

TEST_F(GameWindowsTest, ChosenChartTakesTheChartPlace) {
  for (int row : {1, 2, 0, 2}) {
    main.lv_Market->SetItemIndex(row);
    main.lv_MarketDblClick(main.lv_Market);
    host.processPending();
    const std::array<chart::components::TChart*, 3> charts{main.Chart1, main.Chart2, main.Chart3};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(charts[std::size_t(i)]->Visible(), i == row) << "row " << row << " chart " << i + 1;
    }
    EXPECT_EQ(charts[std::size_t(row)]->BoundsRect(), gfx::Rect::fromSize(562, 1, 393, 239)) << "row " << row;
    EXPECT_EQ(Bounds(main, "spl2"), gfx::Rect::fromSize(559, 1, 3, 239)) << "row " << row;
  }
}

TEST_F(GameWindowsTest, BalloonTipsOnTheMarketListAndOrderButtons) {
  wm::WindowSystem& ws = host.windows();
  std::map<gfx::ColorRef, int> textColors;
  for (wm::Hwnd h : ws.topLevelWindows()) {
    if (ws.className(h) != controls::kToolTipClass) continue;
    EXPECT_EQ(ws.owner(h), main.Handle());
    EXPECT_TRUE(ws.style(h) & controls::TTS_BALLOON);
    EXPECT_TRUE(ws.exStyle(h) & wm::WS_EX_TOPMOST);
    EXPECT_EQ(ws.sendMessage(h, controls::TTM_GETTOOLCOUNT), 1);
    EXPECT_EQ(gfx::ColorRef(ws.sendMessage(h, controls::TTM_GETTIPBKCOLOR)), gfx::makeColorRef(255, 255, 232));
    ++textColors[gfx::ColorRef(ws.sendMessage(h, controls::TTM_GETTIPTEXTCOLOR))];
  }
  // Red on the list and the bullish orders, green on the bearish ones, yellow on the exercises.
  EXPECT_EQ(textColors, (std::map<gfx::ColorRef, int>{{gfx::makeColorRef(255, 0, 0), 4},
                                                       {gfx::makeColorRef(0, 128, 0), 3},
                                                       {gfx::makeColorRef(255, 255, 0), 2}}));
}

}  // namespace
}  // namespace dz::ui
