#pragma once
// Pens and brushes carried by chart elements. They hold settings only (in the device context's
// own style and mode values); the canvas turns them into device tools. Each one tells its owner
// about every change through a ChangeHandler.
#include "chart/change.h"
#include "chart/palette.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/pen.h"

namespace dz::chart {

// How the ends and corners of wide pens look; the canvas maps it to the device's cap and join.
enum class TPenEndStyle { esRound, esSquare, esFlat };

class TChartPen {
 public:
  // `visible` false makes the hidden-pen variant (TChartHiddenPen).
  explicit TChartPen(ChangeHandler changed, ColorRef color = clBlack, bool visible = true)
      : fChanged(std::move(changed)), fColor(color), fVisible(visible) {}
  TChartPen(const TChartPen&) = delete;
  TChartPen& operator=(const TChartPen&) = delete;

  ColorRef Color() const { return fColor; }
  gfx::PenMode Mode() const { return fMode; }
  gfx::PenStyle Style() const { return fStyle; }
  int Width() const { return fWidth; }
  TPenEndStyle EndStyle() const { return fEndStyle; }
  bool SmallDots() const { return fSmallDots; }
  bool Visible() const { return fVisible; }

  void SetColor(ColorRef value) { Set(fColor, value); }
  void SetMode(gfx::PenMode value) { Set(fMode, value); }
  void SetStyle(gfx::PenStyle value) { Set(fStyle, value); }
  void SetWidth(int value) { Set(fWidth, value); }
  void SetEndStyle(TPenEndStyle value) { Set(fEndStyle, value); }
  void SetSmallDots(bool value) { Set(fSmallDots, value); }
  void SetVisible(bool value) { Set(fVisible, value); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value) && fChanged) fChanged();
  }

  ChangeHandler fChanged;
  ColorRef fColor;
  gfx::PenMode fMode = gfx::PenMode::Copy;
  gfx::PenStyle fStyle = gfx::PenStyle::Solid;
  int fWidth = 1;
  TPenEndStyle fEndStyle = TPenEndStyle::esRound;
  bool fSmallDots = false;
  bool fVisible;
};

class TChartBrush {
 public:
  explicit TChartBrush(ChangeHandler changed) : fChanged(std::move(changed)) {}
  TChartBrush(const TChartBrush&) = delete;
  TChartBrush& operator=(const TChartBrush&) = delete;

  ColorRef Color() const { return fColor; }
  gfx::BrushStyle Style() const { return fStyle; }

  void SetColor(ColorRef value) { Set(fColor, value); }
  void SetStyle(gfx::BrushStyle value) { Set(fStyle, value); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value) && fChanged) fChanged();
  }

  ChangeHandler fChanged;
  ColorRef fColor = clDefault;
  gfx::BrushStyle fStyle = gfx::BrushStyle::Solid;
};

}  // namespace dz::chart
