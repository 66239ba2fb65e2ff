#pragma once
// The optional per-point data of a series: a text label and an own colour. Both lists stay empty
// while no point has one, so a plain series pays nothing for them.
#include <string>
#include <vector>

#include "chart/palette.h"

namespace dz::chart {

// Sparse labels: entries exist only up to the last labelled point; missing ones read as "".
class TLabelsList {
 public:
  const std::string& At(int index) const;
  int Count() const { return int(fLabels.size()); }

  // Called for every new point at `index`; shifts the labels of later points.
  void InsertPoint(int index, std::string label);
  // Called when points index .. index + count - 1 are removed.
  void RemovePoints(int index, int count);
  void Clear() { fLabels.clear(); }

 private:
  std::vector<std::string> fLabels;
};

// Own point colours: absent (empty) until a point gets a colour other than clDefault, then one
// entry per point, clDefault for points without an own colour.
class TPointColorList {
 public:
  bool Present() const { return !fColors.empty(); }
  // The point's own colour, clDefault when it has none.
  ColorRef At(int index) const;

  // Called for every new point at `index` once the series holds `pointCount` points (the new
  // one included).
  void InsertPoint(int index, ColorRef color, int pointCount);
  void RemovePoints(int index, int count);
  void Clear() { fColors.clear(); }

 private:
  std::vector<ColorRef> fColors;
};

}  // namespace dz::chart
