/*
 * Adapters that turn the game's text and candle calls into calls on framework controls. A table
 * cell maps to a list item's caption (column 0) or to its sub-item column - 1. Added candles go to
 * the chart series.
 */
#include "ui/control_texts.h"

namespace dz::ui {

std::string ListViewTable::Cell(int row, int column) const {
  const fw::TListItem& item = fList.Items().Items(row);
  if (column == 0) return item.Caption();
  const fw::TStrings& cells = item.SubItems();
  // A column past the stored sub-items reads as empty: with two sub-items, column 3 asks for index
  // 2, which is not below 2, so it returns "".
  return column - 1 < cells.Count() ? cells[column - 1] : std::string();
}

void ListViewTable::SetCell(int row, int column, std::string_view text) {
  fw::TListItem& item = fList.Items().Items(row);
  if (column == 0) {
    item.SetCaption(text);
    return;
  }
  fw::TStrings& cells = item.SubItems();
  cells.BeginUpdate();
  while (cells.Count() < column) cells.Add("");
  cells.SetStrings(column - 1, text);
  cells.EndUpdate();
}

void ListViewTable::AddRow(const std::vector<std::string>& cells) {
  fw::TListItem& item = fList.Items().Add();
  // An empty row still adds an item, with no caption or sub-items set.
  if (cells.empty()) return;
  item.SetCaption(cells.front());
  item.SubItems().SetLines(std::vector<std::string>(cells.begin() + 1, cells.end()));
}

void SeriesCandles::AddCandle(double date, const game::Candle& candle) {
  chart::TCandleSeries& series = fSeries.Series();
  series.AddCandle(date, candle.Open, candle.High, candle.Low, candle.Close);
  // Dependants are rebuilt only when some exist, once per candle.
  if (!series.Dependants().empty()) series.RefreshDependants();
}

}  // namespace dz::ui
