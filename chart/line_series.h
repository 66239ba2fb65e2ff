#pragma once
// TCustomSeries: the settings shared by line-like series (and the candle series): point marker,
// line pen, outline, stairs, and the axis margins those ask for. TLineSeries joins its points by
// straight segments and hides its markers.
#include "chart/series.h"
#include "chart/series_pointer.h"

namespace dz::chart {

class TCustomSeries : public TChartSeries {
 public:
  TSeriesPointer& Pointer() { return fPointer; }
  const TSeriesPointer& Pointer() const { return fPointer; }

  // The pen of the segments: the element's Pen.
  TChartPen& LinePen() { return TCustomChartElement::Pen(); }
  const TChartPen& LinePen() const { return TCustomChartElement::Pen(); }
  // A wider pen drawn under the line; hidden by default.
  TChartPen& OutLine() { return fOutLine; }
  const TChartPen& OutLine() const { return fOutLine; }

  // A segment takes the colour of the point it leads to (false: always the series colour).
  bool ColorEachLine() const { return fColorEachLine; }
  void SetColorEachLine(bool value);
  bool Stairs() const { return fStairs; }
  void SetStairs(bool value);
  bool InvertedStairs() const { return fInvertedStairs; }
  void SetInvertedStairs(bool value);
  // Whether the series joins its points by segments.
  bool DrawsLines() const { return fDrawsLines; }

  // A visible marker with InflateMargins keeps its size + 1 free at both ends; a series that
  // draws lines also keeps the line pen's width (stairs) and the outline's width free.
  void HorizontalMargins(int& left, int& right) const override;
  void VerticalMargins(int& top, int& bottom) const override;

  // Joins the point to the one drawn before it (line_draw.cpp); the first point of a pass that
  // has points before it starts at the plot's edge. Markers are not drawn.
  void DrawPoint(const TSeriesDrawTarget& target, int index) override;

 protected:
  TCustomSeries(std::string name, bool drawsLines);

 private:
  void WidenForLines(int& first, int& second) const;
  // The pixel height of the line from point index - 1 to point index at horizontal pixel x.
  int EntryHeight(int index, int x) const;
  void DrawSegmentTo(TChartCanvas& canvas, int x, int y, ColorRef color);

  TSeriesPointer fPointer;
  TChartPen fOutLine;
  bool fColorEachLine = true;
  bool fStairs = false;
  bool fInvertedStairs = false;
  bool fDrawsLines;

  // The point drawn just before, during one drawing pass.
  int fPreviousX = 0;
  int fPreviousY = 0;
  ColorRef fPreviousColor = clBlack;
};

class TLineSeries : public TCustomSeries {
 public:
  explicit TLineSeries(std::string name = {});
};

}  // namespace dz::chart
