// The framework's standard controls driven with real input: buttons, edits with key filtering,
// drop-down lists, spinners, tab order and dialog keys, list views, track bars, status bars.
#include "tests/framework/form_fixture.h"

#include "framework/button.h"
#include "framework/combo_box.h"
#include "framework/edit.h"
#include "framework/list_view.h"
#include "framework/status_bar.h"
#include "framework/track_bar.h"
#include "framework/up_down.h"
#include "platform/controls/control_messages.h"

namespace dz::fw::testing {
namespace {

// TabOrder gives btn_sure 0, btn_cancel 1, cbb1 2, edt_Price 3, edt_vol 4 and btn1 5; cbb1 and
// edt_Price are disabled, and ud_vol has no TabOrder. The handler names are the ones whose calls
// the tests read back from form.calls.
constexpr const char* kTicket = R"(object Form1: TTestForm
  Left = 271
  Top = 185
  BorderStyle = bsToolWindow
  FormStyle = fsStayOnTop
  ClientWidth = 316
  ClientHeight = 180
  Caption = 'frm_trade'
  Font.Name = 'Tahoma'
  Font.Height = -19
  object cbb1: TComboBox
    Left = 96
    Top = 8
    Width = 177
    Height = 31
    Enabled = False
    Items = ('豆粕m1809' 'm1809-C-2600' 'm1809-P-2700')
    ItemIndex = 1
    TabOrder = 2
  end
  object edt_Price: TEdit
    Left = 96
    Top = 48
    Width = 177
    Height = 31
    Enabled = False
    Text = '3012'
    TabOrder = 3
  end
  object edt_vol: TEdit
    Left = 96
    Top = 88
    Width = 157
    Height = 31
    Text = '0'
    TabOrder = 4
    OnChange = AnyChange
    OnKeyPress = DigitsOnly
  end
  object ud_vol: TUpDown
    Left = 256
    Top = 88
    Width = 17
    Height = 33
    Min = -32767
    Max = 32767
    OnClick = UpDownClick
  end
  object btn1: TButton
    Left = 280
    Top = 88
    Width = 33
    Height = 33
    Caption = '最大'
    Font.Height = -12
    TabOrder = 5
    OnClick = AnyClick
  end
  object btn_cancel: TButton
    Left = 152
    Top = 128
    Width = 75
    Height = 41
    Caption = '取消'
    Cancel = True
    TabOrder = 1
    OnClick = AnyClick
  end
  object btn_sure: TButton
    Left = 232
    Top = 128
    Width = 75
    Height = 41
    Caption = '确定'
    Default = True
    TabOrder = 0
    OnClick = AnyClick
  end
end
)";

class Ticket : public FormTest {
 protected:
  Ticket() : form(Make(kTicket)) {}
  // Pending messages are processed after each key, so focus changes and clicks have taken effect
  // before the next check.
  void Press(wm::VirtualKey key) {
    host.pressKey(key);
    host.processPending();
  }
  // Gives "" when no control has focus.
  std::string FocusedName() {
    const TWinControl* c = app.Screen().ActiveControl();
    return c != nullptr ? c->Name() : "";
  }
  TTestForm& form;
};

TEST_F(Ticket, TheFormHasItsClientSizeAndStaysOnTop) {
  EXPECT_EQ(form.ClientWidth(), 316);
  EXPECT_EQ(form.ClientHeight(), 180);
  EXPECT_EQ(ws.clientRect(form.Handle()).size(), (gfx::Size{316, 180}));
  EXPECT_NE(ws.exStyle(form.Handle()) & wm::WS_EX_TOOLWINDOW, 0u);
  EXPECT_NE(ws.exStyle(form.Handle()) & wm::WS_EX_TOPMOST, 0u);
  EXPECT_EQ(ws.windowRect(form.Handle()).topLeft(), (gfx::Point{271, 185}));
}

// Focus starts on btn_sure at TabOrder 0. Tab then reaches 1, skips the disabled 2 and 3, goes on
// to 4 and 5, and wraps back to 0; ud_vol is never visited.
TEST_F(Ticket, TabMovesThroughTheTabOrderPastDisabledControls) {
  EXPECT_EQ(FocusedName(), "btn_sure");
  std::vector<std::string> visited;
  for (int i = 0; i < 4; ++i) {
    Press(wm::VK_TAB);
    visited.push_back(FocusedName());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"btn_cancel", "edt_vol", "btn1", "btn_sure"}));
}

