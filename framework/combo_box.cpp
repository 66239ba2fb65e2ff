/*
 * Runs the platform combo box control as a drop-down list. While no window exists, the choices
 * live in fItems and the selection in fItemIndex. Once the handle exists, the window holds the
 * live selection, and ItemsChanged pushes the whole list into it after each change to Items.
 * DestroyWnd copies the selection back before the window goes, so a new window can restore it. A
 * selection change reported by the control updates fItemIndex and raises OnChange.
 */
#include "framework/combo_box.h"

#include "framework/class_builder.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/control_messages.h"

namespace dz::fw {

const TClassInfo& TCustomComboBox::StaticClass() {
  // Text gets a null setter and is never stored, because it follows from Items and ItemIndex.
  // Color is stored only while ParentColor is off.
  static const TClassInfo info =
      ClassBuilder<TCustomComboBox>("TCustomComboBox", TWinControl::StaticClass())
          .Publish({"Align", "Enabled", "Font", "ParentFont", "Visible", "ShowHint", "TabOrder", "OnEnter", "OnExit",
                    "OnKeyDown", "OnKeyUp", "OnKeyPress"})
          .Boolean("ParentColor", &TCustomComboBox::ParentColor, &TCustomComboBox::SetParentColor, false)
          .Color("Color", &TCustomComboBox::Color, &TCustomComboBox::SetColor, clWindow)
          .StoredIf([](const TCustomComboBox& c) { return !c.ParentColor(); })
          .Boolean("TabStop", &TCustomComboBox::TabStop, &TCustomComboBox::SetTabStop, true)
          .Strings("Items", &TCustomComboBox::Items)
          .Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex, -1)
          .String("Text", &TCustomComboBox::Text, nullptr)
          .StoredIf([](const TCustomComboBox&) { return false; })
          .Event("OnChange", &TCustomComboBox::OnChange)
          .Build();
  return info;
}

const TClassInfo& TComboBox::StaticClass() {
  static const TClassInfo info = ClassBuilder<TComboBox>("TComboBox", TCustomComboBox::StaticClass()).Creatable().Build();
  return info;
}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
  // An empty style means csAcceptsControls is absent, so TControl::SetParent refuses to place
  // controls inside a combo box.
  SetControlStyle({});
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 145, 21);
  // Every edit of Items rebuilds the window's list and re-applies the selection.
  fItems.OnChange = [this] { ItemsChanged(); };
}

void TCustomComboBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.baseClass = controls::kComboBoxClass;
  params.style |= controls::CBS_DROPDOWNLIST;
}

void TCustomComboBox::InitializeWindow() {
  TWinControl::InitializeWindow();
  // Fills the fresh window from fItems and restores fItemIndex.
  ItemsChanged();
}

void TCustomComboBox::DestroyWnd() {
  // The live selection is read from the window before it goes, so a recreated window shows the
  // same choice.
  fItemIndex = ItemIndex();
  TWinControl::DestroyWnd();
}

void TCustomComboBox::ItemsChanged() {
  // While loading, an out-of-range index is kept, because Items may be read after ItemIndex;
  // Loaded checks it later. Otherwise, shrinking Items from 5 to 2 with index 4 resets the index
  // to -1.
  if (!IsLoading() && fItemIndex >= fItems.Count()) fItemIndex = -1;
  if (!HandleAllocated()) return;
  wm::WindowSystem& ws = Windows();
  const Hwnd h = Handle();
  ws.sendMessage(h, controls::CB_RESETCONTENT);
  for (const std::string& item : fItems.Lines()) ws.sendMessage(h, controls::CB_ADDSTRING, 0, wm::pointerToLParam(&item));
  // WParam(-1) leaves no item selected.
  ws.sendMessage(h, controls::CB_SETCURSEL, WParam(fItemIndex));
}

int TCustomComboBox::ItemIndex() const {
  // Handle() is not const, so the cast is needed to query the window from this const getter.
  if (HandleAllocated()) return int(Windows().sendMessage(const_cast<TCustomComboBox*>(this)->Handle(), controls::CB_GETCURSEL));
  return fItemIndex;
}

void TCustomComboBox::CheckIndex(int index) const {
  if (index < -1 || index >= fItems.Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

void TCustomComboBox::SetItemIndex(int index) {
  // During loading the check is skipped, because Items may not be read yet.
  if (!IsLoading()) CheckIndex(index);
  fItemIndex = index;
  if (HandleAllocated()) Windows().sendMessage(Handle(), controls::CB_SETCURSEL, WParam(index));
}

void TCustomComboBox::Loaded() {
  TWinControl::Loaded();
  // Validates the index read from the layout once Items is complete; throws EListError if it is
  // still out of range.
  CheckIndex(fItemIndex);
}

std::string TCustomComboBox::GetText() const {
  const int index = ItemIndex();
  // Guards against an index the window reports outside the list, giving empty text.
  return index >= 0 && index < fItems.Count() ? fItems[index] : std::string();
}

void TCustomComboBox::WndProc(TMessage& m) {
  // Every CN_COMMAND is consumed here; only a selection change updates the cached index and raises
  // OnChange.
  if (m.Msg == CN_COMMAND) {
    if (wm::hiWord(m.WParam) == controls::CBN_SELCHANGE) {
      fItemIndex = ItemIndex();
      OnChange(this);
    }
    return;
  }
  TWinControl::WndProc(m);
}

}  // namespace dz::fw
