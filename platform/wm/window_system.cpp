/*
 * Builds the window system around a desktop window and its two system classes, then gives the
 * basic services on one map of windows keyed by handle: class registration and removal, replacing
 * and calling window procedures, sending and posting messages, registered message numbers, timers,
 * and each window's data (style, parent chain, id, user data, text, named properties). The
 * constructor must register the system classes before it makes the desktop, which looks up its
 * class by name. Sending calls the procedure at once, while posting goes through queue_ for the
 * message loop.
 */
#include "platform/wm/window_system.h"

#include <algorithm>

#include "platform/gfx/font_engine.h"
#include "platform/wm/menu_loop.h"
#include "platform/wm/text_util.h"

namespace dz::wm {
namespace {
constexpr const char* kDesktopClass = "#desktop";
}

WindowSystem::WindowSystem(const Clock& clock, gfx::Size screenSize, gfx::FontEngine* fonts)
    : clock_(clock), settings_(screenSize), externalFonts_(fonts) {
  // The desktop's class must exist before classes_.find below, or the desktop would get a null
  // windowClass.
  registerSystemClasses();
  auto desktop = std::make_unique<Window>();
  desktop->handle = allocateHandle();
  desktop->windowClass = classes_.find(kDesktopClass);
  desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
  desktop->rect = {0, 0, screenSize.width, screenSize.height};
  // The desktop's rect starts at 0,0, so its window, client and screen coordinates coincide.
  desktop->client = desktop->rect;
  // The desktop gets no creation messages; it is alive from the start.
  desktop->life = Window::Life::Alive;
  desktop_ = desktop->handle;
  windows_.emplace(desktop_, std::move(desktop));
  // Icon sizes come from the metrics; these two icons are what WM_GETICON falls back on.
  const IconId small = icons_.add(IconStore::defaultApplicationIcon(systemMetric(SM_CXSMICON)));
  const IconId big = icons_.add(IconStore::defaultApplicationIcon(systemMetric(SM_CXICON)));
  setApplicationIcon(small, big);
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::registerSystemClasses() {
  WindowClass desktop;
  desktop.name = kDesktopClass;
  // The desktop's procedure answers 0 to every message.
  desktop.proc = [](Hwnd, MessageId, WParam, LParam) -> LResult { return 0; };
  classes_.add(std::move(desktop));
  WindowClass menuWindow;
  menuWindow.name = kMenuClassName;
  // The lambda captures this, so every menu window's messages go to this object's menuWindowProc.
  menuWindow.proc = [this](Hwnd h, MessageId m, WParam w, LParam l) { return menuWindowProc(h, m, w, l); };
  classes_.add(std::move(menuWindow));
}

gfx::FontEngine& WindowSystem::fonts() {
  if (externalFonts_) return *externalFonts_;
  // The own engine is made on the first call only, and only when no external one was given.
  if (!ownFonts_) ownFonts_ = std::make_unique<gfx::FontEngine>();
  return *ownFonts_;
}

gfx::Size WindowSystem::screenSize() const { return find(desktop_)->rect.size(); }

Window* WindowSystem::find(Hwnd h) {
  const auto it = windows_.find(h);
  return it == windows_.end() ? nullptr : it->second.get();
}

const Window* WindowSystem::find(Hwnd h) const {
  const auto it = windows_.find(h);
  return it == windows_.end() ? nullptr : it->second.get();
}

// ---- classes

bool WindowSystem::registerClass(WindowClass cls) { return classes_.add(std::move(cls)); }

bool WindowSystem::unregisterClass(std::string_view name) {
  const auto cls = classes_.find(name);
  if (!cls) return false;
  // Checks all windows, matching each one's class by the shared object itself rather than by name.
  const bool inUse = std::any_of(windows_.begin(), windows_.end(),
                                 [&](const auto& entry) { return entry.second->windowClass == cls; });
  return !inUse && classes_.remove(name);
}

// ---- procedures and messages

WindowProc WindowSystem::setWindowProc(Hwnd h, WindowProc proc) {
  Window* w = find(h);
  if (!w) return {};
  // The previous procedure comes back; an empty one means the window used the default procedure.
  return std::exchange(w->proc, std::move(proc));
}

WindowProc WindowSystem::windowProc(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->proc : WindowProc{};
}

LResult WindowSystem::callWindowProc(const WindowProc& proc, Hwnd h, MessageId m, WParam w, LParam l) {
  // A dead window is refused before calling, so a chained call after destruction returns 0.
  if (!isWindow(h)) return 0;
  return proc ? proc(h, m, w, l) : defWindowProc(h, m, w, l);
}

LResult WindowSystem::sendMessage(Hwnd h, MessageId m, WParam w, LParam l) {
  const Window* win = find(h);
  if (!win) return 0;
  const WindowProc proc = win->proc;  // the copy keeps the procedure alive while it runs
  return proc ? proc(h, m, w, l) : defWindowProc(h, m, w, l);
}

bool WindowSystem::postMessage(Hwnd h, MessageId m, WParam w, LParam l) {
  // A null handle is allowed (a message for the loop itself); a non-null dead handle is refused.
  if (h && !isWindow(h)) return false;
  queue_.post(makeMessage(h, m, w, l));
  return true;
}

void WindowSystem::postQuitMessage(int exitCode) {
  quitPending_ = true;
  quitCode_ = exitCode;
}

MessageId WindowSystem::registerMessage(std::string_view name) {
  if (name.empty()) return 0;
  const std::string key = asciiLower(name);
  if (const auto it = registeredMessages_.find(key); it != registeredMessages_.end()) return it->second;
  // Numbers follow the count of names seen: the third distinct name gets kRegisteredMessageFirst +
  // 2. Names are lowercased first, so "Foo" and "foo" share one number.
  const MessageId id = kRegisteredMessageFirst + MessageId(registeredMessages_.size());
  // Past the range the name is not stored, so each later call for it also returns 0.
  if (id > kRegisteredMessageLast) return 0;
  registeredMessages_.emplace(key, id);
  return id;
}

Message WindowSystem::makeMessage(Hwnd h, MessageId m, WParam w, LParam l) const {
  // Each posted message carries the clock time and cursor position at the moment it was posted.
  return Message{h, m, w, l, clock_.monotonicMs(), input_.cursor};
}

bool WindowSystem::setTimer(Hwnd h, std::uintptr_t id, int intervalMs) {
  if (!isWindow(h)) return false;
  // The current time is passed so the first WM_TIMER is due one interval from now.
  timers_.set(h, id, intervalMs, clock_.monotonicMs());
  return true;
}

bool WindowSystem::killTimer(Hwnd h, std::uintptr_t id) { return timers_.kill(h, id); }

// ---- window data

std::string WindowSystem::className(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->windowClass->name : std::string();
}

std::uint32_t WindowSystem::style(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->style : 0;
}

std::uint32_t WindowSystem::exStyle(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->exStyle : 0;
}

bool WindowSystem::setStyle(Hwnd h, std::uint32_t newStyle) {
  Window* w = find(h);
  // The desktop's style never changes. The StyleChange on the stack lives only for the send below.
  if (!w || h == desktop_) return false;
  StyleChange change{w->style, newStyle};
  w->style = newStyle;
  // WS_VISIBLE may have changed, so the parent's sibling index is updated and the paint scan
  // restarted, since a window before its position may now need painting.
  childChanged(*w);
  paintScan_.restart();
  sendMessage(h, WM_STYLECHANGED, GWL_STYLE, pointerToLParam(&change));
  return true;
}

bool WindowSystem::setExStyle(Hwnd h, std::uint32_t newExStyle) {
  Window* w = find(h);
  if (!w || h == desktop_) return false;
  StyleChange change{w->exStyle, newExStyle};
  w->exStyle = newExStyle;
  // Extended styles only get the message: no sibling index or paint scan update.
  sendMessage(h, WM_STYLECHANGED, GWL_EXSTYLE, pointerToLParam(&change));
  return true;
}

Hwnd WindowSystem::parent(Hwnd h) const {
  const Window* w = find(h);
  // A top-level window's parent is the desktop, which is reported as null.
  return (w && w->parent != desktop_) ? w->parent : Hwnd{};
}

Hwnd WindowSystem::owner(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->owner : Hwnd{};
}

Hwnd WindowSystem::topLevelOf(Hwnd h) const {
  const Window* w = find(h);
  if (!w || h == desktop_) return {};
  while (w->parent != desktop_) w = find(w->parent);
  return w->handle;
}

std::vector<Hwnd> WindowSystem::children(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->children : std::vector<Hwnd>{};
}

bool WindowSystem::isChild(Hwnd ancestor, Hwnd h) const {
  const Window* w = find(h);
  if (!w || !ancestor) return false;
  // The desktop's parent is null, which ends the walk, so the desktop counts as an ancestor of
  // every window.
  for (Hwnd p = w->parent; p; p = find(p)->parent) {
    if (p == ancestor) return true;
  }
  return false;
}

int WindowSystem::controlId(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->id : 0;
}

bool WindowSystem::setControlId(Hwnd h, int id) {
  Window* w = find(h);
  if (!w) return false;
  w->id = id;
  return true;
}

std::intptr_t WindowSystem::userData(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->userData : 0;
}

bool WindowSystem::setUserData(Hwnd h, std::intptr_t value) {
  Window* w = find(h);
  if (!w) return false;
  w->userData = value;
  return true;
}

bool WindowSystem::setWindowText(Hwnd h, std::string_view text) {
  if (!isWindow(h)) return false;
  // The handler gets a pointer to a string that lives through the send; a nonzero answer means it
  // took the text.
  const std::string copy(text);
  return sendMessage(h, WM_SETTEXT, 0, pointerToLParam(&copy)) != 0;
}

std::string WindowSystem::windowText(Hwnd h) {
  std::string text;
  // The handler fills the string through the pointer; for a dead window sendMessage returns 0 and
  // the text stays empty.
  sendMessage(h, WM_GETTEXT, 0, pointerToLParam(&text));
  return text;
}

std::string WindowSystem::storedText(Hwnd h) const {
  const Window* w = find(h);
  return w ? w->text : std::string();
}

bool WindowSystem::setProp(Hwnd h, std::string_view name, std::intptr_t value) {
  Window* w = find(h);
  if (!w || name.empty()) return false;
  // Linear search; a name already present is overwritten, a new one is appended in insertion
  // order.
  for (auto& [key, v] : w->props) {
    if (key == name) {
      v = value;
      return true;
    }
  }
  w->props.emplace_back(std::string(name), value);
  return true;
}

std::intptr_t WindowSystem::prop(Hwnd h, std::string_view name) const {
  const Window* w = find(h);
  if (!w) return 0;
  for (const auto& [key, v] : w->props) {
    if (key == name) return v;
  }
  return 0;
}

std::intptr_t WindowSystem::removeProp(Hwnd h, std::string_view name) {
  Window* w = find(h);
  if (!w) return 0;
  const auto it = std::find_if(w->props.begin(), w->props.end(), [&](const auto& p) { return p.first == name; });
  // A missing name returns 0, the same as a property stored as 0.
  if (it == w->props.end()) return 0;
  const std::intptr_t value = it->second;
  w->props.erase(it);
  return value;
}

void WindowSystem::setApplicationIcon(IconId small, IconId big) {
  applicationSmallIcon_ = small;
  applicationBigIcon_ = big;
}

}  // namespace dz::wm
