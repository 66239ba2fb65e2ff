// Up-down spinners and track bars: the direction and position each click or key reports,
// clamping at the ends, auto-repeat while held, thumb dragging, and custom draw.
#include "tests/platform/controls/control_fixture.h"

#include "platform/controls/track_bar.h"
#include "platform/controls/up_down.h"

namespace dz::controls::testing {
namespace {

// Spinners are 17 by 33, so y 4 is the top half, y 28 the bottom half, and x 13 and x 3 are the
// right and left halves.
class UpDowns : public ControlTest {
 protected:
  Hwnd spinner(std::uint32_t style, int lo, int hi, int pos) {
    const Hwnd h = make(kUpDownClass, style, {256, 88, 273, 121});
    // The low end goes in wParam and the high end in lParam; the notes are then cleared so setup
    // messages don't count.
    ws.sendMessage(h, UDM_SETRANGE, WParam(lo), hi);
    ws.sendMessage(h, UDM_SETPOS, 0, pos);
    notes.clear();
    return h;
  }
  int pos(Hwnd h) { return int(ws.sendMessage(h, UDM_GETPOS)); }
};

// Each click first sends UDN_DELTAPOS with the step and the old position 5, then SB_THUMBPOSITION
// and SB_ENDSCROLL with the new position. The top and right halves step +1, and a horizontal
// spinner reports through WM_HSCROLL.
TEST_F(UpDowns, EachClickReportsItsDirectionThenThePosition) {
  struct Case {
    const char* name;
    std::uint32_t style;
    gfx::Point at;
    int delta;
    MessageId scroll;
  };
  const Case cases[] = {
      {"top half", 0, {8, 4}, +1, WM_VSCROLL},
      {"bottom half", 0, {8, 28}, -1, WM_VSCROLL},
      {"right half", UDS_HORZ, {13, 10}, +1, WM_HSCROLL},
      {"left half", UDS_HORZ, {3, 10}, -1, WM_HSCROLL},
  };
  for (const Case& c : cases) {
    const Hwnd h = spinner(c.style, -32767, 32767, 5);
    click(h, c.at);
    const Hwnd from = h;
    EXPECT_EQ(notes, (std::vector<Note>{{WM_NOTIFY, from, UDN_DELTAPOS, c.delta, -1, 5},
                                        {c.scroll, from, int(SB_THUMBPOSITION), -1, -1, 5 + c.delta},
                                        {c.scroll, from, int(SB_ENDSCROLL), -1, -1, 5 + c.delta}}))
        << c.name;
    EXPECT_EQ(pos(h), 5 + c.delta) << c.name;
    ws.destroyWindow(h);
  }
}

TEST_F(UpDowns, ThePositionStaysInTheRangeOrWraps) {
  struct Case {
    const char* name;
    std::uint32_t style;
    int lo, hi, start;
    gfx::Point at;
    int result;
  };
  // Without UDS_WRAP a step past either end leaves the position where it was; with it, the
  // position jumps to the other end. In the range 10 to 0, the up arrow counts 5 down to 4. A
  // clamped step still sends one UDN_DELTAPOS.
  const Case cases[] = {
      {"at the top", 0, 0, 2, 2, {8, 4}, 2},
      {"at the bottom", 0, 0, 2, 0, {8, 28}, 0},
      {"wrapping over the top", UDS_WRAP, 0, 2, 2, {8, 4}, 0},
      {"wrapping under the bottom", UDS_WRAP, 0, 2, 0, {8, 28}, 2},
      {"a reversed range counts down", 0, 10, 0, 5, {8, 4}, 4},
  };
  for (const Case& c : cases) {
    const Hwnd h = spinner(c.style, c.lo, c.hi, c.start);
    click(h, c.at);
    EXPECT_EQ(pos(h), c.result) << c.name;
    EXPECT_EQ(notesOf(WM_NOTIFY, UDN_DELTAPOS).size(), 1u) << c.name;
    ws.destroyWindow(h);
  }
  const Hwnd h = spinner(0, 0, 10, 0);
  // A position of 99 is stored as the top of the range, 10, and shrinking the range to 0..4 pulls
  // it down to 4.
  EXPECT_EQ(ws.sendMessage(h, UDM_SETPOS, 0, 99), 0);
  EXPECT_EQ(pos(h), 10);
  ws.sendMessage(h, UDM_SETRANGE, 0, 4);
  EXPECT_EQ(pos(h), 4);
}

TEST_F(UpDowns, TheParentCanRefuseAStep) {
  const Hwnd h = spinner(0, 0, 10, 3);
  // Any nonzero reply to the notification refuses the step, so the position stays 3 and no
  // SB_THUMBPOSITION is sent.
  reply = [](Hwnd, MessageId m, WParam, LParam) -> std::optional<LResult> {
    if (m == WM_NOTIFY) return 1;
    return std::nullopt;
  };
  click(h, {8, 4});
  EXPECT_EQ(pos(h), 3);
  EXPECT_TRUE(notesOf(WM_VSCROLL, int(SB_THUMBPOSITION)).empty());
}

// The press steps at once, to 1. The first repeat and two more give 4. Off the arrow the button
// stays held but shows unpressed and doesn't step. Back on it for kRepeatMs gives 5, and nothing
// moves after the release. That makes 1 + 1 + 2 + 1 = 5 notifications and a single SB_ENDSCROLL.
TEST_F(UpDowns, HoldingAnArrowRepeatsOnlyWhileThePointerStaysOnIt) {
  const Hwnd h = spinner(0, 0, 100, 0);
  host.mouseDown(at(h, {8, 4}));
  host.processPending();
  EXPECT_EQ(ws.sendMessage(h, UDM_GETPRESSED), 1);
  host.runFor(UpDownTiming::kFirstRepeatMs - 1);
  EXPECT_EQ(pos(h), 1);
  host.runFor(1 + 2 * UpDownTiming::kRepeatMs);
  EXPECT_EQ(pos(h), 4);
  host.moveMouse(at(h, {8, 60}));  // off the arrow: held, but no steps
  host.runFor(5 * UpDownTiming::kRepeatMs);
  EXPECT_EQ(pos(h), 4);
  EXPECT_EQ(ws.sendMessage(h, UDM_GETPRESSED), 0);
  host.moveMouse(at(h, {8, 4}));
  host.runFor(UpDownTiming::kRepeatMs);
  host.mouseUp(at(h, {8, 4}));
  host.runFor(5 * UpDownTiming::kRepeatMs);
  EXPECT_EQ(pos(h), 5);
  EXPECT_EQ(notesOf(WM_NOTIFY, UDN_DELTAPOS).size(), 5u);
  EXPECT_EQ(notesOf(WM_VSCROLL, int(SB_ENDSCROLL)).size(), 1u);
}

class TrackBars : public ControlTest {
 protected:
  // The rectangle is moved 500 left, to {111, 80, 296, 124}. The range is 1 to 20, the position
  // starts at 3, and the setup's notes are cleared.
  Hwnd bar(std::uint32_t style = TBS_AUTOTICKS, gfx::Rect r = {611, 80, 796, 124}) {
    const Hwnd h = make(kTrackBarClass, style, r.offset(-500, 0));
    ws.sendMessage(h, TBM_SETRANGEMIN, 0, 1);
    ws.sendMessage(h, TBM_SETRANGEMAX, 0, 20);
    ws.sendMessage(h, TBM_SETPOS, 1, 3);
    notes.clear();
    return h;
  }
  int pos(Hwnd h) { return int(ws.sendMessage(h, TBM_GETPOS)); }
  gfx::Rect thumb(Hwnd h) {
    gfx::Rect r;
    ws.sendMessage(h, TBM_GETTHUMBRECT, 0, pointerToLParam(&r));
    return r;
  }
  gfx::Rect channel(Hwnd h) {
    gfx::Rect r;
    ws.sendMessage(h, TBM_GETCHANNELRECT, 0, pointerToLParam(&r));
    return r;
  }
};

TEST_F(TrackBars, KeysMoveWithinTheRangeAndReportEachMove) {
  const Hwnd h = bar();
  ws.setFocus(h);
  notes.clear();
  struct Step {
    VirtualKey key;
    unsigned code;
    int pos;
  };
  // Paging from 3 lands on 6. Keys pressed at an end leave the position there but are still
  // reported, and every key's code is followed by TB_ENDTRACK with the resulting position.
  const Step steps[] = {{VK_RIGHT, TB_LINEDOWN, 4}, {VK_LEFT, TB_LINEUP, 3},   {VK_NEXT, TB_PAGEDOWN, 6},
                        {VK_END, TB_BOTTOM, 20},   {VK_DOWN, TB_LINEDOWN, 20}, {VK_HOME, TB_TOP, 1},
                        {VK_UP, TB_LINEUP, 1},     {VK_PRIOR, TB_PAGEUP, 1}};
  std::vector<Note> expected;
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(pos(h), s.pos) << s.key;
    expected.push_back({WM_HSCROLL, h, int(s.code), -1, -1, s.pos});
    expected.push_back({WM_HSCROLL, h, int(TB_ENDTRACK), -1, -1, s.pos});
  }
  EXPECT_EQ(notesOfMessage(WM_HSCROLL), expected);
}

// The grab is at the thumb's middle. Each move sends TB_THUMBTRACK, and the release sends
// TB_THUMBPOSITION and TB_ENDTRACK. The pointer, far past the end and below the bar, still only
// reaches 20.
TEST_F(TrackBars, DraggingTheThumbTracksAndEndsAtTheRelease) {
  const Hwnd h = bar();
  const gfx::Rect t = thumb(h);
  const gfx::Point grab{(t.left + t.right) / 2, t.top + 4};
  host.mouseDown(at(h, grab));
  host.processPending();
  host.moveMouse(at(h, {grab.x + 40, grab.y}));
  host.processPending();
  host.moveMouse(at(h, {500, grab.y + 30}));  // far past the end
  host.processPending();
  host.mouseUp(at(h, {500, grab.y + 30}));
  host.processPending();
  EXPECT_EQ(pos(h), 20);
  const std::vector<int> scrollCodes = codes(WM_HSCROLL);
  ASSERT_EQ(scrollCodes.size(), 4u);
  EXPECT_EQ(scrollCodes, (std::vector<int>{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
  EXPECT_EQ(notesOfMessage(WM_HSCROLL).back().pos, 20);
  EXPECT_EQ(thumb(h).right, channel(h).right + 5);  // the thumb's centre at the channel's last pixel
}

// With a page of 5 the thumb goes 3 to 8, 13, 18 and then 20, clamped. The pages stop there even
// though the time held allows eleven steps.
TEST_F(TrackBars, APressBesideTheThumbPagesUntilTheThumbReachesThePointer) {
  const Hwnd h = bar();
  ws.sendMessage(h, TBM_SETPAGESIZE, 0, 5);
  const gfx::Rect c = channel(h);
  host.mouseDown(at(h, {c.right - 2, c.top + 1}));
  host.runFor(TrackBarTiming::kFirstRepeatMs + 10 * TrackBarTiming::kRepeatMs);
  host.mouseUp(at(h, {c.right - 2, c.top + 1}));
  host.processPending();
  EXPECT_EQ(pos(h), 20);
  const std::vector<Note> pages = notesOf(WM_HSCROLL, int(TB_PAGEDOWN));
  ASSERT_EQ(pages.size(), 4u);  // 8, 13, 18, 20
  EXPECT_EQ(pages.front().pos, 8);
}

TEST_F(TrackBars, PositionsAreClampedToTheRange) {
  const Hwnd h = bar();
  ws.sendMessage(h, TBM_SETPOS, 1, 99);
  EXPECT_EQ(pos(h), 20);
  // Lowering the maximum to 10 pulls the position down, and -5 clamps to the minimum of 1.
  ws.sendMessage(h, TBM_SETRANGEMAX, 1, 10);
  EXPECT_EQ(pos(h), 10);
  ws.sendMessage(h, TBM_SETPOS, 1, -5);
  EXPECT_EQ(pos(h), 1);
  EXPECT_TRUE(notes.empty());  // programmatic changes are not reported
}

// At 20 the thumb sits lower than at 3, and Up reports TB_LINEUP through WM_VSCROLL.
TEST_F(TrackBars, VerticalBarsRunTopToBottom) {
  const Hwnd h = bar(TBS_VERT, {611, 20, 655, 200});
  const gfx::Rect c = channel(h);
  EXPECT_GT(c.height(), c.width());
  const int topThumb = thumb(h).top;
  ws.sendMessage(h, TBM_SETPOS, 1, 20);
  EXPECT_GT(thumb(h).top, topThumb);
  ws.setFocus(h);
  notes.clear();
  press(VK_UP);
  EXPECT_EQ(codes(WM_VSCROLL), (std::vector<int>{TB_LINEUP, TB_ENDTRACK}));
}

TEST_F(TrackBars, TheParentCanDrawTheThumbItself) {
  const gfx::ColorRef red = gfx::makeColorRef(255, 0, 0);
  // At prepaint the parent asks for per-part notifications. For the thumb it fills red, skips the
  // default drawing and asks for a post-paint call; every other part is drawn as usual.
  reply = [&](Hwnd, MessageId m, WParam, LParam l) -> std::optional<LResult> {
    if (m != WM_NOTIFY) return std::nullopt;
    auto* cd = pointerFromParam<CustomDraw>(l);
    if (cd->hdr.code != NM_CUSTOMDRAW) return std::nullopt;
    if (cd->stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->stage == CDDS_ITEMPREPAINT && cd->item == TBCD_THUMB) {
      cd->dc->fillRect(cd->rect, red);
      return CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT;
    }
    return CDRF_DODEFAULT;
  };
  const Hwnd h = bar();
  ws.invalidateRect(h);
  notes.clear();
  host.processPending();
  std::vector<std::pair<unsigned, int>> stages;
  // Each custom-draw note carries the stage in newState and the part in item, and the expected
  // order is tics, channel, thumb, then thumb post-paint.
  for (const Note& n : notesOf(WM_NOTIFY, NM_CUSTOMDRAW)) stages.emplace_back(n.newState, n.item);
  EXPECT_EQ(stages, (std::vector<std::pair<unsigned, int>>{{CDDS_PREPAINT, 0},
                                                           {CDDS_ITEMPREPAINT, int(TBCD_TICS)},
                                                           {CDDS_ITEMPREPAINT, int(TBCD_CHANNEL)},
                                                           {CDDS_ITEMPREPAINT, int(TBCD_THUMB)},
                                                           {CDDS_ITEMPOSTPAINT, int(TBCD_THUMB)}}));
  const gfx::Rect t = thumb(h);
  EXPECT_EQ(screenPixel(at(h, {t.left + 2, t.top + 2})), gfx::makePixel(255, 0, 0));
  EXPECT_EQ(screenPixel(at(h, {t.right - 1, t.top})), gfx::makePixel(255, 0, 0));  // no default outline over it
}

}  // namespace
}  // namespace dz::controls::testing
