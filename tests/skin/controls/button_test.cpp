// Push buttons painted from the skin: frames by state, text colours, transparency, clicks,
// switching the painting off and on, and release.
#include "framework/button.h"
#include "framework/panel.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/message_box.h"
#include "platform/gfx/png.h"
#include "skin/controls/skin_button.h"
#include "tests/skin/controls/skin_fixture.h"

namespace dz::skin::testing {
namespace {

// pnl1 carries Tag 99, which keeps a control unskinned (see DisableTagKeepsAControlUnskinned), so
// it stays red behind btn1. btn2 sits directly on the form with a larger bold font.
constexpr const char* kButtons = R"(object Form1: TTestForm
  Left = 10
  Top = 10
  ClientWidth = 300
  ClientHeight = 200
  object pnl1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 100
    Color = clRed
    Tag = 99
    object btn1: TButton
      Left = 10
      Top = 10
      Width = 90
      Height = 30
      Caption = 'buy'
      OnClick = AnyClick
    end
  end
  object btn2: TButton
    Left = 10
    Top = 110
    Width = 90
    Height = 40
    Caption = 'sell'
    Font.Height = -24
    Font.Style = [fsBold]
    OnClick = AnyClick
  end
end
)";

// Keeps the low 24 bits, so the top byte never affects a comparison.
gfx::Pixel rgb(gfx::Pixel p) { return p & 0xFFFFFF; }

class SkinButtonTest : public SkinControlsTest {
 protected:
  // The pixel of frame k of the [Buttons] bitmap at a point of its top-left corner.
  gfx::Pixel FramePixel(int k, int x, int y) const {
    // Picks frame k's rectangle out of the button bitmap's strip of frames.
    const gfx::Rect f = frameRect(elements.button.bitmap, elements.button.frames, k);
    return elements.button.bitmap.pixel(f.left + x, f.top + y);
  }
  // True when the button's top-left corner shows frame k wherever that frame is not the key.
  bool ShowsFrame(fw::TWinControl& button, int k) {
    const gfx::Bitmap shot = Picture(button.Handle());
    for (int y = 0; y < elements.button.topHeight; ++y) {
      for (int x = 0; x < elements.button.leftWidth; ++x) {
        const gfx::Pixel p = FramePixel(k, x, y);
        // Key-coloured frame pixels are skipped because the screen shows the background there. Any
        // other mismatch fails the check.
        if (rgb(p) != rgb(kKey) && rgb(shot.pixel(x, y)) != rgb(p)) return false;
      }
    }
    return true;
  }
  // Whether some pixel of the button's middle is exactly `colour`.
  bool HasTextPixel(fw::TWinControl& button, gfx::ColorRef colour) {
    const gfx::Bitmap shot = Picture(button.Handle());
    // The 8-pixel inset keeps the frame out of the scan. The colour is resolved first because a
    // system colour names no fixed value.
    for (int y = 8; y < shot.height() - 8; ++y) {
      for (int x = 8; x < shot.width() - 8; ++x) {
        if (rgb(shot.pixel(x, y)) == rgb(Resolved(colour))) return true;
      }
    }
    return false;
  }
};

TEST_F(SkinButtonTest, TheFramesOfTheSkinTellTheStatesApart) {
  // Guards the tests below: frames 1, 3 and 5 differ in their corners.
  bool oneAndThree = false, oneAndFive = false;
  for (int y = 0; y < elements.button.topHeight; ++y) {
    for (int x = 0; x < elements.button.leftWidth; ++x) {
      oneAndThree |= FramePixel(1, x, y) != FramePixel(3, x, y);
      oneAndFive |= FramePixel(1, x, y) != FramePixel(5, x, y);
    }
  }
  EXPECT_TRUE(oneAndThree);
  EXPECT_TRUE(oneAndFive);
  // frameFor maps its four flags to a frame number. These five cases give frames 1 to 5, and the
  // case with a false first flag gives frame 3.
  EXPECT_EQ(TSkinButton::frameFor(true, false, false, false), 1);
  EXPECT_EQ(TSkinButton::frameFor(true, true, true, true), 2);
  EXPECT_EQ(TSkinButton::frameFor(false, true, true, true), 3);
  EXPECT_EQ(TSkinButton::frameFor(true, false, true, true), 4);
  EXPECT_EQ(TSkinButton::frameFor(true, false, false, true), 5);
}

TEST_F(SkinButtonTest, ADisabledButtonUsesFrameThreeAndShadowText) {
  TTestForm& form = Make(kButtons);
  auto& button = Get<fw::TButton>(form, "btn2");
  Skin(form);
  EXPECT_TRUE(ShowsFrame(button, 1));
  EXPECT_TRUE(HasTextPixel(button, gfx::clWindowText));
  button.SetEnabled(false);
  // Runs the work queued by disabling before the button is checked again.
  host.processPending();
  EXPECT_TRUE(ShowsFrame(button, 3));
  EXPECT_TRUE(HasTextPixel(button, gfx::clBtnShadow));
  EXPECT_FALSE(HasTextPixel(button, gfx::clWindowText));
}

TEST_F(SkinButtonTest, TheFocusedOrDefaultButtonUsesFrameFive) {
  TTestForm& form = Make(kButtons);
  auto& button = Get<fw::TButton>(form, "btn2");
  Skin(form);
  button.SetDefault(true);
  button.Invalidate();
  EXPECT_TRUE(ShowsFrame(button, 5));
}

TEST_F(SkinButtonTest, Tag5555ShowsTheParentThroughTheKeyColour) {
  // A corner pixel of frame 1 in the key colour.
  std::optional<gfx::Point> key;
  // Both loops stop at the first key-coloured pixel.
  for (int y = 0; y < elements.button.topHeight && !key; ++y) {
    for (int x = 0; x < elements.button.leftWidth && !key; ++x) {
      if (rgb(FramePixel(1, x, y)) == rgb(kKey)) key = gfx::Point{x, y};
    }
  }
  ASSERT_TRUE(key) << "the skin's button has no transparent corner";
  TTestForm& form = Make(kButtons);
  auto& button = Get<fw::TButton>(form, "btn1");
  Skin(form);
  // Without the transparent tag, the key pixel shows the skin background.
  EXPECT_EQ(rgb(PixelAt(button, key->x, key->y)), rgb(Background()));
  // Releases before setting the tag and skins again afterwards, so the new walk reads the tag.
  Release();
  button.SetTag(TSkinButton::kTransparentTag);
  Skin(form);
  // pnl1's red now shows through the key colour.
  EXPECT_EQ(rgb(PixelAt(button, key->x, key->y)), rgb(Resolved(fw::clRed)));
}

TEST_F(SkinButtonTest, APressShowsFrameTwoAndTheReleaseClicksOnce) {
  TTestForm& form = Make(kButtons);
  auto& button = Get<fw::TButton>(form, "btn2");
  Skin(form);
  // Moves the pointer onto the button before pressing it, so it is already under the pointer.
  host.moveMouse(At(button));
  host.mouseDown(At(button));
  host.processPending();
  EXPECT_TRUE(ShowsFrame(button, 2));
  // Pressing alone does not click.
  EXPECT_TRUE(form.calls.empty());
  host.mouseUp(At(button));
  host.processPending();
  EXPECT_EQ(form.calls, std::vector<std::string>{"click btn2"});
  EXPECT_TRUE(ShowsFrame(button, 4));  // still under the pointer
}

TEST_F(SkinButtonTest, SwitchingThePaintingOffGivesTheOwnLookBack) {
  TTestForm& form = Make(kButtons);
  auto& button = Get<fw::TButton>(form, "btn2");
  // The button's own look, captured before skinning.
  const gfx::Bitmap own = Picture(button.Handle());
  Skin(form);
  const gfx::Bitmap skinned = Picture(button.Handle());
  EXPECT_NE(skinned, own);
  EXPECT_EQ(ws.sendMessage(button.Handle(), kSkinQueryMessage), 1);
  // wParam 0 switches painting off. Afterwards the button looks as it did before skinning and
  // answers the query with 0.
  ws.sendMessage(button.Handle(), kSwitchPaintingMessage, 0);
  EXPECT_EQ(Picture(button.Handle()), own);
  EXPECT_EQ(ws.sendMessage(button.Handle(), kSkinQueryMessage), 0);
  ws.sendMessage(button.Handle(), kSwitchPaintingMessage, 1);
  EXPECT_EQ(Picture(button.Handle()), skinned);
  Release();
  EXPECT_EQ(Picture(button.Handle()), own);
}

TEST_F(SkinButtonTest, MessageBoxButtonsAreSkinnedAndStillAnswer) {
  // Created without an owner.
  const wm::Hwnd box = controls::createMessageBox(ws, {}, "数量不能为0", "dedozo", controls::MB_OK);
  ASSERT_TRUE(box);
  ws.showWindow(box, wm::SW_SHOW);
  host.processPending();
  wm::Hwnd ok;
  // If several children have the Button class, the last one wins.
  for (wm::Hwnd child : ws.children(box)) {
    if (ws.className(child) == "Button") ok = child;
  }
  ASSERT_TRUE(ok);
  const gfx::Bitmap own = Picture(ok);
  // The returned object is kept in skinning and is released with releaseAll below.
  skinning = skinControls(ws, box, nullptr, settings);
  host.processPending();
  EXPECT_EQ(ws.sendMessage(ok, kSkinQueryMessage), 1);
  EXPECT_NE(Picture(ok), own);
  gfx::writePngFile(*ws.surfaceBitmap(box), DEDOZO_BINARY_DIR "/skin-controls-message-box.png");
  const gfx::Rect r = ws.windowRect(ok);
  host.click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  host.processPending();
  // The skinned OK button still delivers its click to the box.
  EXPECT_EQ(ws.sendMessage(box, controls::DM_GETRESULT), controls::IDOK);
  skinning->releaseAll();
  host.processPending();
  EXPECT_EQ(ws.sendMessage(ok, kSkinQueryMessage), 0);
}

}  // namespace
}  // namespace dz::skin::testing
