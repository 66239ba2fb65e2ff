/*
 * Fallback message handling for the window system: defWindowProc checks the handle and hands the
 * message to a DefaultProcedure bound to the window system, whose handle switch answers it
 * directly or passes it to a private helper. Frame geometry is not stored but recomputed from the
 * window's styles through FrameLayout::compute whenever sizes, hits, painting or menu placement
 * need it. Presses on the frame are turned into WM_SYSCOMMAND messages sent to the window with
 * sendMessage, and sysCommand acts on those commands by showing the window, running the move/size
 * loop or opening a menu. Messages a child does not settle are forwarded to its parent through
 * toParent.
 */
#include "platform/wm/default_procedure.h"

#include "platform/wm/frame_layout.h"
#include "platform/wm/frame_painter.h"
#include "platform/wm/menu_loop.h"
#include "platform/wm/move_size_loop.h"
#include "platform/wm/window_system.h"

namespace dz::wm {

LResult WindowSystem::defWindowProc(Hwnd h, MessageId m, WParam w, LParam l) {
  // A stale handle answers 0 before any procedure is built, which lets handle and its helpers
  // dereference find(h) without a null test.
  if (!isWindow(h)) return 0;
  return DefaultProcedure(*this).handle(h, m, w, l);
}

LResult DefaultProcedure::handle(Hwnd h, MessageId m, WParam w, LParam l) {
  Window& win = *ws_.find(h);
  switch (m) {
    case WM_NCCREATE:
      // Copies the creation name as the initial text; 1 is returned whether or not l carries a
      // CreateStruct.
      if (const auto* cs = pointerFromParam<CreateStruct>(l)) win.text = cs->windowName;
      return 1;
    case WM_NCCALCSIZE: return ncCalcSize(h, w, l);
    case WM_NCHITTEST: return ncHitTest(h, l);
    case WM_NCPAINT: {
      WindowDc dc = ws_.getWindowDC(h);
      // The client rectangle is clipped out so frame painting cannot overdraw the client area.
      dc->excludeClipRect(win.client);
      paintFrame(h, dc.dc());
      return 0;
    }
    case WM_NCACTIVATE:
      // Records the state that paintFrame uses for caption colours, then repaints only the frame.
      win.frameActive = w != 0;
      ws_.invalidateFrame(h);
      return 1;
    case WM_ACTIVATE:
      // Focus moves to the window only when it is activated, not minimized, and focus is neither
      // the window nor one of its descendants, so a focused child keeps focus.
      if (loWord(w) != WA_INACTIVE && !ws_.isMinimized(h)) {
        const Hwnd focus = ws_.focus();
        if (focus != h && !ws_.isChild(h, focus)) ws_.setFocus(h);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (ws_.parent(h)) {
        // A nonzero answer from the parent wins; 0 falls back to this window's own choice, where
        // WS_EX_NOACTIVATE declines activation.
        if (const LResult answer = toParent(h, m, w, l)) return answer;
      }
      return (win.exStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_SETTEXT:
      if (const auto* text = pointerFromParam<const std::string>(l)) win.text = *text;
      // Only windows with all WS_CAPTION bits show their text, so only they repaint the frame.
      if ((win.style & WS_CAPTION) == WS_CAPTION) ws_.invalidateFrame(h);
      return 1;
    case WM_GETTEXT:
      if (auto* out = pointerFromParam<std::string>(l)) *out = win.text;
      // The length is returned even when l carries no output string.
      return LResult(win.text.size());
    case WM_GETTEXTLENGTH: return LResult(win.text.size());
    case WM_SETICON: {
      // Any w other than ICON_SMALL selects the big icon; the id it replaces is returned.
      IconId& slot = w == ICON_SMALL ? win.smallIcon : win.bigIcon;
      const IconId previous = std::exchange(slot, IconId(l));
      ws_.invalidateFrame(h);
      return LResult(previous);
    }
    case WM_GETICON: return icon(h, w);
    case WM_ERASEBKGND: {
      const gfx::ColorRef background = win.windowClass->background;
      gfx::DeviceContext* dc = dcFromWParam(w);
      // Returns 1 only when something was filled: no device context, or a class background that
      // isDrawableColor rejects, leaves the background as it was and returns 0.
      if (!dc || !gfx::isDrawableColor(background)) return 0;
      dc->fillRect(ws_.clientRect(h), background);
      return 1;
    }
    case WM_PAINT: {
      PaintInfo info;
      ws_.beginPaint(h, info);
      return 0;
    }
    case WM_PRINT:
      if (gfx::DeviceContext* dc = dcFromWParam(w)) print(h, *dc, l);
      return 0;
    case WM_WINDOWPOSCHANGED: return windowPosChanged(h, l);
    // The default close is destruction, with nothing asked first.
    case WM_CLOSE: ws_.destroyWindow(h); return 0;
    case WM_SYSCOMMAND: return sysCommand(h, w, l);
    case WM_NCLBUTTONDOWN: return ncButtonDown(h, w, l);
    case WM_NCLBUTTONDBLCLK: return ncDoubleClick(h, w);
    case WM_RBUTTONUP:
      // A right-button release converts its client point to screen coordinates and asks the window
      // itself for a context menu, with its own handle in w.
      ws_.sendMessage(h, WM_CONTEXTMENU, h.toWParam(), pointToLParam(ws_.clientToScreen(h, pointFromLParam(l))));
      return 0;
    case WM_CONTEXTMENU:
    // Context menus and wheel turns bubble up the parent chain, each parent's default forwarding
    // again; a top-level window answers 0.
    case WM_MOUSEWHEEL: return ws_.parent(h) ? toParent(h, m, w, l) : 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 and F10 without Alt go to the top-level ancestor, not the focused child.
      if (w == VK_F4 && ws_.isKeyDown(VK_MENU)) ws_.sendMessage(ws_.topLevelOf(h), WM_SYSCOMMAND, SC_CLOSE);
      if (w == VK_F10 && !ws_.isKeyDown(VK_MENU)) ws_.sendMessage(ws_.topLevelOf(h), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSKEYUP:
      // Alt pressed and released with nothing between opens the menu bar.
      if (w == VK_MENU && ws_.input_.altAlone) ws_.sendMessage(ws_.topLevelOf(h), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSCHAR:
      // The character travels in l so keyMenu can match it against menu-bar mnemonics.
      if (ws_.isKeyDown(VK_MENU)) ws_.sendMessage(ws_.topLevelOf(h), WM_SYSCOMMAND, SC_KEYMENU, LParam(w));
      return 0;
    case WM_SETCURSOR: return setCursor(h, w, l);
    case WM_CANCELMODE:
      // Capture is released only if this window holds it.
      if (ws_.capture() == h) ws_.releaseCapture();
      return 0;
    default: return 0;
  }
}

LResult DefaultProcedure::toParent(Hwnd h, MessageId m, WParam w, LParam l) {
  return ws_.sendMessage(ws_.parent(h), m, w, l);
}

LResult DefaultProcedure::ncCalcSize(Hwnd h, WParam w, LParam l) {
  // With w nonzero, l points at NcCalcSizeParams whose first rectangle is the proposed window
  // rectangle; otherwise l points straight at a rectangle. Either way it is overwritten with the
  // client rectangle.
  gfx::Rect* proposed = w ? &pointerFromParam<NcCalcSizeParams>(l)->rects[0] : pointerFromParam<gfx::Rect>(l);
  if (!proposed) return 0;
  const Window& win = *ws_.find(h);
  const FrameLayout layout =
      FrameLayout::compute(win.style, win.exStyle, proposed->size(), ws_.settings(), ws_.hasMenuBar(win));
  *proposed = layout.client.offset(proposed->topLeft());
  return 0;
}

LResult DefaultProcedure::ncHitTest(Hwnd h, LParam l) {
  const Window& win = *ws_.find(h);
  // The screen point is made window-relative before every test.
  const gfx::Point p = pointFromLParam(l) - ws_.windowRect(h).topLeft();
  if (!gfx::Rect{0, 0, win.rect.width(), win.rect.height()}.contains(p)) return HTNOWHERE;
  // A window region limits hit testing as well as the window's shape.
  if (win.region && !win.region->contains(p)) return HTNOWHERE;
  if (win.client.contains(p)) return HTCLIENT;
  const FrameLayout layout = FrameLayout::compute(win.style, win.exStyle, win.size(), ws_.settings(), ws_.hasMenuBar(win));
  // Sizing borders size only while the window is in the Normal state.
  const LResult hit = layout.hitTest(p, win.state == ShowState::Normal);
  // A point the layout calls client but the stored client rectangle excludes is reported as
  // border, never client.
  return hit == HTCLIENT ? HTBORDER : hit;
}

void DefaultProcedure::paintFrame(Hwnd h, gfx::DeviceContext& dc) {
  const Window& win = *ws_.find(h);
  const FrameLayout layout = FrameLayout::compute(win.style, win.exStyle, win.size(), ws_.settings(), ws_.hasMenuBar(win));
  FrameLook look;
  look.active = win.frameActive;
  look.text = win.text;
  // The caption icon follows the same fallback chain as WM_GETICON.
  look.icon = ws_.iconBitmap(IconId(icon(h, ICON_SMALL)));
  look.pressedButton = win.pressedFrameButton;
  look.maximized = win.state == ShowState::Maximized;
  look.minimizeEnabled = (win.style & WS_MINIMIZEBOX) != 0;
  look.maximizeEnabled = (win.style & WS_MAXIMIZEBOX) != 0;
  paintDefaultFrame(dc, layout, look, ws_.settings());
  if (!layout.menuBar.isEmpty()) {
    // The bar shows a hot item and open state only while the running menu loop belongs to this
    // window; otherwise -1 marks no hot item.
    const bool looping = ws_.menuLoop_ && ws_.menuLoop_->owner() == h;
    MenuPainter(ws_.settings(), ws_.fonts())
        .paintBar(dc, *ws_.menus().items(win.menu), layout.menuBar, looping ? ws_.menuLoop_->barHot() : -1,
                  looping && ws_.menuLoop_->barOpen());
  }
}

void DefaultProcedure::print(Hwnd h, gfx::DeviceContext& dc, LParam flags) {
  if ((flags & PRF_CHECKVISIBLE) && !ws_.isVisible(h)) return;
  // Every step returns to saved or inClient, so each message sees a fresh origin and clip, and the
  // caller's state is restored at the end.
  const gfx::DeviceContext::State saved = dc.saveState();
  const gfx::Rect client = ws_.clientRectInWindow(h);
  if (flags & PRF_NONCLIENT) {
    dc.excludeClipRect(client);
    paintFrame(h, dc);
    dc.restoreState(saved);
  }
  // From here the origin is the client's top-left and drawing is clipped to the client; that state
  // is kept as inClient.
  dc.offsetOrigin(client.left, client.top);
  dc.intersectClipRect(ws_.clientRect(h));
  const gfx::DeviceContext::State inClient = dc.saveState();
  if (flags & PRF_ERASEBKGND) ws_.sendMessage(h, WM_ERASEBKGND, pointerToWParam(&dc));
  // Restored after each message, since the window's own handler may change the device context.
  dc.restoreState(inClient);
  if (flags & PRF_CLIENT) ws_.sendMessage(h, WM_PRINTCLIENT, pointerToWParam(&dc), flags);
  dc.restoreState(inClient);
  if (flags & PRF_CHILDREN) {
    const std::vector<Hwnd> kids = ws_.children(h);
    // Children print from last to first, so those earlier in the list paint over later ones.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (!(ws_.style(*it) & WS_VISIBLE)) continue;
      const gfx::Rect r = ws_.rectInParent(*it);
      dc.offsetOrigin(r.left, r.top);
      // Each child's offset and clip are added onto the client state, then reset to inClient
      // before the next child.
      dc.intersectClipRect({0, 0, r.width(), r.height()});
      // The same flags are passed on, so PRF_CHILDREN recurses through the whole subtree.
      ws_.sendMessage(*it, WM_PRINT, pointerToWParam(&dc), flags);
      dc.restoreState(inClient);
    }
  }
  dc.restoreState(saved);
}

LResult DefaultProcedure::windowPosChanged(Hwnd h, LParam l) {
  const auto* pos = pointerFromParam<WindowPos>(l);
  const Window* win = ws_.find(h);
  if (!pos || !win) return 0;
  const gfx::Rect client = win->client;
  // WM_MOVE reports the client origin, the window's position plus the client offset: a window at
  // (100,50) with client at (4,26) reports (104,76).
  const gfx::Point clientOrigin = win->rect.topLeft() + client.topLeft();
  const WParam state = win->state == ShowState::Maximized   ? SIZE_MAXIMIZED
                       : win->state == ShowState::Minimized ? SIZE_MINIMIZED
                                                            : SIZE_RESTORED;
  if (!(pos->flags & SWP_NOMOVE)) ws_.sendMessage(h, WM_MOVE, 0, pointToLParam(clientOrigin));
  // The WM_MOVE handler may destroy the window, so WM_SIZE is sent only if the handle is still
  // valid; the client rectangle was copied beforehand because win would then be stale.
  if (!(pos->flags & SWP_NOSIZE) && ws_.isWindow(h)) ws_.sendMessage(h, WM_SIZE, state, sizeToLParam(client.size()));
  return 0;
}

LResult DefaultProcedure::icon(Hwnd h, WParam which) {
  const Window& win = *ws_.find(h);
  const bool small = which == ICON_SMALL;
  // Lookup order is the window's own icon, the class's, then the application's; the first nonzero
  // id wins and 0 means none exists.
  for (IconId id : {small ? win.smallIcon : win.bigIcon, small ? win.windowClass->smallIcon : win.windowClass->icon,
                    small ? ws_.applicationSmallIcon_ : ws_.applicationBigIcon_}) {
    if (id) return LResult(id);
  }
  return 0;
}

LResult DefaultProcedure::ncButtonDown(Hwnd h, WParam hit, LParam l) {
  const LResult code = LResult(hit);
  switch (code) {
    // A caption press starts a move flagged as coming from the caption; l carries the press point
    // where the loop begins.
    case HTCAPTION: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_MOVE | SC_MOVE_BY_CAPTION, l);
    case HTMENU:
    case HTSYSMENU: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_MOUSEMENU, l);
    // Each border maps to SC_SIZE plus its WMSZ edge; sysCommand masks only for the switch and
    // passes the full w, edge included, to MoveSizeLoop::run.
    case HTLEFT: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_LEFT, l);
    case HTRIGHT: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_RIGHT, l);
    case HTTOP: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOP, l);
    case HTBOTTOM: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOM, l);
    case HTTOPLEFT: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOPLEFT, l);
    case HTTOPRIGHT: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOPRIGHT, l);
    case HTBOTTOMLEFT: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMLEFT, l);
    case HTBOTTOMRIGHT: return ws_.sendMessage(h, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, l);
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTHELP: {
      const std::uint32_t style = ws_.style(h);
      // Presses on a minimise or maximise button whose style is absent do nothing.
      if (code == HTMINBUTTON && !(style & WS_MINIMIZEBOX)) return 0;
      if (code == HTMAXBUTTON && !(style & WS_MAXIMIZEBOX)) return 0;
      // A command is sent only when trackFrameButton returns true.
      if (!MoveSizeLoop::trackFrameButton(ws_, h, code)) return 0;
      // The maximise button toggles: a maximised window restores instead.
      const WParam command = code == HTCLOSE       ? SC_CLOSE
                             : code == HTMINBUTTON ? SC_MINIMIZE
                             : code == HTHELP      ? SC_CONTEXTHELP
                             : ws_.isMaximized(h)  ? SC_RESTORE
                                                   : SC_MAXIMIZE;
      return ws_.sendMessage(h, WM_SYSCOMMAND, command, l);
    }
    default: return 0;
  }
}

