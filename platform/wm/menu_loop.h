#pragma once
// The menu loop: a nested message loop that shows popup menus as top-level, topmost windows of
// class "#32768" (made through createWindow, so the creation and destruction hook sees them)
// and walks them with the mouse and the keys until an entry is chosen or the menus are
// cancelled. Every message of the loop passes the message-filter hook with MSGF_MENU first.
//
// The owner window is told: WM_ENTERMENULOOP; WM_INITMENUPOPUP before each popup opens;
// WM_MEASUREITEM for its owner-drawn entries; WM_MENUSELECT as the selection changes;
// WM_DRAWITEM for each paint of an owner-drawn entry; WM_UNINITMENUPOPUP as each popup
// closes; WM_MENUSELECT with flags 0xFFFF and menu 0 and WM_EXITMENULOOP at the end. Then the
// chosen command goes out as WM_COMMAND (WM_SYSCOMMAND for the system menu) unless the caller
// asked for it to be returned.
#include <optional>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/wm/menu.h"
#include "platform/wm/menu_painter.h"
#include "platform/wm/types.h"

namespace dz::wm {

class WindowSystem;

// trackPopupMenu flags
constexpr unsigned TPM_RETURNCMD = 0x0100;  // return the command instead of sending it

// The class name of popup menu windows.
constexpr const char* kMenuClassName = "#32768";

class MenuLoop {
 public:
  enum class Kind { Popup, SystemMenu, MenuBar };

  MenuLoop(WindowSystem& ws, Hwnd owner, Kind kind, unsigned flags);
  MenuLoop(const MenuLoop&) = delete;
  MenuLoop& operator=(const MenuLoop&) = delete;

  // Runs a popup menu (or the system menu) at a screen point. Nothing when the loop failed
  // (the menu or the owner died); 0 when nothing was chosen; else the command.
  std::optional<unsigned> runPopup(Hmenu menu, gfx::Point at);
  // Runs the owner's menu bar with item `item` highlighted, its menu open when `open`.
  std::optional<unsigned> runBar(int item, bool open, bool selectFirst);
  // Cancels the loop at its next message.
  void cancel() { done_ = true; }

  bool showsWindow(Hwnd h) const { return levelOf(h) >= 0; }
  std::vector<Hwnd> windows() const;
  std::optional<gfx::Rect> entryRect(Hwnd window, int position) const;  // screen coordinates
  // Paints the entries of one of the loop's menu windows (client coordinates of `dc`).
  void paintEntries(Hwnd window, gfx::DeviceContext& dc);
  Hwnd owner() const { return owner_; }
  // The highlighted menu bar item (-1: none) and whether its menu is open.
  int barHot() const { return kind_ == Kind::MenuBar ? barIndex_ : -1; }
  bool barOpen() const { return !popups_.empty(); }

 private:
  struct Popup {
    Hmenu menu;
    Hwnd window;
    int selected = -1;
    PopupLayout layout;
  };

  std::optional<unsigned> run();
  std::optional<unsigned> finish();
  bool stillValid();
  void handleKey(const Message& m);
  void handleMouse(const Message& m);
  void handleMnemonic(char32_t c);

  PopupLayout measure(Hmenu menu);
  gfx::Size windowSize(const PopupLayout& layout) const;
  bool open(Hmenu menu, int parentPosition, gfx::Point at, int flipLeftOf, bool selectFirst);
  void closeFrom(int level);
  void select(int level, int position, bool byMouse);
  void step(int direction);
  bool openSelectedSubmenu(bool selectFirst);
  void choose(int level, int position);
  void switchBar(int item, bool open, bool selectFirst);
  void openBarMenu(bool selectFirst);
  void redrawBar();

  int levelOf(Hwnd window) const;
  int entryAt(int level, gfx::Point screen) const;
  int barItemAt(gfx::Point screen) const;
  const std::vector<MenuItem>* itemsOf(int level) const;
  MenuPainter painter() const;

  WindowSystem& ws_;
  Hwnd owner_;
  Kind kind_;
  unsigned flags_;
  std::vector<Popup> popups_;
  Hmenu bar_;
  int barIndex_ = -1;
  bool done_ = false;
  bool failed_ = false;
  bool armed_ = false;  // a button went down or the pointer moved: a release may choose
  gfx::Point startPoint_;
  std::optional<unsigned> chosen_;
};

}  // namespace dz::wm
