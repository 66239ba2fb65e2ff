/*
 * Tests TChartCanvas drawing straight into a 40 × 30 white bitmap: pens, brushes, hatches, text
 * sizes, clipping, bevel frames and rectangle rows, each checked by reading single pixels. The
 * fixture turns buffering off and opens a frame on the bitmap's device context in its constructor,
 * so every draw lands in the picture at once. The destructor presents that frame. Each test
 * applies a pen, brush or font before the drawing call that uses it.
 */
#include "chart/chart_canvas.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace dz::chart {
namespace {

constexpr ColorRef kPaper = clWhite;

class ChartCanvasTest : public testing::ChartDrawing {
 protected:
  // The order of the member declarations builds picture before target, which draws into it.
  ChartCanvasTest() : picture(40, 30, gfx::pixelFromRgb(kPaper)), target(picture, nullptr, fonts.get()) {
    canvas = std::make_unique<TChartCanvas>(*fonts, gfx::SystemColorTable::classic());
    // Unbuffered, so pixels can be read right after each call, before the destructor presents the
    // frame.
    canvas->SetBufferedDisplay(false);
    canvas->BeginFrame(target, picture.bounds());
  }
  ~ChartCanvasTest() override { canvas->PresentFrame(target, picture.bounds()); }

  ColorRef At(int x, int y) const { return ColorAt(picture, x, y); }

