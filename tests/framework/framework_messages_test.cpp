// What code that hooks a control's WindowProc (the skin engine) sees: the framework's fixed
// message numbers, reflected notifications, and its own handler kept in the chain.
#include "tests/framework/form_fixture.h"

#include "framework/button.h"
#include "framework/track_bar.h"
#include "platform/controls/control_messages.h"

namespace dz::fw::testing {
namespace {

constexpr const char* kLayout = R"(object Form1: TTestForm
  Width = 400
  Height = 300
  object btnA: TButton
    Left = 10
    Top = 10
    Caption = 'A'
    TabOrder = 0
    OnClick = AnyClick
  end
  object btnB: TButton
    Left = 10
    Top = 50
    Caption = 'B'
    TabOrder = 1
  end
  object trk: TTrackBar
    Left = 10
    Top = 100
  end
end
)";

// Records the numbers of the messages a control's WindowProc gets, passing each on; puts the
// previous handler back when it goes, as a hook must.
class Recorder {
 public:
  explicit Recorder(TControl& control) : fControl(control), fPrevious(control.WindowProc) {
    control.WindowProc = [this](TMessage& m) {
      seen.push_back(m.Msg);
      fPrevious(m);
    };
  }
  ~Recorder() { fControl.WindowProc = fPrevious; }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  bool Saw(MessageId msg) const { return std::find(seen.begin(), seen.end(), msg) != seen.end(); }
  std::vector<MessageId> seen;

 private:
  TControl& fControl;
  TWndMethod fPrevious;
};

class HookedControls : public FormTest {
 protected:
  HookedControls() : form(Make(kLayout)) {}
  TTestForm& form;
};

TEST_F(HookedControls, TheFixedFrameworkMessagesReachTheHook) {
  auto& a = Get<TButton>(form, "btnA");
  Recorder hook(a);

  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_TRUE(hook.Saw(0xB00C)) << "enabled changed";

  host.moveMouse(At(a));
  host.processPending();
  host.moveMouse({form.Left() + 300, form.Top() + 250});
  host.processPending();
  EXPECT_TRUE(hook.Saw(0xB014)) << "mouse leave";

  Get<TButton>(form, "btnB").SetFocus();
  host.processPending();
  EXPECT_TRUE(hook.Saw(0xB007)) << "focus changed";

  host.pressKey(wm::VK_RETURN);
  host.processPending();
  EXPECT_TRUE(hook.Saw(0xB005)) << "dialog key";
}

TEST_F(HookedControls, NotificationsComeBackToTheControlAsReflectedMessages) {
  auto& trk = Get<TTrackBar>(form, "trk");
  Recorder hook(trk);
  trk.Invalidate();
  trk.Update();
  EXPECT_TRUE(hook.Saw(0xBC4E)) << "the track bar's custom-draw notification, reflected";
}

TEST_F(HookedControls, TheControlsOwnHandlerStillRunsBehindAHook) {
  auto& a = Get<TButton>(form, "btnA");
  Recorder hook(a);
  Click(a);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"click btnA"}));
  EXPECT_TRUE(hook.Saw(wm::WM_LBUTTONDOWN));
  EXPECT_TRUE(hook.Saw(CN_COMMAND));
}

TEST_F(HookedControls, AHookCanEatAMessage) {
  auto& a = Get<TButton>(form, "btnA");
  TWndMethod previous = a.WindowProc;
  a.WindowProc = [&](TMessage& m) {
    if (m.Msg == 0x3523) {  // a query only the hook answers
      m.Result = 1;
      return;
    }
    previous(m);
  };
  EXPECT_EQ(ws.sendMessage(a.Handle(), 0x3523), 1);
  EXPECT_EQ(Get<TButton>(form, "btnB").Perform(0x3523), 0);
  a.WindowProc = previous;
}

}  // namespace
}  // namespace dz::fw::testing
