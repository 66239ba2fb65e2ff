/*
 * Implements the font, pen and brush as published objects, plus the canvas that draws with them.
 * Each tool's setters go through a Change template that stores only a differing value and then
 * calls OnChange if it is set. Spec turns a tool's fields into the gfx description. The canvas
 * pushes its tools onto the device context right before each drawing call (pen and brush for
 * shapes, font and brush background for text), so tool changes apply on the next call without any
 * notification. Frame3D and MeasureText work on device contexts directly, outside any canvas.
 */
#include "framework/graphics.h"

#include <cmath>

#include "framework/class_builder.h"

namespace dz::fw {

// The names are listed in the same order as the enumerators declared in graphics.h.
const EnumInfo kFontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const EnumInfo kPenStyleInfo{"TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear"}};
const EnumInfo kPenModeInfo{"TPenMode", {"pmCopy", "pmXor", "pmNot"}};
const EnumInfo kBrushStyleInfo{"TBrushStyle",
                               {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross",
                                "bsDiagCross"}};

// ---- TFont

const TClassInfo& TFont::StaticClass() {
  // Size is derived from Height. It has no default and is never stored, so only Height is written
  // out.
  static const TClassInfo info =
      ClassBuilder<TFont>("TFont", TPersistent::StaticClass())
          .Color("Color", &TFont::Color, &TFont::SetColor, clWindowText)
          .Integer("Height", &TFont::Height, &TFont::SetHeight, kDefaultHeight, props::kFontHeightRange)
          .String("Name", &TFont::Name, &TFont::SetName, std::string(kDefaultName))
          .Set<TFontStyle>("Style", kFontStyleInfo, &TFont::Style, &TFont::SetStyle, TFontStyles{})
          .Integer("Size", &TFont::Size, &TFont::SetSize, std::nullopt, props::kFontHeightRange)
          .StoredIf([](const TFont&) { return false; })  // Height holds it
          .Build();
  return info;
}

template <class T>
void TFont::Change(T& field, T value) {
  // An equal value returns before assignment, so unchanged writes never fire OnChange.
  if (field == value) return;
  field = std::move(value);
  if (OnChange) OnChange();
}

void TFont::SetName(std::string_view name) { Change(fName, std::string(name)); }
void TFont::SetHeight(int height) { Change(fHeight, height); }
void TFont::SetStyle(TFontStyles style) { Change(fStyle, style); }
void TFont::SetColor(TColor color) { Change(fColor, color); }

// Converts at 96 pixels per inch and flips the sign, so a negative character height gives a
// positive size. For example, -11 gives -lround(-8.25) = 8, and SetSize(8) gives -lround(10.67) =
// -11.
int TFont::Size() const { return -int(std::lround(fHeight * 72.0 / 96.0)); }
void TFont::SetSize(int points) { SetHeight(-int(std::lround(points * 96.0 / 72.0))); }

void TFont::Assign(const TFont& other) {
  // Equal fonts send nothing. Otherwise the four fields are set directly, so OnChange fires once
  // rather than once per field.
  if (SameAs(other)) return;
  fName = other.fName;
  fHeight = other.fHeight;
  fStyle = other.fStyle;
  fColor = other.fColor;
  if (OnChange) OnChange();
}

bool TFont::SameAs(const TFont& other) const {
  return fName == other.fName && fHeight == other.fHeight && fStyle == other.fStyle && fColor == other.fColor;
}

gfx::FontSpec TFont::Spec() const {
  gfx::FontSpec spec;
  spec.face = fName;
  spec.height = fHeight;
  // Style maps to two weights only: bold or normal.
  spec.weight = fStyle.Contains(TFontStyle::fsBold) ? gfx::kWeightBold : gfx::kWeightNormal;
  spec.italic = fStyle.Contains(TFontStyle::fsItalic);
  spec.underline = fStyle.Contains(TFontStyle::fsUnderline);
  spec.strikeOut = fStyle.Contains(TFontStyle::fsStrikeOut);
  return spec;
}

// ---- TPen

