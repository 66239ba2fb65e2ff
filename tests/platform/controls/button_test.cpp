// Push buttons and labels: clicks by mouse and keyboard as the parent sees them, the looks
// that show the state, and what is transparent to the mouse.
#include "tests/platform/controls/control_fixture.h"

#include "platform/controls/button.h"
#include "platform/controls/standard_icons.h"
#include "platform/controls/static_text.h"

namespace dz::controls::testing {
namespace {

// Each test starts with one 75×25 push button captioned "OK". Creation-time notes are cleared so
// counts start from zero.
class Buttons : public ControlTest {
 protected:
  void SetUp() override {
    button = make(kButtonClass, BS_PUSHBUTTON, {20, 20, 95, 45}, "OK");
    notes.clear();
  }
  // Counts the BN_CLICKED commands the parent recorded.
  std::size_t clicks() const { return notesOf(WM_COMMAND, int(BN_CLICKED)).size(); }
  // Pending work is processed first so the screenshot shows the latest paint.
  gfx::Pixel pixelOf(gfx::Point client) {
    host.processPending();
    return screenPixel(at(button, client));
  }
  Hwnd button;
};

// A click is reported only when the press and the release are both on the button; leaving and
// coming back while held still counts. The press also leaves the focus on the button.
TEST_F(Buttons, AClickNeedsThePressAndTheReleaseOnTheButton) {
  const gfx::Point inside = at(button, {30, 10});
  const gfx::Point outside = at(button, {120, 10});
  struct Case {
    const char* name;
    std::vector<gfx::Point> path;  // press at the first point, move along, release at the last
    std::size_t clicks;
  };
  const Case cases[] = {
      {"press and release inside", {inside, inside}, 1},
      {"released outside", {inside, outside}, 0},
      {"pressed outside", {outside, inside}, 0},
      {"left and came back", {inside, outside, inside}, 1},
  };
  for (const Case& c : cases) {
    // Cleared per case so each count covers only that case's gesture.
    notes.clear();
    host.mouseDown(c.path.front());
    // Moves through every point, the first and last included, so "left and came back" really
    // crosses outside.
    for (const gfx::Point& p : c.path) host.moveMouse(p);
    host.mouseUp(c.path.back());
    host.processPending();
    EXPECT_EQ(clicks(), c.clicks) << c.name;
    if (c.clicks) {
      ASSERT_FALSE(notes.empty());
      // The click notice must come from the button itself, and as the last note.
      EXPECT_EQ(notes.back().from, button);
    }
  }
  EXPECT_EQ(ws.focus(), button);
}

TEST_F(Buttons, SpaceClicksOnReleaseEnterAtOnceAndLosingTheFocusCancelsSpace) {
  ws.setFocus(button);
  // While Space is down the button shows pushed, yet no click is reported until the key comes up.
  host.keyDown(VK_SPACE);
  host.processPending();
  EXPECT_EQ(ws.sendMessage(button, BM_GETSTATE) & BST_PUSHED, BST_PUSHED);
  EXPECT_EQ(clicks(), 0u);
  host.keyUp(VK_SPACE);
  host.processPending();
  EXPECT_EQ(clicks(), 1u);
  press(VK_RETURN);
  EXPECT_EQ(clicks(), 2u);

  host.keyDown(VK_SPACE);
  host.processPending();
  // Moving the focus away while Space is held cancels the push: no third click, and the pushed bit
  // is cleared.
  ws.setFocus(parent);
  host.keyUp(VK_SPACE);
  host.processPending();
  EXPECT_EQ(clicks(), 2u);
  EXPECT_EQ(ws.sendMessage(button, BM_GETSTATE) & BST_PUSHED, 0u);
}

TEST_F(Buttons, ADisabledButtonTakesNeitherClicksNorTheFocus) {
  ws.enableWindow(button, false);
  // Neither the mouse click nor the attempt to focus takes effect, so the Space press never
  // reaches the button.
  click(button, {30, 10});
  ws.setFocus(button);
  press(VK_SPACE);
  EXPECT_EQ(clicks(), 0u);
  EXPECT_NE(ws.focus(), button);
}

// Samples the top-left corner, the bottom-right corner and the face. They distinguish raised,
// focused-and-pushed, hot and default looks, with grey 192 as the plain face.
TEST_F(Buttons, TheLookFollowsTheState) {
  const gfx::Pixel white = gfx::makePixel(255, 255, 255), black = gfx::makePixel(0, 0, 0);
  const gfx::Pixel grey = gfx::makePixel(128, 128, 128), face = gfx::makePixel(192, 192, 192);
  EXPECT_EQ(pixelOf({0, 0}), white);  // raised
  EXPECT_EQ(pixelOf({74, 24}), black);
  EXPECT_EQ(pixelOf({10, 12}), face);
  host.mouseDown(at(button, {10, 12}));
  EXPECT_EQ(pixelOf({0, 0}), black);  // focused: the dark frame
  EXPECT_EQ(pixelOf({1, 1}), grey);   // pushed: a flat shadow frame inside it
  host.mouseUp(at(button, {10, 12}));
  // The focus is moved away so the hot check sees no focus frame, only the lighter face under the
  // mouse.
  ws.setFocus(parent);
  host.moveMouse(at(button, {10, 12}));
  EXPECT_NE(pixelOf({10, 12}), face);  // hot: a lighter face
  host.moveMouse(at(parent, {300, 300}));
  EXPECT_EQ(pixelOf({10, 12}), face);
  ws.sendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  // The default button draws a dark outer frame with the white highlight one pixel inside it.
  EXPECT_EQ(pixelOf({0, 0}), black);  // the default button's dark frame
  EXPECT_EQ(pixelOf({1, 1}), white);
}

TEST_F(Buttons, PaintingGoesThroughThePaintMessageSoASubclassCanEatItOrPaintIntoItsOwnContext) {
  // A context in wParam gets the whole button, as a skin drawing off-screen asks for.
  gfx::Bitmap offscreen(75, 25, gfx::makePixel(1, 2, 3));
  // The bitmap is the button's full 75×25, so the corner pixels show its raised frame drawn
  // off-screen.
  gfx::DeviceContext dc(offscreen, &ws.settings().colors(), &ws.fonts());
  ws.sendMessage(button, WM_PAINT, pointerToWParam(&dc));
  EXPECT_EQ(offscreen.pixel(0, 0), gfx::makePixel(255, 255, 255));
  EXPECT_EQ(offscreen.pixel(74, 24), gfx::makePixel(0, 0, 0));

  // A subclass that eats WM_PAINT (validating it) leaves the parent's background showing.
  WindowProc previous;
  // The lambda captures previous by reference, so it sees the old procedure stored when
  // setWindowProc returns.
  previous = ws.setWindowProc(button, [&](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
    if (m != WM_PAINT) return ws.callWindowProc(previous, h, m, w, l);
    // beginPaint validates the area without drawing, so nothing of the button is painted.
    PaintInfo info;
    ws.beginPaint(h, info);
    return 0;
  });
  ws.invalidateRect(parent, std::nullopt, true);
  // Erasing and updating all children now forces the button's paint through the subclass before
  // sampling.
  ws.redrawWindow(parent, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Both corners show the parent's grey 192 background, because the subclass ate the paint.
  EXPECT_EQ(pixelOf({0, 0}), gfx::makePixel(192, 192, 192));
  EXPECT_EQ(pixelOf({74, 24}), gfx::makePixel(192, 192, 192));
}

TEST_F(Buttons, AMultiLineCaptionUsesMoreRowsThanASingleLine) {
  // Counts pixel rows holding any dark pixel (red below 100) inside a 3-pixel inset, which keeps
  // the dark frame out of the count.
  auto inkRows = [this](Hwnd h) {
    host.processPending();
    const gfx::Bitmap shot = host.screenshot();
    const gfx::Rect r = ws.windowRect(h);
    int rows = 0;
    for (int y = r.top + 3; y < r.bottom - 3; ++y) {
      for (int x = r.left + 3; x < r.right - 3; ++x) {
        if (gfx::pixelRed(shot.pixel(x, y)) < 100) {
          ++rows;
          break;
        }
      }
    }
    return rows;
  };
  const char* caption = "a caption long enough to wrap";
  const Hwnd single = make(kButtonClass, 0, {20, 60, 100, 120}, caption);
  const Hwnd multi = make(kButtonClass, BS_MULTILINE, {120, 60, 200, 120}, caption);
  // The margin of 5 rows asks for a clearly taller block of wrapped text, not a one-row
  // difference.
  EXPECT_GT(inkRows(multi), inkRows(single) + 5);
}

TEST_F(Buttons, GroupBoxesAndLabelsLetTheMouseThrough) {
  const Hwnd group = make(kButtonClass, BS_GROUPBOX, {20, 60, 220, 160}, "Group");
  const Hwnd label = make(kStaticClass, SS_LEFT, {250, 60, 350, 80}, "Label");
  // Hit testing passes through both controls to the parent, both inside the group's interior and
  // over the label.
  EXPECT_EQ(ws.windowFromPoint(at(group, {100, 50})), parent);
  EXPECT_EQ(ws.windowFromPoint(at(label, {10, 5})), parent);
}

TEST_F(Buttons, AnIconLabelShowsItsIconWithTransparentCorners) {
  const Hwnd icon = make(kStaticClass, SS_ICON, {20, 60, 52, 92});
  ws.sendMessage(icon, STM_SETICON, standardIcon(ws, StandardIcon::Error, 32));
  host.processPending();
  // The top-middle pixel is the icon's colour, while the corner shows the parent's grey, proving
  // the corner is transparent.
  EXPECT_EQ(screenPixel(at(icon, {16, 4})), gfx::makePixel(208, 16, 16));
  EXPECT_EQ(screenPixel(at(icon, {0, 0})), gfx::makePixel(192, 192, 192));
}

}  // namespace
}  // namespace dz::controls::testing
