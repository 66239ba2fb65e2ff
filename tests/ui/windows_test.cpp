// What the three windows' layouts must do: docked controls that share their containers, resizing
// and splitters that move the right neighbours, the charts sharing one place, the ticket above the
// main window, and fields that show text without taking input.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/button.h"
#include "framework/graphic_controls.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/tooltip.h"
#include "platform/host/headless/headless_host.h"
#include "ui/game_program.h"

namespace dz::ui {
namespace {

class GameWindowsTest : public ::testing::Test {
 protected:
  // Showing the main window and handling pending messages first means each test starts from a
  // finished layout.
  GameWindowsTest() {
    main.Show();
    host.processPending();
  }

  fw::TControl& Control(fw::TComponent& form, std::string_view name) {
    // FindComponent looks the name up, and As gives null when the component is not a TControl. The
    // throw makes a missing or misspelt name fail with that name instead of crashing.
    auto* control = fw::As<fw::TControl>(form.FindComponent(name));
    if (control == nullptr) throw std::runtime_error("no control " + std::string(name));
    return *control;
  }
  // Bounds are in the parent's coordinates, the ones BoundsRect reports.
  gfx::Rect Bounds(fw::TComponent& form, std::string_view name) { return Control(form, name).BoundsRect(); }

  host::HeadlessHost host;
  GameProgram program{host.windows()};
  Tfrm_main& main = program.MainForm();
  Tfrm_trade& trade = program.TradeForm();
  TForm3& gameOver = program.GameOverForm();
};

// Docked controls share their container: the visible aligned children of every container in the
// main window never overlap and stay inside it, whatever size the window has.
TEST_F(GameWindowsTest, DockedControlsShareTheirContainers) {
  // Walks every container under the main window with a stack, depth first. Nested windowed
  // controls are pushed even when hidden or not aligned, so their own docked children are still
  // checked.
  const auto check = [&](const char* when) {
    std::vector<fw::TWinControl*> containers{&main};
    while (!containers.empty()) {
      fw::TWinControl& container = *containers.back();
      containers.pop_back();
      // The client rectangle starts at 0,0 because the children's bounds are in their container's
      // client coordinates.
      const gfx::Rect client{0, 0, container.ClientWidth(), container.ClientHeight()};
      std::vector<const fw::TControl*> docked;
      for (int i = 0; i < container.ControlCount(); ++i) {
        fw::TControl& c = *container.Controls(i);
        if (auto* inner = fw::As<fw::TWinControl>(&c)) containers.push_back(inner);
        if (!c.Visible() || c.Align() == fw::TAlign::alNone) continue;
        // A rectangle equals its intersection with the client area only when it lies wholly
        // inside.
        EXPECT_EQ(c.BoundsRect().intersected(client), c.BoundsRect()) << c.Name() << " leaves its container, " << when;
        // Each docked child is compared with every earlier docked child of the same container, so
        // every pair is checked once.
        for (const fw::TControl* other : docked) {
          EXPECT_TRUE(other->BoundsRect().intersected(c.BoundsRect()).isEmpty())
              << c.Name() << " overlaps " << other->Name() << ", " << when;
        }
        docked.push_back(&c);
      }
    }
  };
  check("at start");
  // The window grows by 120×60, then shrinks by 300×150 from that size, ending 180×90 below where
  // it started.
  main.SetBounds(main.Left(), main.Top(), main.Width() + 120, main.Height() + 60);
  host.processPending();
  check("after growing");
  main.SetBounds(main.Left(), main.Top(), main.Width() - 300, main.Height() - 150);
  host.processPending();
  check("after shrinking");
}

TEST_F(GameWindowsTest, ResizingWidensTheListsAndKeepsTheChartOnTheRight) {
  const int chartWidth = main.Chart1->Width();
  const int marketWidth = main.lv_Market->Width();
  const int holdWidth = main.lv_hold->Width();
  const gfx::Rect groupBefore = main.lv_hold->Parent()->BoundsRect();
  std::map<std::string, gfx::Rect> buttons;
  for (fw::TButton* b : {main.btn_buy1, main.btn_sell1, main.btn_buy2, main.btn_exe3}) buttons[b->Name()] = b->BoundsRect();

  // All 200 extra pixels of width must go to the market list; the chart, the holdings group, its
  // list and the order buttons keep their sizes.
  main.SetBounds(main.Left(), main.Top(), main.Width() + 200, main.Height() + 100);
  host.processPending();
  EXPECT_EQ(main.Chart1->Width(), chartWidth);
  // The chart ends one pixel short of the client width.
  EXPECT_EQ(main.Chart1->Left() + main.Chart1->Width(), main.ClientWidth() - 1);
  EXPECT_EQ(main.lv_Market->Width(), marketWidth + 200);
  EXPECT_EQ(main.lv_hold->Parent()->BoundsRect(), groupBefore) << "the group box keeps its size";
  EXPECT_EQ(main.lv_hold->Width(), holdWidth);
  for (const auto& [name, bounds] : buttons) EXPECT_EQ(Bounds(main, name), bounds) << name;
}

// The picture, docked at the top, keeps its height; the labels and buttons keep their places when
// the dialog is resized.
TEST_F(GameWindowsTest, GameOverDialogContentStaysWhenResized) {
  std::map<std::string, gfx::Rect> before;
  // Every direct child is recorded by name. The count check makes sure the loop below has
  // something to compare.
  for (int i = 0; i < gameOver.ControlCount(); ++i) before[gameOver.Controls(i)->Name()] = gameOver.Controls(i)->BoundsRect();
  ASSERT_GE(before.size(), 4u);
  gameOver.SetBounds(gameOver.Left(), gameOver.Top(), gameOver.Width() + 100, gameOver.Height() + 50);
  host.processPending();
  // Only the picture changes: it follows the new client width and keeps its height of 273.
  EXPECT_EQ(gameOver.img1->BoundsRect(), gfx::Rect(0, 0, gameOver.ClientWidth(), 273));
  for (const auto& [name, bounds] : before) {
    if (name == gameOver.img1->Name()) continue;
    EXPECT_EQ(Bounds(gameOver, name), bounds) << name;
  }
}

// The ticket stays above the main window while it is open, also when the main window is clicked.
TEST_F(GameWindowsTest, TicketStaysAboveTheMainWindow) {
  main.btn_buy2->Click();
  host.processPending();
  ASSERT_TRUE(trade.Visible());
  // The click lands 20,60 inside the holdings list, in the main window's client area.
  host.click(main.lv_hold->ClientToScreen({20, 60}));
  host.processPending();
  const std::vector<wm::Hwnd> order = host.windows().topLevelWindows();  // topmost first
  // Positions in the top-down list: a smaller index means higher in the stacking order.
  const auto at = [&](wm::Hwnd h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
  EXPECT_LT(at(trade.Handle()), at(main.Handle()));
}

// The disabled instrument and price fields show their text but take no input.
TEST_F(GameWindowsTest, DisabledTicketFieldsShowTextButTakeNoInput) {
  main.btn_buy2->Click();
  host.processPending();
  // Both fields are cast to their common base so one initializer list can hold them.
  for (fw::TWinControl* field : {static_cast<fw::TWinControl*>(trade.cbb1), static_cast<fw::TWinControl*>(trade.edt_Price)}) {
    const std::string shown = field->Text();
    // The text must not be empty, otherwise the unchanged-text check below would prove nothing.
    EXPECT_FALSE(shown.empty()) << field->Name();
    // Click in the middle, type and press Down; the field must keep its text through all three.
    host.click(field->ClientToScreen({field->ClientWidth() / 2, field->ClientHeight() / 2}));
    host.typeText("99");
    host.pressKey(wm::VK_DOWN);
    host.processPending();
    EXPECT_EQ(field->Text(), shown) << field->Name();
  }
}

TEST_F(GameWindowsTest, SplittersResizeTheirNeighboursAndTheButtonsStay) {
  // Presses in the splitter's middle, moves by the offset and releases there, then handles the
  // pending messages.
  const auto drag = [&](const fw::TControl& splitter, gfx::Point by) {
    const gfx::Point from = splitter.ClientToScreen({splitter.ClientWidth() / 2, splitter.ClientHeight() / 2});
    host.mouseDown(from);
    host.moveMouse(from + by);
    host.mouseUp(from + by);
    host.processPending();
  };
  const gfx::Rect top = Bounds(main, "pnl1"), bottom = Bounds(main, "pnl2"), chart = main.Chart1->BoundsRect();
  const int marketWidth = main.lv_Market->Width();
  const gfx::Rect button = main.btn_buy1->BoundsRect();
  drag(Control(main, "spl1"), {0, 30});
  EXPECT_EQ(Bounds(main, "pnl1").height(), top.height() + 30);
  // Dragging spl1 down 30 makes pnl1 30 taller and moves pnl2's top down 30 while its bottom
  // stays, so pnl2 becomes 30 shorter.
  EXPECT_EQ(Bounds(main, "pnl2"), gfx::Rect(bottom.left, bottom.top + 30, bottom.right, bottom.bottom));
  drag(Control(main, "spl2"), {-50, 0});
  // Dragging spl2 left 50 widens the chart by 50 on the left and narrows the market list by 50.
  // The chart's bottom is 30 lower because of the earlier spl1 drag.
  EXPECT_EQ(main.Chart1->BoundsRect(), gfx::Rect(chart.left - 50, chart.top, chart.right, chart.bottom + 30));
  EXPECT_EQ(main.lv_Market->Width(), marketWidth - 50);
  EXPECT_EQ(main.btn_buy1->BoundsRect(), button);
}

TEST_F(GameWindowsTest, ChosenChartTakesTheChartPlace) {
  const std::array<chart::components::TChart*, 3> charts{main.Chart1, main.Chart2, main.Chart3};
  EXPECT_TRUE(main.Chart1->Visible());
  EXPECT_FALSE(main.Chart2->Visible());
  EXPECT_FALSE(main.Chart3->Visible());
  const gfx::Rect place = main.Chart1->BoundsRect();
  const gfx::Rect splitter = Bounds(main, "spl2");
  // The order returns to the first chart and picks row 2 twice, so choosing a shown chart again
  // and switching back are both covered.
  for (int row : {1, 2, 0, 2}) {
    main.lv_Market->SetItemIndex(row);
    main.lv_MarketDblClick(main.lv_Market);
    host.processPending();
    for (int i = 0; i < 3; ++i) {
      // Only the chart at the chosen row is visible, and it takes the same place and leaves the
      // splitter where it was.
      EXPECT_EQ(charts[std::size_t(i)]->Visible(), i == row) << "row " << row << " chart " << i + 1;
    }
    EXPECT_EQ(charts[std::size_t(row)]->BoundsRect(), place) << "row " << row;
    EXPECT_EQ(Bounds(main, "spl2"), splitter) << "row " << row;
  }
}

// The ticket's rules name the action; the window shows it in its colour.
TEST_F(GameWindowsTest, TicketTakesTheColourOfItsAction) {
  const struct {
    fw::TButton* button;
    gfx::ColorRef colour;
  } cases[] = {{main.btn_buy1, gfx::makeColorRef(255, 255, 232)},
               {main.btn_sell1, gfx::makeColorRef(144, 238, 144)},
               {main.btn_exe2, gfx::makeColorRef(135, 206, 250)}};
  // Each button opens the ticket with the button's caption as its title and the colour paired with
  // it above.
  for (const auto& c : cases) {
    c.button->Click();
    host.processPending();
    EXPECT_TRUE(trade.Visible());
    EXPECT_EQ(trade.Caption(), c.button->Caption());
    EXPECT_EQ(trade.Color(), c.colour) << c.button->Caption();
  }
}

TEST_F(GameWindowsTest, BalloonTipsOnTheMarketListAndOrderButtons) {
  wm::WindowSystem& ws = host.windows();
  std::map<gfx::ColorRef, int> textColors;
  // The tips are top-level windows; only those of the tooltip class are checked.
  for (wm::Hwnd h : ws.topLevelWindows()) {
    if (ws.className(h) != controls::kToolTipClass) continue;
    EXPECT_EQ(ws.owner(h), main.Handle());
    EXPECT_TRUE(ws.style(h) & controls::TTS_BALLOON);
    EXPECT_TRUE(ws.exStyle(h) & wm::WS_EX_TOPMOST);
    // Each tip window holds exactly one tool, and all share one background colour.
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