const TClassInfo& TPen::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TPen>("TPen", TPersistent::StaticClass())
          .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
          .Enum<TPenMode>("Mode", kPenModeInfo, &TPen::Mode, &TPen::SetMode, TPenMode::pmCopy)
          .Enum<TPenStyle>("Style", kPenStyleInfo, &TPen::Style, &TPen::SetStyle, TPenStyle::psSolid)
          .Integer("Width", &TPen::Width, &TPen::SetWidth, 1, props::kExtentRange)
          .Build();
  return info;
}

template <class T>
void TPen::Change(T& field, T value) {
  if (field == value) return;
  field = value;
  if (OnChange) OnChange();
}

void TPen::SetColor(TColor color) { Change(fColor, color); }
// Widths below 1 become 1 before the comparison, so SetWidth(0) on a 1-wide pen is no change.
void TPen::SetWidth(int width) { Change(fWidth, std::max(width, 1)); }
void TPen::SetStyle(TPenStyle style) { Change(fStyle, style); }
void TPen::SetMode(TPenMode mode) { Change(fMode, mode); }

gfx::Pen TPen::Spec() const {
  gfx::Pen pen;
  pen.color = fColor;
  pen.width = fWidth;
  // The conversion goes by position, so TPenStyle and gfx::PenStyle must list their styles in the
  // same order. Mode is applied separately by the canvas.
  pen.style = gfx::PenStyle(int(fStyle));
  return pen;
}

// ---- TBrush

const TClassInfo& TBrush::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TBrush>("TBrush", TPersistent::StaticClass())
          .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
          .Enum<TBrushStyle>("Style", kBrushStyleInfo, &TBrush::Style, &TBrush::SetStyle, TBrushStyle::bsSolid)
          .Build();
  return info;
}

template <class T>
void TBrush::Change(T& field, T value) {
  if (field == value) return;
  field = value;
  if (OnChange) OnChange();
}

void TBrush::SetColor(TColor color) { Change(fColor, color); }
void TBrush::SetStyle(TBrushStyle style) { Change(fStyle, style); }

gfx::Brush TBrush::Spec() const {
  switch (fStyle) {
    case TBrushStyle::bsSolid: return gfx::Brush::solid(fColor);
    case TBrushStyle::bsClear: return gfx::Brush::clear();
    case TBrushStyle::bsHorizontal: return gfx::Brush::hatched(gfx::BrushStyle::Horizontal, fColor);
    case TBrushStyle::bsVertical: return gfx::Brush::hatched(gfx::BrushStyle::Vertical, fColor);
    case TBrushStyle::bsFDiagonal: return gfx::Brush::hatched(gfx::BrushStyle::ForwardDiagonal, fColor);
    case TBrushStyle::bsBDiagonal: return gfx::Brush::hatched(gfx::BrushStyle::BackwardDiagonal, fColor);
    case TBrushStyle::bsCross: return gfx::Brush::hatched(gfx::BrushStyle::Cross, fColor);
    case TBrushStyle::bsDiagCross: return gfx::Brush::hatched(gfx::BrushStyle::DiagonalCross, fColor);
  }
  // Reached only by a value outside the enumerators, which then gets a solid brush.
  return gfx::Brush::solid(fColor);
}

// ---- TCanvas

