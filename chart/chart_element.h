#pragma once
// Base of everything a chart shows: a name, an on/off switch, a pen and a brush, and the chart it
// belongs to, which it asks to repaint after every change.
#include <string>

#include "chart/chart_host.h"
#include "chart/chart_tools.h"

namespace dz::chart {

class TCustomChartElement {
 public:
  TCustomChartElement(const TCustomChartElement&) = delete;
  TCustomChartElement& operator=(const TCustomChartElement&) = delete;
  virtual ~TCustomChartElement() = default;

  const std::string& Name() const { return fName; }
  void SetName(std::string value) { fName = std::move(value); }

  bool Active() const { return fActive; }
  virtual void SetActive(bool value);

  ChartHost* ParentChart() const { return fParentChart; }
  virtual void SetParentChart(ChartHost* chart) { fParentChart = chart; }

  virtual TChartPen& Pen() { return fPen; }
  virtual const TChartPen& Pen() const { return fPen; }
  TChartBrush& Brush() { return fBrush; }
  const TChartBrush& Brush() const { return fBrush; }

  // Asks the chart to paint again; without a chart the request is dropped.
  void Repaint() const {
    if (fParentChart) fParentChart->RepaintSeries();
  }

 protected:
  explicit TCustomChartElement(std::string name);
  // A handler for owned settings objects: every change repaints.
  ChangeHandler RepaintOnChange() {
    return [this] { Repaint(); };
  }

 private:
  std::string fName;
  bool fActive = true;
  ChartHost* fParentChart = nullptr;
  TChartPen fPen;
  TChartBrush fBrush;
};

}  // namespace dz::chart
