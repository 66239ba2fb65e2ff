// The pointer's shape: chosen in WM_SETCURSOR from the hit-test code by the default procedure,
// from the window class over the client area, or by a parent that answers for its children.
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

class Cursor : public WindowTest {};

// The window spans 100..400 by 100..300 on screen. Points one or two pixels inside a side give
// that side's sizing shape, and the four corners give the diagonal shapes. (250, 112) on the
// caption and the middle of the client area give the arrow.
TEST_F(Cursor, TheHitTestChoosesTheShapeOverTheFrame) {
  const Hwnd h = topLevel({100, 100, 400, 300});
  host.processPending();
  struct Case {
    gfx::Point screen;
    CursorShape shape;
  };
  const Case cases[] = {
      {{101, 200}, CursorShape::SizeWE},   {{398, 200}, CursorShape::SizeWE},   {{250, 101}, CursorShape::SizeNS},
      {{250, 298}, CursorShape::SizeNS},   {{101, 101}, CursorShape::SizeNWSE}, {{398, 298}, CursorShape::SizeNWSE},
      {{398, 101}, CursorShape::SizeNESW}, {{101, 298}, CursorShape::SizeNESW}, {{250, 112}, CursorShape::Arrow},
      {{250, 200}, CursorShape::Arrow},
  };
  for (const Case& c : cases) {
    // Cross is set before every move, so a matching shape must come from this move's WM_SETCURSOR
    // and not from the case before.
    ws.setCursorShape(CursorShape::Cross);
    host.moveMouse(c.screen);
    host.processPending();
    EXPECT_EQ(ws.cursorShape(), c.shape) << c.screen.x << "," << c.screen.y;
  }
  const auto asked = loggedOf(WM_SETCURSOR);
  ASSERT_FALSE(asked.empty());
  // The last WM_SETCURSOR names the window under the pointer in wParam and carries the mouse
  // message that caused it in the high word of lParam.
  EXPECT_EQ(Hwnd::fromParam(asked.back().wParam), h);
  EXPECT_EQ(hiWord(WParam(asked.back().lParam)), WM_MOUSEMOVE);
}

TEST_F(Cursor, TheClassShapeShowsOverTheClientAreaAndAParentMayAnswerFirst) {
  WindowClass beam;
  beam.name = "Beam";
  beam.cursor = CursorShape::IBeam;
  ws.registerClass(beam);
  const Hwnd top = topLevel({100, 100, 400, 300}, WS_POPUP | WS_VISIBLE);
  ws.createWindow(0, "Beam", "", WS_CHILD | WS_VISIBLE, {10, 10, 110, 60}, top);
  const Hwnd plain = child(top, {150, 10, 250, 60});
  host.processPending();
  // The frameless popup's client area starts at (100, 100), so (150, 130) is client (50, 30),
  // inside the IBeam child; (300, 130) falls in the plain child at 150..250.
  host.moveMouse({150, 130});
  host.processPending();
  EXPECT_EQ(ws.cursorShape(), CursorShape::IBeam);
  host.moveMouse({300, 130});
  host.processPending();
  EXPECT_EQ(ws.cursorShape(), CursorShape::Arrow);
  // The parent answers for its child: its choice stands.
  answer = [&](Hwnd h, MessageId m, WParam w, LParam) -> std::optional<LResult> {
    if (m == WM_SETCURSOR && h == top && Hwnd::fromParam(w) == plain) {
      ws.setCursorShape(CursorShape::Hand);
      return 1;
    }
    return std::nullopt;
  };
  // One pixel further, so a new move sends WM_SETCURSOR again; the parent sets Hand and returns 1,
  // and Hand is the shape that remains.
  host.moveMouse({301, 131});
  host.processPending();
  EXPECT_EQ(ws.cursorShape(), CursorShape::Hand);
}

TEST(CursorShapeNames, EveryShapeHasItsName) {
  const std::pair<CursorShape, std::string_view> names[] = {
      {CursorShape::Arrow, "arrow"},        {CursorShape::IBeam, "ibeam"},         {CursorShape::Hand, "hand"},
      {CursorShape::SizeWE, "size-we"},     {CursorShape::SizeNS, "size-ns"},      {CursorShape::SizeNWSE, "size-nwse"},
      {CursorShape::SizeNESW, "size-nesw"}, {CursorShape::HSplit, "hsplit"},       {CursorShape::VSplit, "vsplit"},
      {CursorShape::Wait, "wait"},          {CursorShape::No, "no"},               {CursorShape::Cross, "cross"},
  };
  for (const auto& [shape, name] : names) EXPECT_EQ(cursorShapeName(shape), name);
}

}  // namespace
}  // namespace dz::wm::testing
