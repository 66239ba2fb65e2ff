/*
 * Publishes each settings class's properties through a class builder, built once in a
 * function-local static on first use. Pen, title, value-list and pointer properties read and write
 * through the engine object their settings wrap, so the engine keeps the value. Gradient, legend,
 * shadow, margin and mark properties only store plain fields that drawing never reads. Where a
 * trailing default value is given, it matches the initial value of the field or engine setting it
 * describes; std::nullopt gives no default. The name lists give the enumerators' names in
 * declaration order, as the two legend lists show against their enums.
 */
#include "chart/component_settings.h"

#include "framework/class_builder.h"

namespace dz::chart::components {

namespace {

// TLegendStyle names by position: lsAuto is index 0, lsLastValues index 3.
const fw::EnumInfo kLegendStyleInfo{"TLegendStyle", {"lsAuto", "lsSeries", "lsValues", "lsLastValues"}};
const fw::EnumInfo kLegendTextStyleInfo{
    "TLegendTextStyle", {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent"}};
const fw::EnumInfo kListOrderInfo{"TChartListOrder", {"loNone", "loAscending", "loDescending"}};
// Twelve pointer style names, psRectangle first, which is also the Style property's default.
const fw::EnumInfo kPointerStyleInfo{
    "TSeriesPointerStyle",
    {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross", "psStar", "psDiamond",
     "psSmallDot", "psNothing", "psLeftTriangle", "psRightTriangle"}};

}  // namespace

// Width defaults to 1, the pen's initial width; Color and Visible have no default. Each setter
// goes through the pen, whose change handler fires only when the stored value actually changes.
const fw::TClassInfo& TChartPenSettings::StaticClass() {
  using S = TChartPenSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TChartPen", TPersistent::StaticClass())
          .Color("Color", [](const S& s) { return s.Pen().Color(); }, [](S& s, fw::TColor v) { s.Pen().SetColor(v); },
                 std::nullopt)
          .Integer("Width", [](const S& s) { return s.Pen().Width(); }, [](S& s, int v) { s.Pen().SetWidth(v); }, 1)
          .Boolean("Visible", [](const S& s) { return s.Pen().Visible(); },
                   [](S& s, bool v) { s.Pen().SetVisible(v); }, std::nullopt)
          .Build();
  return info;
}

// Text is published as a string list object rather than a string, so line edits reach the title
// through the list's OnChange.
const fw::TClassInfo& TChartTitleSettings::StaticClass() {
  using S = TChartTitleSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TChartTitle", TPersistent::StaticClass())
          .Strings("Text", [](S& s) -> fw::TStrings& { return s.Text(); })
          .Boolean("Visible", [](const S& s) { return s.Title().Visible(); },
                   [](S& s, bool v) { s.Title().SetVisible(v); }, true)
          .Build();
  return info;
}

TChartTitleSettings::TChartTitleSettings(TChartTitle& title) : fTitle(title) {
  // The lines are copied from the title before OnChange is attached, so this first fill does not
  // write back into the title.
  fText.SetLines(title.Text());
  fText.OnChange = [this] { fTitle.SetText(fText.Lines()); };
}

// Plain fields only; the defaults white, none and yellow repeat the field initializers.
const fw::TClassInfo& TChartGradientSettings::StaticClass() {
  using S = TChartGradientSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TChartGradient", TPersistent::StaticClass())
          .Boolean("Visible", [](const S& s) { return s.Visible; }, [](S& s, bool v) { s.Visible = v; }, false)
          .Color("StartColor", [](const S& s) { return s.StartColor; },
                 [](S& s, fw::TColor v) { s.StartColor = v; }, fw::clWhite)
          .Color("MidColor", [](const S& s) { return s.MidColor; }, [](S& s, fw::TColor v) { s.MidColor = v; },
                 fw::clNone)
          .Color("EndColor", [](const S& s) { return s.EndColor; }, [](S& s, fw::TColor v) { s.EndColor = v; },
                 fw::clYellow)
          .Build();
  return info;
}

// Only the gradient is published, as a nested object reached by reference.
const fw::TClassInfo& TChartWallSettings::StaticClass() {
  static const fw::TClassInfo info =
      fw::ClassBuilder<TChartWallSettings>("TChartWall", TPersistent::StaticClass())
          .Object("Gradient", [](TChartWallSettings& s) -> TPersistent& { return s.Gradient(); })
          .Build();
  return info;
}

// Visible defaults to true, LegendStyle to lsAuto and TextStyle to ltsLeftValue, the values the
// fields start with.
const fw::TClassInfo& TChartLegendSettings::StaticClass() {
  using S = TChartLegendSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TChartLegend", TPersistent::StaticClass())
          .Boolean("Visible", [](const S& s) { return s.Visible; }, [](S& s, bool v) { s.Visible = v; }, true)
          .Enum<TLegendStyle>("LegendStyle", kLegendStyleInfo, [](const S& s) { return s.LegendStyle; },
                              [](S& s, TLegendStyle v) { s.LegendStyle = v; }, TLegendStyle::lsAuto)
          .Enum<TLegendTextStyle>("TextStyle", kLegendTextStyleInfo, [](const S& s) { return s.TextStyle; },
                                  [](S& s, TLegendTextStyle v) { s.TextStyle = v; }, TLegendTextStyle::ltsLeftValue)
          .Object("Gradient", [](S& s) -> TPersistent& { return s.Gradient(); })
          .Build();
  return info;
}

// Color defaults to clDefault and both sizes to 0, the field initializers; with sizes 0 no shadow
// is drawn.
const fw::TClassInfo& TChartShadowSettings::StaticClass() {
  using S = TChartShadowSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TChartShadow", TPersistent::StaticClass())
          .Color("Color", [](const S& s) { return s.Color; }, [](S& s, fw::TColor v) { s.Color = v; }, fw::clDefault)
          .Integer("HorizSize", [](const S& s) { return s.HorizSize; }, [](S& s, int v) { s.HorizSize = v; }, 0)
          .Integer("VertSize", [](const S& s) { return s.VertSize; }, [](S& s, int v) { s.VertSize = v; }, 0)
          .Build();
  return info;
}

// All four margins default to 15, the fields' initial value.
const fw::TClassInfo& TChartMarginSettings::StaticClass() {
  using S = TChartMarginSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TChartMargins", TPersistent::StaticClass())
          .Integer("Left", [](const S& s) { return s.Left; }, [](S& s, int v) { s.Left = v; }, 15)
          .Integer("Top", [](const S& s) { return s.Top; }, [](S& s, int v) { s.Top = v; }, 15)
          .Integer("Right", [](const S& s) { return s.Right; }, [](S& s, int v) { s.Right = v; }, 15)
          .Integer("Bottom", [](const S& s) { return s.Bottom; }, [](S& s, int v) { s.Bottom = v; }, 15)
          .Build();
  return info;
}

// Name, DateTime and Order give std::nullopt; ValueSource is the only property here given no
// trailing argument at all. ValueSource names the source series' list that a function reads; an
// empty name makes TChartFunction::SourceValueList fall back to the source's Y values.
const fw::TClassInfo& TValueListSettings::StaticClass() {
  using S = TValueListSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TChartValueList", TPersistent::StaticClass())
          .String("Name", [](const S& s) { return s.List().Name(); },
                  [](S& s, std::string v) { s.List().SetName(std::move(v)); }, std::nullopt)
          .Boolean("DateTime", [](const S& s) { return s.List().DateTime(); },
                   [](S& s, bool v) { s.List().SetDateTime(v); }, std::nullopt)
          .Enum<TChartListOrder>("Order", kListOrderInfo, [](const S& s) { return s.List().Order(); },
                                 [](S& s, TChartListOrder v) { s.List().SetOrder(v); }, std::nullopt)
          .String("ValueSource", [](const S& s) { return s.List().ValueSource(); },
                  [](S& s, std::string v) { s.List().SetValueSource(std::move(v)); })
          .Build();
  return info;
}

// Style defaults to psRectangle, index 0 of kPointerStyleInfo; Visible has no default.
const fw::TClassInfo& TSeriesPointerSettings::StaticClass() {
  using S = TSeriesPointerSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TSeriesPointer", TPersistent::StaticClass())
          .Boolean("Visible", [](const S& s) { return s.Pointer().Visible(); },
                   [](S& s, bool v) { s.Pointer().SetVisible(v); }, std::nullopt)
          .Enum<TSeriesPointerStyle>("Style", kPointerStyleInfo, [](const S& s) { return s.Pointer().Style(); },
                                     [](S& s, TSeriesPointerStyle v) { s.Pointer().SetStyle(v); },
                                     TSeriesPointerStyle::psRectangle)
          .Build();
  return info;
}

// Marks keep only their Visible flag, default true, which drawing never reads.
const fw::TClassInfo& TSeriesMarksSettings::StaticClass() {
  using S = TSeriesMarksSettings;
  static const fw::TClassInfo info =
      fw::ClassBuilder<S>("TSeriesMarks", TPersistent::StaticClass())
          .Boolean("Visible", [](const S& s) { return s.Visible; }, [](S& s, bool v) { s.Visible = v; }, true)
          .Build();
  return info;
}

}  // namespace dz::chart::components
