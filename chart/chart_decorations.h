#pragma once
// What a chart draws around its data: the titles above and below the plot, and the back wall
// that frames the plot.
#include <string>
#include <vector>

#include "chart/chart_font.h"
#include "chart/chart_tools.h"
#include "platform/gfx/geometry.h"

namespace dz::chart {

class TChartCanvas;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The wall behind the plot: in two dimensions a frame around the plot, filled unless
// transparent.
class TChartWall {
 public:
  TChartWall(const ChangeHandler& changed, ColorRef color, bool transparent)
      : fChanged(changed), fPen(changed), fBrush(changed), fColor(color), fTransparent(transparent) {}
  TChartWall(const TChartWall&) = delete;
  TChartWall& operator=(const TChartWall&) = delete;

  TChartPen& Pen() { return fPen; }
  TChartBrush& Brush() { return fBrush; }
  ColorRef Color() const { return fColor; }
  bool Transparent() const { return fTransparent; }
  bool Visible() const { return fVisible; }
  void SetColor(ColorRef value) { Set(fColor, value); }
  void SetTransparent(bool value) { Set(fTransparent, value); }
  void SetVisible(bool value) { Set(fVisible, value); }

  // Frames (and fills) the plot, right and bottom edges included.
  void Draw(TChartCanvas& canvas, const gfx::Rect& plot) const;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value)) fChanged();
  }

  ChangeHandler fChanged;
  TChartPen fPen;
  TChartBrush fBrush;
  ColorRef fColor;
  bool fTransparent;
  bool fVisible = true;
};

// A title above the plot (Title, SubTitle) or a foot below it (Foot, SubFoot).
class TChartTitle {
 public:
  // `atTop`: a title; otherwise a foot (red italic by default).
  TChartTitle(const ChangeHandler& changed, bool atTop);
  TChartTitle(const TChartTitle&) = delete;
  TChartTitle& operator=(const TChartTitle&) = delete;

  bool AtTop() const { return fAtTop; }
  // The lines of the title.
  const std::vector<std::string>& Text() const { return fText; }
  void SetText(std::vector<std::string> lines);
  TChartFont& Font() { return fFont; }
  const TChartFont& Font() const { return fFont; }
  // The frame; drawn only when the title is not transparent.
  TChartPen& Frame() { return fFrame; }
  TChartBrush& Brush() { return fBrush; }
  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment value) { Set(fAlignment, value); }
  // The frame fits the text instead of the plot's width.
  bool AdjustFrame() const { return fAdjustFrame; }
  void SetAdjustFrame(bool value) { Set(fAdjustFrame, value); }
  ColorRef Color() const { return fColor; }
  void SetColor(ColorRef value) { Set(fColor, value); }
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool value) { Set(fTransparent, value); }
  bool Visible() const { return fVisible; }
  void SetVisible(bool value) { Set(fVisible, value); }

  // Where the title was drawn last.
  const gfx::Rect& Bounds() const { return fBounds; }

  // Draws the title at the top (bottom) of `plot` and takes its room from `plot`. An invisible
  // or empty title draws nothing and takes no room.
  void DrawAndTakeRoom(TChartCanvas& canvas, gfx::Rect& plot);

 private:
  template <class T>
  void Set(T& field, T value) {
    if (StoreIfChanged(field, value)) fChanged();
  }
  int FrameWidth() const;

  ChangeHandler fChanged;
  bool fAtTop;
  std::vector<std::string> fText;
  TChartFont fFont;
  TChartPen fFrame;
  TChartBrush fBrush;
  TAlignment fAlignment = TAlignment::taCenter;
  bool fAdjustFrame = true;
  ColorRef fColor = clWhite;
  bool fTransparent = true;
  bool fVisible = true;
  gfx::Rect fBounds;
};

// The distance between a title and the plot.
constexpr int TitleFootDistance = 5;

}  // namespace dz::chart
