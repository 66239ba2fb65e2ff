// The painters by pixels at the places their rules fix: group frames, status bar panels, edit
// borders, combo box states, the track bar's thumb, the scroll-bar overlays, and release.
#include "framework/combo_box.h"
#include "framework/edit.h"
#include "framework/group_box.h"
#include "framework/list_view.h"
#include "framework/status_bar.h"
#include "framework/track_bar.h"
#include "framework/up_down.h"
#include "platform/controls/control_messages.h"
#include "skin/controls/skin_group_box.h"
#include "skin/controls/skin_list_view.h"
#include "tests/skin/controls/skin_fixture.h"

namespace dz::skin::testing {
namespace {

using namespace controls;

// One form with a control of each painted family at fixed bounds. edt2 has no border, to contrast
// with edt1. The three status bar panels have bevels none, default and raised. The list view has
// one column and no rows until Fill adds them.
constexpr const char* kPainters = R"(object Form1: TTestForm
  Left = 20
  Top = 20
  ClientWidth = 620
  ClientHeight = 330
  object grp1: TGroupBox
    Left = 8
    Top = 8
    Width = 200
    Height = 80
  end
  object edt1: TEdit
    Left = 220
    Top = 8
    Width = 120
    Height = 27
    Text = '2600'
  end
  object edt2: TEdit
    Left = 220
    Top = 48
    Width = 120
    Height = 27
    BorderStyle = bsNone
    Text = '2600'
  end
  object cbb1: TComboBox
    Left = 360
    Top = 8
    Width = 150
    Height = 27
    Items = ('a' 'b')
    ItemIndex = 0
  end
  object trckbr1: TTrackBar
    Left = 360
    Top = 48
    Width = 185
    Height = 44
    Min = 1
    Max = 20
    Position = 3
  end
  object lv1: TListView
    Left = 8
    Top = 100
    Width = 300
    Height = 110
    Columns = <
      item
        Caption = 'name'
        Width = 200
      end>
  end
  object stat1: TStatusBar
    Left = 0
    Top = 311
    Width = 620
    Height = 19
    SizeGrip = False
    Panels = <
      item
        Width = 100
        Bevel = pbNone
      end
      item
        Width = 100
      end
      item
        Width = 100
        Bevel = pbRaised
      end>
  end
end
)";

// Element records a failure that names the element when the skin lacks it.
class SkinPaintersTest : public SkinControlsTest {
 protected:
  const TDataSkinObject& Element(SkinElement e) {
    const TDataSkinObject* found = elements.element(e);
    EXPECT_NE(found, nullptr) << elementName(e);
    return *found;
  }
};

TEST_F(SkinPaintersTest, AnEmptyGroupCaptionStillDrawsTheRoundedFrame) {
  TTestForm& form = Make(kPainters);
  auto& group = Get<fw::TGroupBox>(form, "grp1");
  Skin(form);
  gfx::Bitmap scratch(1, 1);
  gfx::DeviceContext measure(scratch, &ws.settings().colors(), &ws.fonts());
  measure.setFont(group.Font().Spec());
  // The frame's top line is expected at half the height of a "0" in the group's font, less one.
  // The 1×1 scratch bitmap only gives a context to measure in. ASSERT_GT keeps y - 1 a row inside
  // the control.
  const int y = measure.textExtent("0").height / 2 - 1;
  ASSERT_GT(y, 0);
  // Pixels are compared on their low 24 bits only. The shadow must differ from the background, or
  // the checks below could not tell frame from fill.
  const gfx::Pixel shadow = Resolved(elements.colours[ColourSlot::ButtonShadow]) & 0xFFFFFF;
  ASSERT_NE(shadow, Background() & 0xFFFFFF);
  const int middle = group.Width() / 2;
  // At the middle column the top line is one pixel thick: shadow at y, background just above and
  // below.
  EXPECT_EQ(PixelAt(group, middle, y) & 0xFFFFFF, shadow);
  EXPECT_EQ(PixelAt(group, middle, y - 1) & 0xFFFFFF, Background() & 0xFFFFFF);
  EXPECT_EQ(PixelAt(group, middle, y + 1) & 0xFFFFFF, Background() & 0xFFFFFF);
  EXPECT_EQ(PixelAt(group, middle, group.Height() - 2) & 0xFFFFFF, shadow);  // bottom edge
  // The side edge sits one pixel in: shadow at x = 1 and background at x = 0, halfway between the
  // top line and the bottom.
  EXPECT_EQ(PixelAt(group, 1, (y + group.Height()) / 2) & 0xFFFFFF, shadow);   // left edge
  EXPECT_EQ(PixelAt(group, 0, (y + group.Height()) / 2) & 0xFFFFFF, Background() & 0xFFFFFF);
  // The painter's own frameTop must agree with the measured row.
  EXPECT_EQ(TSkinGroupBox::frameTop(measure), y);
}

TEST_F(SkinPaintersTest, StatusBarPanelsTakeTheirFrameFromTheBevel) {
  TTestForm& form = Make(kPainters);
  auto& bar = Get<fw::TStatusBar>(form, "stat1");
  Skin(form);
  const TDataSkinObject& edges = Element(SkinElement::StatusBarEdges);
  const gfx::Bitmap shot = Picture(bar.Handle());
  // Each panel shows exactly one of the three StatusBarEdges frames. Panel 0 (bevel none) shows
  // frame 3, panel 1 (default bevel) frame 1, and panel 2 (raised) frame 2.
  const struct {
    int panel;
    int frame;
  } cases[] = {{0, 3}, {1, 1}, {2, 2}};
  for (const auto& c : cases) {
    gfx::Rect r;
    ws.sendMessage(bar.Handle(), SB_GETRECT, wm::WParam(c.panel), wm::pointerToLParam(&r));
    // The compared rectangle is the panel's SB_GETRECT rectangle widened by 2 on the right. The
    // last panel instead runs to the bar's client width.
    r.right = c.panel == 2 ? bar.ClientWidth() : r.right + 2;
    for (int k = 1; k <= 3; ++k) {
      const bool shown = Shows(shot, r.topLeft(), Expected(r.size(), edges, k));
      EXPECT_EQ(shown, k == c.frame) << "panel " << c.panel << " frame " << k;
    }
  }
}

TEST_F(SkinPaintersTest, OnlyABorderedEditGetsTheSkinFrame) {
  TTestForm& form = Make(kPainters);
  auto& bordered = Get<fw::TEdit>(form, "edt1");
  auto& plain = Get<fw::TEdit>(form, "edt2");
  // The unbordered edit's whole window, frame area included, must be unchanged by skinning.
  const gfx::Bitmap plainBefore = WindowPicture(plain.Handle());
  Skin(form);
  EXPECT_EQ(WindowPicture(plain.Handle()), plainBefore);
  const gfx::Bitmap shot = WindowPicture(bordered.Handle());
  const gfx::Pixel white = gfx::makePixel(255, 255, 255) & 0xFFFFFF;
  const gfx::Pixel shadow = Resolved(elements.colours[ColourSlot::ButtonShadow]) & 0xFFFFFF;
  // The bordered edit's outermost ring is the resolved button shadow at the top-left corner, the
  // bottom-right corner and the top middle. The pixels just inside that ring are white.
  for (gfx::Point p : {gfx::Point{0, 0}, gfx::Point{shot.width() - 1, shot.height() - 1}, gfx::Point{shot.width() / 2, 0}}) {
    EXPECT_EQ(shot.pixel(p.x, p.y) & 0xFFFFFF, shadow) << p.x << "," << p.y;
  }
  EXPECT_EQ(shot.pixel(1, shot.height() / 2) & 0xFFFFFF, white);
  EXPECT_EQ(shot.pixel(2, shot.height() / 2) & 0xFFFFFF, white);
  EXPECT_EQ(shot.pixel(shot.width() - 2, 1) & 0xFFFFFF, white);
}

TEST_F(SkinPaintersTest, TheComboBoxShowsItsStateFrames) {
  TTestForm& form = Make(kPainters);
  auto& combo = Get<fw::TComboBox>(form, "cbb1");
  // ComboButton must exist as a border element of style 2.
  const TDataSkinBorder* strip = elements.element(SkinBorderElement::ComboButton);
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->style, 2);
  const gfx::Size size{combo.ClientWidth(), combo.ClientHeight()};
  // frameShown compares the client picture with each of the four frames drawn at full client size.
  // It returns the single match, 0 when none match and -1 when several do, so an ambiguous picture
  // fails every check.
  auto frameShown = [&] {
    const gfx::Bitmap shot = Picture(combo.Handle());
    int shown = 0;
    for (int k = 1; k <= 4; ++k) {
      if (Shows(shot, {0, 0}, Expected(size, *strip, k))) shown = shown == 0 ? k : -1;
    }
    return shown;  // -1: more than one frame matches
  };
  Skin(form);
  EXPECT_EQ(frameShown(), 1);
  ComboBoxInfo info;
  ws.sendMessage(combo.Handle(), CB_GETCOMBOBOXINFO, 0, wm::pointerToLParam(&info));
  // The point is in the middle of CB_GETCOMBOBOXINFO's button rectangle horizontally and 3 pixels
  // below its top, in screen coordinates.
  const gfx::Point onButton = combo.ClientToScreen({(info.button.left + info.button.right) / 2, info.button.top + 3});
  host.moveMouse(onButton);
  host.processPending();
  // The expected frames in order: 1 at rest, 4 while hovering on the button, 1 again with the
  // mouse at (2,2), 4 while focused, 2 while the button is held, and 3 once disabled.
  EXPECT_EQ(frameShown(), 4);  // hover
  host.moveMouse(combo.ClientToScreen({2, 2}));
  host.processPending();
  EXPECT_EQ(frameShown(), 1);
  combo.SetFocus();
  host.processPending();
  EXPECT_EQ(frameShown(), 4);  // focused
  host.mouseDown(onButton);
  host.processPending();
  EXPECT_EQ(frameShown(), 2);  // pressed
  host.mouseUp(onButton);
  // CB_SHOWDROPDOWN with 0 closes any list the press opened, before the control is disabled.
  ws.sendMessage(combo.Handle(), CB_SHOWDROPDOWN, 0);
  host.processPending();
  combo.SetEnabled(false);
  host.processPending();
  EXPECT_EQ(frameShown(), 3);
}

