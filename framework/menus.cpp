/*
 * Implements menu items as a tree linked by fParent, and menus that each own a root item and build
 * a window-system menu from that tree on demand. Each setter that changes a value, and each insert
 * or removal, calls Changed. Changed walks up to the root's menu and calls MenuChanged, which
 * drops the built handle so the next Handle call rebuilds it. Build hands out command ids from the
 * menu's counter and stores each item as its entry's data, and a returned command finds its item
 * again through FindItem. TMainMenu also tells its form of changes, and TPopupMenu runs the menu
 * on a form and dispatches the chosen command.
 */
#include "framework/menus.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/colors.h"
#include "framework/errors.h"
#include "framework/form.h"
#include "platform/wm/menu_loop.h"
#include "platform/wm/window_system.h"

namespace dz::fw {

// ---- TMenuItem

const TClassInfo& TMenuItem::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TMenuItem>("TMenuItem", TComponent::StaticClass())
          .Creatable()
          .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
          .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
          .Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
          .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
          .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
          .Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false)
          .String("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
          .Event("OnClick", &TMenuItem::OnClick)
          .Build();
  return info;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

void TMenuItem::BeforeDestruction() {
  // Sub-items owned elsewhere (by the form) outlive this one only as free items.
  for (TMenuItem* item : std::vector<TMenuItem*>(fItems)) item->fParent = nullptr;
  fItems.clear();
  if (fParent != nullptr) fParent->Remove(*this);
  TComponent::BeforeDestruction();
}

template <class T>
static void Assign(TMenuItem& item, T& field, T value, void (TMenuItem::*changed)()) {
  if (field == value) return;
  field = std::move(value);
  (item.*changed)();
}

void TMenuItem::SetCaption(std::string_view caption) { Assign(*this, fCaption, std::string(caption), &TMenuItem::Changed); }
void TMenuItem::SetChecked(bool value) { Assign(*this, fChecked, value, &TMenuItem::Changed); }
void TMenuItem::SetRadioItem(bool value) { Assign(*this, fRadioItem, value, &TMenuItem::Changed); }
void TMenuItem::SetEnabled(bool value) { Assign(*this, fEnabled, value, &TMenuItem::Changed); }
void TMenuItem::SetVisible(bool value) { Assign(*this, fVisible, value, &TMenuItem::Changed); }
void TMenuItem::SetDefault(bool value) { Assign(*this, fDefault, value, &TMenuItem::Changed); }
void TMenuItem::SetShortCut(std::string_view text) { Assign(*this, fShortCut, std::string(text), &TMenuItem::Changed); }

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError("Menu item index out of bounds (" + std::to_string(index) + ")");
  return fItems[std::size_t(index)];
}

void TMenuItem::Insert(int index, TMenuItem& item) {
  if (index < 0 || index > Count()) throw EListError("Menu item index out of bounds (" + std::to_string(index) + ")");
  // Walks from this item up to the root. Meeting the item on the way means the insert would create
  // a cycle, for example putting A under its own grandchild.
  for (const TMenuItem* p = this; p != nullptr; p = p->fParent) {
    if (p == &item) throw EInvalidOperation("Menu item " + item.Name() + " cannot be inside itself");
  }
  // The fMenu test also rejects a menu's root item, which has no parent but already belongs to a
  // menu.
  if (item.fParent != nullptr || item.fMenu != nullptr) throw EListError("Menu item " + item.Name() + " is already in a menu");
  fItems.insert(fItems.begin() + index, &item);
  item.fParent = this;
  Changed();
}

void TMenuItem::Remove(TMenuItem& item) {
  auto it = std::find(fItems.begin(), fItems.end(), &item);
  // An item that is not a direct child is ignored, and Changed is not called.
  if (it == fItems.end()) return;
  fItems.erase(it);
  item.fParent = nullptr;
  Changed();
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->fParent != nullptr) root = root->fParent;
  return root->fMenu;
}

void TMenuItem::Changed() {
  // A menu that is being destroyed is not told of changes.
  if (TMenu* menu = GetParentMenu(); menu != nullptr && !menu->IsDestroying()) menu->MenuChanged();
}

void TMenuItem::Click() {
  // Disabled items ignore clicks, including those that arrive through DispatchCommand.
  if (fEnabled) OnClick(this);
}