// Enter in the edit clicks btn_sure because it is Default, and Escape clicks btn_cancel because it
// is Cancel, although neither button has focus.
TEST_F(Ticket, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  Get<TEdit>(form, "edt_vol").SetFocus();
  Press(wm::VK_RETURN);
  Press(wm::VK_ESCAPE);
  // On a focused button Enter clicks that button.
  Get<TButton>(form, "btn1").SetFocus();
  Press(wm::VK_RETURN);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"click btn_sure", "click btn_cancel", "click btn1"}));
}

// form.calls is cleared after SetText("") so that any change it reports is not counted. DigitsOnly
// drops 'a', so "1a2" leaves "12" and reports just two changes.
TEST_F(Ticket, KeyPressDropsCharactersAndEveryChangeIsReported) {
  auto& edit = Get<TEdit>(form, "edt_vol");
  edit.SetFocus();
  edit.SetText("");
  form.calls.clear();
  host.typeText("1a2");
  host.processPending();
  EXPECT_EQ(edit.Text(), "12");
  EXPECT_EQ(form.calls, (std::vector<std::string>{"change edt_vol", "change edt_vol"}));
}

// A click near the top of the 33-pixel spinner (y 4) reports "next" and one near the bottom (y 28)
// reports "prev"; after one click each way Position is 0. SetPosition(40000) is clamped to Max
// 32767.
TEST_F(Ticket, TheSpinnerReportsItsDirection) {
  auto& ud = Get<TUpDown>(form, "ud_vol");
  Click(ud, gfx::Point{8, 4});
  host.clock().advance(1000);
  Click(ud, gfx::Point{8, 28});
  EXPECT_EQ(form.calls, (std::vector<std::string>{"updown next", "updown prev"}));
  EXPECT_EQ(ud.Position(), 0);
  ud.SetPosition(40000);
  EXPECT_EQ(ud.Position(), 32767);
}

// The disabled combo shows the text of item 1, and a click followed by Down leaves ItemIndex at 1.
// Once enabled, index 2 is the last of the three items, and 3 raises EListError.
TEST_F(Ticket, DisabledFieldsShowTheirTextButTakeNoInput) {
  auto& combo = Get<TComboBox>(form, "cbb1");
  EXPECT_EQ(combo.Text(), "m1809-C-2600");
  EXPECT_EQ(ws.windowText(combo.Handle()), "m1809-C-2600");
  Click(combo);
  host.pressKey(wm::VK_DOWN);
  host.processPending();
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_FALSE(ws.isEnabled(Get<TEdit>(form, "edt_Price").Handle()));
  EXPECT_EQ(Get<TEdit>(form, "edt_Price").Text(), "3012");

  combo.SetEnabled(true);
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.Text(), "m1809-P-2700");
  EXPECT_THROW(combo.SetItemIndex(3), EListError);
}

TEST_F(Ticket, ButtonsClickWithTheMouse) {
  Click(Get<TButton>(form, "btn1"));
  EXPECT_EQ(form.calls, (std::vector<std::string>{"click btn1"}));
}

// A two-column list view with two rows, a track bar from 1 to 20 starting at 3, and a status bar
// showing simple text.
constexpr const char* kLists = R"(object Form1: TTestForm
  Width = 500
  Height = 400
  object lv: TListView
    Align = alTop
    Height = 150
    RowSelect = True
    Columns = <
      item
        Caption = 'name'
        Width = 150
      end
      item
        Caption = 'side'
        Width = 60
      end>
    Items = <
      item
        Caption = 'first'
        SubItems = ('buy')
      end
      item
        Caption = 'second'
        SubItems = ('sell')
      end>
    OnDblClick = AnyDblClick
  end
  object trk: TTrackBar
    Left = 10
    Top = 160
    Width = 185
    Height = 44
    Min = 1
    Max = 20
    Position = 3
    OnChange = AnyChange
  end
  object stat1: TStatusBar
    SimpleText = 'ready'
  end
end
)";

