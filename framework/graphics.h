#pragma once
// Drawing tools as published objects (TFont, TPen, TBrush) and TCanvas, which draws with them on a
// device context. Each tool tells its owner when it changes (OnChange).
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/colors.h"
#include "framework/errors.h"
#include "framework/object.h"
#include "framework/property.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"

namespace dz::fw {

using gfx::Point;
using gfx::Rect;

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
extern const EnumInfo kFontStyleInfo;

// A font: face name, pixel height (negative: the character height, positive: the cell height),
// style and colour. Size is the height in points at 96 pixels per inch.
class TFont : public TPersistent {
  DZ_CLASS(TFont)

 public:
  static constexpr const char* kDefaultName = "Tahoma";
  static constexpr int kDefaultHeight = -11;

  const std::string& Name() const { return fName; }
  void SetName(std::string_view name);
  int Height() const { return fHeight; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return fStyle; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return fColor; }
  void SetColor(TColor color);

  // Takes every value of another font (one change notification).
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;
  gfx::FontSpec Spec() const;

  std::function<void()> OnChange;

 private:
  template <class T>
  void Change(T& field, T value);

  std::string fName = kDefaultName;
  int fHeight = kDefaultHeight;
  TFontStyles fStyle;
  TColor fColor = clWindowText;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
extern const EnumInfo kPenStyleInfo;
enum class TPenMode { pmCopy, pmXor, pmNot };
extern const EnumInfo kPenModeInfo;

class TPen : public TPersistent {
  DZ_CLASS(TPen)

 public:
  TColor Color() const { return fColor; }
  void SetColor(TColor color);
  int Width() const { return fWidth; }
  void SetWidth(int width);
  TPenStyle Style() const { return fStyle; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return fMode; }
  void SetMode(TPenMode mode);

  gfx::Pen Spec() const;

  std::function<void()> OnChange;

 private:
  template <class T>
  void Change(T& field, T value);

  TColor fColor = clBlack;
  int fWidth = 1;
  TPenStyle fStyle = TPenStyle::psSolid;
  TPenMode fMode = TPenMode::pmCopy;
};

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
extern const EnumInfo kBrushStyleInfo;

class TBrush : public TPersistent {
  DZ_CLASS(TBrush)

 public:
  TColor Color() const { return fColor; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return fStyle; }
  void SetStyle(TBrushStyle style);

  gfx::Brush Spec() const;

  std::function<void()> OnChange;

 private:
  template <class T>
  void Change(T& field, T value);

  TColor fColor = clWhite;
  TBrushStyle fStyle = TBrushStyle::bsSolid;
};

// Draws on a device context it does not own with its pen, brush and font: lines and shapes with
// the pen and brush, text in the font's colour over the brush (transparently with bsClear).
// Drawing without a device context raises EInvalidOperation.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  gfx::DeviceContext* Handle() const { return fDc; }
  void SetHandle(gfx::DeviceContext* dc) { fDc = dc; }

  TFont& Font() { return fFont; }
  TPen& Pen() { return fPen; }
  TBrush& Brush() { return fBrush; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(std::span<const Point> points);
  void Polygon(std::span<const Point> points);
  void Rectangle(const Rect& r);
  void RoundRect(const Rect& r, int cornerWidth, int cornerHeight);
  void Ellipse(const Rect& r);
  // The brush alone.
  void FillRect(const Rect& r);
  void FrameRect(const Rect& r);
  void DrawFocusRect(const Rect& r);

  void TextOut(int x, int y, std::string_view text);
  // One line at (x, y), clipped to r.
  void TextRect(const Rect& r, int x, int y, std::string_view text);
  // gfx::TextFormat flags; returns the text height.
  int DrawText(std::string_view text, Rect& r, unsigned format);
  gfx::Size TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).width; }
  int TextHeight(std::string_view text) { return TextExtent(text).height; }

  void Draw(int x, int y, const gfx::Bitmap& picture);
  void StretchDraw(const Rect& r, const gfx::Bitmap& picture);

  // The part that can be drawn, logical coordinates.
  Rect ClipRect() const;

 private:
  gfx::DeviceContext& Dc() const;
  gfx::DeviceContext& WithPenAndBrush();
  gfx::DeviceContext& WithFont();

  gfx::DeviceContext* fDc = nullptr;
  TFont fFont;
  TPen fPen;
  TBrush fBrush;
};

// A raised or sunken frame `width` pixels wide just inside r, top and left edges in one colour,
// bottom and right in the other; r shrinks by the frame.
void Frame3D(gfx::DeviceContext& dc, Rect& r, TColor topLeft, TColor bottomRight, int width);

// The size text takes in a font, lines broken at line breaks.
gfx::Size MeasureText(gfx::FontEngine& fonts, const TFont& font, std::string_view text);

}  // namespace dz::fw
