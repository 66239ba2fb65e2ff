/*
 * Runs a modal menu session for an owner window, either a popup (runPopup) or the owner's menu bar
 * (runBar). Both end in run(), which pulls messages itself, sends keyboard and mouse input to the
 * menu logic and dispatches everything else until a choice, a cancel or a failure. Open popups
 * form a stack in popups_, each with its own window, layout and selected entry; deeper levels are
 * submenus. The owner's replies to the messages sent along the way may change or destroy menus, so
 * stillValid checks the handles again after each message. finish always closes the popups, clears
 * the bar highlight and releases capture.
 */
#include "platform/wm/menu_loop.h"

#include <algorithm>

#include "platform/wm/window_system.h"

namespace dz::wm {
namespace {

// Sent as the WM_MENUSELECT flags, with id 0 and a null menu, once the loop ends.
constexpr unsigned kClosedFlags = 0xFFFF;

bool isKeyDownMessage(MessageId m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN; }
bool isCharMessage(MessageId m) { return m == WM_CHAR || m == WM_SYSCHAR; }
// Left and right buttons count, in client and non-client areas; the middle button does not.
bool isButtonDown(MessageId m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN;
}
bool isButtonUp(MessageId m) {
  return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_NCLBUTTONUP || m == WM_NCRBUTTONUP;
}

}  // namespace

MenuLoop::MenuLoop(WindowSystem& ws, Hwnd owner, Kind kind, unsigned flags)
    : ws_(ws), owner_(owner), kind_(kind), flags_(flags) {}

MenuPainter MenuLoop::painter() const { return MenuPainter(ws_.settings(), ws_.fonts()); }

std::optional<unsigned> MenuLoop::runPopup(Hmenu menu, gfx::Point at) {
  // Remembering where the cursor started lets handleMouse ignore the release of the click that
  // opened the menu until the pointer moves or a button goes down again.
  startPoint_ = ws_.cursorPos();
  ws_.sendMessage(owner_, WM_ENTERMENULOOP, kind_ == Kind::Popup ? 1 : 0);
  // Capture sends mouse input from anywhere to the owner's queue, so the loop sees clicks outside
  // every menu and can cancel.
  ws_.setCapture(owner_);
  // On failure run() exits at once, and finish returns nothing.
  if (!open(menu, 0, at, at.x, false)) failed_ = true;
  return run();
}

std::optional<unsigned> MenuLoop::runBar(int item, bool openMenu, bool selectFirst) {
  startPoint_ = ws_.cursorPos();
  bar_ = ws_.menu(owner_);
  const int count = ws_.menus().itemCount(bar_);
  // An empty or dead bar returns before any message is sent or capture is taken.
  if (count <= 0) return std::nullopt;
  ws_.sendMessage(owner_, WM_ENTERMENULOOP, 0);
  ws_.setCapture(owner_);
  barIndex_ = std::clamp(item, 0, count - 1);
  redrawBar();
  if (openMenu) openBarMenu(selectFirst);
  return run();
}

std::optional<unsigned> MenuLoop::run() {
  while (!done_ && !failed_ && stillValid()) {
    Message m;
    // A false getMessage means a quit message was taken; it is posted again with its code so the
    // enclosing loop also ends.
    if (!ws_.getMessage(m)) {
      ws_.postQuitMessage(int(m.wParam));
      break;
    }
    // The wait may have run other code, so the menus are checked again before the message is used.
    if (!stillValid()) break;
    // A message-filter hook that handles the message keeps it from the menu.
    if (ws_.callMessageFilter(m, MSGF_MENU)) continue;
    if (isKeyboardMessage(m.message)) {
      handleKey(m);
    } else if (isClientMouseMessage(m.message) || isNonClientMouseMessage(m.message)) {
      handleMouse(m);
    } else {
      ws_.dispatchMessage(m);
    }
  }
  return finish();
}

bool MenuLoop::stillValid() {
  bool valid = ws_.isWindow(owner_) && (kind_ != Kind::MenuBar || ws_.menus().isMenu(bar_));
  for (Popup& p : popups_) {
    const std::vector<MenuItem>* items = ws_.menus().items(p.menu);
    if (!items || !ws_.isWindow(p.window)) {
      valid = false;
      break;
    }
    // A changed entry count makes the stored entry rectangles and the selection meaningless, so
    // both are rebuilt.
    if (items->size() != p.layout.entries.size()) {
      // Entries came or went while the menu was open: lay it out again.
      p.layout = measure(p.menu);
      p.selected = -1;
      const gfx::Size size = windowSize(p.layout);
      ws_.setWindowPos(p.window, {}, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      ws_.invalidateRect(p.window);
    }
  }
  if (!valid) failed_ = true;
  return valid;
}

std::optional<unsigned> MenuLoop::finish() {
  stillValid();  // a menu that died while the loop waited is a failure too
  closeFrom(0);
  // The bar index is cleared before redrawing, so the bar paints without a highlight.
  const int hadBar = barIndex_;
  barIndex_ = -1;
  if (hadBar >= 0) redrawBar();
  if (ws_.isWindow(owner_)) ws_.sendMessage(owner_, WM_MENUSELECT, makeWParam(0, kClosedFlags), 0);
  if (ws_.capture() == owner_) ws_.releaseCapture();
  if (ws_.isWindow(owner_)) ws_.sendMessage(owner_, WM_EXITMENULOOP, kind_ == Kind::Popup ? 1 : 0);
  // A cancel leaves chosen_ empty and returns 0; only a failure returns nothing.
  if (failed_) return std::nullopt;
  return chosen_.value_or(0);
}

// ---- popups

PopupLayout MenuLoop::measure(Hmenu menu) {
  const std::vector<MenuItem>* items = ws_.menus().items(menu);
  if (!items) return {};
  const std::vector<MenuItem> snapshot = *items;  // the owner may change the menu meanwhile
  const int entryHeight = ws_.systemMetric(SM_CYMENU);
  // The painter uses this to ask the owner, via WM_MEASUREITEM, for an entry's size, starting from
  // the standard entry height.
  auto askOwner = [&](int position) {
    MeasureItemStruct mi;
    mi.itemId = snapshot[position].id;
    mi.itemData = snapshot[position].data;
    mi.itemHeight = entryHeight;
    ws_.sendMessage(owner_, WM_MEASUREITEM, 0, pointerToLParam(&mi));
    return gfx::Size{mi.itemWidth, mi.itemHeight};
  };
  return painter().layoutPopup(snapshot, askOwner);
}

gfx::Size MenuLoop::windowSize(const PopupLayout& layout) const {
  const int frame = ws_.systemMetric(SM_CXDLGFRAME);
  // For example, a 120x80 client with a frame of 3 gives a 126x86 window.
  return {layout.client.width + 2 * frame, layout.client.height + 2 * frame};
}

const std::vector<MenuItem>* MenuLoop::itemsOf(int level) const {
  if (level < 0 || level >= int(popups_.size())) return nullptr;
  return ws_.menus().items(popups_[level].menu);
}

bool MenuLoop::open(Hmenu menu, int parentPosition, gfx::Point at, int flipLeftOf, bool selectFirst) {
  // Only the top popup of a system-menu loop counts as the system menu.
  const bool system = kind_ == Kind::SystemMenu && popups_.empty();
  ws_.sendMessage(owner_, WM_INITMENUPOPUP, menu.toWParam(), LParam(makeWParam(unsigned(parentPosition), system)));
  // Items are fetched after WM_INITMENUPOPUP because the owner may fill, change or destroy the
  // menu while handling it.
  const std::vector<MenuItem>* items = ws_.menus().items(menu);
  if (!items || !ws_.isWindow(owner_)) return false;

  Popup popup{menu, {}, -1, measure(menu)};

  const gfx::Size size = windowSize(popup.layout);
  const gfx::Size screen = ws_.screenSize();
  int x = at.x, y = at.y;
  // Overflowing right flips the popup to end at flipLeftOf. For example, at.x 700 on an 800-wide
  // screen with width 150 places it at flipLeftOf - 150. Overflowing the bottom slides it up.
  if (x + size.width > screen.width) x = std::max(0, flipLeftOf - size.width);
  if (y + size.height > screen.height) y = std::max(0, screen.height - size.height);

  const Hwnd window = ws_.createWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuClassName, "",
                                      WS_POPUP | WS_DLGFRAME | WS_CLIPSIBLINGS, {x, y, x + size.width, y + size.height},
                                      owner_, 0, menu.toLParam());
  if (!window) return false;
  popup.window = window;
  // The popup joins the stack before step, because step works on the top level.
  popups_.push_back(std::move(popup));
  ws_.showWindow(window, SW_SHOWNA);
  if (selectFirst) step(+1);
  ws_.updateWindow(window);
  return true;
}

void MenuLoop::closeFrom(int level) {
  // Pops the deepest popup first; a negative level closes all of them.
  while (int(popups_.size()) > std::max(level, 0)) {
    const Popup p = popups_.back();
    popups_.pop_back();
    const bool system = kind_ == Kind::SystemMenu && popups_.empty();
    if (ws_.isWindow(owner_)) {
      ws_.sendMessage(owner_, WM_UNINITMENUPOPUP, p.menu.toWParam(), LParam(makeWParam(0, system ? MF_SYSMENU : 0)));
    }
    ws_.destroyWindow(p.window);
  }
  // Closing everything from a bar loop redraws the bar so the item loses its open look.
  if (level == 0 && kind_ == Kind::MenuBar && barIndex_ >= 0) redrawBar();
}

void MenuLoop::select(int level, int position, bool byMouse) {
  const std::vector<MenuItem>* items = itemsOf(level);
  if (!items) return;
  Popup& p = popups_[level];
  // Selecting the selected entry again is a no-op, so it does not close that entry's open submenu.
  if (p.selected == position) return;
  // Submenus below this level belong to the old selection.
  closeFrom(level + 1);
  // Both the old and the new entry need repainting.
  for (int index : {p.selected, position}) {
    if (index >= 0 && index < int(p.layout.entries.size())) ws_.invalidateRect(p.window, p.layout.entries[index]);
  }
  p.selected = position;
  if (position >= 0 && position < int(items->size())) {
    const MenuItem& item = (*items)[position];
    unsigned flags = (item.flags & ~MF_HILITE) | MF_HILITE | (byMouse ? MF_MOUSESELECT : 0);
    if (kind_ == Kind::SystemMenu) flags |= MF_SYSMENU;
    // Entries with a submenu are reported by position, the others by command id.
    const unsigned idOrPosition = item.submenu ? unsigned(position) : item.id;
    ws_.sendMessage(owner_, WM_MENUSELECT, makeWParam(idOrPosition, flags), p.menu.toLParam());
  }
  // Painting now makes the highlight visible before the next message is handled.
  if (level < int(popups_.size())) ws_.updateWindow(popups_[level].window);
}

void MenuLoop::step(int direction) {
  if (popups_.empty()) return;
  const int level = int(popups_.size()) - 1;
  const std::vector<MenuItem>* items = itemsOf(level);
  const int count = items ? int(items->size()) : 0;
  if (count == 0) return;
  int position = popups_[level].selected;
  // With no selection the walk starts just outside the list: forward reaches entry 0 first,
  // backward the last entry.
  if (position < 0) position = direction > 0 ? -1 : count;
  // At most one full round; if no entry is usable the selection stays as it was.
  for (int tried = 0; tried < count; ++tried) {
    // The modulo wraps both ways. For example, with 4 entries, position 0 and direction -1 gives
    // ((-1 % 4) + 4) % 4 = 3.
    position = ((position + direction) % count + count) % count;
    if ((*items)[position].isUsable()) {
      select(level, position, false);
      return;
    }
  }
}

// Returns true even if opening failed (failed_ is then set), so callers do not also treat the
// entry as chosen.
bool MenuLoop::openSelectedSubmenu(bool selectFirst) {
  const int level = int(popups_.size()) - 1;
  const std::vector<MenuItem>* items = itemsOf(level);
  const int position = level >= 0 ? popups_[level].selected : -1;
  if (!items || position < 0 || position >= int(items->size())) return false;
  const MenuItem item = (*items)[position];
  if (!item.submenu || !item.isUsable()) return false;
  const gfx::Rect window = ws_.windowRect(popups_[level].window);
  const gfx::Rect entry = popups_[level].layout.entries[position];
  const int frame = ws_.systemMetric(SM_CXDLGFRAME);
  // The submenu overlaps the parent's right frame, with its top level with the entry. If there is
  // no room, it flips to end at the parent's inner left edge.
  const gfx::Point at{window.right - frame, window.top + entry.top};
  if (!open(item.submenu, position, at, window.left + frame, selectFirst)) failed_ = true;
  return true;
}

void MenuLoop::choose(int level, int position) {
  const std::vector<MenuItem>* items = itemsOf(level);
  if (!items || position < 0 || position >= int(items->size())) return;
  const MenuItem& item = (*items)[position];
  // Submenu entries and unusable entries are never chosen.
  if (!item.isUsable() || item.submenu) return;
  chosen_ = item.id;
  done_ = true;
}

// ---- menu bar

void MenuLoop::redrawBar() { ws_.redrawFrameNow(owner_); }

void MenuLoop::switchBar(int item, bool openMenu, bool selectFirst) {
  const int count = ws_.menus().itemCount(bar_);
  if (count <= 0) return;
  closeFrom(0);
  // Wraps both ways: with 5 items, -1 becomes 4 and 5 becomes 0.
  barIndex_ = ((item % count) + count) % count;
  redrawBar();
  if (openMenu) openBarMenu(selectFirst);
}

void MenuLoop::openBarMenu(bool selectFirst) {
  const std::optional<MenuItem> item = ws_.menus().item(bar_, unsigned(barIndex_), MenuBy::Position);
  if (!item || !item->isUsable() || !item->submenu) return;
  const std::vector<gfx::Rect> rects = ws_.menuBarItemRects(owner_);
  // The bar may report fewer rectangles than it has items.
  if (barIndex_ >= int(rects.size())) return;
  const gfx::Rect r = rects[barIndex_];
  if (!open(item->submenu, barIndex_, {r.left, r.bottom}, r.right, selectFirst)) failed_ = true;
  redrawBar();
}

int MenuLoop::barItemAt(gfx::Point screen) const {
  // Only menu-bar loops have bar items to hit.
  if (kind_ != Kind::MenuBar) return -1;
  const std::vector<gfx::Rect> rects = ws_.menuBarItemRects(owner_);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(screen)) return int(i);
  }
  return -1;
}

