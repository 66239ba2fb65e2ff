/*
 * Holds the settings shared by line-like series and the axis margins they ask for. Each setter
 * stores its value and repaints only if StoreIfChanged reports a change. The margin methods only
 * ever raise the values they are given, never lower them.
 */
#include "chart/line_series.h"

#include <algorithm>

namespace dz::chart {
namespace {

// Raises both sides to at least value, so a wider margin asked for earlier is kept.
void AtLeast(int& first, int& second, int value) {
  first = std::max(first, value);
  second = std::max(second, value);
}

}  // namespace

TCustomSeries::TCustomSeries(std::string name, bool drawsLines)
    : TChartSeries(std::move(name)),
      fPointer(RepaintOnChange()),
      fOutLine(RepaintOnChange(), clBlack, false),
      fDrawsLines(drawsLines) {
  // Keeps one point past the right edge drawn, so the line runs on to the edge instead of stopping
  // short of it.
  SetExtendPastEdge(true);
}

void TCustomSeries::SetColorEachLine(bool value) {
  if (StoreIfChanged(fColorEachLine, value)) Repaint();
}

void TCustomSeries::SetStairs(bool value) {
  if (StoreIfChanged(fStairs, value)) Repaint();
}

void TCustomSeries::SetInvertedStairs(bool value) {
  if (StoreIfChanged(fInvertedStairs, value)) Repaint();
}

void TCustomSeries::WidenForLines(int& first, int& second) const {
  if (!fDrawsLines) return;
  if (fStairs) AtLeast(first, second, LinePen().Width());
  if (fOutLine.Visible()) AtLeast(first, second, fOutLine.Width());
}

void TCustomSeries::HorizontalMargins(int& left, int& right) const {
  // One pixel more than the marker's size, on both sides.
  if (fPointer.Visible() && fPointer.InflateMargins()) AtLeast(left, right, fPointer.HorizSize() + 1);
  WidenForLines(left, right);
}

void TCustomSeries::VerticalMargins(int& top, int& bottom) const {
  if (fPointer.Visible() && fPointer.InflateMargins()) AtLeast(top, bottom, fPointer.VertSize() + 1);
  WidenForLines(top, bottom);
}

TLineSeries::TLineSeries(std::string name) : TCustomSeries(std::move(name), true) { Pointer().SetVisible(false); }

}  // namespace dz::chart
