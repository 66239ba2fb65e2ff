// Skinning forms end to end in the headless host: the first activation skins a form with the
// client size kept, releasing gives back the very pixels, caption buttons light up and act,
// dialogs widen for their caption, and bad skin streams leave the windows unskinned.
#include <gtest/gtest.h>

#include "framework/button.h"
#include "platform/gfx/dc.h"
#include "skin/engine/skin_messages.h"
#include "skin/lzh.h"
#include "skin/skin_error.h"
#include "skin/skin_read.h"
#include "tests/skin/engine/skin_fixture.h"

namespace dz::skin::testing {
namespace {

using gfx::Rect;
using wm::Hwnd;

// Our skin's borders: left 5, caption 33, right 6, bottom 5.
const BorderSizes kOurBorders{5, 33, 6, 5, 0};

// Crops a screenshot region so a button's looks can be compared pixel for pixel.
gfx::Bitmap Crop(const gfx::Bitmap& b, const Rect& r) { return b.cropped(r); }

TEST_F(SkinTest, FirstActivationSkinsTheFormAndKeepsItsClientSize) {
  fw::testing::TTestForm& form = MakeSkinned();
  const Hwnd h = form.Handle();
  // No Wait is needed here, because making the form has already run its first activation and
  // skinning.
  TSkinForm* skinned = Skinned(h);
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->State(), SkinFormState::Skinned);
  EXPECT_EQ(skinned->Borders(), kOurBorders);
  EXPECT_EQ(ws.clientRect(h).size(), (gfx::Size{300, 200}));
  // The client size 300 × 200 plus the borders (5 + 6 wide, 33 + 5 tall) gives an outer size of
  // 311 × 238, still at 100, 80.
  EXPECT_EQ(ws.windowRect(h), Rect::fromSize(100, 80, 311, 238));
  // The client area starts at the left border and the caption height, so it ends at 5 + 300 = 305
  // and 33 + 200 = 233.
  EXPECT_EQ(ws.clientRectInWindow(h), (Rect{5, 33, 305, 233}));
  EXPECT_EQ(ws.sendMessage(h, kSkinQueryMessage), 1);
  EXPECT_EQ(form.Color(), SkinOf(form).BackgroundColour());
  // Activation again does not skin twice.
  EXPECT_EQ(Manager().Admit(h), AdmissionStep::AlreadySkinned);
  EXPECT_EQ(Manager().SkinnedWindows().size(), 1u);
}

TEST_F(SkinTest, ReleasingGivesBackTheVeryPixelsOfTheUnskinnedWindow) {
  // Starting inactive gives an unskinned baseline screenshot that includes a button.
  fw::testing::TTestForm& form = MakeSkinned(false, "  object btn1: TButton\n    Left = 20\n    Top = 20\n"
                                                     "    Width = 80\n    Height = 25\n    Caption = 'OK'\n  end\n");
  const Hwnd h = form.Handle();
  // Wait advances the clock so the action timer and posted messages run before the state is
  // checked.
  Wait(300);
  ASSERT_EQ(Skinned(h), nullptr);
  const gfx::Bitmap before = host.screenshot();
  const Rect outerBefore = ws.windowRect(h);

  SkinOf(form).SetActive(true);
  Wait(300);
  ASSERT_NE(Skinned(h), nullptr);
  EXPECT_NE(host.screenshot(), before);
  // Skinning gives the window a region, which is why the top corners can show the desktop.
  EXPECT_TRUE(ws.windowRegion(h).has_value());

  SkinOf(form).SetActive(false);
  Wait(300);
  EXPECT_EQ(Skinned(h), nullptr);
  EXPECT_FALSE(ws.windowRegion(h).has_value());
  EXPECT_EQ(ws.windowRect(h), outerBefore);
  EXPECT_EQ(ws.sendMessage(h, kSkinQueryMessage), 0);
  // The whole screen must match the baseline, so unskinning has to restore every pixel, the
  // button's included.
  EXPECT_TRUE(host.screenshot() == before);
}

TEST_F(SkinTest, TopCornersShowTheDesktop) {
  fw::testing::TTestForm& form = MakeSkinned();
  const Hwnd h = form.Handle();
  const gfx::Bitmap screen = host.screenshot();
  const gfx::Pixel desktop = ws.settings().colors().pixel(gfx::SystemColor::Desktop);
  const Rect r = ws.windowRect(h);
  // The outer corner pixels lie outside the window region, while a pixel one row down in the
  // middle of the top edge is frame.
  EXPECT_EQ(screen.pixel(r.left, r.top), desktop);
  EXPECT_EQ(screen.pixel(r.right - 1, r.top), desktop);
  EXPECT_NE(screen.pixel(r.left + r.width() / 2, r.top + 1), desktop);
}

TEST_F(SkinTest, CloseButtonLightsUnderThePointerAndClosesTheForm) {
  fw::testing::TTestForm& form = MakeSkinned(true, "", "  OnClose = FormClose\n");
  const Hwnd h = form.Handle();
  const SkinElements& skin = SkinOf(form).Elements();
  // The close button is the caption button whose action is 0.
  const auto close = std::find_if(skin.captionButtons.begin(), skin.captionButtons.end(),
                                  [](const TDataSkinSysButton& b) { return b.action == 0; });
  ASSERT_NE(close, skin.captionButtons.end());
  const int w = ws.windowRect(h).width();
  // The button's x is measured from the window's right edge, and its bitmap holds the frames side
  // by side, so one frame is width / frames wide.
  const Rect button = Rect::fromSize(w - close->x, close->y, close->bitmap.width() / close->frames,
                                     close->bitmap.height());
  const Rect onScreen = button.offset(ws.windowRect(h).topLeft());
  const gfx::Bitmap normal = Crop(host.screenshot(), onScreen);

  host.moveMouse(OnWindow(h, {button.left + button.width() / 2, button.top + button.height() / 2}));
  host.processPending();
  const gfx::Bitmap hover = Crop(host.screenshot(), onScreen);
  EXPECT_NE(hover, normal);

  // Pressing shows a third look, but the form stays visible until the release.
  host.mouseDown(OnWindow(h, {button.left + 3, button.top + 3}));
  host.processPending();
  const gfx::Bitmap pressed = Crop(host.screenshot(), onScreen);
  EXPECT_NE(pressed, hover);
  EXPECT_NE(pressed, normal);
  EXPECT_TRUE(ws.isVisible(h));
  host.mouseUp(OnWindow(h, {button.left + 3, button.top + 3}));
  host.processPending();
  EXPECT_FALSE(ws.isVisible(h));
  // The form's OnClose handler records "close" in form.calls.
  EXPECT_NE(std::find(form.calls.begin(), form.calls.end(), "close"), form.calls.end());
}

TEST_F(SkinTest, APressThatLosesTheMouseClosesNothing) {
  fw::testing::TTestForm& form = MakeSkinned(true, "", "  OnClose = FormClose\n");
  const Hwnd h = form.Handle();
  const int w = ws.windowRect(h).width();
  // The point (w − 14, 14) lies inside the close button, which spans w − 23 to w − 4 across and 4
  // to 24 down.
  host.mouseDown(OnWindow(h, {w - 14, 14}));
  host.processPending();
  // Once capture is cancelled, the later release no longer completes a click on the button.
  ws.sendMessage(h, wm::WM_CANCELMODE);  // the capture goes, as when another window takes the mouse
  host.mouseUp(OnWindow(h, {w - 14, 14}));
  host.processPending();
  EXPECT_TRUE(ws.isVisible(h));
}

TEST_F(SkinTest, LeavingTheButtonGivesBackItsNormalLook) {
  fw::testing::TTestForm& form = MakeSkinned();
  const Hwnd h = form.Handle();
  const int w = ws.windowRect(h).width();
  // The close button in our skin is 19 × 20, placed 23 from the right edge and 4 down.
  const Rect onScreen = Rect::fromSize(w - 23, 4, 19, 20).offset(ws.windowRect(h).topLeft());
  const gfx::Bitmap normal = Crop(host.screenshot(), onScreen);
  host.moveMouse(OnWindow(h, {w - 14, 14}));
  host.processPending();
  ASSERT_NE(Crop(host.screenshot(), onScreen), normal);
  // The point (150, 120) is in the client area, off the button.
  host.moveMouse(OnWindow(h, {150, 120}));
  // The check follows a 300 ms wait, so it also covers a restore that happens on a timer.
  Wait(300);
  EXPECT_EQ(Crop(host.screenshot(), onScreen), normal);
}

TEST_F(SkinTest, DoubleClickOnTheIconClosesTheForm) {
  fw::testing::TTestForm& form = MakeSkinned(true, "", "  OnClose = FormClose\n");
  const Hwnd h = form.Handle();
  // Our skin's icon button: 16 × 16 at (14, 6). One click opens the system menu.
  std::size_t menusOpen = 0;
  // The step runs while the system menu is open. It counts the open menus and presses Escape so
  // the click can return.
  host.addStep([&] {
    menusOpen = ws.openMenuWindows().size();
    host.pressKey(wm::VK_ESCAPE);
  });
  // The point (20, 12) falls inside the 16 × 16 icon button at (14, 6).
  host.click(OnWindow(h, {20, 12}));
  host.processPending();
  EXPECT_EQ(menusOpen, 1u);
  EXPECT_TRUE(ws.isVisible(h));
  // The pause keeps the next two clicks from being paired with this single click.
  Wait(1000);
  host.doubleClick(OnWindow(h, {20, 12}));
  host.processPending();
  EXPECT_FALSE(ws.isVisible(h));
}

TEST_F(SkinTest, CaptionHitTestsAsCaptionAndBordersSize) {
  fw::testing::TTestForm& form = MakeSkinned();
  const Hwnd h = form.Handle();
  // WM_NCHITTEST takes a screen point, so window points are shifted by the window's top-left
  // corner.
  auto hit = [&](gfx::Point p) { return ws.sendMessage(h, wm::WM_NCHITTEST, 0, wm::pointToLParam(OnWindow(h, p))); };
  // y = 20 lies inside the 33-pixel caption.
  EXPECT_EQ(hit({150, 20}), wm::HTCAPTION);
  EXPECT_EQ(hit({150, 100}), wm::HTCLIENT);
  // x = 2 lies inside the 5-pixel left border.
  EXPECT_EQ(hit({2, 100}), wm::HTLEFT);
  // The window is 238 tall and its bottom border is 5, so rows 233 to 237 hit test as bottom.
  EXPECT_EQ(hit({150, 236}), wm::HTBOTTOM);
}

TEST_F(SkinTest, DoubleClickOnTheCaptionMaximisesAndRestores) {
  fw::testing::TTestForm& form = MakeSkinned();
  const Hwnd h = form.Handle();
  host.doubleClick(OnWindow(h, {150, 20}));
  host.processPending();
  EXPECT_TRUE(ws.isMaximized(h));
  // When maximised, the client area keeps the skin's 5, 33 offset.
  EXPECT_EQ(ws.clientRectInWindow(h).topLeft(), (gfx::Point{5, 33}));
  // A maximised window is not dragged by its caption.
  const Rect maximised = ws.windowRect(h);
  // A drag of the caption while maximised must leave the outer rectangle as it was.
  host.mouseDown(OnWindow(h, {150, 20}));
  host.moveMouse(OnWindow(h, {200, 60}));
  host.mouseUp(OnWindow(h, {200, 60}));
  host.processPending();
  EXPECT_EQ(ws.windowRect(h), maximised);
  host.doubleClick(OnWindow(h, {150, 20}));
  host.processPending();
  EXPECT_FALSE(ws.isMaximized(h));
  // Restoring gives back the 300 × 200 client area.
  EXPECT_EQ(ws.clientRect(h).size(), (gfx::Size{300, 200}));
}

TEST_F(SkinTest, NarrowDialogWidensForItsCaptionAndMovesItsControlsByHalf) {
  const std::string caption = "a caption far wider than this small dialog";
  fw::testing::TTestForm& form =
      MakeSkinned(true, "  object btn1: TButton\n    Left = 10\n    Top = 10\n    Width = 40\n    Height = 20\n  end\n",
                  "  BorderStyle = bsDialog\n");
  const Hwnd h = form.Handle();
  // The layout's caption is short; make it long and skin the window again.
  ws.setWindowText(h, caption);
  // Reskin makes the frame measure the new caption. The Wait lets the queued work run.
  Manager().Reskin(h);
  Wait(300);
  ASSERT_NE(Skinned(h), nullptr);
  // A scratch device context with the caption font measures the text the same way the frame does.
  gfx::Bitmap scratch(1, 1);
  gfx::DeviceContext dc(scratch, &ws.settings().colors(), &ws.fonts());
  dc.setFont(ws.settings().fonts().caption);
  const TDataSkinTitle& title = SkinOf(form).Elements().title;
  // The narrowest width that fits is a leading space plus the caption, plus the title's textShift
  // and textRightClip.
  const int least = dc.textExtent(" " + caption).width + title.textShift + title.textRightClip;
  // The natural width is 300 + 5 + 6 = 311.
  const int natural = 300 + kOurBorders.left + kOurBorders.right;
  ASSERT_GT(least, natural);
  EXPECT_EQ(ws.windowRect(h).width(), least);
  // Controls move right by half the widening. For example, a least width of 411 gives (411 − 311)
  // / 2 = 50, so the button's Left becomes 60.
  EXPECT_EQ(Get<fw::TButton>(form, "btn1").Left(), 10 + (least - natural) / 2);
}

TEST_F(SkinTest, WithoutFrameSkinningTheWindowKeepsItsOwnFrame) {
  // A SkinControls set with only these two members turns frame skinning off, yet the window is
  // still admitted and answers the query.
  fw::testing::TTestForm& form = MakeSkinned(true, "", "", "    SkinControls = [xcButton, xcPanel]\n");
  const Hwnd h = form.Handle();
  TSkinForm* skinned = Skinned(h);
  ASSERT_NE(skinned, nullptr);
  EXPECT_FALSE(skinned->FrameSkinning());
  EXPECT_EQ(skinned->State(), SkinFormState::Skinned);
  EXPECT_FALSE(ws.windowRegion(h).has_value());
  EXPECT_EQ(ws.clientRect(h).size(), (gfx::Size{300, 200}));
  // With no frame skinning the window keeps its own frame, so the client offset is not the skin's
  // 5, 33.
  EXPECT_NE(ws.clientRectInWindow(h).topLeft(), (gfx::Point{kOurBorders.left, kOurBorders.top}));
  EXPECT_EQ(ws.sendMessage(h, kSkinQueryMessage), 1);
}

TEST_F(SkinTest, AFormWithAColourOfItsOwnKeepsIt) {
  // A colour set in the layout is kept, and the skin's background does not replace it.
  fw::testing::TTestForm& form = MakeSkinned(true, "", "  Color = clRed\n");
  ASSERT_NE(Skinned(form.Handle()), nullptr);
  EXPECT_EQ(form.Color(), gfx::makeColorRef(255, 0, 0));
}

TEST_F(SkinTest, AFormTaggedNinetyNineStaysUnskinned) {
  // A form Tag of 99 makes Admit stop at FormTag99, so the window is never skinned.
  fw::testing::TTestForm& form = MakeSkinned(true, "", "  Tag = 99\n");
  EXPECT_EQ(Skinned(form.Handle()), nullptr);
  EXPECT_EQ(Manager().Admit(form.Handle()), AdmissionStep::FormTag99);
}

TEST_F(SkinTest, MessageBoxesAreSkinnedAndDroppedWhenTheyClose) {
  MakeSkinned();
  Hwnd box;
  // The step runs while the message box is modal. It checks that the box was skinned as a dialog
  // with the skin's client offset, then presses Return to close it.
  host.addStep([&] {
    box = ws.activeWindow();
    EXPECT_EQ(ws.className(box), "#32770");
    TSkinForm* s = Skinned(box);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Traits().kind, FrameKind::Dialog);
    EXPECT_EQ(ws.clientRectInWindow(box).topLeft(), (gfx::Point{5, 33}));
    host.pressKey(wm::VK_RETURN);
  });
  app.MessageBox("数量不能为0", "dedozo", 0);
  host.processPending();
  ASSERT_TRUE(box);
  EXPECT_FALSE(ws.isWindow(box));
  // The closed box stays listed until DropDeadEntries runs; after that only the form is left.
  Manager().DropDeadEntries();
  EXPECT_EQ(Manager().SkinnedWindows().size(), 1u);
}

