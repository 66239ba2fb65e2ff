// Forms built from layouts in the headless host: alignment and re-alignment, splitters, handlers
// bound by name, timers, the exception rule, focus and dialog keys.
#include "tests/framework/form_fixture.h"

#include "framework/convert.h"
#include "framework/graphic_controls.h"
#include "framework/panel.h"
#include "framework/timer.h"
#include "platform/controls/control_messages.h"
#include "platform/wm/frame_layout.h"

namespace dz::fw::testing {
namespace {

// The layout used by every DockedForm test: a 600 by 400 form at (100, 50); a top panel 100 high
// holding a 120-wide left panel, a 4-wide splitter at x 121 and a client-aligned panel; a 3-high
// top splitter; and a client panel holding a label. It also has a 500 ms timer. The handler names
// are the ones TTestForm registers, so each one binds.
constexpr const char* kDocked = R"(object Form1: TTestForm
  Left = 100
  Top = 50
  Width = 600
  Height = 400
  Caption = 'docked'
  OnCreate = FormCreate
  OnShow = FormShow
  object pnlTop: TPanel
    Align = alTop
    Height = 100
    object pnlLeft: TPanel
      Align = alLeft
      Width = 120
    end
    object spl2: TSplitter
      Left = 121
      Width = 4
    end
    object pnlFill: TPanel
      Align = alClient
    end
  end
  object spl1: TSplitter
    Align = alTop
    Top = 100
    Height = 3
  end
  object pnlRest: TPanel
    Align = alClient
    OnClick = AnyClick
    object lbl1: TLabel
      Left = 8
      Top = 8
      Caption = 'hello'
      OnClick = AnyClick
    end
  end
  object tmr1: TTimer
    Interval = 500
    OnTimer = tmr1Timer
  end
end
)";

// Each test starts with a new host and this form already shown by Make, with pending messages
// processed, so FormCreate and FormShow have run before the test body.
class DockedForm : public FormTest {
 protected:
  DockedForm() : form(Make(kDocked)) {}
  // The named control's rectangle in its parent; the last check of the first test shows this is
  // also where its window sits.
  Rect Bounds(std::string_view name) { return Get<TControl>(form, name).BoundsRect(); }
  TTestForm& form;
};

// The expected client size is computed from the form's window style at 600 by 400 with the host's
// settings rather than fixed, so the test holds for any border and caption metrics.
TEST_F(DockedForm, AlignsToTheClientAreaItsFrameLeaves) {
  const wm::FrameLayout frame = wm::FrameLayout::compute(ws.style(form.Handle()), ws.exStyle(form.Handle()), {600, 400},
                                                         ws.settings());
  const int w = frame.client.width();
  const int h = frame.client.height();
  EXPECT_EQ(form.ClientRect(), (Rect{0, 0, w, h}));
  // The top-aligned controls stack from y 0: pnlTop takes 0..100, spl1 its 3 rows 100..103, and
  // pnlRest the rest down to h.
  EXPECT_EQ(Bounds("pnlTop"), (Rect{0, 0, w, 100}));
  EXPECT_EQ(Bounds("spl1"), (Rect{0, 100, w, 103}));
  EXPECT_EQ(Bounds("pnlRest"), (Rect{0, 103, w, h}));
  // Inside the panel's one-pixel bevel.
  EXPECT_EQ(Bounds("pnlLeft"), (Rect{1, 1, 121, 99}));
  // spl2 has no Align, yet it sits right after pnlLeft's right edge at 121 and is 4 wide, so
  // pnlFill starts at 125 and stops at w - 1, inside the bevel.
  EXPECT_EQ(Bounds("spl2"), (Rect{121, 1, 125, 99}));
  EXPECT_EQ(Bounds("pnlFill"), (Rect{125, 1, w - 1, 99}));
  // The windows are where the controls say.
  auto& fill = Get<TPanel>(form, "pnlFill");
  EXPECT_EQ(ws.rectInParent(fill.Handle()), fill.BoundsRect());
}

TEST_F(DockedForm, ResizingTheFormLaysTheDockedControlsOutAgain) {
  // The resize is expected to take effect only once pending messages run, so the client size is
  // read after processPending.
  form.SetBounds(form.Left(), form.Top(), 700, 500);
  host.processPending();
  const int w = form.ClientWidth();
  const int h = form.ClientHeight();
  EXPECT_EQ(Bounds("pnlTop"), (Rect{0, 0, w, 100}));
  EXPECT_EQ(Bounds("pnlRest"), (Rect{0, 103, w, h}));
  // pnlLeft keeps its set width of 120, while the client-aligned pnlFill takes up the extra 100
  // pixels.
  EXPECT_EQ(Bounds("pnlLeft").width(), 120);
  EXPECT_EQ(Bounds("pnlFill").right, w - 1);
}

TEST_F(DockedForm, DraggingSplittersResizesTheirNeighbours) {
  auto& spl1 = Get<TSplitter>(form, "spl1");
  // Dragging 40 pixels down from spl1's centre: pnlTop goes from 100 to 140 high, the splitter
  // moves to 140, and pnlRest starts after its 3 rows at 143.
  Drag(At(spl1), At(spl1) + gfx::Point{0, 40});
  EXPECT_EQ(Bounds("pnlTop").height(), 140);
  EXPECT_EQ(Bounds("spl1").top, 140);
  EXPECT_EQ(Bounds("pnlRest").top, 143);

  auto& spl2 = Get<TSplitter>(form, "spl2");
  // pnlLeft starts at x 1 inside the bevel. Widened from 120 to 150 it ends at 151, the 4-wide
  // splitter takes 151..155, and pnlFill starts at 155.
  Drag(At(spl2), At(spl2) + gfx::Point{30, 0});
  EXPECT_EQ(Bounds("pnlLeft").width(), 150);
  EXPECT_EQ(Bounds("pnlFill").left, 155);

  // Never below the minimum size, and never so far that the filling panel gets less.
  Drag(At(spl2), At(spl2) - gfx::Point{500, 0});
  // In both directions the limit reached here is 30 pixels: for pnlLeft's width, and for pnlFill's
  // width when dragged far right.
  EXPECT_EQ(Bounds("pnlLeft").width(), 30);
  Drag(At(spl2), At(spl2) + gfx::Point{2000, 0});
  EXPECT_EQ(Bounds("pnlFill").width(), 30);
  // After the last drag the splitter holds no mouse capture.
  EXPECT_EQ(ws.capture(), wm::Hwnd{});
}

TEST_F(DockedForm, HandlersBoundByNameFire) {
  EXPECT_EQ(form.calls, (std::vector<std::string>{"FormCreate", "FormShow"}));
  form.calls.clear();
  // The point (200, 100) is in pnlRest away from the label at (8, 8), so the panel itself is the
  // sender. The second click hits the label's centre.
  Click(Get<TControl>(form, "pnlRest"), gfx::Point{200, 100});
  Click(Get<TControl>(form, "lbl1"));
  EXPECT_EQ(form.calls, (std::vector<std::string>{"click pnlRest", "click lbl1"}));

  form.calls.clear();
  // With a 500 ms interval, 1000 ms of host time gives two ticks. Once the timer is disabled,
  // another 1000 ms adds none, so the list stays at two entries.
  host.runFor(1000);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"tick", "tick"}));
  Get<TTimer>(form, "tmr1").SetEnabled(false);
  host.runFor(1000);
  EXPECT_EQ(form.calls.size(), 2u);
}

