// The frame geometry of skinned windows as tables: frame kinds and capabilities from styles,
// border sizes from the frame bitmaps, client rectangles, caption button visibility and
// state, the caption text block, hit-testing and the region of transparent borders.
#include "skin/engine/frame_geometry.h"

#include <gtest/gtest.h>

#include "platform/wm/messages.h"
#include "platform/wm/styles.h"
#include "skin/engine/frame_painter.h"

namespace dz::skin {
namespace {

using gfx::Rect;
using namespace wm;

// The full overlapped style gives a sizable frame with system menu, minimise and maximise. Caption
// plus system menu is the base of the dialog cases.
constexpr std::uint32_t kSizable = WS_OVERLAPPEDWINDOW;
constexpr std::uint32_t kDialogStyle = WS_CAPTION | WS_SYSMENU;

// Border makes a solid-filled w×h border bitmap cut into `frames` frames; the fill colour does not
// affect the sizes.
TDataSkinBorder Border(int w, int h, int frames, gfx::Pixel fill = gfx::makePixel(40, 80, 120)) {
  TDataSkinBorder b;
  b.bitmap = gfx::Bitmap(w, h, fill);
  b.frames = frames;
  return b;
}

// A skin with borders of known sizes: top 2 frames of 30, bottom 4, left 5, right 6.
SkinElements FrameSkin() {
  // Top and bottom frames are stacked, so the top's 60 rows make two frames of 30. Left and right
  // frames sit side by side, so the right's 12 columns make two frames of 6.
  SkinElements s;
  s.top = Border(100, 60, 2);
  s.bottom = Border(50, 4, 1);
  s.left = Border(5, 40, 1);
  s.right = Border(12, 40, 2);
  return s;
}

// Per the cases, a caption, system menu and minimise box alone give Fixed, and a popup without a
// caption is NoCaption with or without a border. The 0x80 style bit, WS_EX_DLGMODALFRAME or a
// dialog class make a Dialog frame. Only "#32770" and "tmessageform" set the dialog flag,
// WS_EX_CONTEXTHELP adds help, and a caption without WS_SYSMENU has no capabilities.
TEST(FrameTraits, KindCapabilitiesAndDialogFlagFromTheStyles) {
  struct Case {
    std::uint32_t style, exStyle;
    const char* cls;
    FrameKind kind;
    unsigned caps;
    bool dialog;
  } cases[] = {
      {kSizable, 0, "Tfrm_main", FrameKind::Sizable, kCapSystemMenu | kCapMinimize | kCapMaximize, false},
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, "TForm", FrameKind::Fixed, kCapSystemMenu | kCapMinimize, false},
      {WS_POPUP | WS_BORDER, 0, "TForm", FrameKind::NoCaption, 0, false},
      {WS_POPUP, 0, "TForm", FrameKind::NoCaption, 0, false},
      {kDialogStyle | 0x80, 0, "TForm", FrameKind::Dialog, kCapSystemMenu, false},
      {kDialogStyle, WS_EX_DLGMODALFRAME, "TForm3", FrameKind::Dialog, kCapSystemMenu, false},
      {kDialogStyle, 0, "#32770", FrameKind::Dialog, kCapSystemMenu, true},
      {WS_CAPTION, 0, "tmessageform", FrameKind::Dialog, 0, true},
      {kSizable, WS_EX_CONTEXTHELP, "TForm", FrameKind::Sizable,
       kCapSystemMenu | kCapMinimize | kCapMaximize | kCapHelp, false},
  };
  for (const Case& c : cases) {
    const FrameTraits t = FrameTraits::of(c.style, c.exStyle, c.cls);
    EXPECT_EQ(t.kind, c.kind) << c.cls << " " << std::hex << c.style;
    EXPECT_EQ(t.capabilities, c.caps) << c.cls << " " << std::hex << c.style;
    EXPECT_EQ(t.dialog, c.dialog) << c.cls;
  }
  // WS_EX_LAYOUTRTL sets rightToLeft, and WS_EX_MDICHILD on a child sets mdiChild.
  EXPECT_TRUE(FrameTraits::of(kSizable, WS_EX_LAYOUTRTL, "TForm").rightToLeft);
  EXPECT_TRUE(FrameTraits::of(WS_CHILD | WS_CAPTION, WS_EX_MDICHILD, "TForm").mdiChild);
}

// Sizable, fixed and dialog frames all take their sizes from the bitmaps, with a fifth size of 0.
// A NoCaption window gets all zeros.
TEST(BorderSizes, FromTheFrameBitmapsPerFrameAndNoneWithoutCaption) {
  const SkinElements skin = FrameSkin();
  for (FrameKind kind : {FrameKind::Sizable, FrameKind::Fixed, FrameKind::Dialog})
    EXPECT_EQ(borderSizes(skin, kind), (BorderSizes{5, 30, 6, 4, 0}));
  EXPECT_EQ(borderSizes(skin, FrameKind::NoCaption), BorderSizes{});
}

// Window {100,50,400,350} with borders 5, 30, 6 and 4 gives client {105,80,394,346}. An 11×34
// window is all border and gets the empty {5,30,5,30}. A fifth size of 20 adds to the top inset,
// 10 + 30 + 20 = 60, and NoCaption keeps the window rectangle.
TEST(NcCalcSize, ClientIsTheProposedRectangleInsetByTheBordersAndMenuBar) {
  const BorderSizes b{5, 30, 6, 4, 0};
  struct Case {
    Rect window;
    BorderSizes borders;
    FrameKind kind;
    Rect client;
  } cases[] = {
      {{100, 50, 400, 350}, b, FrameKind::Sizable, {105, 80, 394, 346}},
      {{0, 0, 11, 34}, b, FrameKind::Fixed, {5, 30, 5, 30}},
      {{10, 10, 210, 110}, {5, 30, 6, 4, 20}, FrameKind::Dialog, {15, 60, 204, 106}},
      {{10, 10, 210, 110}, b, FrameKind::NoCaption, {10, 10, 210, 110}},
  };
  for (const Case& c : cases) EXPECT_EQ(clientRectIn(c.window, c.borders, c.kind), c.client);
}

// Situations of a window for the visibility tables.
struct Situation {
  const char* name;
  FrameTraits traits;
  // The caption state's first flag is active and its second maximised, as the names in kSituations
  // show.
  CaptionState state;
};
FrameTraits Traits(unsigned caps, FrameKind kind = FrameKind::Sizable, bool dialog = false) {
  FrameTraits t;
  t.capabilities = caps;
  t.kind = kind;
  t.dialog = dialog;
  return t;
}

// The six situations are the columns of the visibility tables in this order: normal active,
// maximised inactive, min box with system menu, boxes without system menu, dialog with help,
// inactive message box.
const unsigned kAll = kCapSystemMenu | kCapMinimize | kCapMaximize;
const Situation kSituations[] = {
    {"normal active, all boxes", Traits(kAll), {true, false}},
    {"maximised inactive, all boxes", Traits(kAll), {false, true}},
    {"min box only, sysmenu", Traits(kCapSystemMenu | kCapMinimize), {true, false}},
    {"boxes without sysmenu", Traits(kCapMinimize | kCapMaximize), {true, false}},
    {"dialog frame, help", Traits(kCapSystemMenu | kCapHelp, FrameKind::Dialog), {true, false}},
    {"message box", Traits(kCapSystemMenu, FrameKind::Dialog, true), {false, false}},
};

// Button sets the action and the visibility codes of the first and second reading.
TDataSkinSysButton Button(int action, int v, int v1) {
  TDataSkinSysButton b;
  b.action = action;
  b.visibility = v;
  b.visibility1 = v1;
  return b;
}

TEST(CaptionButtonVisibility, EachCodeOfTheFirstReadingInEverySituation) {
  // Action 5 (no rule of its own); the second code 0 always holds. One column per situation.
  const VisibilityQuery query = [](int code, int action) { return code == 1500 && action == 5; };
  // Read the rows against the columns. Code 1 shows only when maximised and 2 only when not. Code
  // 4 shows only on the two inactive windows and 3 on the other four. Code 7 shows only where
  // maximise is missing and code 9 only on dialog frames. 100 hides everywhere in this reading,
  // while 201 and 999 show everywhere without the query.
  struct Row {
    int code;
    bool expected[6];
  } rows[] = {
      {0, {1, 1, 1, 1, 1, 1}},    {1, {0, 1, 0, 0, 0, 0}},    {2, {1, 0, 1, 1, 1, 1}},
      {3, {1, 0, 1, 1, 1, 0}},    {4, {0, 1, 0, 0, 0, 1}},    {6, {1, 1, 1, 0, 0, 0}},
      {7, {0, 0, 1, 0, 1, 1}},    {8, {1, 1, 1, 0, 0, 0}},    {9, {0, 0, 0, 0, 1, 1}},
      {10, {0, 0, 0, 0, 1, 0}},   {100, {0, 0, 0, 0, 0, 0}},  {200, {0, 0, 0, 0, 1, 0}},
      {201, {1, 1, 1, 1, 1, 1}},  {999, {1, 1, 1, 1, 1, 1}},  {1500, {1, 1, 1, 1, 1, 1}},
      {1501, {0, 0, 0, 0, 0, 0}}, {5, {0, 0, 0, 0, 0, 0}},    {-1, {0, 0, 0, 0, 0, 0}},
      {2001, {0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows)
    for (std::size_t i = 0; i < std::size(kSituations); ++i)
      EXPECT_EQ(captionButtonVisible(Button(5, r.code, 0), kSituations[i].traits, kSituations[i].state, query),
                r.expected[i])
          << "code " << r.code << ", " << kSituations[i].name;
}

TEST(CaptionButtonVisibility, EachCodeOfTheSecondReadingInEverySituation) {
  const VisibilityQuery query = [](int code, int) { return code == 1500; };
  // Most codes match the first reading. Codes 6 and 8 now also show on the window without a system
  // menu, and 100 shows everywhere; 500 shows everywhere, and the query decides 1500 and 1600.
  struct Row {
    int code;
    bool expected[6];
  } rows[] = {
      {0, {1, 1, 1, 1, 1, 1}},    {1, {0, 1, 0, 0, 0, 0}},   {2, {1, 0, 1, 1, 1, 1}},
      {3, {1, 0, 1, 1, 1, 0}},    {4, {0, 1, 0, 0, 0, 1}},   {6, {1, 1, 1, 1, 0, 0}},
      {7, {0, 0, 1, 0, 1, 1}},    {8, {1, 1, 1, 1, 0, 0}},   {9, {0, 0, 0, 0, 1, 1}},
      {10, {0, 0, 0, 0, 1, 0}},   {100, {1, 1, 1, 1, 1, 1}}, {200, {0, 0, 0, 0, 1, 0}},
      {500, {1, 1, 1, 1, 1, 1}},  {1500, {1, 1, 1, 1, 1, 1}}, {1600, {0, 0, 0, 0, 0, 0}},
      {-1, {0, 0, 0, 0, 0, 0}},   {5, {0, 0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows)
    for (std::size_t i = 0; i < std::size(kSituations); ++i)
      EXPECT_EQ(captionButtonVisible(Button(5, 0, r.code), kSituations[i].traits, kSituations[i].state, query),
                r.expected[i])
          << "code " << r.code << ", " << kSituations[i].name;
}

// Every pair in every situation must be visible exactly when the first code alone and the second
// alone are, since the other code 0 always holds. A second code of 100 instead leaves the first
// reading's verdict standing.
TEST(CaptionButtonVisibility, EveryCodePairNeedsBothCodesToHold) {
  const VisibilityQuery query = [](int code, int) { return code == 1000; };
  const int codes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 100, 200, 300, 1000, 1999, 2001};
  for (const Situation& s : kSituations)
    for (int v : codes)
      for (int v1 : codes) {
        const bool first = captionButtonVisible(Button(5, v, 0), s.traits, s.state, query);
        const bool second = v1 == 100 ? first : captionButtonVisible(Button(5, 0, v1), s.traits, s.state, query);
        EXPECT_EQ(captionButtonVisible(Button(5, v, v1), s.traits, s.state, query), first && second)
            << v << "/" << v1 << ", " << s.name;
      }
}

TEST(CaptionButtonVisibility, ActionsHideAndDisableButtonsAsTheWindowAllows) {
  const CaptionState active{true, false};
  // Close needs a system menu; the icon buttons are hidden on dialog frames.
  EXPECT_FALSE(captionButtonVisible(Button(0, 0, 0), Traits(kCapMinimize | kCapMaximize), active, {}));
  EXPECT_TRUE(captionButtonVisible(Button(0, 0, 0), Traits(kCapSystemMenu), active, {}));
  for (int icon : {3, 11, 12}) {
    EXPECT_FALSE(captionButtonVisible(Button(icon, 0, 0), Traits(kAll, FrameKind::Dialog), active, {}));
    EXPECT_TRUE(captionButtonVisible(Button(icon, 0, 0), Traits(kAll, FrameKind::Fixed), active, {}));
  }
  // Enabling in these cases: action 1 needs both the system menu and maximise, and action 2 both
  // the system menu and minimise. Actions 0 and 4 are enabled with no capabilities.
  struct Case {
    int action;
    unsigned caps;
    bool enabled;
  } cases[] = {
      {1, kAll, true},
      {1, kCapSystemMenu | kCapMinimize, false},
      {1, kCapMaximize, false},
      {2, kAll, true},
      {2, kCapSystemMenu | kCapMaximize, false},
      {2, kCapMinimize, false},
      {0, 0, true},
      {4, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(captionButtonEnabled(Button(c.action, 0, 0), Traits(c.caps)), c.enabled);
}

// With both flags true the look picks the frame: 1 normal, 2 pressed, 3 hover. When either flag is
// false, a four-frame button shows frame 4 and a three-frame button falls back to frame 1, even
// when hovered.
TEST(CaptionButtonFrame, StateFramesDisabledFramesAndInactiveFrames) {
  TDataSkinSysButton three = Button(0, 0, 0), four = Button(0, 0, 0);
  three.frames = 3;
  four.frames = 4;
  EXPECT_EQ(captionButtonFrame(three, true, true, ButtonLook::Normal), 1);
  EXPECT_EQ(captionButtonFrame(three, true, true, ButtonLook::Pressed), 2);
  EXPECT_EQ(captionButtonFrame(three, true, true, ButtonLook::Hover), 3);
  EXPECT_EQ(captionButtonFrame(three, false, true, ButtonLook::Hover), 1);
  EXPECT_EQ(captionButtonFrame(four, false, true, ButtonLook::Normal), 4);
  EXPECT_EQ(captionButtonFrame(three, true, false, ButtonLook::Normal), 1);
  EXPECT_EQ(captionButtonFrame(four, true, false, ButtonLook::Normal), 4);
}

// The block is the text width plus TextBackLeft and TextBackRight, 100 + 4 + 6 = 110, at the same
// top in every case. The text starts TextBackLeft inside it.
TEST(CaptionText, PositionByAlignmentDirectionAndFrameKind) {
  TDataSkinTitle title;
  title.textShift = 60;
  title.textRightClip = 80;
  title.textBackLeft = 4;
  title.textBackRight = 6;
  title.textShiftVert = 4;
  const gfx::Size text{100, 16};
  struct Case {
    int alignment;
    bool rtl;
    FrameKind kind;
    // On a 500-wide caption, left alignment starts at TextShift 60, centre at (500 − 110) / 2 =
    // 195, and right at 500 − TextRightClip 80 − 110 = 310. A dialog frame starts left-aligned
    // text at 44. Right-to-left uses the last argument, 70: alignment 0 gives 500 − 70 − 110 + 10
    // = 330, centre gives 170, and alignment 2 starts at 70.
    int blockLeft;
  } cases[] = {
      {0, false, FrameKind::Sizable, 60},
      {1, false, FrameKind::Sizable, (500 - 110) / 2},
      {2, false, FrameKind::Sizable, 500 - 80 - 110},
      {0, false, FrameKind::Dialog, 44},
      {1, false, FrameKind::Dialog, (500 - 110) / 2},
      {0, true, FrameKind::Sizable, 500 - 70 - 110 + 10},
      {1, true, FrameKind::Sizable, (500 - 70 - 110) / 2 + 10},
      {2, true, FrameKind::Sizable, 70},
  };
  for (const Case& c : cases) {
    title.textAlignment = c.alignment;
    FrameTraits t = Traits(kAll, c.kind);
    t.rightToLeft = c.rtl;
    const CaptionTextLayout l = layoutCaptionText(title, t, 500, 30, text, 70);
    EXPECT_EQ(l.block, Rect::fromSize(c.blockLeft, 7 + 2, 110, 16)) << c.alignment << c.rtl;
    EXPECT_EQ(l.text.left, c.blockLeft + 4);
  }
  // The text is clipped at TextRightClip, or before the buttons of a popup window.
  title.textAlignment = 2;
  // With TextRightClip 20 the text ends at 500 − 20 − TextBackRight 6 = 474. A popup window ends
  // it at 500 − 70 − 5 = 425 instead.
  title.textRightClip = 20;
  EXPECT_EQ(layoutCaptionText(title, Traits(kAll), 500, 30, text, 70).text.right, 500 - 20 - 6);
  FrameTraits popup = Traits(kAll);
  popup.popup = true;
  EXPECT_EQ(layoutCaptionText(title, popup, 500, 30, text, 70).text.right, 500 - 70 - 5);
  // A right-to-left block that would start left of the window starts at TextShift.
  title.textAlignment = 0;
  FrameTraits rtl = Traits(kAll);
  rtl.rightToLeft = true;
  // On a 100-wide window the block would start at 100 − 70 − 110 + 10 = −70, so it starts at
  // TextShift 60.
  EXPECT_EQ(layoutCaptionText(title, rtl, 100, 30, text, 70).block.left, 60);
}

// Each picture is 57×20 with three frames, so a button is 19×20. Align 1 counts x from the right
// (400 − 23 = 377) and align 0 from the left. Align 2 puts the button x left of the text's left
// edge (100 − 19 − 3 = 78), and align 3 x right of its right edge (200 + 3 = 203).
TEST(CaptionButtons, PlacedByAlignmentAndOnlyWhenVisibleWithAPicture) {
  SkinElements skin = FrameSkin();
  auto add = [&](int action, int align, int x, int y, int v, int v1, bool picture = true) {
    TDataSkinSysButton b = Button(action, v, v1);
    b.align = align;
    b.x = x;
    b.y = y;
    b.frames = 3;
    if (picture) b.bitmap = gfx::Bitmap(57, 20);
    skin.captionButtons.push_back(b);
  };
  add(0, 1, 23, 4, 0, 0);        // close, from the right
  add(2, 0, 10, 5, 0, 0);        // minimise, from the left
  add(4, 2, 3, 6, 0, 0);         // left of the text
  add(4, 3, 3, 6, 0, 0);         // right of the text
  add(1, 1, 42, 4, 1, 0);        // restore: only maximised
  add(5, 1, 80, 4, 0, 0, false); // no picture
  add(3, 0, 14, 6, 0, 0, false); // the icon
  const Rect text{100, 8, 200, 24};
  const auto places = placeCaptionButtons(skin, Traits(kAll), {true, false}, {}, 400, borderSizes(skin, FrameKind::Sizable),
                                          text, {16, 16});
  // There are five places because the restore button is hidden while not maximised and the
  // pictureless action-5 button is left out. The pictureless icon (action 3) is still placed at
  // the given 16×16 and keeps its index 6 in captionButtons.
  ASSERT_EQ(places.size(), 5u);
  EXPECT_EQ(places[0].rect, Rect::fromSize(377, 4, 19, 20));
  EXPECT_EQ(places[1].rect, Rect::fromSize(10, 5, 19, 20));
  EXPECT_EQ(places[2].rect, Rect::fromSize(100 - 19 - 3, 6, 19, 20));
  EXPECT_EQ(places[3].rect, Rect::fromSize(203, 6, 19, 20));
  EXPECT_EQ(places[4].index, 6u);
  EXPECT_EQ(places[4].rect, Rect::fromSize(14, 6, 16, 16));
  // For a maximised window the right buttons' extent is 80, equal to the x of the pictureless
  // action-5 button.
  EXPECT_EQ(rightButtonsExtent(skin, Traits(kAll), {true, true}, {}), 80);
}

TEST(FrameHitTest, BordersCaptionClientAndCorners) {
  // On a 300×200 window the client starts at (5,30). Near the top, a Sizable frame gives HTTOP at
  // y = 2, while a Fixed one gives HTBORDER there and caption already at y = 4; a maximised window
  // gives caption. Side edges size only on a non-maximised Sizable frame. Points at x = 300 or −1
  // are HTNOWHERE.
  const BorderSizes b{5, 30, 6, 4, 0};
  const gfx::Size size{300, 200};
  struct Case {
    gfx::Point p;
    FrameKind kind;
    bool maximised;
    LResult hit;
  } cases[] = {
      {{150, 100}, FrameKind::Sizable, false, HTCLIENT},
      {{5, 30}, FrameKind::Sizable, false, HTCLIENT},
      {{150, 15}, FrameKind::Sizable, false, HTCAPTION},
      {{150, 2}, FrameKind::Sizable, false, HTTOP},
      {{150, 2}, FrameKind::Fixed, false, HTBORDER},
      {{150, 2}, FrameKind::Sizable, true, HTCAPTION},
      {{150, 4}, FrameKind::Fixed, false, HTCAPTION},
      {{2, 100}, FrameKind::Sizable, false, HTLEFT},
      {{296, 100}, FrameKind::Sizable, false, HTRIGHT},
      {{150, 198}, FrameKind::Sizable, false, HTBOTTOM},
      {{1, 1}, FrameKind::Sizable, false, HTTOPLEFT},
      {{298, 3}, FrameKind::Sizable, false, HTTOPRIGHT},
      {{2, 195}, FrameKind::Sizable, false, HTBOTTOMLEFT},
      {{297, 199}, FrameKind::Sizable, false, HTBOTTOMRIGHT},
      {{2, 100}, FrameKind::Fixed, false, HTBORDER},
      {{2, 100}, FrameKind::Sizable, true, HTBORDER},
      {{2, 100}, FrameKind::Dialog, false, HTBORDER},
      {{300, 100}, FrameKind::Sizable, false, HTNOWHERE},
      {{-1, 100}, FrameKind::Sizable, false, HTNOWHERE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frameHitTest(c.p, size, b, c.kind, c.maximised), c.hit) << c.p.x << "," << c.p.y;
  // With a fifth size of 20, rows 30 to 49 of a Fixed frame are the menu, so y = 40 gives HTMENU.
  EXPECT_EQ(frameHitTest({150, 40}, size, {5, 30, 6, 4, 20}, FrameKind::Fixed, false), HTMENU);
}

TEST(FrameRegion, MagentaCornersOfTransparentBordersAreLeftOut) {
  SkinElements skin = FrameSkin();
  // The top border is 40 wide with 10-pixel end pieces and marked transparent, so its magenta
  // corner pixels are cut out of the window region.
  skin.top = Border(40, 60, 2);
  skin.top.leftWidth = 10;
  skin.top.rightWidth = 10;
  skin.top.transparent = true;
  // Both frames of the top border get a 3 × 3 magenta corner at their left and right ends.
  for (int frame = 0; frame < 2; ++frame)
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        // The left corner uses a colour one step off pure magenta and the right one the key pixel;
        // both are expected to be left out.
        skin.top.bitmap.setPixel(x, frame * 30 + y, gfx::makePixel(255, 1, 255));
        skin.top.bitmap.setPixel(39 - x, frame * 30 + y, gfx::kKeyPixel);
      }
  const BorderSizes b = borderSizes(skin, FrameKind::Sizable);
  const gfx::Region region = frameRegion(skin, b, FrameKind::Sizable, {300, 200}, true);
  // The top border starts after the left border, so its left corner is cut from x = b.left (5) to
  // b.left + 2 on rows 0 to 2. x = b.left + 3 and row 3 stay in the region. The right corner
  // reaches 300 − b.right − 1 = 293.
  EXPECT_FALSE(region.contains({b.left, 0}));
  EXPECT_FALSE(region.contains({b.left + 2, 2}));
  EXPECT_TRUE(region.contains({b.left + 3, 0}));
  EXPECT_TRUE(region.contains({b.left, 3}));
  EXPECT_FALSE(region.contains({300 - b.right - 1, 0}));
  EXPECT_TRUE(region.contains({150, 0}));
  EXPECT_TRUE(region.contains({0, 0}));  // the left border is opaque
  EXPECT_TRUE(region.contains({150, 100}));
  EXPECT_TRUE(region.contains({299, 199}));
  // Without a transparent border, or without caption, the whole window.
  skin.top.transparent = false;
  // Turning off transparency gives the whole window, and so does a NoCaption frame even when the
  // top border is transparent.
  EXPECT_EQ(frameRegion(skin, b, FrameKind::Sizable, {300, 200}, true), gfx::Region(Rect{0, 0, 300, 200}));
  skin.top.transparent = true;
  EXPECT_EQ(frameRegion(skin, {}, FrameKind::NoCaption, {300, 200}, true), gfx::Region(Rect{0, 0, 300, 200}));
}

TEST(DialogWidth, CaptionTextWidthPlusShiftAndRightClip) {
  TDataSkinTitle title;
  title.textShift = 60;
  title.textRightClip = 82;
  // The least width is the caption text width plus TextShift plus TextRightClip: 100 + 60 + 82 =
  // 242.
  EXPECT_EQ(dialogLeastWidth(title, 100), 242);
}

}  // namespace
}  // namespace dz::skin
