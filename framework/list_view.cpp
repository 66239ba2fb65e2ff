/*
 * Registers the published properties of the list-view classes and keeps a report-mode list-view
 * window in step with the Columns and Items collections. Collection updates arrive through
 * OnUpdate. A column update resends every column, an item update resends that row and its
 * selection, and a null item resends every row. Flags the window reads only at creation recreate
 * it, while RowSelect and GridLines go through LVM_SETEXTENDEDSTYLE. fSending marks pushes made by
 * the control itself, so the LVN_ITEMCHANGED notifications they cause are not taken as user
 * selection.
 */
#include "framework/list_view.h"

#include "framework/class_builder.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/list_view.h"

namespace dz::fw {

// ViewStyle has this one value: the getter always returns vsReport and the setter ignores its
// argument.
const EnumInfo kViewStyleInfo{"TViewStyle", {"vsReport"}};

const TClassInfo& TListColumn::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TListColumn>("TListColumn", TCollectionItem::StaticClass())
          .Enum<TAlignment>("Alignment", kAlignmentInfo, &TListColumn::Alignment, &TListColumn::SetAlignment,
                            TAlignment::taLeftJustify)
          .String("Caption", &TListColumn::Caption, &TListColumn::SetCaption)
          .Integer("Width", &TListColumn::Width, &TListColumn::SetWidth, 50, props::kExtentRange)
          .Build();
  return info;
}

const TClassInfo& TListItem::StaticClass() {
  static const TClassInfo info = ClassBuilder<TListItem>("TListItem", TCollectionItem::StaticClass())
                                     .String("Caption", &TListItem::Caption, &TListItem::SetCaption)
                                     .Strings("SubItems", [](TListItem& i) -> TStrings& { return i.SubItems(); })
                                     .Build();
  return info;
}

