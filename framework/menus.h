#pragma once
// Menus over the window system's menus. A TMenuItem is one entry (a caption with an "&"
// mnemonic, "-" for a separator) with its sub-items; a TMenu holds a root item whose sub-items
// are the menu's entries. A TMainMenu is a form's menu bar (TCustomForm::Menu), a TPopupMenu a
// control's context menu (TControl::PopupMenu).
//
// The window-system menu is built from the items when it is first needed and rebuilt after any
// change, so it always matches them. Every entry carries a command id unique in its menu and
// its item as data; a chosen command finds its item and runs its OnClick. With OwnerDraw the
// entries are owner-drawn: the form answers WM_MEASUREITEM and WM_DRAWITEM through the items.
#include <string>
#include <string_view>
#include <vector>

#include "framework/component.h"
#include "framework/events.h"
#include "framework/graphics.h"
#include "platform/wm/menu.h"

namespace dz::wm {
class WindowSystem;
}

namespace dz::fw {

class TMenu;
class TCustomForm;
class TControl;

class TMenuItem : public TComponent {
  DZ_CLASS(TMenuItem)

 public:
  explicit TMenuItem(TComponent* owner);

  const std::string& Caption() const { return fCaption; }
  void SetCaption(std::string_view caption);
  // "-" makes the item a separator.
  bool IsLine() const { return fCaption == "-"; }
  bool Checked() const { return fChecked; }
  void SetChecked(bool value);
  // A check shows as a bullet.
  bool RadioItem() const { return fRadioItem; }
  void SetRadioItem(bool value);
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool value);
  // A hidden item is left out of the window-system menu.
  bool Visible() const { return fVisible; }
  void SetVisible(bool value);
  // The default item is drawn bold.
  bool Default() const { return fDefault; }
  void SetDefault(bool value);
  // The shortcut text shown after the caption ("Ctrl+S").
  const std::string& ShortCut() const { return fShortCut; }
  void SetShortCut(std::string_view text);

  int Count() const { return int(fItems.size()); }
  // EListError for an index outside 0..Count-1.
  TMenuItem* Items(int index) const;
  // The sub-item inserted at `index` (Count: at the end). EListError for a bad index or an
  // item that is already somewhere; EInvalidOperation for an item that would contain itself.
  void Insert(int index, TMenuItem& item);
  void Add(TMenuItem& item) { Insert(Count(), item); }
  void Remove(TMenuItem& item);
  TMenuItem* Parent() const { return fParent; }
  // The menu this item belongs to, through its parents (null for a free item).
  TMenu* GetParentMenu() const;
  unsigned Command() const { return fCommand; }

  TNotifyEvent OnClick;
  // Owner-drawn items: the size to reserve and the drawing. Without handlers the caption is
  // measured and drawn in the canvas's font.
  TEvent<TObject*, TCanvas&, int&, int&> OnMeasureItem;
  TEvent<TObject*, TCanvas&, Rect, bool> OnDrawItem;

  virtual void Click();
  // Owner-drawing: the default measures the caption and shortcut, the default drawing fills
  // the entry and writes the caption; the handlers above take over.
  void MeasureItem(TCanvas& canvas, int& width, int& height);
  void DrawItem(TCanvas& canvas, const Rect& rect, bool selected);

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class TMenu;
  void Changed();
  wm::MenuItem Entry(bool ownerDraw) const;

  std::string fCaption;
  std::string fShortCut;
  bool fChecked = false;
  bool fRadioItem = false;
  bool fEnabled = true;
  bool fVisible = true;
  bool fDefault = false;
  unsigned fCommand = 0;
  TMenuItem* fParent = nullptr;
  TMenu* fMenu = nullptr;  // set on a menu's root item only
  std::vector<TMenuItem*> fItems;
};

class TMenu : public TComponent {
  DZ_CLASS(TMenu)

 public:
  explicit TMenu(TComponent* owner);

  TMenuItem& Items() { return *fItems; }
  const TMenuItem& Items() const { return *fItems; }
  bool OwnerDraw() const { return fOwnerDraw; }
  void SetOwnerDraw(bool value);

  // The window-system menu built from the items (made now when it is out of date).
  wm::Hmenu Handle(wm::WindowSystem& ws);
  // The item with that command id, or null.
  TMenuItem* FindItem(unsigned command) const;
  // The item is one of this menu's (at any depth).
  bool ContainsItem(const TMenuItem* item) const;
  // Runs the OnClick of the item with that command id; false when there is none.
  bool DispatchCommand(unsigned command);

  void GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const override;
  void Loaded() override;

 protected:
  void BeforeDestruction() override;
  // The items changed: the built menu is out of date.
  virtual void MenuChanged();
  void DestroyHandle();

 private:
  friend class TMenuItem;
  unsigned NextCommand() { return ++fLastCommand; }
  wm::Hmenu Build(wm::WindowSystem& ws, const TMenuItem& parent);

  TOwned<TMenuItem> fItems;
  bool fOwnerDraw = false;
  unsigned fLastCommand = 0;
  wm::WindowSystem* fWindows = nullptr;
  wm::Hmenu fHandle;
};

// A form's menu bar: its form shows it and is told of every change (CM_MENUCHANGED).
class TMainMenu : public TMenu {
  DZ_CLASS(TMainMenu)

 public:
  using TMenu::TMenu;

 protected:
  void MenuChanged() override;

 private:
  friend class TCustomForm;
  TCustomForm* fForm = nullptr;
};

// A context menu: Popup shows it at a screen point and runs the chosen item's OnClick.
class TPopupMenu : public TMenu {
  DZ_CLASS(TPopupMenu)

 public:
  using TMenu::TMenu;

  // The control it was last opened for (null when opened by Popup alone).
  TControl* PopupComponent() const { return fPopupComponent; }
  void SetPopupComponent(TControl* control);
  // Runs the menu at a screen point, owned by the form of PopupComponent or of the menu's
  // owner; EInvalidOperation when there is no such form.
  void Popup(int x, int y);

  TNotifyEvent OnPopup;

  void Notification(TComponent* component, TOperation operation) override;

 private:
  TControl* fPopupComponent = nullptr;
};

}  // namespace dz::fw