void TMenuItem::MeasureItem(TCanvas& canvas, int& width, int& height) {
  if (OnMeasureItem) {
    OnMeasureItem(this, canvas, width, height);
    return;
  }
  const wm::MenuText text = wm::splitMenuText(fCaption);
  const gfx::Size label = canvas.TextExtent(text.label);
  // With a 40x16 label and a shortcut 30 wide, the gap is 2*16+30 = 62, so the width grows to at
  // least 40+62+32 = 134 and the height to at least 20. Both only grow, so the widest item sets
  // the size.
  const int gap = fShortCut.empty() ? 0 : 2 * label.height + canvas.TextWidth(fShortCut);
  width = std::max(width, label.width + gap + 2 * label.height);
  height = std::max(height, label.height + 4);
}

void TMenuItem::DrawItem(TCanvas& canvas, const Rect& rect, bool selected) {
  if (OnDrawItem) {
    OnDrawItem(this, canvas, rect, selected);
    return;
  }
  canvas.Brush().SetColor(selected ? clHighlight : clBtnFace);
  canvas.FillRect(rect);
  canvas.Font().SetColor(!fEnabled ? clGrayText : selected ? clHighlightText : clBtnText);
  const wm::MenuText text = wm::splitMenuText(fCaption);
  const int h = canvas.TextHeight(text.label);
  // The label is indented by its own height and centred vertically in the entry.
  canvas.TextOut(rect.left + h, rect.top + (rect.height() - h) / 2, text.label);
}

TComponent* TMenuItem::GetParentComponent() const {
  // Direct children of a menu's root name the TMenu as their parent component, and deeper items
  // name their item. The root itself is hidden.
  if (fParent != nullptr && fParent->fMenu != nullptr) return fParent->fMenu;
  return fParent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* item = As<TMenuItem>(parent)) {
    item->Add(*this);
  } else if (auto* menu = As<TMenu>(parent)) {
    menu->Items().Add(*this);
  } else {
    throw EComponentError(Name() + " is a menu item and cannot be placed inside " + parent->Name() + " (" +
                          parent->ClassName() + ")");
  }
}

void TMenuItem::GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const {
  for (TMenuItem* item : fItems) {
    // Only sub-items owned by root are listed. Items owned by another component are written under
    // that owner instead.
    if (item->Owner() == root) proc(*item);
  }
}

wm::MenuItem TMenuItem::Entry(bool ownerDraw) const {
  wm::MenuItem entry;
  if (IsLine()) {
    entry.flags = wm::MF_SEPARATOR;
    return entry;
  }
  // The shortcut follows a tab after the caption, e.g. "Save\tCtrl+S".
  entry.text = fShortCut.empty() ? fCaption : fCaption + "\t" + fShortCut;
  entry.id = fCommand;
  if (!fEnabled) entry.flags |= wm::MF_GRAYED;
  if (fChecked) entry.flags |= wm::MF_CHECKED;
  if (fRadioItem) entry.flags |= wm::MF_RADIOCHECK;
  if (fDefault) entry.flags |= wm::MF_DEFAULT;
  if (ownerDraw) entry.flags |= wm::MF_OWNERDRAW;
  // The item's address travels as entry data, so measure and draw callbacks can reach the item.
  entry.data = reinterpret_cast<std::uintptr_t>(this);
  return entry;
}

// ---- TMenu

