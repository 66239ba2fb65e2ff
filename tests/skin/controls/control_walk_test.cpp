// The control walk: which painter each control gets, the tag and Skin3rd rules, message-box
// children by style, and the common handling every painter shares.
#include <algorithm>
#include <string>

#include "framework/panel.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/message_box.h"
#include "skin/controls/control_rules.h"
#include "tests/skin/controls/skin_fixture.h"

namespace dz::skin::testing {
namespace {

// One control of every class the game's windows hold.
constexpr const char* kGameControls = R"(object Form1: TTestForm
  Left = 10
  Top = 10
  ClientWidth = 640
  ClientHeight = 420
  object pnl1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 200
    Color = clRed
    object btn1: TButton
      Left = 8
      Top = 8
      Width = 75
      Height = 25
      Caption = 'buy'
    end
    object Chart1: TChart
      Left = 100
      Top = 8
      Width = 190
      Height = 180
    end
  end
  object grp1: TGroupBox
    Left = 310
    Top = 0
    Width = 150
    Height = 100
    Caption = 'account'
    object lbl1: TLabel
      Left = 8
      Top = 30
      Caption = 'cash'
    end
  end
  object trckbr1: TTrackBar
    Left = 310
    Top = 110
    Width = 185
    Height = 44
  end
  object edt1: TEdit
    Left = 470
    Top = 0
    Width = 120
    Height = 31
  end
  object ud1: TUpDown
    Left = 600
    Top = 0
    Width = 17
    Height = 33
  end
  object cbb1: TComboBox
    Left = 470
    Top = 40
    Width = 150
    Height = 31
  end
  object lv1: TListView
    Left = 0
    Top = 210
    Width = 300
    Height = 120
  end
  object spl1: TSplitter
    Left = 305
    Top = 210
    Width = 3
    Height = 100
  end
  object img1: TImage
    Left = 310
    Top = 210
    Width = 50
    Height = 50
  end
  object stat1: TStatusBar
    Left = 0
    Top = 401
    Width = 640
    Height = 19
    Panels = <>
  end
end
)";

// Labels, splitters and images get no painter, shown here as an empty name. The style is read from
// the window only for controls that have one, and is 0 otherwise.
TEST_F(SkinControlsTest, EveryGameClassResolvesToItsPainter) {
  TTestForm& form = Make(kGameControls);
  const struct {
    const char* control;
    const char* painter;
  } cases[] = {
      {"btn1", "TSkinButton"},  {"pnl1", "TSkinBox"},          {"Chart1", "TSkinBox"},     {"grp1", "TSkinGroupBox"},
      {"stat1", "TSkinStatusBar"}, {"trckbr1", "TSkinTrackBar"}, {"ud1", "TSkinUpDown"},   {"edt1", "TSkinEdit"},
      {"cbb1", "TSkinComBox"},  {"lv1", "TSkinListView"},      {"lbl1", ""},              {"spl1", ""},
      {"img1", ""},
  };
  for (const auto& c : cases) {
    auto* control = fw::As<fw::TControl>(form.FindComponent(c.control));
    ASSERT_NE(control, nullptr) << c.control;
    auto* win = fw::As<fw::TWinControl>(control);
    const std::uint32_t style = win != nullptr ? ws.style(win->Handle()) : 0;
    EXPECT_STREQ(painterName(choosePainter(*control, settings, style, true).kind), c.painter) << c.control;
  }
  // Panels and the chart are recoloured and their children walked.
  const PainterChoice panel = choosePainter(Get<fw::TControl>(form, "Chart1"), settings, 0, false);
  EXPECT_TRUE(panel.background);
  EXPECT_TRUE(panel.walkChildren);
}

TEST_F(SkinControlsTest, SwitchedOffFamiliesKeepTheirLook) {
  TTestForm& form = Make(kGameControls);
  // Each exclusion removes one family, so the chart loses its box and the button loses its
  // painter.
  settings.controls.Exclude(TSkinControlType::xcPanel);
  settings.controls.Exclude(TSkinControlType::xcButton);
  auto& chart = Get<fw::TControl>(form, "Chart1");
  auto& button = Get<fw::TControl>(form, "btn1");
  EXPECT_EQ(choosePainter(chart, settings, 0, false).kind, PainterKind::None);
  EXPECT_EQ(choosePainter(button, settings, 0, false).kind, PainterKind::None);
}

TEST_F(SkinControlsTest, Skin3rdLinesComeFirst) {
  TTestForm& form = Make(kGameControls);
  auto& panel = Get<fw::TControl>(form, "pnl1");
  auto& edit = Get<fw::TControl>(form, "edt1");
  // TPanelX=button does not match TPanel. tpanel=nil matches regardless of case and gives no
  // painter, and TEDIT=edit picks the edit painter.
  skin3rd = {"TPanelX=button", "tpanel=nil", "TEDIT=edit"};
  EXPECT_EQ(choosePainter(panel, settings, 0, true).kind, PainterKind::None);
  EXPECT_EQ(choosePainter(edit, settings, 0, true).kind, PainterKind::Edit);
  // An edit named by Skin3rd whose window is no larger than its client area gets nothing.
  EXPECT_EQ(choosePainter(edit, settings, 0, false).kind, PainterKind::None);
  // With TPanel=Panel the panel gets a box that is also marked transparent.
  skin3rd = {"TPanel=Panel"};
  const PainterChoice choice = choosePainter(panel, settings, 0, true);
  EXPECT_EQ(choice.kind, PainterKind::Box);
  EXPECT_TRUE(choice.setTransparent);
  // The lookup ignores case and returns the value in lower case.
  ASSERT_TRUE(skin3rdKind(settings, "tPaNeL"));
  EXPECT_EQ(*skin3rdKind(settings, "tPaNeL"), "panel");
}

// Foreign windows are judged only by their lower-case class name and style bits. Push and default
// push buttons become buttons with or without WS_TABSTOP. Styles 0x2, 0x3 and 0x5 give check
// boxes, and 0x4 and 0x9 give radio buttons. Group boxes and styles 0x80 and 0xB get nothing. A
// combo box is skinned only with CBS_DROPDOWNLIST.
TEST(ControlRules, ChildWindowsOfForeignWindowsByClassAndStyle) {
  ControlSkinSettings settings;
  const struct {
    const char* cls;
    std::uint32_t style;
    PainterKind kind;
  } cases[] = {
      {"button", controls::BS_PUSHBUTTON, PainterKind::Button},
      {"button", controls::BS_DEFPUSHBUTTON, PainterKind::Button},
      {"button", wm::WS_TABSTOP | controls::BS_DEFPUSHBUTTON, PainterKind::Button},
      {"button", controls::BS_GROUPBOX, PainterKind::None},
      {"button", 0x80, PainterKind::None},
      {"button", 0xB, PainterKind::None},  // owner-drawn: no class rule takes it
      {"button", 0x2, PainterKind::CheckBox},
      {"button", 0x3, PainterKind::CheckBox},
      {"button", 0x5, PainterKind::CheckBox},
      {"button", 0x4, PainterKind::RadioButton},
      {"button", 0x9, PainterKind::RadioButton},
      {"combobox", controls::CBS_DROPDOWNLIST, PainterKind::ComboBox},
      {"combobox", 0x1, PainterKind::None},
      {"edit", 0, PainterKind::Edit},
      {"static", 0, PainterKind::None},
      {"systreeview32", 0, PainterKind::None},
      {"tbutton", 0, PainterKind::Button},
      {"comboboxex32", 0, PainterKind::ComboBox},
      {"tpanel", 0, PainterKind::Box},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choosePainterForWindow(c.cls, c.style, settings).kind, c.kind) << c.cls << " " << c.style;
  }
  // The extended combo box class is flagged as such.
  EXPECT_TRUE(choosePainterForWindow("comboboxex32", 0, settings).extended);
  settings.controls.Exclude(TSkinControlType::xcButton);
  // A family exclusion applies to foreign windows too.
  EXPECT_EQ(choosePainterForWindow("button", controls::BS_PUSHBUTTON, settings).kind, PainterKind::None);
}

