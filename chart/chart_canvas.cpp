/*
 * Implements the chart canvas: chart pens, brushes and fonts become device tool settings on the
 * current device, and monochrome turns ink black and brush fills white. Text measuring and drawing
 * add the offsets of the shadow remembered by ApplyFont. Every call goes through fDevice, which
 * BeginFrame points at either the caller's target or the off-screen bitmap's device. PresentFrame
 * copies the bitmap out, clears the dirty flag and points fDevice back at the bitmap device.
 * ClipTo keeps the clip before it for one RemoveClip, and LimitFrameTo throws that kept clip away.
 */
#include "chart/chart_canvas.h"

#include <cstdlib>
#include <utility>

namespace dz::chart {
namespace {

// Round and any value outside the switch both fall through to a round cap.
gfx::LineCap CapOf(TPenEndStyle style) {
  switch (style) {
    case TPenEndStyle::esSquare: return gfx::LineCap::Square;
    case TPenEndStyle::esFlat: return gfx::LineCap::Flat;
    case TPenEndStyle::esRound: break;
  }
  return gfx::LineCap::Round;
}

// Square ends pair with bevel joins and flat ends with miter joins; round and anything else get
// round joins.
gfx::LineJoin JoinOf(TPenEndStyle style) {
  switch (style) {
    case TPenEndStyle::esSquare: return gfx::LineJoin::Bevel;
    case TPenEndStyle::esFlat: return gfx::LineJoin::Miter;
    case TPenEndStyle::esRound: break;
  }
  return gfx::LineJoin::Round;
}

// Only the colour is set; every other field keeps what a default-built gfx::Pen holds.
gfx::Pen PlainPen(ColorRef color) {
  gfx::Pen pen;
  pen.color = color;
  return pen;
}

// A reversed pair of edges spans both of them; an ordered pair leaves out the second.
void OrderEdges(int& first, int& second) {
  // Example: left 10 and right 4 become 4 and 11, so with the right edge exclusive the rectangle
  // covers columns 4 to 10. An ordered pair such as 4 and 10 is left as it is and covers columns 4
  // to 9.
  if (second >= first) return;
  const int low = second;
  second = first + 1;
  first = low;
}

}  // namespace

// fBufferDevice wraps fBuffer, which is declared first and so is built first. ResetTools then
// gives the bitmap device its starting tools.
TChartCanvas::TChartCanvas(gfx::FontEngine& fonts, const gfx::SystemColorTable& colors)
    : fBufferDevice(fBuffer, &colors, &fonts), fDevice(&fBufferDevice) {
  ResetTools();
}

// ---- tools ----------------------------------------------------------------------------------

void TChartCanvas::ApplyPenColor(const TChartPen& pen, ColorRef color) {
  // A hidden pen only clears the style of the device pen already set; the pen mode is left
  // unchanged.
  if (!pen.Visible()) {
    SetPenClear();
    return;
  }
  gfx::Pen device;
  device.color = Ink(color);
  device.style = pen.Style();
  // Small dots skip width, cap and join, so those keep the fresh gfx::Pen's defaults rather than
  // the previous device pen's.
  if (pen.SmallDots()) {
    device.alternateDots = true;
  } else {
    device.width = pen.Width();
    device.cap = CapOf(pen.EndStyle());
    device.join = JoinOf(pen.EndStyle());
  }
  fDevice->setPen(device);
  fDevice->setPenMode(pen.Mode());
}

void TChartCanvas::SetPenClear() {
  // Colour, width and the other fields stay as they were; only the style becomes Clear.
  gfx::Pen device = fDevice->pen();
  device.style = gfx::PenStyle::Clear;
  fDevice->setPen(device);
}

void TChartCanvas::SetPlainPen(ColorRef color) {
  fDevice->setPen(PlainPen(Ink(color)));
  fDevice->setPenMode(gfx::PenMode::Copy);
}

void TChartCanvas::ApplyBrushColors(const TChartBrush& brush, ColorRef fore, ColorRef back) {
  // The fore colour turns white in monochrome, but `back` goes to the device unchanged.
  fDevice->setBrush({brush.Style(), fMonochrome ? clWhite : fore, nullptr});
  if (back == clNone) {
    fDevice->setBackgroundMode(gfx::BackgroundMode::Transparent);
  } else {
    fDevice->setBackgroundMode(gfx::BackgroundMode::Opaque);
    fDevice->setBackgroundColor(back);
  }
}

void TChartCanvas::SetBrushClear() { fDevice->setBrush(gfx::Brush::clear()); }

void TChartCanvas::ApplyFont(const TChartFont& font) {
  fDevice->setFont(font.Spec());
  fDevice->setTextColor(Ink(font.Color()));
  fDevice->setCharacterExtra(font.InterCharSize());
  const TChartShadow& shadow = font.Shadow();
  // Stored so that TextWidthOf, TextHeightOf and DrawText can add the shadow; ResetTools clears
  // it.
  fTextShadow = {shadow.Color(), shadow.HorizSize(), shadow.VertSize()};
}

void TChartCanvas::ResetTools() {
  SetPlainPen(clBlack);
  fDevice->setBrush(gfx::Brush::solid(clWhite));
  fDevice->setFont(gfx::FontSpec::fromPoints(kChartFontName, kChartFontSize));
  fDevice->setTextColor(clBlack);
  fDevice->setCharacterExtra(0);
  fTextShadow = {};
  fDevice->setBackgroundColor(clWhite);
  fDevice->setBackgroundMode(gfx::BackgroundMode::Transparent);
  fDevice->setTextAlign(gfx::TextAlign::Left | gfx::TextAlign::Top);
}

// ---- text -----------------------------------------------------------------------------------

int TChartCanvas::TextWidthOf(std::string_view text) const {
  // The absolute value is used because a shadow may lie left of or above the text. Example: text
  // 40 pixels wide with a shadow of -3 measures 43.
  return fDevice->textExtent(text).width + std::abs(fTextShadow.horizSize);
}

int TChartCanvas::TextHeightOf(std::string_view text) const {
  return fDevice->textExtent(text).height + std::abs(fTextShadow.vertSize);
}

void TChartCanvas::DrawText(int x, int y, std::string_view text) {
  // A shadow is drawn only when it has a colour and a nonzero offset. It goes first so the text
  // covers it, and the text colour is put back before the main text.
  if (fTextShadow.color != clNone && (fTextShadow.horizSize != 0 || fTextShadow.vertSize != 0)) {
    const ColorRef ink = fDevice->textColor();
    fDevice->setTextColor(Ink(fTextShadow.color));
    fDevice->textOut(x + fTextShadow.horizSize, y + fTextShadow.vertSize, text);
    fDevice->setTextColor(ink);
  }
  fDevice->textOut(x, y, text);
}

// ---- shapes ---------------------------------------------------------------------------------

void TChartCanvas::DrawRect(int left, int top, int right, int bottom) {
  OrderEdges(left, right);
  OrderEdges(top, bottom);
  fDevice->rectangle(left, top, right, bottom);
}

// Passes the current device brush explicitly to fillRect.
void TChartCanvas::FillArea(const Rect& r) { fDevice->fillRect(r, fDevice->brush()); }

void TChartCanvas::FillColor(const Rect& r, ColorRef color) { fDevice->fillRect(r, fMonochrome ? clWhite : color); }

void TChartCanvas::DrawBevelFrame(Rect r, ColorRef topLeft, int width, ColorRef bottomRight) {
  // Moving right and bottom in by one turns the exclusive edges into the last pixel inside. The
  // lower polyline ends at left - 1 because lines leave out their end point.
  --r.right;
  --r.bottom;
  for (int i = 0; i < width; ++i) {
    SetPlainPen(topLeft);
    const Point upper[] = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}};
    fDevice->polyline(upper);
    SetPlainPen(bottomRight);
    const Point lower[] = {{r.right, r.top}, {r.right, r.bottom}, {r.left - 1, r.bottom}};
    fDevice->polyline(lower);
    // Each ring sits one pixel further in. Example: width 2 on (0,0,10,10) draws rings on 0..9 and
    // 1..8.
    r = r.inflated(-1, -1);
  }
}

