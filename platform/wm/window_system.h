#pragma once
// The window system: one object that owns every window of a program, the window classes, the
// message queue, the timers and hooks, the system settings (metrics, colours, fonts), the font
// engine and the input state (capture, focus, activation). It runs on one thread; everything
// is a message handled on that thread. A host (platform/host) presents the top-level windows'
// surfaces and feeds input; the message loop asks the host to wait when there is nothing to do.
//
// Coordinates: a top-level window's rectangle is in screen coordinates, a child's in its
// parent's client coordinates. Client coordinates start at the client area's top-left corner,
// window coordinates at the window's top-left corner.
//
// Every call that names a window checks the handle: for a dead handle it does nothing and
// returns a neutral value (false, 0, a null handle, an empty procedure).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/region.h"
#include "platform/wm/clock.h"
#include "platform/wm/hooks.h"
#include "platform/wm/icon_store.h"
#include "platform/wm/input_state.h"
#include "platform/wm/keys.h"
#include "platform/wm/menu.h"
#include "platform/wm/message_queue.h"
#include "platform/wm/messages.h"
#include "platform/wm/paint_scan.h"
#include "platform/wm/styles.h"
#include "platform/wm/system_settings.h"
#include "platform/wm/timer_list.h"
#include "platform/wm/types.h"
#include "platform/wm/window_class.h"
#include "platform/wm/window_dc.h"
#include "platform/wm/window_proc.h"
#include "platform/wm/window_record.h"

namespace dz::gfx {
class FontEngine;
}

namespace dz::wm {

class WindowSystem;
class MenuLoop;

// Where windows meet a screen. The message loop calls the host when it has nothing to do,
// which is when every pending paint is done. A host presents each window of
// presentationOrder() at windowRect(), shaped by windowRegion(), kept above the others when
// exStyle() has WS_EX_TOPMOST, from surfaceBitmap(), copying only takeDamage().
class Host {
 public:
  virtual ~Host() = default;
  // Present what changed, then wait until input arrives, queuing it with the post* calls of
  // WindowSystem, or until the clock reaches `deadlineMs` (Clock::monotonicMs) when one is
  // given: the next timer. May return without queuing anything.
  virtual void waitForInput(WindowSystem& windows, std::optional<std::int64_t> deadlineMs) = 0;
  // Present what changed and queue the input that has already arrived, without waiting. The
  // loop calls it between rounds of posted messages while handlers keep posting more, so
  // input (a close, a quit request) is still taken in. A host whose input cannot arrive
  // while the loop is busy leaves it empty.
  virtual void pollInput(WindowSystem& /*windows*/) {}
};

// What beginPaint hands out besides the device context.
struct PaintInfo {
  gfx::Region region;   // the area to paint, client coordinates
  gfx::Rect rect;       // its bounding box
  bool erase = false;   // the background was not erased (WM_ERASEBKGND returned 0)
};

class WindowSystem {
 public:
  // `fonts`, when given, is used instead of an engine of the window system's own (which is
  // started when text is first drawn).
  WindowSystem(const Clock& clock, gfx::Size screenSize, gfx::FontEngine* fonts = nullptr);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  void setHost(Host* host) { host_ = host; }
  const Clock& clock() const { return clock_; }
  SystemSettings& settings() { return settings_; }
  const SystemSettings& settings() const { return settings_; }
  int systemMetric(SystemMetric m) const { return settings_.metric(m); }
  gfx::FontEngine& fonts();
  gfx::Size screenSize() const;

  // ---- classes
  bool registerClass(WindowClass cls);
  // False while windows of the class exist.
  bool unregisterClass(std::string_view name);
  std::shared_ptr<const WindowClass> findClass(std::string_view name) const { return classes_.find(name); }