// Bad stored skins: nothing crashes, the component turns itself off, the windows stay unskinned.
TEST_F(SkinTest, BadSkinStreamsLeaveTheWindowsUnskinned) {
  const std::span<const std::uint8_t> good = embeddedSkinFile();
  // Garbage keeps the real file's first 8 bytes and overwrites the rest with a repeating byte
  // pattern.
  std::vector<std::uint8_t> garbage(good.begin(), good.begin() + 200);
  for (std::size_t i = 8; i < garbage.size(); ++i) garbage[i] = std::uint8_t(i * 37);
  // An archive of an unknown version, well compressed.
  std::vector<std::uint8_t> archive = decompressSkinFile(good);
  archive[0] = 0x39;
  archive[1] = 0x30;
  const std::vector<std::uint8_t> older = compressSkinFile(archive);
  struct Case {
    const char* name;
    std::string hex;
    std::string error;  // a part of LoadError
  } cases[] = {
      {"count 0", StreamHex({}, 0), ""},
      {"negative count", StreamHex({}, -5), ""},
      {"count beyond the bytes", StreamHex(good.first(100), 5000), "announces 5000 bytes"},
      {"damaged skin file", StreamHex(garbage, std::int64_t(garbage.size())), ""},
      {"unknown version", StreamHex(older, std::int64_t(older.size())), kOlderSkinMessage},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string layout = SkinnedLayout(c.hex);
    // Each case gets its own form name (Form1, Form2 and so on) so the forms do not clash.
    layout.replace(layout.find("Form1"), 5, "Form" + std::to_string(++n));
    fw::testing::TTestForm& form = Make(layout);
    Wait(300);
    TSkinData& data = SkinOf(form);
    EXPECT_FALSE(data.SkinReady());
    EXPECT_FALSE(data.Active());
    // An empty expected error matches any LoadError, since find("") returns 0. So only two cases
    // pin their message text.
    EXPECT_NE(data.LoadError().find(c.error), std::string::npos) << data.LoadError();
    EXPECT_EQ(Skinned(form.Handle()), nullptr);
    EXPECT_EQ(ws.clientRect(form.Handle()).size(), (gfx::Size{300, 200}));
  }
}

}  // namespace
}  // namespace dz::skin::testing