// ---- input

void MenuLoop::handleKey(const Message& m) {
  if (isCharMessage(m.message)) {
    handleMnemonic(char32_t(m.wParam));
    return;
  }
  if (!isKeyDownMessage(m.message)) return;
  const bool inBar = kind_ == Kind::MenuBar;
  const int depth = int(popups_.size());
  // Only key-down messages reach here; key-up messages are ignored.
  switch (VirtualKey(m.wParam)) {
    case VK_DOWN:
    case VK_UP:
      // With nothing open, Up or Down drops the bar's current menu and selects its first entry.
      if (depth == 0) {
        if (inBar) openBarMenu(true);
      } else {
        step(m.wParam == VK_DOWN ? +1 : -1);
      }
      return;
    case VK_RIGHT:
      // Right opens a submenu if it can; otherwise it moves along the bar, keeping a menu open if
      // one was open.
      if (openSelectedSubmenu(true)) return;
      if (inBar) switchBar(barIndex_ + 1, depth > 0, true);
      return;
    case VK_LEFT:
      // Left closes the deepest submenu; at the top level of a bar loop it moves to the previous
      // bar item.
      if (depth > 1) {
        closeFrom(depth - 1);
      } else if (inBar) {
        switchBar(barIndex_ - 1, depth > 0, true);
      }
      return;
    case VK_RETURN:
      // On the bar with no popup, Return opens the item's menu or chooses the item directly when
      // it has no submenu.
      if (depth == 0) {
        if (!inBar) return;
        const std::optional<MenuItem> item = ws_.menus().item(bar_, unsigned(barIndex_), MenuBy::Position);
        if (item && item->submenu) openBarMenu(true);
        else if (item && item->isUsable()) chosen_ = item->id, done_ = true;
        return;
      }
      if (!openSelectedSubmenu(true)) choose(depth - 1, popups_[depth - 1].selected);
      return;
    case VK_ESCAPE:
      // Escape backs out one level. From a popup's only level, or from the bar itself, it ends the
      // loop as a cancel.
      if (depth > 1 || (depth == 1 && inBar)) closeFrom(depth - 1);
      else done_ = true;
      return;
    case VK_MENU:
    // Alt or F10 ends the loop without a choice.
    case VK_F10: done_ = true; return;
    default: return;
  }
}