  // ---- windows
  // Creates a window: a child when the style has WS_CHILD (cs.parent must be a window), else a
  // top-level window owned by the top-level window of cs.parent (if any). Messages, in order:
  // the creation hook, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, and with
  // WS_VISIBLE those of showing it. Null when the class is unknown, the parent is dead, the
  // hook refuses, WM_NCCREATE returns 0 or WM_CREATE returns -1.
  Hwnd createWindow(CreateStruct cs);
  Hwnd createWindow(std::uint32_t exStyle, std::string_view className, std::string_view text,
                    std::uint32_t style, const gfx::Rect& rect, Hwnd parent, int id = 0,
                    LParam createParams = 0);
  // Owned windows first; then the destruction hook, WM_DESTROY to the window, each child
  // destroyed the same way, WM_NCDESTROY last. False when the hook refuses.
  bool destroyWindow(Hwnd h);
  bool isWindow(Hwnd h) const { return find(h) != nullptr; }
  Hwnd desktopWindow() const { return desktop_; }

  // ---- procedures
  // Replaces the window's procedure and returns the previous one (an empty value stands for
  // the default procedure).
  WindowProc setWindowProc(Hwnd h, WindowProc proc);
  WindowProc windowProc(Hwnd h) const;
  // Calls `proc`, or the default procedure when it is empty: how a subclass chains.
  LResult callWindowProc(const WindowProc& proc, Hwnd h, MessageId m, WParam w, LParam l);
  LResult defWindowProc(Hwnd h, MessageId m, WParam w, LParam l);

  // ---- messages
  // Calls the window's procedure now (re-entrant); 0 for a dead window.
  LResult sendMessage(Hwnd h, MessageId m, WParam w = 0, LParam l = 0);
  // Queues the message; a null handle queues a message for the loop itself. False for a dead window.
  bool postMessage(Hwnd h, MessageId m, WParam w = 0, LParam l = 0);
  // The loop gets WM_QUIT once the queue holds no other message.
  void postQuitMessage(int exitCode);
  // The same number for the same name (ASCII case ignored), from the registered range.
  MessageId registerMessage(std::string_view name);

  // Takes the next message, waiting through the host when there is none. The order: queued
  // messages and input, WM_QUIT, WM_PAINT of windows with update regions, WM_TIMER. Returns
  // false for WM_QUIT.
  bool getMessage(Message& out);
  // Like getMessage without waiting; false when there is nothing.
  bool peekMessage(Message& out, bool remove = true);
  // Waits through the host until a message is available.
  void waitMessage();
  LResult dispatchMessage(const Message& m);
  // Runs the loop until WM_QUIT; returns its exit code.
  int runMessageLoop();
  // A nested loop: dispatches everything (timers included) until `done` is true. Each message
  // passes the message-filter hook with `filterCode` first. On WM_QUIT the quit is posted
  // again for the outer loop and false is returned.
  bool runModalLoop(const std::function<bool()>& done, int filterCode = MSGF_DIALOGBOX);
  // Shows and activates `window` with its owner disabled, and runs a nested loop until `done`,
  // or the window is hidden or destroyed; then enables and activates the owner again.
  bool runModal(Hwnd window, const std::function<bool()>& done);
  // Passes a message to the message-filter hooks; true when a hook handled it.
  bool callMessageFilter(Message& m, int code);

  // ---- timers (WM_TIMER with wParam = id)
  bool setTimer(Hwnd h, std::uintptr_t id, int intervalMs);
  bool killTimer(Hwnd h, std::uintptr_t id);
  // When the next timer is due (Clock::monotonicMs); nothing without timers.
  std::optional<std::int64_t> nextTimerDue() const { return timers_.nextDue(); }

  // ---- hooks
  HookId setHook(HookType type, HookProc proc) { return hooks_.install(type, std::move(proc)); }
  bool unhook(HookId id) { return hooks_.remove(id); }
  LResult callNextHook(HookId from, int code, WParam w, LParam l) const { return hooks_.callNext(from, code, w, l); }