TEST_F(DockedForm, AnExceptionInAHandlerIsShownAndTheNextClickWorks) {
  auto& panel = Get<TControl>(form, "pnlRest");
  int clicks = 0;
  // Only the first click raises, through StrToInt on a non-number. Click is expected to return
  // normally, with the error shown in a message box.
  form.onClick = [&](TObject*) {
    if (++clicks == 1) StrToInt("abc");
  };
  // The application title is expected as the message box's caption, which is the first text
  // ActiveWindowTexts returns.
  app.Title = "dedozo";
  std::vector<std::string> shown;
  // The step runs while the message box is open. It records the box's texts, then presses Enter to
  // close it. The step count of zero afterwards shows that the step ran.
  host.addStep([&] {
    shown = ActiveWindowTexts();
    host.pressKey(wm::VK_RETURN);
  });
  Click(panel, gfx::Point{200, 100});
  EXPECT_EQ(host.pendingSteps(), 0u);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "dedozo");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "'abc' is not a valid integer value"), shown.end());

  // Without moving the clock forward, the second click at the same point would come within the
  // double-click time.
  host.clock().advance(1000);  // a second click, not a double click
  Click(panel, gfx::Point{200, 100});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(std::count(form.calls.begin(), form.calls.end(), "click pnlRest"), 2);
  // Once the box is closed, activation goes back to the form.
  EXPECT_EQ(ws.activeWindow(), form.Handle());
}

