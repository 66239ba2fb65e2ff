// Message boxes and dialogs: what they are made of, the answer each way of closing gives, the
// dialog keys, and the owner disabled while they run.
#include "tests/platform/controls/control_fixture.h"

#include "platform/controls/button.h"
#include "platform/controls/dialog.h"
#include "platform/controls/message_box.h"
#include "platform/controls/static_text.h"

namespace dz::controls::testing {
namespace {

// messageBox runs its own loop until the box closes, so every check and action is queued as a host
// step that runs inside that loop while the box is the active window.
class MessageBoxes : public ControlTest {
 protected:
  // The box's child with a control id.
  Hwnd item(int id) {
    for (Hwnd c : ws.children(box())) {
      if (ws.controlId(c) == id) return c;
    }
    // A null handle comes back when no child has the id.
    return {};
  }
  // Only meaningful while the box is running and active.
  Hwnd box() { return ws.activeWindow(); }
  // Input queued for the box's own loop (which applies the dialog keys).
  void key(VirtualKey k) { host.pressKey(k); }
  void clickItem(int id) {
    const gfx::Rect r = ws.windowRect(item(id));
    host.click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // The step records the owner's enabled state and the box's class and extended style before the
  // action runs. The default text holds "\r\n", which the box shows as "\n".
  int run(unsigned type, std::function<void()> act, const char* text = "您的权益小于0,游戏结束\r\n再来一局？") {
    host.addStep([this, act] {
      seenOwnerEnabled = ws.isEnabled(parent);
      seenClass = ws.className(box());
      seenExStyle = ws.exStyle(box());
      act();
    });
    const int result = messageBox(ws, parent, text, "您已爆仓！", type);
    // No pending steps shows the box's loop ran the queued step before it closed.
    EXPECT_EQ(host.pendingSteps(), 0u);
    return result;
  }
  bool seenOwnerEnabled = true;
  std::string seenClass;
  std::uint32_t seenExStyle = 0;
};

TEST_F(MessageBoxes, AYesNoBoxIsATopmostDialogWithTextIconAndButtons) {
  std::vector<std::string> texts;
  std::vector<std::string> classes;
  const int answer = run(MB_YESNO | MB_ICONEXCLAMATION | MB_TOPMOST, [&] {
    for (Hwnd c : ws.children(box())) {
      classes.push_back(ws.className(c));
      texts.push_back(ws.windowText(c));
    }
    EXPECT_EQ(ws.focus(), item(IDYES));
    EXPECT_EQ(ws.style(item(IDYES)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_FALSE(ws.style(box()) & WS_SYSMENU);  // no close button
    clickItem(IDNO);
  });
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(seenClass, kDialogClass);
  EXPECT_TRUE(seenExStyle & WS_EX_TOPMOST);
  EXPECT_FALSE(seenOwnerEnabled);
  EXPECT_TRUE(ws.isEnabled(parent));
  EXPECT_EQ(ws.activeWindow(), parent);
  std::sort(classes.begin(), classes.end());
  // Sorted, the box's children are two buttons and two statics.
  EXPECT_EQ(classes, (std::vector<std::string>{kButtonClass, kButtonClass, kStaticClass, kStaticClass}));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "您的权益小于0,游戏结束\n再来一局？"), texts.end());
}

TEST_F(MessageBoxes, TheAnswerFollowsTheKeysAndTheCloseButton) {
  struct Case {
    const char* name;
    unsigned type;
    std::function<void()> act;
    int answer;
  };
  // Tab moves from Yes to No. Left from the default Yes in a Yes/No/Cancel box reaches Cancel,
  // which Space then presses. A command with id 0 that carries a button's handle answers with that
  // button's id.
  const Case cases[] = {
      {"Enter takes the default button", MB_YESNO, [this] { key(VK_RETURN); }, IDYES},
      {"the second default", MB_YESNO | MB_DEFBUTTON2, [this] { key(VK_RETURN); }, IDNO},
      {"Tab moves to the next button", MB_YESNO, [this] { key(VK_TAB); key(VK_RETURN); }, IDNO},
      {"arrows move too", MB_YESNOCANCEL, [this] { key(VK_LEFT); key(VK_SPACE); }, IDCANCEL},
      {"Escape does nothing in a Yes/No box",
       MB_YESNO,
       [this] {
         // Neither Escape nor WM_CLOSE ends a Yes/No box, so only the click closes it, with IDYES.
         key(VK_ESCAPE);
         ws.sendMessage(box(), WM_CLOSE);
         clickItem(IDYES);
       },
       IDYES},
      {"Escape is OK in an OK box", MB_OK, [this] { key(VK_ESCAPE); }, IDOK},
      {"Escape is Cancel", MB_OKCANCEL, [this] { key(VK_ESCAPE); }, IDCANCEL},
      {"the close button is Cancel", MB_RETRYCANCEL,
       [this] { ws.sendMessage(box(), WM_SYSCOMMAND, SC_CLOSE); }, IDCANCEL},
      {"a command naming the button by its handle", MB_YESNO,
       [this] { ws.postMessage(box(), WM_COMMAND, 0, item(IDNO).toLParam()); }, IDNO},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.type, c.act), c.answer) << c.name;
  }
}

TEST_F(MessageBoxes, LongTextWrapsAndTheBoxStaysOnTheScreen) {
  const std::string longText(400, 'x');
  std::string shown;
  gfx::Rect rect;
  run(MB_OK | MB_ICONINFORMATION, [&] {
    // The static with id 0xFFFF holds the message text.
    shown = ws.windowText(item(0xFFFF));
    rect = ws.windowRect(box());
    key(VK_RETURN);
  }, (std::string("word ") + longText).c_str());
  EXPECT_GT(std::count(shown.begin(), shown.end(), '\n'), 0);
  const gfx::Size screen = ws.screenSize();
  EXPECT_GE(rect.left, 0);
  EXPECT_LE(rect.right, screen.width);
}

// A quit posted while the box runs ends it with 0, leaves WM_QUIT queued for the caller, and
// re-enables the owner.
TEST_F(MessageBoxes, ABoxEndsWhenTheProgramIsAskedToQuit) {
  host.addStep([this] { ws.postQuitMessage(3); });
  EXPECT_EQ(messageBox(ws, parent, "text", "caption", MB_OK), 0);
  Message m;
  EXPECT_TRUE(ws.peekMessage(m));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_TRUE(ws.isEnabled(parent));
}

}  // namespace
}  // namespace dz::controls::testing