  // ---- window data
  std::string className(Hwnd h) const;
  std::uint32_t style(Hwnd h) const;
  std::uint32_t exStyle(Hwnd h) const;
  // Change the style bits (WM_STYLECHANGED follows); showing, hiding and enabling go through
  // showWindow and enableWindow, the frame through setWindowPos(SWP_FRAMECHANGED).
  bool setStyle(Hwnd h, std::uint32_t style);
  bool setExStyle(Hwnd h, std::uint32_t exStyle);
  // Null for a top-level window.
  Hwnd parent(Hwnd h) const;
  // Moves a child window (keeping its rectangle's values) to the top of another window's
  // children. Returns the old parent; null, changing nothing, unless both are live, h is a
  // child window and the new parent is not h or one of its descendants.
  Hwnd setParent(Hwnd h, Hwnd newParent);
  Hwnd owner(Hwnd h) const;
  // The top-level window a window belongs to (itself when top-level).
  Hwnd topLevelOf(Hwnd h) const;
  // Children, topmost first.
  std::vector<Hwnd> children(Hwnd h) const;
  // Top-level windows, topmost first.
  std::vector<Hwnd> topLevelWindows() const { return children(desktop_); }
  // True when h is a descendant of `ancestor`.
  bool isChild(Hwnd ancestor, Hwnd h) const;
  int controlId(Hwnd h) const;
  bool setControlId(Hwnd h, int id);
  std::intptr_t userData(Hwnd h) const;
  bool setUserData(Hwnd h, std::intptr_t value);
  // Text through WM_SETTEXT and WM_GETTEXT, so a window class can keep its own text.
  bool setWindowText(Hwnd h, std::string_view text);
  std::string windowText(Hwnd h);
  // The text the default procedure keeps.
  std::string storedText(Hwnd h) const;
  // Named properties; 0 is returned for a missing one.
  bool setProp(Hwnd h, std::string_view name, std::intptr_t value);
  std::intptr_t prop(Hwnd h, std::string_view name) const;
  std::intptr_t removeProp(Hwnd h, std::string_view name);

  // ---- icons
  IconId createIcon(gfx::Bitmap picture) { return icons_.add(std::move(picture)); }
  bool destroyIcon(IconId id) { return icons_.remove(id); }
  const gfx::Bitmap* iconBitmap(IconId id) const { return icons_.find(id); }
  // What WM_GETICON answers when neither the window nor its class has an icon.
  void setApplicationIcon(IconId small, IconId big);

  // ---- geometry
  gfx::Rect windowRect(Hwnd h) const;       // screen coordinates
  gfx::Rect rectInParent(Hwnd h) const;     // parent client coordinates (screen for top-level)
  gfx::Rect clientRect(Hwnd h) const;       // (0, 0, width, height)
  gfx::Rect clientRectInWindow(Hwnd h) const;  // the client area in window coordinates
  gfx::Point clientToScreen(Hwnd h, gfx::Point p) const;
  gfx::Point screenToClient(Hwnd h, gfx::Point p) const;
  // Client coordinates of `from` to those of `to` (a null handle stands for the screen).
  gfx::Point mapPoint(Hwnd from, Hwnd to, gfx::Point p) const;

  // Moves, sizes, restacks, shows or hides a window (SWP_* flags). Messages: WM_WINDOWPOSCHANGING,
  // WM_NCCALCSIZE (on a size or frame change), WM_WINDOWPOSCHANGED (whose default sends WM_MOVE
  // and WM_SIZE); a visible top-level window is activated unless SWP_NOACTIVATE.
  bool setWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy, unsigned flags);
  bool moveWindow(Hwnd h, const gfx::Rect& rect, bool repaint = true);
  // Returns whether the window was visible before.
  bool showWindow(Hwnd h, ShowCommand command);
  bool bringWindowToTop(Hwnd h);
  // WS_VISIBLE on the window and all its ancestors.
  bool isVisible(Hwnd h) const;
  // Not disabled, and no ancestor disabled.
  bool isEnabled(Hwnd h) const;
  bool isMinimized(Hwnd h) const;
  bool isMaximized(Hwnd h) const;
  WindowPlacement placement(Hwnd h) const;
  // The window region (window coordinates) clips painting, hit-testing and presentation;
  // nothing means the whole window.
  bool setWindowRegion(Hwnd h, std::optional<gfx::Region> region, bool redraw = true);
  std::optional<gfx::Region> windowRegion(Hwnd h) const;