void MenuLoop::handleMnemonic(char32_t c) {
  const char32_t wanted = foldMnemonic(c);
  // With no popup open, a mnemonic switches to the matching bar item and opens its menu.
  if (popups_.empty()) {
    if (kind_ != Kind::MenuBar) return;
    const std::vector<MenuItem>* items = ws_.menus().items(bar_);
    for (std::size_t i = 0; items && i < items->size(); ++i) {
      if ((*items)[i].isUsable() && splitMenuText((*items)[i].text).mnemonic == wanted) {
        switchBar(int(i), true, true);
        return;
      }
    }
    return;
  }
  const int level = int(popups_.size()) - 1;
  const std::vector<MenuItem>* items = itemsOf(level);
  std::vector<int> matches;
  for (std::size_t i = 0; items && i < items->size(); ++i) {
    if ((*items)[i].isUsable() && splitMenuText((*items)[i].text).mnemonic == wanted) matches.push_back(int(i));
  }
  if (matches.empty()) return;
  if (matches.size() > 1) {
    // Several entries share the letter: each press selects the next of them.
    const int current = popups_[level].selected;
    // matches is ascending, so upper_bound finds the next match after the selection and wraps to
    // the first. For example, with matches {1,4,6}, 4 goes to 6, 6 goes to 1 and no selection goes
    // to 1.
    const auto next = std::upper_bound(matches.begin(), matches.end(), current);
    select(level, next == matches.end() ? matches.front() : *next, false);
    return;
  }
  select(level, matches.front(), false);
  // A unique match acts at once: it opens the entry's submenu or chooses the entry.
  if (!openSelectedSubmenu(true)) choose(level, matches.front());
}