// ---- clipping -------------------------------------------------------------------------------

void TChartCanvas::ClipTo(const Rect& r) {
  // Only one earlier clip is kept, so a second ClipTo before RemoveClip replaces it. An outer
  // empty optional means no ClipTo is active; an inner nullopt means there was no clip.
  fSavedClip = fDevice->clipRegion();
  fDevice->intersectClipRect(r);
}

void TChartCanvas::RemoveClip() {
  // Without an active ClipTo this does nothing.
  if (!fSavedClip) return;
  fDevice->setClipRegion(std::move(*fSavedClip));
  fSavedClip.reset();
}

// ---- buffered painting ----------------------------------------------------------------------

void TChartCanvas::SetBufferedDisplay(bool value) {
  // A change of mode marks the picture dirty so that the next RepaintFromBuffer refuses and a
  // frame gets drawn.
  if (StoreIfChanged(fBufferedDisplay, value)) fDirty = true;
}

Rect TChartCanvas::BeginFrame(gfx::DeviceContext& target, const Rect& rect) {
  if (!fBufferedDisplay) {
    fDevice = &target;
    return rect;
  }
  // The bitmap is resized only when the size differs, so a same-sized frame draws over the last
  // picture, which is what LimitFrameTo's partial frames need.
  if (fBuffer.size() != rect.size()) fBuffer.resize(rect.width(), rect.height());
  fDevice = &fBufferDevice;
  return Rect{0, 0, rect.width(), rect.height()};
}

void TChartCanvas::LimitFrameTo(std::optional<gfx::Region> area) {
  // The kept clip is dropped so that a pending RemoveClip cannot bring back a region from before
  // the limit. The limit always goes to the bitmap's device, whichever device is current.
  fSavedClip.reset();
  fBufferDevice.setClipRegion(std::move(area));
}

void TChartCanvas::PresentFrame(gfx::DeviceContext& target, const Rect& rect) {
  LimitFrameTo(std::nullopt);
  if (fBufferedDisplay) {
    // The copy uses the bitmap's own size, placed at the rectangle's top-left.
    target.bitBlt(Rect::fromSize(rect.left, rect.top, fBuffer.width(), fBuffer.height()), fBuffer, {0, 0});
    fDirty = false;
  }
  // Between frames, tool calls keep going to the bitmap device.
  fDevice = &fBufferDevice;
}

bool TChartCanvas::RepaintFromBuffer(gfx::DeviceContext& target) {
  // An unbuffered canvas has no picture to copy, so it always asks for a full frame.
  if (fDirty || !fBufferedDisplay) return false;
  target.bitBlt(fBuffer.bounds(), fBuffer, {0, 0});
  return true;
}

}  // namespace dz::chart