  // The deepest enabled, visible window at a screen point (through WM_NCHITTEST, which may
  // answer HTTRANSPARENT to pass the point to the windows beneath).
  Hwnd windowFromPoint(gfx::Point screen);
  // The visible child of `parent` at a point of its client area, or `parent` itself.
  Hwnd childWindowFromPoint(Hwnd parent, gfx::Point client) const;

  // ---- painting
  // Adds to the update region (client coordinates; the whole client area when `rect` is nothing).
  bool invalidateRect(Hwnd h, std::optional<gfx::Rect> rect = std::nullopt, bool erase = true);
  bool invalidateRegion(Hwnd h, const gfx::Region& region, bool erase = true);
  bool validateRect(Hwnd h, std::optional<gfx::Rect> rect = std::nullopt);
  // RDW_* flags; `region` in client coordinates, null for the whole client area.
  bool redrawWindow(Hwnd h, const gfx::Region* region, unsigned flags);
  // Paints the window and its descendants now if they have something to paint.
  void updateWindow(Hwnd h);
  gfx::Region updateRegion(Hwnd h) const;
  // A context for the client area, clipped to its visible part.
  WindowDc getDC(Hwnd h);
  // A context for the whole window (window coordinates), clipped to its visible part.
  WindowDc getWindowDC(Hwnd h);
  // Validates the update region and hands out a context clipped to it; sends WM_ERASEBKGND
  // first when an erase is pending. The context ends the painting when released.
  WindowDc beginPaint(Hwnd h, PaintInfo& info);

  // ---- input, as a host feeds it (screen coordinates)
  void postMouseMove(gfx::Point screen);
  void postMouseButton(MouseButton button, bool down, gfx::Point screen);
  void postMouseWheel(gfx::Point screen, int delta);
  // The pointer left every window (it is over something else on the real desktop).
  void postMouseOutside();
  void postKey(VirtualKey key, bool down);
  void postChar(char32_t ch);

  // ---- input state
  Hwnd capture() const { return input_.capture; }
  Hwnd setCapture(Hwnd h);
  bool releaseCapture();
  Hwnd focus() const { return input_.focus; }
  // Returns the previous focus, or null (and changes nothing) when h is dead or disabled.
  Hwnd setFocus(Hwnd h);
  Hwnd activeWindow() const { return input_.active; }
  // Activates the top-level window of h (null: none) and returns the window that was active.
  // Hidden and disabled windows are not activated, and the hook may refuse: compare
  // activeWindow() afterwards when it matters.
  Hwnd setActiveWindow(Hwnd h);
  // The desktop's window manager activated the top-level window of h: it becomes our active
  // window, or, while a modal window it owns keeps it disabled, that window does (as a click on
  // the disabled window would do). Returns the window now active.
  Hwnd activateFromDesktop(Hwnd h);
  // The desktop gave the keyboard to another program: a running menu loop ends, our active
  // window is deactivated (its frame drawn inactive) and the focus let go. Activating one of our
  // windows again, by the desktop or by a click, gives its form the focus back.
  void deactivateForDesktop();
  Hwnd foregroundWindow() const { return input_.active; }
  bool setForegroundWindow(Hwnd h);
  // Returns whether the window was disabled before.
  bool enableWindow(Hwnd h, bool enable);
  // Asks for WM_MOUSELEAVE (TME_NONCLIENT: WM_NCMOUSELEAVE) when the pointer leaves the
  // window's client (non-client) area; TME_CANCEL stops it.
  bool trackMouseEvent(Hwnd h, unsigned flags);
  // Whether the pointer is over the window's client area (nonClient: over the rest of it), as
  // mouse-leave tracking judges it: a leave is posted at once when this is false.
  bool isPointerIn(Hwnd h, bool nonClient) const;
  gfx::Point cursorPos() const { return input_.cursor; }
  // The pointer's shape, as the last WM_SETCURSOR chose it; hosts show it.
  CursorShape cursorShape() const { return input_.cursorShape; }
  void setCursorShape(CursorShape shape) { input_.cursorShape = shape; }
  bool isKeyDown(VirtualKey key) const { return input_.isDown(key); }

