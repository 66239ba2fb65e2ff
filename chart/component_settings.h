#pragma once
// The published faces of the chart engine's settings objects, so that a chart panel and its
// series can be stored in layouts and reached by property name ("Title.Text", "Pen.Color").
// Each one is a small persistent object over the engine object it reflects; the engine object
// keeps the value. A few settings have no effect on drawing here (wall and legend gradients, the
// panel shadow, print margins, series marks): they are kept so that a layout that stores them
// reads and writes back unchanged.
#include <string>

#include "chart/chart_decorations.h"
#include "chart/series_pointer.h"
#include "chart/value_list.h"
#include "framework/colors.h"
#include "framework/object.h"
#include "framework/strings.h"

namespace dz::chart::components {

class TChartPenSettings : public fw::TPersistent {
  DZ_CLASS(TChartPenSettings)

 public:
  explicit TChartPenSettings(TChartPen& pen) : fPen(pen) {}
  TChartPen& Pen() const { return fPen; }

 private:
  TChartPen& fPen;
};

class TChartTitleSettings : public fw::TPersistent {
  DZ_CLASS(TChartTitleSettings)

 public:
  explicit TChartTitleSettings(TChartTitle& title);
  TChartTitle& Title() const { return fTitle; }
  // The lines; every change goes to the title.
  fw::TStrings& Text() { return fText; }

 private:
  TChartTitle& fTitle;
  fw::TStrings fText;
};

// A colour gradient (not drawn: no chart here switches one on).
class TChartGradientSettings : public fw::TPersistent {
  DZ_CLASS(TChartGradientSettings)

 public:
  bool Visible = false;
  fw::TColor StartColor = fw::clWhite;
  fw::TColor MidColor = fw::clNone;
  fw::TColor EndColor = fw::clYellow;
};

// A wall's stored settings beyond what two-dimensional drawing uses.
class TChartWallSettings : public fw::TPersistent {
  DZ_CLASS(TChartWallSettings)

 public:
  TChartGradientSettings& Gradient() { return fGradient; }

 private:
  TChartGradientSettings fGradient;
};

enum class TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues };
enum class TLegendTextStyle { ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent };

// The legend (its drawing is not part of this engine; every chart here hides it).
class TChartLegendSettings : public fw::TPersistent {
  DZ_CLASS(TChartLegendSettings)

 public:
  bool Visible = true;
  TLegendStyle LegendStyle = TLegendStyle::lsAuto;
  TLegendTextStyle TextStyle = TLegendTextStyle::ltsLeftValue;
  TChartGradientSettings& Gradient() { return fGradient; }

 private:
  TChartGradientSettings fGradient;
};

// The panel's shadow (sizes 0: none is drawn).
class TChartShadowSettings : public fw::TPersistent {
  DZ_CLASS(TChartShadowSettings)

 public:
  fw::TColor Color = fw::clDefault;
  int HorizSize = 0;
  int VertSize = 0;
};

// Margins used when printing, in percent of the page.
class TChartMarginSettings : public fw::TPersistent {
  DZ_CLASS(TChartMarginSettings)

 public:
  int Left = 15, Top = 15, Right = 15, Bottom = 15;
};

// A series' value list: its name, whether it holds date-times, its order, and the list of the
// data source it is computed from.
class TValueListSettings : public fw::TPersistent {
  DZ_CLASS(TValueListSettings)

 public:
  explicit TValueListSettings(TChartValueList& list) : fList(list) {}
  TChartValueList& List() const { return fList; }

 private:
  TChartValueList& fList;
};

class TSeriesPointerSettings : public fw::TPersistent {
  DZ_CLASS(TSeriesPointerSettings)

 public:
  explicit TSeriesPointerSettings(TSeriesPointer& pointer) : fPointer(pointer) {}
  TSeriesPointer& Pointer() const { return fPointer; }

 private:
  TSeriesPointer& fPointer;
};

// Labels over the points (not drawn by this engine; every series here hides them).
class TSeriesMarksSettings : public fw::TPersistent {
  DZ_CLASS(TSeriesMarksSettings)

 public:
  bool Visible = true;
};

}  // namespace dz::chart::components