// A 300 by 200 dialog centred on the main form. Its OK button is the default, so Enter presses it,
// and its ModalResult of 1 is expected back from ShowModal as mrOk.
constexpr const char* kDialog = R"(object Dialog1: TTestForm
  Width = 300
  Height = 200
  Position = poMainFormCenter
  OnClose = FormClose
  object btnOk: TButton
    Left = 20
    Top = 20
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
end
)";

TEST_F(DockedForm, ShowModalRunsUntilAButtonSetsTheResultAndTimersKeepTicking) {
  TTestForm& dialog = app.CreateForm<TTestForm>(kDialog);
  form.calls.clear();
  bool mainEnabledWhileOpen = true;
  bool dialogActive = false;
  // The steps run in order inside ShowModal's loop. The first checks that the main form is
  // disabled and the dialog active. It then moves the clock 600 ms, past the 500 ms interval, so
  // exactly one tick shows that timers fire during the modal loop. The second step presses Enter.
  host.addStep([&] {
    mainEnabledWhileOpen = ws.isEnabled(form.Handle());
    dialogActive = ws.activeWindow() == dialog.Handle();
    host.clock().advance(600);
  });
  host.addStep([&] { host.pressKey(wm::VK_RETURN); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_FALSE(mainEnabledWhileOpen);
  EXPECT_TRUE(dialogActive);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"tick"}));
  EXPECT_TRUE(ws.isEnabled(form.Handle()));
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(ws.activeWindow(), form.Handle());
  // Centred on the main form.
  EXPECT_EQ(dialog.Left(), form.Left() + (form.Width() - 300) / 2);
  // Once the dialog is shown modelessly, ShowModal on it raises EInvalidOperation.
  EXPECT_THROW((dialog.Show(), dialog.ShowModal()), EInvalidOperation);
}

TEST_F(DockedForm, ClosingTheMainFormEndsTheApplication) {
  // The close is posted from inside Run. Closing the main form terminates the application, which
  // is what lets Run return here.
  host.addStep([&] { ws.postMessage(form.Handle(), wm::WM_CLOSE); });
  app.Run();
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(form.Visible());
}

TEST_F(DockedForm, AFormClosedWithCaFreeIsFreedAfterwards) {
  TTestForm* dialog = &app.CreateForm<TTestForm>(kDialog);
  dialog->closeAction = TCloseAction::caFree;
  dialog->Show();
  EXPECT_EQ(app.Screen().FormCount(), 2);
  dialog->Close();
  // Close only marks the form for freeing. It leaves Screen's form list during the next
  // processPending, which leaves just the main form.
  EXPECT_EQ(app.Screen().FormCount(), 2) << "not while its own handlers may still run";
  host.processPending();
  EXPECT_EQ(app.Screen().FormCount(), 1);
  EXPECT_EQ(app.Screen().Forms(0), &form);
}

// One malformed-layout case. PrintTo makes gtest show the case name in failure output instead of
// the struct's bytes.
struct BadForm {
  const char* name;
  const char* body;     // objects inside the form
  const char* message;  // what the ELayoutError says after the file name
  friend void PrintTo(const BadForm& b, std::ostream* os) { *os << b.name; }
};

class MalformedForms : public FormTest, public ::testing::WithParamInterface<BadForm> {};

TEST_P(MalformedForms, FailWithAMessageThatNamesWhere) {
  const std::string text = std::string("object Form1: TTestForm\n") + GetParam().body + "end\n";
  try {
    app.CreateForm<TTestForm>(text);
    FAIL() << "read: " << text;
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Message(), std::string("form.layout:") + GetParam().message);
  }
  // A failed read must leave neither a form nor a component behind.
  EXPECT_EQ(app.Screen().FormCount(), 0);
  EXPECT_EQ(app.ComponentCount(), 0);
  // The application goes on: a good layout still reads.
  EXPECT_NO_THROW(app.CreateForm<TTestForm>("object Form1: TTestForm\nend\n"));
}