  // ---- menus (menu.h, menu_loop.h)
  MenuStore& menus() { return menus_; }
  const MenuStore& menus() const { return menus_; }
  // The menu bar of a top-level window (a null menu removes it); the frame is recomputed.
  // False for a dead window, a child window or a dead menu.
  bool setMenu(Hwnd h, Hmenu menu);
  Hmenu menu(Hwnd h) const;
  // Repaints the menu bar after its entries changed.
  bool drawMenuBar(Hwnd h);
  // The menu bar's items, screen coordinates (empty without a menu bar).
  std::vector<gfx::Rect> menuBarItemRects(Hwnd h) const;
  // The system menu of a window with a caption and WS_SYSMENU (null for others), made on first
  // use and destroyed with the window. Its entries are enabled for the window's style and
  // state each time it opens.
  Hmenu systemMenu(Hwnd h);
  // Runs the menu loop for `menu` shown at a screen point, owned by `owner` (menu_loop.h).
  // Nothing when the menu or the owner is dead, another menu loop runs, or the menu died
  // while open; 0 when nothing was chosen; else the chosen command, which was also sent to
  // the owner as WM_COMMAND unless `flags` has TPM_RETURNCMD.
  std::optional<unsigned> trackPopupMenu(Hmenu menu, unsigned flags, gfx::Point screen, Hwnd owner);
  // The same for the window's system menu; the command goes out as WM_SYSCOMMAND.
  std::optional<unsigned> trackSystemMenu(Hwnd h, gfx::Point screen);
  // The same for the window's menu bar, starting at `item`, its menu open when `open` (with
  // its first usable entry selected when `selectFirst`, as the keyboard opens it).
  std::optional<unsigned> trackMenuBar(Hwnd h, int item, bool open, bool selectFirst = false);
  // Ends the running menu loop (nothing chosen); false when none runs.
  bool endMenu();
  bool inMenuLoop() const { return menuLoop_ != nullptr; }
  // The open popup menu windows, the first opened first.
  std::vector<Hwnd> openMenuWindows() const;
  // An entry of an open popup menu window, screen coordinates.
  std::optional<gfx::Rect> menuItemRect(Hwnd menuWindow, int position) const;

  // ---- presentation, for hosts
  // Visible, not minimised top-level windows, bottom first.
  std::vector<Hwnd> presentationOrder() const;
  // The backing bitmap of a top-level window (null for others).
  const gfx::Bitmap* surfaceBitmap(Hwnd top) const;
  // What changed on the surface since the last call (window coordinates).
  gfx::Region takeDamage(Hwnd top);

 private:
  friend class DefaultProcedure;
  friend class MoveSizeLoop;
  friend class MenuLoop;

  Window* find(Hwnd h);
  const Window* find(Hwnd h) const;
  bool isTopLevel(const Window& w) const { return w.parent == desktop_; }
  bool isShownOnScreen(Hwnd h) const;
  void registerSystemClasses();

  // creation and destruction (window_lifecycle.cpp)
  Hwnd allocateHandle();
  void linkIntoParent(Window& w, Hwnd insertAfter);
  void unlinkFromParent(Window& w);
  void destroyTree(Hwnd h);
  void forgetWindow(Hwnd h);
  gfx::Rect defaultCreateRect(const CreateStruct& cs) const;