TEST_F(SkinPaintersTest, TheTrackBarThumbIsFrameTwoOfTheSkinThumb) {
  TTestForm& form = Make(kPainters);
  auto& track = Get<fw::TTrackBar>(form, "trckbr1");
  Skin(form);
  gfx::Rect thumb;
  ws.sendMessage(track.Handle(), TBM_GETTHUMBRECT, 0, wm::pointerToLParam(&thumb));
  const TDataSkinObject& e = Element(SkinElement::ThumbHorz);
  // stretched(k) draws frame k of ThumbHorz stretched to the thumb rectangle over the key colour
  // with transparent blending. Shows then checks only the frame's own pixels.
  auto stretched = [&](int k) {
    gfx::Bitmap b(thumb.width(), thumb.height(), kKey);
    stretchCopy(b, b.bounds(), e.bitmap, frameRect(e.bitmap, e.frames, k), Blend::Transparent);
    return b;
  };
  const gfx::Bitmap shot = Picture(track.Handle());
  // The painted thumb must match frame 2 and not frame 1.
  EXPECT_TRUE(Shows(shot, thumb.topLeft(), stretched(2)));
  EXPECT_FALSE(Shows(shot, thumb.topLeft(), stretched(1)));
}

TEST_F(SkinPaintersTest, TheUpDownHalvesShowTheirStates) {
  TTestForm& form = Make(kPainters);
  // The up-down is created at run time with the form as owner and parent, sized 17×34 so each half
  // is 17×17. Pending work is drained before skinning so it has a window.
  auto* spinner = new fw::TUpDown(&form);
  spinner->SetParent(&form);
  spinner->SetBounds(560, 8, 17, 34);
  host.processPending();
  Skin(form);
  const TDataSkinBorder* e = elements.element(SkinBorderElement::UpDownVert);
  ASSERT_NE(e, nullptr);
  const gfx::Size half{17, 17};
  // The top and bottom rows of a half: the glyph in the middle is not compared.
  auto edges = [&](int k) {
    const gfx::Bitmap whole = Expected(half, *e, k);
    gfx::Bitmap rows = whole;
    // Rows 1 to 15 become key colour, so only rows 0 and 16 of each half are compared.
    for (int y = 1; y < half.height - 1; ++y) {
      for (int x = 0; x < half.width; ++x) rows.setPixel(x, y, kKey);
    }
    return rows;
  };
  auto shows = [&](int top, int bottom) {
    const gfx::Bitmap shot = Picture(spinner->Handle());
    // The down half is compared from y = 17, one half's height below the top.
    return Shows(shot, {0, 0}, edges(top)) && Shows(shot, {0, 17}, edges(bottom));
  };
  // Expected frame pairs are 1 and 5 at rest, 4 with the mouse at (8,4) on the up half, 8 with it
  // at (8,30) on the down half, and 3 and 7 when disabled.
  EXPECT_TRUE(shows(1, 5));
  host.moveMouse(spinner->ClientToScreen({8, 4}));
  host.processPending();
  EXPECT_TRUE(shows(4, 5));  // hover on the up half
  host.moveMouse(spinner->ClientToScreen({8, 30}));
  host.processPending();
  EXPECT_TRUE(shows(1, 8));  // hover on the down half
  spinner->SetEnabled(false);
  host.processPending();
  EXPECT_TRUE(shows(3, 7));
}

