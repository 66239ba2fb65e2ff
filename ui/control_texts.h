#pragma once
// The game's view of the windows' controls (game/controls.h) over the real framework controls: a
// caption, a report list's rows of cells, a drop-down list's choice and a chart's candle series.
#include "chart/series_components.h"
#include "framework/combo_box.h"
#include "framework/control.h"
#include "framework/list_view.h"
#include "game/controls.h"

namespace dz::ui {

// A control's caption (a form's title, a label's text) or an edit's text.
class CaptionText final : public game::TextControl {
 public:
  explicit CaptionText(fw::TControl& control) : fControl(control) {}
  std::string Text() const override { return fControl.Caption(); }
  void SetText(std::string_view text) override { fControl.SetCaption(text); }

 private:
  fw::TControl& fControl;
};

// Rows of a list view: cell 0 is an item's caption, the cells after it its sub-items.
class ListViewTable final : public game::TextTable {
 public:
  explicit ListViewTable(fw::TListView& list) : fList(list) {}
  int RowCount() const override { return fList.Items().Count(); }
  std::string Cell(int row, int column) const override;
  void SetCell(int row, int column, std::string_view text) override;
  void AddRow(const std::vector<std::string>& cells) override;
  void DeleteRow(int row) override { fList.Items().Delete(row); }
  void Clear() override { fList.Items().Clear(); }
  int SelectedRow() const override { return fList.ItemIndex(); }

 private:
  fw::TListView& fList;
};

class ComboChoice final : public game::ItemChoice {
 public:
  explicit ComboChoice(fw::TComboBox& combo) : fCombo(combo) {}
  void SetItems(const std::vector<std::string>& items) override { fCombo.Items().SetLines(items); }
  int ItemIndex() const override { return fCombo.ItemIndex(); }
  void SetItemIndex(int index) override { fCombo.SetItemIndex(index); }
  std::string Text() const override { return fCombo.Text(); }

 private:
  fw::TComboBox& fCombo;
};

// A candle series. After each candle the series' dependants are rebuilt, so that moving
// averages drawn from it follow the candles.
class SeriesCandles final : public game::CandleSink {
 public:
  explicit SeriesCandles(chart::components::TCandleSeries& series) : fSeries(series) {}
  void ClearPoints() override { fSeries.Series().ClearPoints(); }
  int PointCount() const override { return fSeries.Series().PointCount(); }
  void AddCandle(double date, const game::Candle& candle) override;

 private:
  chart::components::TCandleSeries& fSeries;
};

}  // namespace dz::ui