  // geometry (window_geometry.cpp)
  gfx::Point screenOrigin(const Window& w) const;
  gfx::Point surfaceOrigin(const Window& w) const;
  gfx::Rect computeClientRect(Hwnd h, const gfx::Rect& newRect, const gfx::Rect& oldRect, WindowPos* pos);
  void restack(Window& w, Hwnd insertAfter);
  void normalizeTopLevels();
  gfx::Region shapeInParent(const Window& w) const;
  bool changeShowState(Hwnd h, ShowState state);
  gfx::Rect maximizedRect(Hwnd h);
  MinMaxInfo queryMinMaxInfo(Hwnd h);

  // painting (window_paint.cpp)
  void invalidateFrame(Hwnd h);
  void redrawFrameNow(Hwnd h);
  gfx::Region visibleRegion(const Window& w, bool wholeWindow) const;
  SiblingIndex& siblingIndexOf(const Window& parent) const;
  SiblingIndex::Child indexEntryOf(const Window& w) const;
  // Keeps the sibling index of w's parent in step: w moved, showed, hid or changed its region.
  void childChanged(const Window& w);
  void invalidateInternal(Window& w, const gfx::Region& clientRegion, bool erase, bool frame, bool allChildren);
  void invalidateWhole(Window& w);
  void propagateUpdateToChildren(Window& w);
  WindowDc makeDc(const Window& w, bool wholeWindow, const gfx::Region* clientLimit);
  std::optional<Hwnd> findWindowToPaint();
  // A window may now need painting before the place the paint scan has reached.
  void notePaintPending();
  void paintNow(Hwnd h);
  void updateTree(Hwnd h);
  void resizeSurface(Window& w);

  // menus (window_menus.cpp)
  LResult menuWindowProc(Hwnd h, MessageId m, WParam w, LParam l);
  bool hasMenuBar(const Window& w) const;
  void updateSystemMenu(Hwnd h, Hmenu menu);
  std::optional<unsigned> runMenuLoop(MenuLoop& loop, const std::function<std::optional<unsigned>()>& body);

  // messages (message_loop.cpp)
  std::optional<Message> takeNext(bool remove);
  std::optional<Message> takeQueued(bool remove);
  std::optional<Message> takeBetweenRounds(bool remove);
  void idle();
  Message makeMessage(Hwnd h, MessageId m, WParam w, LParam l) const;

  // input (window_input.cpp)
  struct Hit {
    Hwnd hwnd;
    LResult code = HTNOWHERE;
  };
  std::optional<Message> routeInput(const InputEvent& e);
  std::optional<Message> routeMouseButton(const InputEvent& e);
  std::optional<Hit> hitTest(gfx::Point screen);
  std::optional<Hit> hitTestIn(Hwnd h, gfx::Point screen);
  void updateMouseTracking();
  WParam mouseKeyFlags() const;
  Hwnd activateNextAfter(Hwnd leaving);
  void loseInputInside(Hwnd h);
  bool activate(Hwnd h, bool byMouse);
  Hwnd windowAtPoint(gfx::Point screen) const;
  Hwnd enabledPopupOf(Hwnd top) const;

  const Clock& clock_;
  SystemSettings settings_;
  gfx::FontEngine* externalFonts_;
  std::unique_ptr<gfx::FontEngine> ownFonts_;
  Host* host_ = nullptr;

  ClassRegistry classes_;
  IconStore icons_;
  IconId applicationSmallIcon_ = 0;
  IconId applicationBigIcon_ = 0;
  std::unordered_map<Hwnd, std::unique_ptr<Window>> windows_;
  std::uint32_t nextHandle_ = 0x100;
  Hwnd desktop_;

  MessageQueue queue_;
  TimerList timers_;
  HookChain hooks_;
  std::unordered_map<std::string, MessageId> registeredMessages_;
  bool quitPending_ = false;
  int quitCode_ = 0;
  bool paintMayBePending_ = false;
  PaintScan paintScan_;
  // The clock reading that decides which timers are due between two rounds of posted
  // messages, so each due timer fires once there.
  std::optional<std::int64_t> roundClockMs_;

  InputState input_;

  MenuStore menus_;
  MenuLoop* menuLoop_ = nullptr;  // the running menu loop
};

}  // namespace dz::wm
