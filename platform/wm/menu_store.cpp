/*
 * Parses menu text and keeps the menus: a map from a handle value to its item list, where items
 * refer to submenus by handle. Items are found by position within one menu or by command id
 * anywhere in the tree, through locate, which every lookup and edit goes through. insert and
 * modify refuse a submenu that would make a cycle and keep MF_POPUP in step with whether an item
 * has a submenu. destroy and erase free submenus recursively.
 */
#include "platform/gfx/utf8.h"
#include "platform/wm/menu.h"

namespace dz::wm {

// Only ASCII A–Z are folded, so mnemonics match case-insensitively for those letters alone.
char32_t foldMnemonic(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Example: "&Save\tCtrl+S" gives label "Save", underline 0, mnemonic 's' and shortcut "Ctrl+S". In
// the label "&&" is a literal '&', and a trailing single '&' is dropped.
MenuText splitMenuText(std::string_view text) {
  MenuText out;
  const std::size_t tab = text.find('\t');
  if (tab != std::string_view::npos) out.shortcut = std::string(text.substr(tab + 1));
  const std::string_view label = text.substr(0, tab);
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] != '&') {
      out.label += label[i];
      continue;
    }
    if (i + 1 >= label.size()) break;
    if (label[i + 1] == '&') {
      out.label += '&';
      ++i;
      continue;
    }
    // Only the first single '&' sets the mnemonic; later ones are dropped and leave no mark.
    if (out.underline == std::string::npos) {
      out.underline = out.label.size();
      // The mnemonic is read as a whole UTF-8 code point, while underline is that character's byte
      // offset in the label.
      gfx::Utf8Reader reader(label.substr(i + 1));
      out.mnemonic = foldMnemonic(reader.next());
    }
  }
  return out;
}

Hmenu MenuStore::create() {
  const Hmenu m(next_++);
  // operator[] creates the empty item list; handles count up from next_.
  menus_[m.value()];
  return m;
}

bool MenuStore::destroy(Hmenu m) {
  const auto it = menus_.find(m.value());
  if (it == menus_.end()) return false;
  // The list is moved out and erased before recursing, so the iterator is not used after the map
  // changes. A submenu shared by two items is destroyed once; the second call returns false.
  const std::vector<MenuItem> items = std::move(it->second);
  menus_.erase(it);
  for (const MenuItem& item : items) {
    if (item.submenu) destroy(item.submenu);
  }
  return true;
}

int MenuStore::itemCount(Hmenu m) const {
  const auto* list = items(m);
  // -1 tells an unknown menu apart from an empty one.
  return list ? int(list->size()) : -1;
}

const std::vector<MenuItem>* MenuStore::items(Hmenu m) const {
  const auto it = menus_.find(m.value());
  return it == menus_.end() ? nullptr : &it->second;
}

// Depth-first over submenus; it relies on acceptsSubmenu keeping the tree free of cycles.
bool MenuStore::contains(Hmenu tree, Hmenu target) const {
  if (tree == target) return true;
  const auto* list = items(tree);
  if (!list) return false;
  for (const MenuItem& item : *list) {
    if (item.submenu && contains(item.submenu, target)) return true;
  }
  return false;
}

bool MenuStore::acceptsSubmenu(Hmenu m, const MenuItem& item) const {
  if (!item.submenu) return true;
  // Refuses a dead submenu, or one whose tree contains m (m itself included), which would close a
  // cycle.
  return isMenu(item.submenu) && !contains(item.submenu, m);
}

bool MenuStore::insert(Hmenu m, int position, MenuItem item) {
  const auto it = menus_.find(m.value());
  if (it == menus_.end() || !acceptsSubmenu(m, item)) return false;
  std::vector<MenuItem>& list = it->second;
  // A negative position appends, and so does one equal to the size; anything larger fails.
  if (position < 0) position = int(list.size());
  if (position > int(list.size())) return false;
  if (item.submenu) item.flags |= MF_POPUP;
  else item.flags &= ~MF_POPUP;
  list.insert(list.begin() + position, std::move(item));
  return true;
}

std::optional<MenuStore::Location> MenuStore::locate(Hmenu m, unsigned which, MenuBy by) const {
  const auto* list = items(m);
  if (!list) return std::nullopt;
  if (by == MenuBy::Position) {
    if (which >= list->size()) return std::nullopt;
    return Location{m, int(which)};
  }
  // Search by id is depth-first and skips separators and items with submenus. The first match wins
  // and may sit in a submenu, so Location names the menu that actually holds the item.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const MenuItem& item = (*list)[i];
    if (!item.submenu && !item.isSeparator() && item.id == which) return Location{m, int(i)};
    if (item.submenu) {
      if (auto inner = locate(item.submenu, which, by)) return inner;
    }
  }
  return std::nullopt;
}

bool MenuStore::remove(Hmenu m, unsigned which, MenuBy by) {
  const auto at = locate(m, which, by);
  if (!at) return false;
  auto& list = menus_[at->menu.value()];
  // remove detaches the item but leaves its submenu alive; erase below destroys it.
  list.erase(list.begin() + at->position);
  return true;
}

bool MenuStore::erase(Hmenu m, unsigned which, MenuBy by) {
  const auto at = locate(m, which, by);
  if (!at) return false;
  auto& list = menus_[at->menu.value()];
  const Hmenu submenu = list[at->position].submenu;
  list.erase(list.begin() + at->position);
  if (submenu) destroy(submenu);
  return true;
}

std::optional<MenuItem> MenuStore::item(Hmenu m, unsigned which, MenuBy by) const {
  const auto at = locate(m, which, by);
  if (!at) return std::nullopt;
  return items(at->menu)->at(at->position);
}

bool MenuStore::modify(Hmenu m, unsigned which, MenuBy by, MenuItem item) {
  const auto at = locate(m, which, by);
  if (!at || !acceptsSubmenu(at->menu, item)) return false;
  if (item.submenu) item.flags |= MF_POPUP;
  else item.flags &= ~MF_POPUP;
  menus_[at->menu.value()][at->position] = std::move(item);
  return true;
}

std::optional<unsigned> MenuStore::setFlags(Hmenu m, unsigned which, MenuBy by, unsigned mask, unsigned bits) {
  const auto at = locate(m, which, by);
  if (!at) return std::nullopt;
  MenuItem& item = menus_[at->menu.value()][at->position];
  const unsigned previous = item.flags;
  // MF_POPUP is cleared from both mask and bits, so it keeps its value. For example, a mask of
  // MF_POPUP|MF_CHECKED changes only MF_CHECKED.
  const unsigned kept = MF_POPUP;  // follows the submenu, never set by hand
  item.flags = (item.flags & ~(mask & ~kept)) | (bits & mask & ~kept);
  return previous;
}

}  // namespace dz::wm