const TClassInfo& TCustomListView::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TCustomListView>("TCustomListView", TWinControl::StaticClass())
          .Publish({"Align", "Enabled", "Font", "ParentFont", "Visible", "ShowHint", "TabOrder", "OnClick", "OnDblClick",
                    "OnEnter", "OnExit", "OnKeyDown", "OnKeyUp", "OnKeyPress", "OnMouseDown", "OnMouseUp",
                    "OnMouseMove", "OnResize"})
          .Boolean("ParentColor", &TCustomListView::ParentColor, &TCustomListView::SetParentColor, false)
          .Color("Color", &TCustomListView::Color, &TCustomListView::SetColor, clWindow)
          .StoredIf([](const TCustomListView& l) { return !l.ParentColor(); })
          .Boolean("TabStop", &TCustomListView::TabStop, &TCustomListView::SetTabStop, true)
          .Enum<TBorderStyle>("BorderStyle", kBorderStyleInfo, &TCustomListView::BorderStyle,
                              &TCustomListView::SetBorderStyle, TBorderStyle::bsSingle)
          .Collection("Columns", &TCustomListView::Columns)
          .Collection("Items", &TCustomListView::Items)
          .Enum<TViewStyle>("ViewStyle", kViewStyleInfo, &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle,
                            TViewStyle::vsReport)
          .Boolean("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect, false)
          .Boolean("GridLines", &TCustomListView::GridLines, &TCustomListView::SetGridLines, false)
          .Boolean("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection, true)
          .Boolean("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect, false)
          .Boolean("ShowColumnHeaders", &TCustomListView::ShowColumnHeaders, &TCustomListView::SetShowColumnHeaders,
                   true)
          .Boolean("ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick, true)
          .Event("OnSelectItem", &TCustomListView::OnSelectItem)
          .Build();
  return info;
}

const TClassInfo& TListView::StaticClass() {
  static const TClassInfo info = ClassBuilder<TListView>("TListView", TCustomListView::StaticClass()).Creatable().Build();
  return info;
}

// ---- columns and items

void TListColumn::SetCaption(std::string_view value) {
  fCaption = std::string(value);
  Changed();
}

void TListColumn::SetWidth(int value) {
  // Negative widths clamp to zero, so SetWidth(-10) stores 0.
  fWidth = std::max(value, 0);
  Changed();
}

void TListColumn::SetAlignment(TAlignment value) {
  fAlignment = value;
  Changed();
}

TListItem::TListItem(TCollection& collection) : TCollectionItem(collection) {
  // SubItems edits go through Changed just as caption edits do, so a changed cell reaches the
  // owning view's item update.
  fSubItems.OnChange = [this] { Changed(); };
}

void TListItem::SetCaption(std::string_view value) {
  fCaption = std::string(value);
  Changed();
}

void TListItem::SetSelected(bool value) {
  // Only a real change calls Changed, so selecting an already selected item sends nothing to the
  // window.
  if (value == fSelected) return;
  fSelected = value;
  Changed();
}

// The collection removes the item here, so nothing may use this item after the call returns.
void TListItem::Delete() { Collection().Delete(Index()); }

// ---- the list view

TCustomListView::TCustomListView(TComponent* owner) : TWinControl(owner) {
  // These settings match the published defaults (ParentColor false, clWindow, TabStop true), so a
  // fresh view stores none of them.
  SetControlStyle({});
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 250, 150);
  fColumns.OnUpdate = [this](TCollectionItem*) { SendColumns(); };
  // A non-null item means only that row changed. A null item means the rows as a whole must be
  // resent.
  fItems.OnUpdate = [this](TCollectionItem* item) {
    if (item != nullptr) {
      // The cast holds because fItems is a typed collection of TListItem.
      ItemChanged(static_cast<const TListItem&>(*item));
    } else {
      SendRows();
    }
  };
}

void TCustomListView::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = controls::kListViewClass;
  // Report mode is always set, because TViewStyle offers no other view.
  params.style |= controls::LVS_REPORT;
  // These four fields are inverted into style bits: each bit is added only when its flag is off.
  if (!fHideSelection) params.style |= controls::LVS_SHOWSELALWAYS;
  if (!fMultiSelect) params.style |= controls::LVS_SINGLESEL;
  if (!fShowColumnHeaders) params.style |= controls::LVS_NOCOLUMNHEADER;
  if (!fColumnClick) params.style |= controls::LVS_NOSORTHEADER;
  if (fBorderStyle == TBorderStyle::bsSingle) params.exStyle |= wm::WS_EX_CLIENTEDGE;
}

void TCustomListView::InitializeWindow() {
  TWinControl::InitializeWindow();
  // Pushes everything held while no window existed. The Send methods do nothing without a handle,
  // so this call is where that state first reaches the window.
  SendExtendedStyle();
  SendColumns();
  SendRows();
}

// HideSelection, MultiSelect, ShowColumnHeaders and ColumnClick are read only in CreateParams, so
// a change must recreate the window. An unchanged value returns early to avoid a needless
// recreate.
void TCustomListView::SetStyleFlag(bool& field, bool value) {
  if (value == field) return;
  field = value;
  RecreateWnd();
}

void TCustomListView::SetHideSelection(bool value) { SetStyleFlag(fHideSelection, value); }
void TCustomListView::SetMultiSelect(bool value) { SetStyleFlag(fMultiSelect, value); }
void TCustomListView::SetShowColumnHeaders(bool value) { SetStyleFlag(fShowColumnHeaders, value); }
void TCustomListView::SetColumnClick(bool value) { SetStyleFlag(fColumnClick, value); }

void TCustomListView::SetBorderStyle(TBorderStyle value) {
  if (value == fBorderStyle) return;
  fBorderStyle = value;
  RecreateWnd();
}

void TCustomListView::SetRowSelect(bool value) {
  fRowSelect = value;
  // The change takes effect without recreating the window. Before a handle exists this does
  // nothing, and InitializeWindow applies the value later.
  SendExtendedStyle();
}

void TCustomListView::SetGridLines(bool value) {
  fGridLines = value;
  SendExtendedStyle();
}

void TCustomListView::SendExtendedStyle() {
  if (!HandleAllocated()) return;
  // The mask names both flags, so a cleared field clears its bit. With RowSelect on and GridLines
  // off, bits is LVS_EX_FULLROWSELECT and grid lines are removed.
  const LParam bits = (fRowSelect ? controls::LVS_EX_FULLROWSELECT : 0) | (fGridLines ? controls::LVS_EX_GRIDLINES : 0);
  Windows().sendMessage(Handle(), controls::LVM_SETEXTENDEDSTYLE,
                        controls::LVS_EX_FULLROWSELECT | controls::LVS_EX_GRIDLINES, bits);
}

namespace {

int ColumnFormat(TAlignment a) {
  switch (a) {
    case TAlignment::taRightJustify: return controls::LVCFMT_RIGHT;
    case TAlignment::taCenter: return controls::LVCFMT_CENTER;
    // taLeftJustify and any other value map to left alignment.
    default: return controls::LVCFMT_LEFT;
  }
}

}  // namespace

void TCustomListView::SendColumns() {
  if (!HandleAllocated()) return;
  wm::WindowSystem& ws = Windows();
  const Hwnd h = Handle();
  while (ws.sendMessage(h, controls::LVM_GETCOLUMNCOUNT) > 0) ws.sendMessage(h, controls::LVM_DELETECOLUMN, 0);
  for (int i = 0; i < fColumns.Count(); ++i) {
    const TListColumn& c = fColumns.Items(i);
    const controls::ListViewColumn column{c.Caption(), c.Width(), ColumnFormat(c.Alignment())};
    ws.sendMessage(h, controls::LVM_INSERTCOLUMN, WParam(i), wm::pointerToLParam(&column));
  }
}

void TCustomListView::SendRows() {
  if (!HandleAllocated()) return;
  // Everything sent inside this loop raises notifications the view itself caused, so Notified
  // ignores them while fSending is set.
  fSending = true;
  Windows().sendMessage(Handle(), controls::LVM_DELETEALLITEMS);
  for (int i = 0; i < fItems.Count(); ++i) {
    const TListItem& item = fItems.Items(i);
    // The row is inserted at its collection index with its caption. SendRow then sets cell 0 again
    // and fills the sub-item cells.
    Windows().sendMessage(Handle(), controls::LVM_INSERTITEM, WParam(i), wm::pointerToLParam(&item.Caption()));
    SendRow(item);
    SendSelection(item);
  }
  fSending = false;
}

void TCustomListView::SendRow(const TListItem& item) {
  // The row index is the item's collection index, which matches the window only because SendRows
  // inserts rows in that same order.
  const WParam row = WParam(item.Index());
  controls::ListViewText first{0, item.Caption()};
  Windows().sendMessage(Handle(), controls::LVM_SETITEMTEXT, row, wm::pointerToLParam(&first));
  for (int j = 0; j < item.SubItems().Count(); ++j) {
    // Sub-item j goes to cell j + 1, because cell 0 holds the caption.
    const controls::ListViewText cell{j + 1, item.SubItems()[j]};
    Windows().sendMessage(Handle(), controls::LVM_SETITEMTEXT, row, wm::pointerToLParam(&cell));
  }
}

void TCustomListView::SendSelection(const TListItem& item) {
  // The mask limits the change to the selected bit: the state is either that bit or zero, so other
  // item states stay as they are.
  const controls::ListViewState state{item.Selected() ? controls::LVIS_SELECTED : 0u, controls::LVIS_SELECTED};
  Windows().sendMessage(Handle(), controls::LVM_SETITEMSTATE, WParam(item.Index()), wm::pointerToLParam(&state));
}

void TCustomListView::ItemChanged(const TListItem& item) {
  if (!HandleAllocated()) return;
  // This is guarded like SendRows, so the selection pushed here is not reported back as a user
  // change.
  fSending = true;
  SendRow(item);
  SendSelection(item);
  fSending = false;
}

TListItem* TCustomListView::Selected() const {
  for (int i = 0; i < fItems.Count(); ++i) {
    // Returns the first selected item in collection order. With MultiSelect more items may be
    // selected.
    if (fItems.Items(i).Selected()) return &fItems.Items(i);
  }
  return nullptr;
}

void TCustomListView::SetSelected(TListItem* item) {
  for (int i = 0; i < fItems.Count(); ++i) {
    TListItem& it = fItems.Items(i);
    // Each item is told whether it is the chosen one. Items that don't change send nothing,
    // because SetSelected returns early.
    it.SetSelected(&it == item);
  }
}

int TCustomListView::ItemIndex() const {
  const TListItem* item = Selected();
  return item != nullptr ? item->Index() : -1;
}

void TCustomListView::SetItemIndex(int index) {
  // Any out-of-range index, including -1, clears the selection.
  SetSelected(index >= 0 && index < fItems.Count() ? &fItems.Items(index) : nullptr);
}

void TCustomListView::Notified(const TMessage& m) {
  const auto* header = wm::pointerFromParam<const controls::NotifyHeader>(m.LParam);
  if (header == nullptr) return;
  switch (header->code) {
    case controls::NM_CLICK: Click(); break;
    case controls::NM_DBLCLK: DblClick(); break;
    case controls::LVN_ITEMCHANGED: {
      const auto* note = wm::pointerFromParam<const controls::ListViewNotify>(m.LParam);
      // Skips the view's own pushes and any row index outside the collection.
      if (fSending || note->item < 0 || note->item >= fItems.Count()) break;
      const bool selected = (note->newState & controls::LVIS_SELECTED) != 0;
      TListItem& item = fItems.Items(note->item);
      // fSelected is written directly rather than through SetSelected, so no Changed fires and the
      // window is not sent back the state it just reported. OnSelectItem runs only when the stored
      // state actually differs.
      if (item.fSelected == selected) break;
      item.fSelected = selected;
      OnSelectItem(this, &item, selected);
      break;
    }
    default: break;
  }
}

void TCustomListView::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    Notified(m);
    // The notification is answered here with result 0 and is not passed to the base WndProc.
    m.Result = 0;
    return;
  }
  TWinControl::WndProc(m);
}

}  // namespace dz::fw