int MenuLoop::levelOf(Hwnd window) const {
  for (std::size_t i = 0; i < popups_.size(); ++i) {
    if (popups_[i].window == window) return int(i);
  }
  return -1;
}

int MenuLoop::entryAt(int level, gfx::Point screen) const {
  const Popup& p = popups_[level];
  // Layout rectangles are in the popup's client coordinates.
  const gfx::Point client = ws_.screenToClient(p.window, screen);
  for (std::size_t i = 0; i < p.layout.entries.size(); ++i) {
    if (p.layout.entries[i].contains(client)) return int(i);
  }
  return -1;
}

void MenuLoop::handleMouse(const Message& m) {
  const gfx::Point p = m.pt;
  int level = -1;
  // The deepest popup under the point wins, since submenus can overlap their parents.
  for (int i = int(popups_.size()) - 1; i >= 0; --i) {
    if (ws_.windowRect(popups_[i].window).contains(p)) {
      level = i;
      break;
    }
  }
  const int entry = level >= 0 ? entryAt(level, p) : -1;
  const std::vector<MenuItem>* items = itemsOf(level);
  // Separators never count as entries under the pointer.
  const bool onEntry = items && entry >= 0 && entry < int(items->size()) && !(*items)[entry].isSeparator();

  if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
    if (p != startPoint_) armed_ = true;
    if (onEntry) {
      // Hovering selects the entry and opens its submenu, unless that entry's submenu is already
      // the one open below, which stays as it is.
      if (popups_[level].selected != entry || int(popups_.size()) > level + 1) {
        const bool submenuOpen = int(popups_.size()) > level + 1 && popups_[level].selected == entry;
        if (!submenuOpen) {
          select(level, entry, true);
          openSelectedSubmenu(false);
        }
      }
      return;
    }
    // Over the bar, with a menu open, the pointer switches to the hovered item's menu without
    // selecting in it.
    const int barItem = level < 0 ? barItemAt(p) : -1;
    if (barItem >= 0 && barItem != barIndex_ && !popups_.empty()) switchBar(barItem, true, false);
    return;
  }
  if (isButtonDown(m.message)) {
    armed_ = true;
    if (level >= 0) {
      if (onEntry && popups_[level].selected != entry) select(level, entry, true);
      if (onEntry) openSelectedSubmenu(false);
      return;
    }
    const int barItem = barItemAt(p);
    if (barItem < 0) {
      // Neither a press outside nor a press on the open item leaves a choice, so finish returns 0.
      done_ = true;  // a click outside every menu cancels
    } else if (barItem == barIndex_ && !popups_.empty()) {
      done_ = true;
    } else {
      switchBar(barItem, true, false);
    }
    return;
  }
  // A release chooses only after arming, so the release of the opening click does nothing. Entries
  // with a submenu are never chosen this way.
  if (isButtonUp(m.message) && armed_ && onEntry && !(*items)[entry].submenu) {
    select(level, entry, true);
    choose(level, entry);
  }
}