class SkinListViewTest : public SkinControlsTest {
 protected:
  // Fill inserts rows "row 0", "row 1", and so on at their indexes, passing the std::string's
  // address as the message's parameter. The tests use 40 rows and expect a vertical scroll bar
  // from them.
  fw::TListView& Fill(TTestForm& form, int rows) {
    auto& list = Get<fw::TListView>(form, "lv1");
    for (int i = 0; i < rows; ++i) {
      const std::string text = "row " + std::to_string(i);
      ws.sendMessage(list.Handle(), LVM_INSERTITEM, wm::WParam(i), wm::pointerToLParam(&text));
    }
    host.processPending();
    return list;
  }
  // Bar reads the list's vertical scroll bar: its rectangle, arrow size, and thumb start and end.
  ScrollBarInfo Bar(fw::TListView& list) {
    ScrollBarInfo info;
    ws.sendMessage(list.Handle(), SBM_GETSCROLLBARINFO, SB_VERT, wm::pointerToLParam(&info));
    return info;
  }
  // The overlay is searched for among the list's siblings, not its children. It is a visible
  // "TWScrollbar" window whose window rectangle equals the list's vertical bar rectangle; an empty
  // handle means none was found.
  wm::Hwnd Overlay(fw::TListView& list) {
    for (wm::Hwnd h : ws.children(ws.parent(list.Handle()))) {
      if (ws.className(h) == "TWScrollbar" && (ws.style(h) & wm::WS_VISIBLE)) {
        const gfx::Rect r = ws.windowRect(h);
        if (r == Bar(list).bar) return h;
      }
    }
    return {};
  }
};