LResult DefaultProcedure::ncDoubleClick(Hwnd h, WParam hit) {
  // Double-clicking the icon closes; a caption double-click toggles maximise only with a maximise
  // box, and a minimized window restores.
  if (LResult(hit) == HTSYSMENU) return ws_.sendMessage(h, WM_SYSCOMMAND, SC_CLOSE);
  if (LResult(hit) == HTCAPTION && (ws_.style(h) & WS_MAXIMIZEBOX)) {
    const bool restore = ws_.isMaximized(h) || ws_.isMinimized(h);
    return ws_.sendMessage(h, WM_SYSCOMMAND, restore ? SC_RESTORE : SC_MAXIMIZE);
  }
  return 0;
}

LResult DefaultProcedure::sysCommand(Hwnd h, WParam w, LParam l) {
  // The low bits can carry an edge or the caption flag, so only the masked command is switched on.
  switch (w & kSysCommandMask) {
    case SC_CLOSE: return ws_.sendMessage(h, WM_CLOSE);
    case SC_MINIMIZE: ws_.showWindow(h, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ws_.showWindow(h, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE: ws_.showWindow(h, SW_RESTORE); return 0;
    case SC_MOVE:
    // An l of 0 means no point was given, and the current cursor position is used.
    case SC_SIZE: MoveSizeLoop::run(ws_, h, w, l ? pointFromLParam(l) : ws_.cursorPos()); return 0;
    // For SC_KEYMENU, l holds the character: 0 for the bare bar, a space for the system menu,
    // anything else a mnemonic.
    case SC_KEYMENU: keyMenu(h, char32_t(l)); return 0;
    case SC_MOUSEMENU: mouseMenu(h, pointFromLParam(l)); return 0;
    default: return 0;
  }
}

// A parent may choose for its children first; a window chooses only for itself: the size
// arrows over sizing borders and the size grip, its class's shape over the client area, the
// arrow elsewhere.
LResult DefaultProcedure::setCursor(Hwnd h, WParam w, LParam l) {
  if (ws_.parent(h)) {
    if (const LResult chosen = toParent(h, WM_SETCURSOR, w, l)) return chosen;
  }
  const Hwnd over = Hwnd::fromParam(w);
  // The hit-test code is the sign-extended low word of l, so negative codes keep their sign.
  const LResult hit = LResult(std::int16_t(loWord(WParam(l))));
  // Over a descendant this window leaves the choice alone and returns 0.
  if (over != h) return 0;
  CursorShape shape = CursorShape::Arrow;
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: shape = CursorShape::SizeWE; break;
    case HTTOP:
    case HTBOTTOM: shape = CursorShape::SizeNS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = CursorShape::SizeNWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = CursorShape::SizeNESW; break;
    case HTSIZE: shape = CursorShape::SizeNWSE; break;
    case HTCLIENT: shape = ws_.find(h)->windowClass->cursor; break;
    default: break;
  }
  ws_.setCursorShape(shape);
  // Returning 1 tells a forwarding child that the cursor has been chosen.
  return 1;
}

// The system menu opens below the caption's left end.
gfx::Point DefaultProcedure::systemMenuPoint(Hwnd h) {
  const Window& win = *ws_.find(h);
  // The menu bar is left out since it does not move the caption.
  const FrameLayout layout = FrameLayout::compute(win.style, win.exStyle, win.size(), ws_.settings());
  return ws_.windowRect(h).topLeft() + gfx::Point{layout.caption.left, layout.caption.bottom};
}

void DefaultProcedure::keyMenu(Hwnd h, char32_t key) {
  // No menu loop is started while one is running.
  if (ws_.inMenuLoop()) return;
  if (key == U' ') {
    ws_.trackSystemMenu(h, systemMenuPoint(h));
    return;
  }
  // Without a menu bar, or with an empty one, only the space key opens anything.
  const std::vector<MenuItem>* bar = ws_.hasMenuBar(*ws_.find(h)) ? ws_.menus().items(ws_.menu(h)) : nullptr;
  if (!bar || bar->empty()) return;
  if (key == 0) {
    // Key 0 enters the bar at item 0 without the extra arguments the mnemonic path passes.
    ws_.trackMenuBar(h, 0, false);
    return;
  }
  for (std::size_t i = 0; i < bar->size(); ++i) {
    // Only usable items match; the first whose mnemonic equals the folded key is opened.
    if ((*bar)[i].isUsable() && splitMenuText((*bar)[i].text).mnemonic == foldMnemonic(key)) {
      ws_.trackMenuBar(h, int(i), true, true);
      return;
    }
  }
}

void DefaultProcedure::mouseMenu(Hwnd h, gfx::Point screen) {
  if (ws_.inMenuLoop()) return;
  // The hit is asked of the window through WM_NCHITTEST, so a procedure's own hit test decides.
  const LResult hit = ws_.sendMessage(h, WM_NCHITTEST, 0, pointToLParam(screen));
  if (hit == HTSYSMENU) {
    ws_.trackSystemMenu(h, systemMenuPoint(h));
    return;
  }
  const std::vector<gfx::Rect> items = ws_.menuBarItemRects(h);
  // The item rectangles are compared with the screen point; a press on no item does nothing.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].contains(screen)) {
      ws_.trackMenuBar(h, int(i), true);
      return;
    }
  }
}

}  // namespace dz::wm
