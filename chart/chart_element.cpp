/*
 * Constructs elements whose pen and brush repaint on change; SetActive repaints only on a real
 * change.
 */
#include "chart/chart_element.h"

namespace dz::chart {

TCustomChartElement::TCustomChartElement(std::string name)
    : fName(std::move(name)), fPen(RepaintOnChange()), fBrush(RepaintOnChange()) {}

void TCustomChartElement::SetActive(bool value) {
  if (StoreIfChanged(fActive, value)) Repaint();
}

}  // namespace dz::chart
