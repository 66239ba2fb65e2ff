#pragma once
// Pens and brushes carried by chart elements. They hold settings only; the canvas turns them into
// device tools. Each one tells its owner about every change through a ChangeHandler.
#include "chart/change.h"
#include "chart/palette.h"

namespace dz::chart {

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum class TPenEndStyle { esRound, esSquare, esFlat };
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TChartPen {
 public:
  // `visible` false makes the hidden-pen variant (TChartHiddenPen).
  explicit TChartPen(ChangeHandler changed, ColorRef color = clBlack, bool visible = true)
      : fChanged(std::move(changed)), fColor(color), fVisible(visible) {}
  TChartPen(const TChartPen&) = delete;
  TChartPen& operator=(const TChartPen&) = delete;

  ColorRef Color() const { return fColor; }
  TPenMode Mode() const { return fMode; }
  TPenStyle Style() const { return fStyle; }
  int Width() const { return fWidth; }
  TPenEndStyle EndStyle() const { return fEndStyle; }
  bool SmallDots() const { return fSmallDots; }
  bool Visible() const { return fVisible; }

  void SetColor(ColorRef value) { Set(fColor, value); }
  void SetMode(TPenMode value) { Set(fMode, value); }
  void SetStyle(TPenStyle value) { Set(fStyle, value); }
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
  TPenMode fMode = TPenMode::pmCopy;
  TPenStyle fStyle = TPenStyle::psSolid;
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
  TBrushStyle Style() const { return fStyle; }

  void SetColor(ColorRef value) { Set(fColor, value); }
  void SetStyle(TBrushStyle value) { Set(fStyle, value); }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value) && fChanged) fChanged();
  }

  ChangeHandler fChanged;
  ColorRef fColor = clDefault;
  TBrushStyle fStyle = TBrushStyle::bsSolid;
};

}  // namespace dz::chart