gfx::DeviceContext& TCanvas::Dc() const {
  // Every drawing call goes through here. With no handle set it throws instead of dereferencing
  // null.
  if (fDc == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
  return *fDc;
}

// Pen, pen mode and brush are set on every call, since the device context does not belong to the
// canvas and may have been changed by others.
gfx::DeviceContext& TCanvas::WithPenAndBrush() {
  gfx::DeviceContext& dc = Dc();
  dc.setPen(fPen.Spec());
  dc.setPenMode(gfx::PenMode(int(fPen.Mode())));
  dc.setBrush(fBrush.Spec());
  return dc;
}

gfx::DeviceContext& TCanvas::WithFont() {
  gfx::DeviceContext& dc = Dc();
  dc.setFont(fFont.Spec());
  dc.setTextColor(fFont.Color());
  // With bsClear the text is drawn without a background; otherwise the text cell is filled with
  // the brush colour.
  if (fBrush.Style() == TBrushStyle::bsClear) {
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
  } else {
    dc.setBackgroundMode(gfx::BackgroundMode::Opaque);
    dc.setBackgroundColor(fBrush.Color());
  }
  return dc;
}

// Moving only sets the current position, so no tools are applied.
void TCanvas::MoveTo(int x, int y) { Dc().moveTo(x, y); }
void TCanvas::LineTo(int x, int y) { WithPenAndBrush().lineTo(x, y); }
void TCanvas::Polyline(std::span<const Point> points) { WithPenAndBrush().polyline(points); }
void TCanvas::Polygon(std::span<const Point> points) { WithPenAndBrush().polygon(points); }
void TCanvas::Rectangle(const Rect& r) { WithPenAndBrush().rectangle(r); }
void TCanvas::RoundRect(const Rect& r, int cornerWidth, int cornerHeight) {
  WithPenAndBrush().roundRect(r, cornerWidth, cornerHeight);
}
void TCanvas::Ellipse(const Rect& r) { WithPenAndBrush().ellipse(r); }
// FillRect and FrameRect hand the brush straight to the call and leave the context's selected pen
// and brush as they were.
void TCanvas::FillRect(const Rect& r) { Dc().fillRect(r, fBrush.Spec()); }
void TCanvas::FrameRect(const Rect& r) { Dc().frameRect(r, fBrush.Spec()); }
void TCanvas::DrawFocusRect(const Rect& r) { Dc().focusRect(r); }

void TCanvas::TextOut(int x, int y, std::string_view text) {
  gfx::DeviceContext& dc = WithFont();
  dc.setTextAlign(gfx::TextAlign::Left | gfx::TextAlign::Top);
  dc.textOut(x, y, text);
}

void TCanvas::TextRect(const Rect& r, int x, int y, std::string_view text) {
  gfx::DeviceContext& dc = WithFont();
  // The clip is saved and restored, so clipping to r does not limit later drawing.
  const gfx::DeviceContext::State saved = dc.saveState();
  dc.intersectClipRect(r);
  dc.setTextAlign(gfx::TextAlign::Left | gfx::TextAlign::Top);
  dc.textOut(x, y, text);
  dc.restoreState(saved);
}

// r is passed by reference, so flags such as CalcRect can write the measured rectangle back.
int TCanvas::DrawText(std::string_view text, Rect& r, unsigned format) { return WithFont().drawText(text, r, format); }

gfx::Size TCanvas::TextExtent(std::string_view text) { return WithFont().textExtent(text); }

void TCanvas::Draw(int x, int y, const gfx::Bitmap& picture) {
  // Draws the bitmap at its own size, copying from its top-left corner.
  Dc().bitBlt(Rect::fromSize(x, y, picture.width(), picture.height()), picture, {0, 0});
}

void TCanvas::StretchDraw(const Rect& r, const gfx::Bitmap& picture) {
  Dc().stretchBlt(r, picture, Rect::fromSize(0, 0, picture.width(), picture.height()));
}

Rect TCanvas::ClipRect() const { return Dc().clipBox(); }

void Frame3D(gfx::DeviceContext& dc, Rect& r, TColor topLeft, TColor bottomRight, int width) {
  // Each pass paints the one-pixel edges, then shrinks r by one on every side; it stops early once
  // r is empty. Example: width 2 on {0,0,10,10} paints two rings and leaves r = {2,2,8,8}.
  for (int i = 0; i < width && !r.isEmpty(); ++i) {
    dc.fillRect({r.left, r.top, r.right, r.top + 1}, topLeft);
    dc.fillRect({r.left, r.top, r.left + 1, r.bottom}, topLeft);
    // Bottom and right are painted after top and left, so the top-right and bottom-left corner
    // pixels take bottomRight.
    dc.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    dc.fillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    r = r.inflated(-1, -1);
  }
}

gfx::Size MeasureText(gfx::FontEngine& fonts, const TFont& font, std::string_view text) {
  // A 1 by 1 scratch context exists only to select the font and run the measurement.
  gfx::Bitmap scratch(1, 1);
  gfx::DeviceContext dc(scratch, nullptr, &fonts);
  dc.setFont(font.Spec());
  Rect r{0, 0, 0, 0};
  dc.drawText(text.empty() ? std::string_view(" ") : text, r, gfx::TextFormat::CalcRect | gfx::TextFormat::NoPrefix);
  if (text.empty()) r.right = r.left;
  return r.size();
}

}  // namespace dz::fw