// ---- windows and painting

std::vector<Hwnd> MenuLoop::windows() const {
  std::vector<Hwnd> out;
  for (const Popup& p : popups_) out.push_back(p.window);
  return out;
}

std::optional<gfx::Rect> MenuLoop::entryRect(Hwnd window, int position) const {
  const int level = levelOf(window);
  if (level < 0 || position < 0 || position >= int(popups_[level].layout.entries.size())) return std::nullopt;
  const gfx::Rect r = popups_[level].layout.entries[position];
  const gfx::Point origin = ws_.clientToScreen(window, {0, 0});
  // Converts the entry's client rectangle to screen coordinates.
  return r.offset(origin.x, origin.y);
}

void MenuLoop::paintEntries(Hwnd window, gfx::DeviceContext& dc) {
  const int level = levelOf(window);
  const std::vector<MenuItem>* items = itemsOf(level);
  if (!items) return;
  const std::vector<MenuItem> snapshot = *items;  // an owner's WM_DRAWITEM may change the menu
  // The popup is copied so the layout used for painting stays fixed while the owner runs.
  const Popup p = popups_[level];
  const MenuPainter look = painter();
  for (std::size_t i = 0; i < snapshot.size() && i < p.layout.entries.size(); ++i) {
    const MenuItem& item = snapshot[i];
    const gfx::Rect& r = p.layout.entries[i];
    const bool selected = int(i) == p.selected;
    // Separators and entries that are not owner-drawn are drawn by the painter itself.
    if (!(item.flags & MF_OWNERDRAW) || item.isSeparator()) {
      look.paintEntry(dc, item, r, selected);
      continue;
    }
    DrawItemStruct di;
    di.itemId = item.id;
    di.itemState = (selected ? ODS_SELECTED : 0) | ((item.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                   ((item.flags & MF_DISABLED) ? ODS_DISABLED : 0) | ((item.flags & MF_CHECKED) ? ODS_CHECKED : 0);
    di.hwndItem = window;
    di.menu = p.menu;
    di.dc = &dc;
    di.rect = r;
    di.itemData = item.data;
    // Saving and restoring the context keeps whatever the owner changes from reaching the next
    // entry.
    const gfx::DeviceContext::State saved = dc.saveState();
    ws_.sendMessage(owner_, WM_DRAWITEM, 0, pointerToLParam(&di));
    dc.restoreState(saved);
  }
}

}  // namespace dz::wm