// Columns point at the offending character. In "    Picture.Data = {FFZZ}" the brace is column 20,
// so the first Z is 23, while the odd-length block is reported at its brace. In UnterminatedObject
// the appended end closes pnl1, which leaves Form1 open and reported at 1:1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedForms,
    ::testing::Values(
        BadForm{"UnknownClass", "  object pnl1: TPanell\n  end\n", "2:3: object pnl1 (TPanell): unknown class 'TPanell'"},
        BadForm{"UnknownProperty", "  object btn1: TButton\n    Captoin = 'x'\n  end\n",
                "3:5: object btn1 (TButton): property 'Captoin': TButton has no property 'Captoin'"},
        BadForm{"BadValue", "  object btn1: TButton\n    Width = 'wide'\n  end\n",
                "3:5: object btn1 (TButton): property 'Width': expected an integer, found a string"},
        BadForm{"UnknownEnumValue", "  object pnl1: TPanel\n    Align = alMiddle\n  end\n",
                "3:5: object pnl1 (TPanel): property 'Align': 'alMiddle' is not a value of TAlign"},
        BadForm{"ControlInAButton", "  object btn1: TButton\n    object lbl1: TLabel\n    end\n  end\n",
                "3:5: object lbl1 (TLabel): btn1 (TButton) cannot contain controls"},
        BadForm{"UnterminatedObject", "  object pnl1: TPanel\n    Caption = 'x'\n",
                "1:1: object Form1 (TTestForm) is not closed: 'end' is missing"},
        BadForm{"OddBinaryBlock", "  object img1: TImage\n    Picture.Data = {FFD8F}\n  end\n",
                "3:20: binary data has an odd number of hex digits"},
        BadForm{"BadHexDigit", "  object img1: TImage\n    Picture.Data = {FFZZ}\n  end\n",
                "3:23: 'Z' is not a hex digit in binary data"},
        BadForm{"NotAPicture", "  object img1: TImage\n    Picture.Data = {0102}\n  end\n",
                "3:5: object img1 (TImage): property 'Picture.Data': picture data is neither JPEG nor BMP"},
        BadForm{"ItemIndexOutOfRange", "  object cbb1: TComboBox\n    Items = ('a' 'b')\n    ItemIndex = 5\n  end\n",
                "2:3: object cbb1 (TComboBox): List index out of bounds (5)"},
        BadForm{"HandlerMissing", "  object btn1: TButton\n    OnClick = btn1Click\n  end\n",
                "3:5: object btn1 (TButton): property 'OnClick': no handler named 'btn1Click'"},
        BadForm{"HandlerOfAnotherKind", "  object edt1: TEdit\n    OnKeyPress = AnyClick\n  end\n",
                "3:5: object edt1 (TEdit): property 'OnKeyPress': handler 'AnyClick' does not take the arguments of "
                "OnKeyPress"},
        // Geometry no window can hold, from damaged layouts.
        BadForm{"LeftBeyondTheScreen", "  object btn1: TButton\n    Left = 2147483647\n  end\n",
                "3:5: object btn1 (TButton): property 'Left': 2147483647 is outside -1048576..1048576"},
        BadForm{"NegativeHeight", "  object pnl1: TPanel\n    Height = -1\n  end\n",
                "3:5: object pnl1 (TPanel): property 'Height': -1 is outside 0..16384"},
        BadForm{"HugeClientWidth", "  ClientWidth = 100000\n",
                "2:3: object Form1 (TTestForm): property 'ClientWidth': 100000 is outside 0..16384"},
        BadForm{"HugeFont", "  object lbl1: TLabel\n    Font.Height = -2000000000\n  end\n",
                "3:5: object lbl1 (TLabel): property 'Font.Height': -2000000000 is outside -16384..16384"},
        BadForm{"HugeListColumns",
                "  object lv1: TListView\n    Columns = <\n      item\n        Width = 2000000000\n      end\n"
                "      item\n        Width = 2000000000\n      end>\n    ViewStyle = vsReport\n  end\n",
                "5:9: object lv1 (TListView): property 'Columns': item 0: property 'Width': 2000000000 is outside "
                "0..16384"}),
    [](const ::testing::TestParamInfo<BadForm>& info) { return info.param.name; });

// The message is checked only as a prefix, since rfind starting at 0 can match only at position 0.
// Picture data that cannot be decoded must still be reported against its object and property, like
// any bad value.
TEST_F(FormTest, ATruncatedJpegIsABadValueNotACrash) {
  const std::string text =
      "object Form1: TTestForm\n  object img1: TImage\n    Picture.Data = {FFD8FFE000104A464946}\n  end\nend\n";
  try {
    app.CreateForm<TTestForm>(text);
    FAIL();
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Message().rfind("form.layout:3:5: object img1 (TImage): property 'Picture.Data': picture data cannot be "
                                "decoded",
                                0),
              0u)
        << e.Message();
  }
}

}  // namespace
}  // namespace dz::fw::testing