TEST_F(SkinListViewTest, TheOverlayLiesExactlyOverTheListsBarAndFollowsItsThumb) {
  TTestForm& form = Make(kPainters);
  auto& list = Fill(form, 40);
  Skin(form);
  const wm::Hwnd overlay = Overlay(list);
  ASSERT_TRUE(overlay) << "no overlay over the vertical bar";
  EXPECT_EQ(ws.sendMessage(overlay, kSkinQueryMessage), 1);
  const ScrollBarInfo top = Bar(list);
  const gfx::Bitmap before = Picture(overlay);
  // WM_VSCROLL with SB_BOTTOM moves the list to its end, and the thumb must then start below where
  // it ended before.
  ws.sendMessage(list.Handle(), wm::WM_VSCROLL, scrollWParam(SB_BOTTOM, 0), 0);
  host.processPending();
  const ScrollBarInfo bottom = Bar(list);
  ASSERT_GT(bottom.thumbStart, top.thumbEnd);
  const gfx::Bitmap after = Picture(overlay);
  const int length = top.thumbEnd - top.thumbStart;
  // Rectangles are left, top, right, bottom, and the later crop keeps the earlier thumb's length.
  // Example: a thumb from 17 to 40 has length 23, so a moved thumb starting at 300 is cropped from
  // 300 to 323.
  const gfx::Rect thumbBefore{0, top.thumbStart, before.width(), top.thumbEnd};
  const gfx::Rect thumbAfter{0, bottom.thumbStart, after.width(), bottom.thumbStart + length};
  // The overlay's thumb pixels reappear unchanged at the new place. What lies there now differs
  // from what lay there before.
  EXPECT_EQ(after.cropped(thumbAfter), before.cropped(thumbBefore));  // the same thumb, moved
  EXPECT_NE(before.cropped(thumbAfter), after.cropped(thumbAfter));
}