  gfx::Bitmap picture;
  gfx::DeviceContext target;
  std::unique_ptr<TChartCanvas> canvas;
  TChartBrush brush{nullptr};
};

TEST_F(ChartCanvasTest, AHiddenPenDrawsNothing) {
  TChartPen pen(nullptr, clBlue, false);
  canvas->ApplyPen(pen);
  canvas->ApplyBrushColors(brush, clYellow, clNone);
  // A hidden pen leaves no outline, so the fill reaches the corner pixels 2,2 and 9,9, and the
  // line draws nothing.
  canvas->DrawRect(2, 2, 10, 10);
  EXPECT_EQ(At(2, 2), clYellow) << "filled without outline";
  EXPECT_EQ(At(9, 9), clYellow);
  canvas->DrawLine(0, 20, 30, 20);
  EXPECT_EQ(At(5, 20), kPaper);
}

TEST_F(ChartCanvasTest, PenEndStylesMatterFromWidthTwo) {
  TChartPen flat(nullptr, clBlack);
  flat.SetEndStyle(TPenEndStyle::esFlat);
  TChartPen plain(nullptr, clBlack);
  canvas->ApplyPen(flat);
  canvas->DrawLine(5, 5, 20, 5);
  const gfx::Bitmap thinFlat = picture;
  picture.fill(gfx::pixelFromRgb(kPaper));
  canvas->ApplyPen(plain);
  canvas->DrawLine(5, 5, 20, 5);
  // At width 1 the end style makes no difference, so both pictures match pixel for pixel.
  EXPECT_EQ(picture, thinFlat) << "width 1: a flat end is a plain line";

  flat.SetWidth(4);
  plain.SetWidth(4);
  picture.fill(gfx::pixelFromRgb(kPaper));
  canvas->ApplyPen(flat);
  canvas->DrawLine(10, 15, 30, 15);
  EXPECT_EQ(At(9, 15), kPaper) << "a flat end stops at the end point";
  canvas->ApplyPen(plain);
  canvas->DrawLine(10, 25, 30, 25);
  // Both width-4 lines start at x=10: the flat end leaves x=9 as paper, while the round cap
  // reaches it.
  EXPECT_EQ(At(9, 25), clBlack) << "a round end reaches beyond it";
}

TEST_F(ChartCanvasTest, TextWidthIncludesTheFontShadow) {
  TChartFont font(nullptr);
  canvas->ApplyFont(font);
  const int plain = canvas->TextWidthOf("2,650");
  font.Shadow().SetHorizSize(-3);
  canvas->ApplyFont(font);
  // A shadow offset of -3 widens the measured text by 3, whichever side the shadow falls on.
  EXPECT_EQ(canvas->TextWidthOf("2,650"), plain + 3);
  EXPECT_EQ(canvas->TextLineHeight(), canvas->TextHeightOf("W"));
}

TEST_F(ChartCanvasTest, ClippingRestoresTheClipThatWasThere) {
  target.intersectClipRect({0, 0, 20, 30});
  canvas->ClipTo({10, 0, 40, 30});
  canvas->ApplyBrushColors(brush, clRed, clNone);
  canvas->FillArea({0, 0, 40, 10});
  EXPECT_EQ(At(5, 5), kPaper);
  EXPECT_EQ(At(15, 5), clRed);
  // The window's clip 0..20 and the canvas clip 10..40 intersect to 10..20, so only x=15 turns
  // red.
  EXPECT_EQ(At(25, 5), kPaper) << "both clips apply";
  canvas->RemoveClip();
  canvas->FillArea({0, 10, 40, 20});
  EXPECT_EQ(At(5, 15), clRed);
  // RemoveClip drops only the canvas clip, so the target's own clip to 0..20 still stops x=25.
  EXPECT_EQ(At(25, 15), kPaper) << "the window's own clip stays";
}

TEST_F(ChartCanvasTest, HatchesOnATransparentBackgroundLeaveTheGaps) {
  brush.SetStyle(gfx::BrushStyle::Horizontal);
  canvas->ApplyBrushColors(brush, clBlue, clNone);
  canvas->FillArea({0, 0, 40, 30});
  const auto count = [&](ColorRef color) {
    int n = 0;
    // Counts the colour down the first eight rows at x=3, one period of the horizontal hatch.
    for (int y = 0; y < 8; ++y) n += At(3, y) == color;
    return n;
  };
  EXPECT_EQ(count(clBlue), 1) << "one hatch line in eight rows";
  EXPECT_EQ(count(kPaper), 7);

  canvas->ApplyBrushColors(brush, clBlue, clYellow);
  canvas->FillArea({0, 0, 40, 30});
  // A background of clNone leaves paper between the hatch lines, while a real colour fills those
  // seven rows.
  EXPECT_EQ(count(clYellow), 7) << "an opaque background fills the gaps";
}

TEST_F(ChartCanvasTest, RaisedBevelFrame) {
  canvas->DrawBevelFrame({0, 0, 40, 30}, gfx::clBtnHighlight, 1, gfx::clBtnShadow);
  const ColorRef light = gfx::rgbFromPixel(gfx::SystemColorTable::classic().resolve(gfx::clBtnHighlight));
  const ColorRef dark = gfx::rgbFromPixel(gfx::SystemColorTable::classic().resolve(gfx::clBtnShadow));
  const struct {
    int x, y;
    ColorRef color;
  } pixels[] = {{0, 0, light}, {0, 28, light}, {38, 0, light}, {39, 0, dark}, {39, 29, dark}, {0, 29, dark}, {1, 1, kPaper}};
  // At width 1 the light colour takes the top row and left column, and the dark colour takes the
  // right column and bottom row, including the top-right (39,0) and bottom-left (0,29) corners;
  // the inside pixel (1,1) stays paper.
  for (const auto& p : pixels) EXPECT_EQ(At(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(ChartCanvasTest, RectangleRowsInEitherOrder) {
  TChartPen pen(nullptr, clNone, false);
  canvas->ApplyPen(pen);
  canvas->ApplyBrushColors(brush, clBlack, clNone);
  canvas->DrawRect(2, 5, 4, 8);
  canvas->DrawRect(10, 8, 12, 5);
  int ordered = 0, reversed = 0;
  for (int y = 0; y < 30; ++y) {
    ordered += At(2, y) == clBlack;
    reversed += At(10, y) == clBlack;
  }
  // Rows 5..8 given top first fill rows 5, 6 and 7; given as 8..5 they fill rows 5 through 8.
  EXPECT_EQ(ordered, 3) << "top to bottom: the bottom row is left out";
  EXPECT_EQ(reversed, 4) << "reversed: both given rows are covered";
}

}  // namespace
}  // namespace dz::chart
