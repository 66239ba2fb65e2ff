// What forms paint: panel faces and bevels, labels over their colour, pictures stretched to
// their box, and a repaint after a control changes.
#include "tests/framework/form_fixture.h"

#include "framework/edit.h"
#include "framework/graphic_controls.h"
#include "framework/panel.h"
#include "framework/property_types.h"
#include "platform/gfx/bmp.h"

namespace dz::fw::testing {
namespace {

// A 2 × 2 picture: red, green / blue, yellow.
std::string QuadrantsBmpHex() {
  // Each pixel gets its own colour, so once stretched each quadrant of the image shows a single
  // colour.
  gfx::Bitmap b(2, 2);
  b.setPixel(0, 0, gfx::makePixel(255, 0, 0));
  b.setPixel(1, 0, gfx::makePixel(0, 255, 0));
  b.setPixel(0, 1, gfx::makePixel(0, 0, 255));
  b.setPixel(1, 1, gfx::makePixel(255, 255, 0));
  // Encoded as a 24-bit BMP and written as hex text, which is the form Picture.Data takes inside
  // braces.
  return props::HexText(gfx::encodeBmp24(b));
}

class Painting : public FormTest {
 protected:
  // The picture's hex is spliced between the braces of Picture.Data while the layout text is
  // built.
  Painting()
      : form(Make(std::string(R"(object Form1: TTestForm
  Width = 300
  Height = 200
  Color = clSilver
  object pnl: TPanel
    Left = 10
    Top = 10
    Width = 100
    Height = 50
    Color = clWhite
  end
  object img: TImage
    Left = 120
    Top = 10
    Width = 40
    Height = 40
    Stretch = True
    Picture.Data = {)") + QuadrantsBmpHex() + R"(}
  end
  object lbl: TLabel
    Left = 10
    Top = 80
    Caption = 'label'
    Color = clYellow
  end
end
)")) {}

  // The colour on screen at a point of a control's client area.
  gfx::Pixel At(const TControl& c, gfx::Point p) {
    const gfx::Point s = c.ClientToScreen(p);
    // OR-ing in 0xFF000000 sets the top byte, so comparisons with makePixel ignore whatever the
    // screen holds there.
    return host.screenshot().pixel(s.x, s.y) | 0xFF000000u;
  }
  static gfx::Pixel Rgb(int r, int g, int b) { return gfx::makePixel(r, g, b); }

  TTestForm& form;
};

TEST_F(Painting, PanelsPaintTheirFaceInsideARaisedBevel) {
  auto& pnl = Get<TPanel>(form, "pnl");
  const gfx::Pixel highlight = ws.settings().colors().pixel(gfx::SystemColor::ButtonHighlight);
  const gfx::Pixel shadow = ws.settings().colors().pixel(gfx::SystemColor::ButtonShadow);
  // The panel is 100 × 50, so x 99 is its last column and y 49 its last row. The raised bevel
  // shows the highlight on the left and the shadow on the right and bottom.
  EXPECT_EQ(At(pnl, {0, 20}), highlight);
  EXPECT_EQ(At(pnl, {99, 20}), shadow);
  EXPECT_EQ(At(pnl, {49, 49}), shadow);
  // Inside the bevel, the face shows the panel's clWhite.
  EXPECT_EQ(At(pnl, {5, 5}), Rgb(255, 255, 255));
  EXPECT_EQ(At(form, {5, 5}), Rgb(192, 192, 192)) << "the form's own colour";
}

TEST_F(Painting, PicturesStretchToTheirBox) {
  auto& img = Get<TImage>(form, "img");
  // The 2 × 2 picture stretched to 40 × 40 gives each source pixel a 20 × 20 quadrant. The
  // coordinates 5 and 34 fall well inside the first and second halves.
  EXPECT_EQ(At(img, {5, 5}), Rgb(255, 0, 0));
  EXPECT_EQ(At(img, {34, 5}), Rgb(0, 255, 0));
  EXPECT_EQ(At(img, {5, 34}), Rgb(0, 0, 255));
  EXPECT_EQ(At(img, {34, 34}), Rgb(255, 255, 0));
}

TEST_F(Painting, LabelsSizeToTheirTextOverTheirColour) {
  auto& lbl = Get<TLabel>(form, "lbl");
  EXPECT_GT(lbl.Width(), 10);
  EXPECT_GT(lbl.Height(), 8);
  // The label's top-right pixel shows its yellow, so the label fills its whole sized box.
  EXPECT_EQ(At(lbl, {lbl.Width() - 1, 0}), Rgb(255, 255, 0));
  const int narrow = lbl.Width();
  lbl.SetCaption("a much longer label");
  EXPECT_GT(lbl.Width(), narrow);
  // Once transparent, the label stops filling its box. After the repaint, the form's silver shows
  // at the same point.
  lbl.SetTransparent(true);
  host.processPending();
  EXPECT_EQ(At(lbl, {lbl.Width() - 1, 0}), Rgb(192, 192, 192));
}

TEST_F(Painting, AChangedColourIsRepainted) {
  auto& pnl = Get<TPanel>(form, "pnl");
  // The new colour reaches the screen only after pending painting has run.
  pnl.SetColor(gfx::makeColorRef(224, 224, 224));
  host.processPending();
  EXPECT_EQ(At(pnl, {5, 5}), Rgb(224, 224, 224));
  pnl.SetParentBackground(true);
  host.processPending();
  EXPECT_EQ(At(pnl, {5, 5}), Rgb(192, 192, 192)) << "with ParentBackground the form's colour shows";
}

// Edits write in their font's colour while enabled and in the system's grey text once disabled.
TEST_F(FormTest, DisabledEditsGreyTheirText) {
  // The two edits differ only in Enabled, so any difference in their ink comes from that alone.
  TTestForm& form = Make(R"(object Form1: TTestForm
  Width = 300
  Height = 200
  object on: TEdit
    Left = 10
    Top = 10
    Width = 120
    Height = 31
    Text = 'MMMM'
    Font.Color = clRed
  end
  object off: TEdit
    Left = 10
    Top = 60
    Width = 120
    Height = 31
    Text = 'MMMM'
    Font.Color = clRed
    Enabled = False
  end
end
)");
  const gfx::Bitmap screen = host.screenshot();
  // Counts the edit's pixels that are strongly red or a neutral mid grey, with equal channels
  // between 60 and 170. It reads one screenshot taken after the form was made.
  auto inkOf = [&](const TControl& edit) {
    int reddish = 0, grey = 0;
    for (int y = 0; y < edit.Height(); ++y)
      for (int x = 0; x < edit.Width(); ++x) {
        const gfx::Point s = edit.ClientToScreen({x, y});
        const gfx::Pixel p = screen.pixel(s.x, s.y);
        const int r = gfx::pixelRed(p), g = gfx::pixelGreen(p), b = gfx::pixelBlue(p);
        if (r > 150 && g < 80 && b < 80) ++reddish;
        if (r == g && g == b && r > 60 && r < 170) ++grey;
      }
    return std::pair{reddish, grey};
  };
  EXPECT_GT(inkOf(Get<TEdit>(form, "on")).first, 20);
  const auto [offRed, offGrey] = inkOf(Get<TEdit>(form, "off"));
  EXPECT_EQ(offRed, 0);
  // The disabled edit shows no red at all, and its text appears as grey.
  EXPECT_GT(offGrey, 20);
}

}  // namespace
}  // namespace dz::fw::testing
