#pragma once
// Label texts may hold several lines, separated by carriage returns.
#include <algorithm>
#include <string_view>
#include <vector>

#include "chart/chart_canvas.h"

namespace dz::chart {

inline std::vector<std::string_view> LabelLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', start)) {
    lines.push_back(text.substr(start, cr - start));
    start = cr + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The width of the widest line in the current font.
inline int WidestLine(const TChartCanvas& canvas, std::string_view text) {
  int widest = 0;
  for (std::string_view line : LabelLines(text)) widest = std::max(widest, canvas.TextWidthOf(line));
  return widest;
}

}  // namespace dz::chart