TEST_F(SkinListViewTest, APressOnTheOverlayRunsTheListsOwnScrolling) {
  TTestForm& form = Make(kPainters);
  auto& list = Fill(form, 40);
  Skin(form);
  const wm::Hwnd overlay = Overlay(list);
  ASSERT_TRUE(overlay);
  const ScrollBarInfo bar = Bar(list);
  // The point is half an arrow above the bar's bottom and centred across it. It must hit the
  // overlay's window, so the press goes to the overlay and not to the list.
  const gfx::Point downArrow{(bar.bar.left + bar.bar.right) / 2, bar.bar.bottom - bar.arrowSize / 2};
  ASSERT_EQ(ws.windowFromPoint(downArrow), overlay);
  EXPECT_EQ(ws.sendMessage(list.Handle(), LVM_GETTOPINDEX), 0);
  // The mouse-up is queued as a step, so it runs during processPending after the press has acted.
  // A single step of the down arrow moves the top index from 0 to 1.
  host.addStep([&] { host.mouseUp(downArrow); });
  host.moveMouse(downArrow);
  host.mouseDown(downArrow);
  host.processPending();
  EXPECT_EQ(ws.sendMessage(list.Handle(), LVM_GETTOPINDEX), 1);
}

// overlays() counts every "TWScrollbar" child of the list's parent, visible or not. Skinning makes
// two, replacing the list's scroll-bar skinning still leaves two with one over the vertical bar,
// and releasing leaves none.
TEST_F(SkinListViewTest, ReplacingTheScrollBarSkinningKeepsOnePairOfOverlays) {
  TTestForm& form = Make(kPainters);
  auto& list = Fill(form, 40);
  Skin(form);
  auto overlays = [&] {
    int n = 0;
    for (wm::Hwnd h : ws.children(ws.parent(list.Handle()))) n += ws.className(h) == "TWScrollbar";
    return n;
  };
  EXPECT_EQ(overlays(), 2);
  skinning->replaceScrollbars(list.Handle());
  host.processPending();
  EXPECT_EQ(overlays(), 2);
  EXPECT_TRUE(Overlay(list));
  Release();
  EXPECT_EQ(overlays(), 0);
}

// Release must give back exactly the form's pre-skinning pixels, after the skinned picture
// differed from them.
TEST_F(SkinListViewTest, ReleasingGivesBackTheUnskinnedPixels) {
  TTestForm& form = Make(kPainters);
  Fill(form, 40);
  const gfx::Bitmap own = Picture(form.Handle());
  Skin(form);
  EXPECT_NE(Picture(form.Handle()), own);
  Release();
  EXPECT_EQ(Picture(form.Handle()), own);
}

}  // namespace
}  // namespace dz::skin::testing
