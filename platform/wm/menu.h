#pragma once
// Menus: lists of entries (text with an "&" mnemonic and a Tab-separated shortcut text, a
// command id, an optional submenu, state and type flags) named by handles that are never
// reused, so a handle of a destroyed menu stays detectably dead. A menu is a window's menu
// bar, a window's system menu or a popup; the menu loop (menu_loop.h) shows them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/wm/types.h"

namespace dz::gfx {
class DeviceContext;
}

namespace dz::wm {

class Hmenu {
 public:
  constexpr Hmenu() = default;
  constexpr explicit Hmenu(std::uint32_t value) : value_(value) {}
  constexpr std::uint32_t value() const { return value_; }
  constexpr explicit operator bool() const { return value_ != 0; }
  constexpr WParam toWParam() const { return WParam(value_); }
  constexpr LParam toLParam() const { return LParam(value_); }
  static constexpr Hmenu fromParam(std::uintptr_t p) { return Hmenu(std::uint32_t(p)); }
  static constexpr Hmenu fromParam(std::intptr_t p) { return Hmenu(std::uint32_t(p)); }
  friend constexpr bool operator==(Hmenu, Hmenu) = default;

 private:
  std::uint32_t value_ = 0;
};

// Entry flags: state and type together.
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_GRAYED = 0x0001;     // shown gray, cannot be chosen
constexpr unsigned MF_DISABLED = 0x0002;   // cannot be chosen
constexpr unsigned MF_CHECKED = 0x0008;
constexpr unsigned MF_POPUP = 0x0010;      // set when the entry has a submenu
constexpr unsigned MF_HILITE = 0x0080;     // the entry is selected in an open menu
constexpr unsigned MF_OWNERDRAW = 0x0100;  // the owner measures and draws it
constexpr unsigned MF_RADIOCHECK = 0x0200; // a check shows as a bullet
constexpr unsigned MF_SEPARATOR = 0x0800;
constexpr unsigned MF_DEFAULT = 0x1000;    // the default entry, drawn bold
constexpr unsigned MF_SYSMENU = 0x2000;    // WM_MENUSELECT: the entry belongs to the system menu
constexpr unsigned MF_MOUSESELECT = 0x8000;  // WM_MENUSELECT: selected with the mouse
constexpr unsigned kMenuUnusable = MF_GRAYED | MF_DISABLED;

// How an entry is named: by its position in the menu, or by its command id (searched in the
// menu and, depth first, in its submenus).
enum class MenuBy { Position, Command };

struct MenuItem {
  std::string text;  // "&File\tCtrl+F"; empty for a separator
  unsigned id = 0;
  unsigned flags = MF_STRING;
  Hmenu submenu;
  std::uintptr_t data = 0;  // the application's value, handed to owner-drawing

  bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool isUsable() const { return !isSeparator() && !(flags & kMenuUnusable); }
};

// An entry made in one expression, for building menus.
inline MenuItem menuEntry(std::string text, unsigned id, unsigned flags = MF_STRING, Hmenu submenu = {}) {
  return {std::move(text), id, flags, submenu};
}

// The text of an entry split for display: the label without "&" (a doubled "&&" shows one),
// the position of the underlined character in the label (npos: none), the shortcut text and
// the mnemonic in lower case (0: none).
struct MenuText {
  std::string label;
  std::size_t underline = std::string::npos;
  std::string shortcut;
  char32_t mnemonic = 0;
};
MenuText splitMenuText(std::string_view text);
// Lower-cases ASCII letters, for comparing mnemonics with typed characters.
char32_t foldMnemonic(char32_t c);

// Owner-drawn entries: the owner of the menu gets WM_MEASUREITEM (lParam MeasureItemStruct*)
// before the menu opens and WM_DRAWITEM (lParam DrawItemStruct*) for every paint of the entry.
constexpr unsigned ODT_MENU = 1;
constexpr unsigned ODA_DRAWENTIRE = 1;
constexpr unsigned ODS_SELECTED = 0x01;
constexpr unsigned ODS_GRAYED = 0x02;
constexpr unsigned ODS_DISABLED = 0x04;
constexpr unsigned ODS_CHECKED = 0x08;

struct MeasureItemStruct {
  unsigned ctlType = ODT_MENU;
  unsigned itemId = 0;
  int itemWidth = 0;   // to be filled in
  int itemHeight = 0;  // to be filled in (starts at the menu's entry height)
  std::uintptr_t itemData = 0;
};

struct DrawItemStruct {
  unsigned ctlType = ODT_MENU;
  unsigned itemId = 0;
  unsigned itemAction = ODA_DRAWENTIRE;
  unsigned itemState = 0;  // ODS_*
  Hwnd hwndItem;           // the menu window
  Hmenu menu;
  gfx::DeviceContext* dc = nullptr;
  gfx::Rect rect;          // in the context's coordinates
  std::uintptr_t itemData = 0;
};

// Every menu of one window system.
class MenuStore {
 public:
  struct Location {
    Hmenu menu;
    int position = 0;
  };

  Hmenu create();
  // Destroys the menu and the submenus of its entries. False for a dead handle.
  bool destroy(Hmenu m);
  bool isMenu(Hmenu m) const { return menus_.count(m.value()) != 0; }
  // -1 for a dead handle.
  int itemCount(Hmenu m) const;
  // The entries; null for a dead handle.
  const std::vector<MenuItem>* items(Hmenu m) const;

  // Inserts before `position` (-1 or the count: at the end). False for a dead menu, a
  // position out of range, a dead submenu or a submenu that would contain its own menu.
  bool insert(Hmenu m, int position, MenuItem item);
  bool append(Hmenu m, MenuItem item) { return insert(m, -1, std::move(item)); }
  // Takes the entry out; its submenu lives on.
  bool remove(Hmenu m, unsigned which, MenuBy by);
  // Takes the entry out and destroys its submenu.
  bool erase(Hmenu m, unsigned which, MenuBy by);
  std::optional<MenuItem> item(Hmenu m, unsigned which, MenuBy by) const;
  // Replaces the entry (same checks as insert).
  bool modify(Hmenu m, unsigned which, MenuBy by, MenuItem item);
  // Sets the flags under `mask` to `bits`; returns the previous flags (nothing when not found).
  std::optional<unsigned> setFlags(Hmenu m, unsigned which, MenuBy by, unsigned mask, unsigned bits);
  std::optional<Location> locate(Hmenu m, unsigned which, MenuBy by) const;

 private:
  bool acceptsSubmenu(Hmenu m, const MenuItem& item) const;
  bool contains(Hmenu tree, Hmenu target) const;

  std::unordered_map<std::uint32_t, std::vector<MenuItem>> menus_;
  std::uint32_t next_ = 0x10;
};

}  // namespace dz::wm