const TClassInfo& TMenu::StaticClass() {
  static const TClassInfo info = ClassBuilder<TMenu>("TMenu", TComponent::StaticClass())
                                     .Boolean("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw, false)
                                     .Build();
  return info;
}

// The root item has no owner and lives in fItems. Setting its fMenu lets GetParentMenu reach this
// menu from any descendant.
TMenu::TMenu(TComponent* owner) : TComponent(owner), fItems(MakeOwned<TMenuItem>(nullptr)) { fItems->fMenu = this; }

void TMenu::BeforeDestruction() {
  DestroyHandle();
  TComponent::BeforeDestruction();
}

void TMenu::SetOwnerDraw(bool value) {
  if (value == fOwnerDraw) return;
  fOwnerDraw = value;
  MenuChanged();
}

void TMenu::DestroyHandle() {
  // A null fWindows means the menu was never built, so there is nothing to destroy.
  if (fWindows != nullptr && fHandle) fWindows->menus().destroy(fHandle);
  fHandle = {};
}

// The menu is not rebuilt here: it is dropped, and Handle builds it again when next asked.
void TMenu::MenuChanged() { DestroyHandle(); }

void TMenu::Loaded() {
  TComponent::Loaded();
  // Items read from a layout may not match a menu built earlier, so that menu is dropped.
  MenuChanged();
}

wm::Hmenu TMenu::Handle(wm::WindowSystem& ws) {
  // The built menu is reused only for the same window system and only while that system still
  // knows the handle.
  if (fHandle && fWindows == &ws && ws.menus().isMenu(fHandle)) return fHandle;
  DestroyHandle();
  fWindows = &ws;
  fHandle = Build(ws, *fItems);
  return fHandle;
}

wm::Hmenu TMenu::Build(wm::WindowSystem& ws, const TMenuItem& parent) {
  const wm::Hmenu menu = ws.menus().create();
  for (TMenuItem* item : parent.fItems) {
    // A hidden item is skipped along with its whole subtree.
    if (!item->fVisible) continue;
    // Ids are handed out once and kept across rebuilds. The first build numbers items 1, 2, 3 in
    // walk order, and 0 means not yet assigned.
    if (item->fCommand == 0) item->fCommand = NextCommand();
    wm::MenuItem entry = item->Entry(fOwnerDraw);
    // A separator never gets a submenu, even if it has sub-items.
    if (!item->fItems.empty() && !item->IsLine()) entry.submenu = Build(ws, *item);
    ws.menus().append(menu, std::move(entry));
  }
  return menu;
}

static TMenuItem* FindIn(const TMenuItem& parent, unsigned command) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    if (item->Command() == command) return item;
    if (TMenuItem* found = FindIn(*item, command)) return found;
  }
  return nullptr;
}

// Unassigned items carry 0, so a 0 command returns null and never matches an unbuilt item.
TMenuItem* TMenu::FindItem(unsigned command) const { return command == 0 ? nullptr : FindIn(*fItems, command); }

static bool Contains(const TMenuItem& parent, const TMenuItem* target) {
  for (int i = 0; i < parent.Count(); ++i) {
    if (parent.Items(i) == target || Contains(*parent.Items(i), target)) return true;
  }
  return false;
}

bool TMenu::ContainsItem(const TMenuItem* item) const { return Contains(*fItems, item); }

bool TMenu::DispatchCommand(unsigned command) {
  TMenuItem* item = FindItem(command);
  if (item == nullptr) return false;
  item->Click();
  return true;
}

void TMenu::GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const {
  fItems->GetChildren(proc, root);
}

// ---- TMainMenu

const TClassInfo& TMainMenu::StaticClass() {
  static const TClassInfo info = ClassBuilder<TMainMenu>("TMainMenu", TMenu::StaticClass()).Creatable().Build();
  return info;
}

void TMainMenu::MenuChanged() {
  TMenu::MenuChanged();
  // The form is not told while the menu is loading. Loaded calls MenuChanged once loading ends.
  if (fForm != nullptr && !IsLoading()) fForm->MenuChanged();
}

// ---- TPopupMenu

const TClassInfo& TPopupMenu::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TPopupMenu>("TPopupMenu", TMenu::StaticClass()).Creatable().Event("OnPopup", &TPopupMenu::OnPopup).Build();
  return info;
}

void TPopupMenu::SetPopupComponent(TControl* control) {
  // The free notification moves to the new control, so only the current one can clear
  // fPopupComponent.
  if (fPopupComponent != nullptr) RemoveFreeNotification(fPopupComponent);
  fPopupComponent = control;
  if (control != nullptr) FreeNotification(control);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  // When the control is destroyed the pointer is cleared, so Popup never reaches a freed control.
  if (operation == TOperation::opRemove && component == fPopupComponent) fPopupComponent = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  // The form of PopupComponent comes first, then a form that owns the menu.
  TCustomForm* form = fPopupComponent != nullptr ? fPopupComponent->ParentForm() : nullptr;
  if (form == nullptr) form = As<TCustomForm>(Owner());
  if (form == nullptr) throw EInvalidOperation("Popup menu '" + Name() + "' has no form to open on");
  OnPopup(this);
  wm::WindowSystem& ws = form->Windows();
  // With TPM_RETURNCMD the chosen id comes back instead of being posted, and an empty result means
  // the menu was dismissed.
  const std::optional<unsigned> command = ws.trackPopupMenu(Handle(ws), wm::TPM_RETURNCMD, {x, y}, form->Handle());
  if (command) DispatchCommand(*command);
}

}  // namespace dz::fw