TEST_F(SkinControlsTest, PanelsAndTheChartTakeTheSkinBackgroundUntilReleased) {
  TTestForm& form = Make(kGameControls);
  auto& panel = Get<fw::TPanel>(form, "pnl1");
  auto& chart = Get<fw::TWinControl>(form, "Chart1");
  const gfx::ColorRef chartColour = chart.Color();
  Skin(form);
  EXPECT_EQ(panel.Color(), elements.background());
  EXPECT_EQ(chart.Color(), elements.background());
  // (95,195) is inside pnl1 but right of btn1 (8 to 83), left of Chart1 (100 to 290) and below the
  // chart's bottom at 188, so it shows the panel's own fill.
  EXPECT_EQ(PixelAt(panel, 95, 195) & 0xFFFFFF, Background() & 0xFFFFFF);
  // A box recolours but never hooks the panel's messages.
  EXPECT_EQ(ws.sendMessage(panel.Handle(), kSkinQueryMessage), 0);
  // Release puts back the colours the controls had before skinning.
  Release();
  EXPECT_EQ(panel.Color(), gfx::ColorRef(fw::clRed));
  EXPECT_EQ(chart.Color(), chartColour);
  EXPECT_EQ(PixelAt(panel, 95, 195) & 0xFFFFFF, Resolved(fw::clRed) & 0xFFFFFF);
}

