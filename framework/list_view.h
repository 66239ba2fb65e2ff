#pragma once
// TCustomListView / TListView: rows of text cells under column headers, over the standard
// report-mode list view. Columns and Items are collections (stored in layouts); each item has a
// caption (the first cell) and SubItems (the cells after it). The control shows what the
// collections hold and reports the user's selection back to the items.
#include "framework/collection.h"
#include "framework/panel.h"
#include "framework/strings.h"
#include "framework/win_control.h"

namespace dz::fw {

class TCustomListView;

class TListColumn : public TCollectionItem {
  DZ_CLASS(TListColumn)

 public:
  using TCollectionItem::TCollectionItem;

  const std::string& Caption() const { return fCaption; }
  void SetCaption(std::string_view value);
  int Width() const { return fWidth; }
  void SetWidth(int value);
  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment value);

 private:
  std::string fCaption;
  int fWidth = 50;
  TAlignment fAlignment = TAlignment::taLeftJustify;
};

class TListItem : public TCollectionItem {
  DZ_CLASS(TListItem)

 public:
  explicit TListItem(TCollection& collection);

  const std::string& Caption() const { return fCaption; }
  void SetCaption(std::string_view value);
  TStrings& SubItems() { return fSubItems; }
  const TStrings& SubItems() const { return fSubItems; }
  bool Selected() const { return fSelected; }
  void SetSelected(bool value);
  // Removes the item from its list (the item is gone afterwards).
  void Delete();

 private:
  friend class TCustomListView;
  std::string fCaption;
  TStrings fSubItems;
  bool fSelected = false;
};

enum class TViewStyle { vsReport };
extern const EnumInfo kViewStyleInfo;
using TLVSelectItemEvent = TEvent<TObject*, TListItem*, bool>;

class TCustomListView : public TWinControl {
  DZ_CLASS(TCustomListView)

 public:
  explicit TCustomListView(TComponent* owner);

  TTypedCollection<TListColumn>& Columns() { return fColumns; }
  TTypedCollection<TListItem>& Items() { return fItems; }
  // The first selected item, or null; setting selects that item alone (null: none).
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  int ItemIndex() const;
  void SetItemIndex(int index);

  TViewStyle ViewStyle() const { return TViewStyle::vsReport; }
  void SetViewStyle(TViewStyle) {}
  bool RowSelect() const { return fRowSelect; }
  void SetRowSelect(bool value);
  bool GridLines() const { return fGridLines; }
  void SetGridLines(bool value);
  bool HideSelection() const { return fHideSelection; }
  void SetHideSelection(bool value);
  bool MultiSelect() const { return fMultiSelect; }
  void SetMultiSelect(bool value);
  bool ShowColumnHeaders() const { return fShowColumnHeaders; }
  void SetShowColumnHeaders(bool value);
  bool ColumnClick() const { return fColumnClick; }
  void SetColumnClick(bool value);
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

  TLVSelectItemEvent OnSelectItem;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWindow() override;

 private:
  friend class TListItem;
  void SetStyleFlag(bool& field, bool value);
  void SendExtendedStyle();
  void SendColumns();
  void SendRows();
  void SendRow(const TListItem& item);
  void SendSelection(const TListItem& item);
  void ItemChanged(const TListItem& item);
  void Notified(const TMessage& message);

  TTypedCollection<TListColumn> fColumns;
  TTypedCollection<TListItem> fItems;
  bool fRowSelect = false;
  bool fGridLines = false;
  bool fHideSelection = true;
  bool fMultiSelect = false;
  bool fShowColumnHeaders = true;
  bool fColumnClick = true;
  TBorderStyle fBorderStyle = TBorderStyle::bsSingle;
  bool fSending = false;
};

class TListView : public TCustomListView {
  DZ_CLASS(TListView)

 public:
  using TCustomListView::TCustomListView;
};

}  // namespace dz::fw