class Lists : public FormTest {
 protected:
  Lists() : form(Make(kLists)), lv(Get<TListView>(form, "lv")) {}
  // Asks the native control with LVM_GETITEMTEXT, passing the row in wParam and the column in the
  // struct, so checks see what the window shows rather than what TListView holds.
  std::string Cell(int row, int column) {
    controls::ListViewText cell{column, {}};
    ws.sendMessage(lv.Handle(), controls::LVM_GETITEMTEXT, WParam(row), wm::pointerToLParam(&cell));
    return cell.text;
  }
  int Rows() { return int(ws.sendMessage(lv.Handle(), controls::LVM_GETITEMCOUNT)); }
  // Picks a point 20 pixels in from the row's left edge, halfway down the row, and converts it to
  // screen coordinates for host.doubleClick.
  gfx::Point RowPoint(int row) {
    gfx::Rect r;
    ws.sendMessage(lv.Handle(), controls::LVM_GETITEMRECT, WParam(row), wm::pointerToLParam(&r));
    return lv.ClientToScreen({r.left + 20, (r.top + r.bottom) / 2});
  }
  TTestForm& form;
  TListView& lv;
};

// The native rows follow Add, SubItems edits and Delete. After row 1 is deleted, "third" moves up
// to index 1.
TEST_F(Lists, TheListShowsItsItemsAndFollowsChanges) {
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(1, 0), "second");
  EXPECT_EQ(Cell(1, 1), "sell");
  TListItem& added = lv.Items().Add();
  added.SetCaption("third");
  added.SubItems().Add("buy");
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Cell(2, 1), "buy");
  lv.Items().Items(0).SubItems().SetStrings(0, "sell");
  EXPECT_EQ(Cell(0, 1), "sell");
  lv.Items().Items(1).Delete();
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(1, 0), "third");
}

// LVM_GETNEXTITEM from -1 with LVNI_SELECTED returns the first selected row, so SetItemIndex(0)
// must move the native selection as well.
TEST_F(Lists, ADoubleClickOnARowSelectsItAndRaisesOnDblClick) {
  host.doubleClick(RowPoint(1));
  host.processPending();
  EXPECT_EQ(form.calls.back(), "dblclick lv");
  ASSERT_NE(lv.Selected(), nullptr);
  EXPECT_EQ(lv.Selected()->Caption(), "second");
  EXPECT_EQ(lv.ItemIndex(), 1);
  lv.SetItemIndex(0);
  EXPECT_EQ(ws.sendMessage(lv.Handle(), controls::LVM_GETNEXTITEM, WParam(-1), controls::LVNI_SELECTED), 0);
}

// SetPosition(25) is clamped to Max 20, and Left then steps to 19 in both the object and the
// window. Two changes are reported, one from code and one from the key.
TEST_F(Lists, TheTrackBarKeepsItsRangeAndReportsEveryChange) {
  auto& trk = Get<TTrackBar>(form, "trk");
  form.calls.clear();
  trk.SetPosition(25);
  EXPECT_EQ(trk.Position(), 20);
  trk.SetFocus();
  host.pressKey(wm::VK_LEFT);
  host.processPending();
  EXPECT_EQ(trk.Position(), 19);
  EXPECT_EQ(ws.sendMessage(trk.Handle(), controls::TBM_GETPOS), 19);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"change trk", "change trk"}));
}

// The layout sets no Align, yet the bar's bottom edge is the form's client bottom. SetSimpleText
// changes the text the window reports directly.
TEST_F(Lists, TheStatusBarShowsItsSimpleTextAtTheBottom) {
  auto& bar = Get<TStatusBar>(form, "stat1");
  std::string text;
  ws.sendMessage(bar.Handle(), controls::SB_GETTEXT, controls::SB_SIMPLEID, wm::pointerToLParam(&text));
  EXPECT_EQ(text, "ready");
  EXPECT_NE(ws.sendMessage(bar.Handle(), controls::SB_ISSIMPLE), 0);
  EXPECT_EQ(bar.BoundsRect().bottom, form.ClientHeight());
  bar.SetSimpleText("next");
  ws.sendMessage(bar.Handle(), controls::SB_GETTEXT, controls::SB_SIMPLEID, wm::pointerToLParam(&text));
  EXPECT_EQ(text, "next");
}

}  // namespace
}  // namespace dz::fw::testing