TEST_F(SkinControlsTest, DisableTagKeepsAControlUnskinned) {
  TTestForm& form = Make(kGameControls);
  auto& panel = Get<fw::TPanel>(form, "pnl1");
  // Tag 99 keeps the panel out of the walk, so it stays red.
  panel.SetTag(99);
  Skin(form);
  EXPECT_EQ(panel.Color(), gfx::ColorRef(fw::clRed));
}

TEST_F(SkinControlsTest, ParentBackgroundIsSwitchedOffWhileSkinned) {
  TTestForm& form = Make(kGameControls);
  auto& panel = Get<fw::TPanel>(form, "pnl1");
  // Skinning switches ParentBackground off and Release restores it. With xoParentBackGround
  // included, skinning leaves it on.
  panel.SetParentBackground(true);
  Skin(form);
  EXPECT_FALSE(panel.ParentBackground());
  Release();
  EXPECT_TRUE(panel.ParentBackground());
  settings.options.Include(TSkinOption::xoParentBackGround);
  Skin(form);
  EXPECT_TRUE(panel.ParentBackground());
}

TEST_F(SkinControlsTest, TheApplicationMaySupplyAPainter) {
  TTestForm& form = Make(kGameControls);
  std::vector<std::string> asked;
  // The callback gets class names in upper case. Returning nullptr leaves the control to the
  // engine's own painter.
  settings.onSkinControl = [&](fw::TControl&, fw::TControl& control, const std::string& cls) -> TSkinControl* {
    asked.push_back(cls);
    if (control.Name() != "pnl1") return nullptr;
    auto* painter = new TSkinControl();  // hooks the panel without painting anything
    painter->setBackground(true);
    return painter;
  };
  Skin(form);
  // Both the panel and the button were offered to the callback.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "TPANEL"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "TBUTTON"), asked.end());
  auto& panel = Get<fw::TPanel>(form, "pnl1");
  EXPECT_EQ(ws.sendMessage(panel.Handle(), kSkinQueryMessage), 1);  // the supplied painter
  EXPECT_EQ(panel.Color(), elements.background());
  // Its children are still walked; the other controls get the engine's own painters.
  EXPECT_EQ(ws.sendMessage(Get<fw::TWinControl>(form, "btn1").Handle(), kSkinQueryMessage), 1);
  Release();
  EXPECT_EQ(ws.sendMessage(panel.Handle(), kSkinQueryMessage), 0);
  EXPECT_EQ(panel.Color(), gfx::ColorRef(fw::clRed));
}

TEST_F(SkinControlsTest, AControlFreedWhileSkinnedIsForgotten) {
  TTestForm& form = Make(kGameControls);
  Skin(form);
  // Frees the chart while it is skinned. processPending lets the destruction messages run before
  // Release.
  fw::TComponent::Free(form.FindComponent("Chart1"));
  host.processPending();
  Release();  // gives the panel its colour back without touching the freed chart
  EXPECT_EQ(Get<fw::TPanel>(form, "pnl1").Color(), gfx::ColorRef(fw::clRed));
}

}  // namespace
}  // namespace dz::skin::testing
