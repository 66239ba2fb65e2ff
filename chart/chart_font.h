#pragma once
// Fonts and shadows carried by chart elements. Like pens and brushes they hold settings only and
// tell their owner about every change; the canvas turns them into device fonts.
#include <algorithm>
#include <string>

#include "chart/change.h"
#include "chart/palette.h"
#include "platform/gfx/font.h"

namespace dz::chart {

// An offset copy drawn under a shape or a text.
class TChartShadow {
 public:
  explicit TChartShadow(ChangeHandler changed) : fChanged(std::move(changed)) {}
  TChartShadow(const TChartShadow&) = delete;
  TChartShadow& operator=(const TChartShadow&) = delete;

  ColorRef Color() const { return fColor; }
  int HorizSize() const { return fHorizSize; }
  int VertSize() const { return fVertSize; }
  bool Smooth() const { return fSmooth; }
  int Transparency() const { return fTransparency; }  // percent, 0 = opaque

  void SetColor(ColorRef value) { Set(fColor, value); }
  void SetHorizSize(int value) { Set(fHorizSize, value); }
  void SetVertSize(int value) { Set(fVertSize, value); }
  void SetSmooth(bool value) { Set(fSmooth, value); }
  void SetTransparency(int value) { Set(fTransparency, std::clamp(value, 0, 100)); }

  // A shadow without colour or without offset draws nothing.
  bool DrawsSomething() const { return fColor != clNone && (fHorizSize != 0 || fVertSize != 0); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value) && fChanged) fChanged();
  }

  ChangeHandler fChanged;
  ColorRef fColor = clSilver;
  int fHorizSize = 0;
  int fVertSize = 0;
  bool fSmooth = true;
  int fTransparency = 0;
};

// Font styles, a set of flags.
using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

// The chart's default font.
inline constexpr const char* kChartFontName = "Arial";
constexpr int kChartFontSize = 8;

class TChartFont {
 public:
  explicit TChartFont(const ChangeHandler& changed, ColorRef color = clBlack, TFontStyles style = 0)
      : fChanged(changed), fColor(color), fStyle(style), fShadow(changed) {}
  TChartFont(const TChartFont&) = delete;
  TChartFont& operator=(const TChartFont&) = delete;

  const std::string& Name() const { return fName; }
  int Size() const { return fSize; }  // points
  ColorRef Color() const { return fColor; }
  TFontStyles Style() const { return fStyle; }
  // Extra pixels between characters.
  int InterCharSize() const { return fInterCharSize; }
  TChartShadow& Shadow() { return fShadow; }
  const TChartShadow& Shadow() const { return fShadow; }

  void SetName(std::string value) {
    if (StoreIfChanged(fName, std::move(value)) && fChanged) fChanged();
  }
  void SetSize(int value) { Set(fSize, value); }
  void SetColor(ColorRef value) { Set(fColor, value); }
  void SetStyle(TFontStyles value) { Set(fStyle, value); }
  void SetInterCharSize(int value) { Set(fInterCharSize, value); }

  // The device font (the size in points at 96 pixels per inch).
  gfx::FontSpec Spec() const {
    gfx::FontSpec spec = gfx::FontSpec::fromPoints(fName, fSize, (fStyle & fsBold) ? gfx::kWeightBold : gfx::kWeightNormal);
    spec.italic = (fStyle & fsItalic) != 0;
    spec.underline = (fStyle & fsUnderline) != 0;
    spec.strikeOut = (fStyle & fsStrikeOut) != 0;
    return spec;
  }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value) && fChanged) fChanged();
  }

  ChangeHandler fChanged;
  std::string fName = kChartFontName;
  int fSize = kChartFontSize;
  ColorRef fColor;
  TFontStyles fStyle;
  int fInterCharSize = 0;
  TChartShadow fShadow;
};

}  // namespace dz::chart