namespace dz::skin::testing {
namespace {

// Our skin with one more caption button: action 50 (none the engine knows), shown while the
// window answers the visibility question for code 1500.
std::vector<std::uint8_t> SkinWithAskingButton() {
  TSkinReader reader;
  // Every archive entry is copied unchanged, apart from the .ini entries, which get the extra
  // button section added at the end.
  reader.load(embeddedSkinFile());
  std::vector<ArchiveEntry> entries;
  for (std::size_t i = 0; i < reader.names().size(); ++i) {
    const std::span<const std::uint8_t> body = reader.body(i);
    entries.push_back({reader.names()[i], std::vector<std::uint8_t>(body.begin(), body.end())});
    if (reader.names()[i].find(".ini") == std::string::npos) continue;
    const std::string extra =
        "\r\n[Button.Ask]\r\nAction=50\r\nAlign=0\r\nXcoord=40\r\nYcoord=4\r\nVisibility=1500\r\n"
        "Visibility1=0\r\nButtonImage=close.bmp\r\n";
    entries.back().body.insert(entries.back().body.end(), extra.begin(), extra.end());
  }
  // The entries are rebuilt into an archive and compressed, the same form LoadSkinFile reads.
  return compressSkinFile(buildSkinArchive(entries));
}

TEST_F(SkinTest, UnknownButtonActionsArePostedAndVisibilityIsAskedOfTheWindow) {
  // The form starts inactive so the handlers and window procedure are in place before any skinning
  // happens.
  fw::testing::TTestForm& form = MakeSkinned(false);
  const Hwnd h = form.Handle();
  TSkinData& data = SkinOf(form);
  ASSERT_TRUE(data.LoadSkinFile(SkinWithAskingButton()));
  std::vector<std::string> events;
  data.OnBeforeSkinForm = [&](fw::TObject* sender, Hwnd window, const std::string& cls) {
    events.push_back("before " + cls + (sender == &form && window == h ? " form" : ""));
  };
  data.OnAfterSkinForm = [&](fw::TObject*, Hwnd, const std::string& cls) { events.push_back("after " + cls); };
  data.OnSkinChanged = [&](fw::TObject* sender) { events.push_back(sender == &data ? "changed" : "changed?"); };
  // The window answers the visibility question and records the actions posted to it.
  bool showAsk = false;
  std::vector<wm::WParam> actions;
  const wm::WindowProc previous = ws.windowProc(h);
  // The subclass answers the visibility question only for code 1500 with action 50 while showAsk
  // is set. It records caption actions and passes every message on to the previous procedure.
  ws.setWindowProc(h, [&, previous](Hwnd w, wm::MessageId m, wm::WParam wp, wm::LParam lp) -> wm::LResult {
    if (m == kButtonVisibleMessage) return wp == 1500 && lp == 50 && showAsk ? 1 : 0;
    if (m == kCaptionActionMessage) actions.push_back(wp);
    return ws.callWindowProc(previous, w, m, wp, lp);
  });
  data.SetActive(true);
  Wait(300);
  ASSERT_NE(Skinned(h), nullptr);
  // The action ends with the window admitted; its skinning completes on the message posted to it.
  EXPECT_EQ(events, (std::vector<std::string>{"before TTestForm form", "changed", "after TTestForm"}));

  const gfx::Point ask = OnWindow(h, {45, 10});
  // The asking button uses close.bmp at (40, 4), so its area is the same 19 × 20 as the close
  // button.
  const Rect onScreen = Rect::fromSize(40, 4, 19, 20).offset(ws.windowRect(h).topLeft());
  const gfx::Bitmap hidden = Crop(host.screenshot(), onScreen);
  host.click(ask);
  host.processPending();
  // A hidden button takes no clicks, so nothing is posted.
  EXPECT_TRUE(actions.empty());
  // Shown once the window says so.
  showAsk = true;
  // Repainting the frame asks the window again, and now the button is drawn.
  ws.sendMessage(h, kRepaintFrameMessage);
  EXPECT_NE(Crop(host.screenshot(), onScreen), hidden);
  Wait(1000);  // not a double click
  host.click(ask);
  host.processPending();
  // The unknown action is posted to the window, with 50 as its wParam.
  EXPECT_EQ(actions, (std::vector<wm::WParam>{50}));
}

}  // namespace
}  // namespace dz::skin::testing
