/*
 * Skins one top-level window. Attach subclasses its window procedure, and for a framework form
 * also its message handler, through a shared Subclass record: messages reach Proc while attached
 * and the previous procedure after release. The window starts in Attached, where frame messages
 * pass through unchanged. CompleteSkinning moves it to Skinned: it skins child controls, lays the
 * window out around the skin's borders, sets its region and hides the native menu behind a painted
 * bar. Proc then computes the client area, hit-tests, paints through FramePainter and runs caption
 * buttons and bar menus itself. RecomputeFrame and FinishRefresh switch to a new skin, and
 * ReleaseInternal restores the procedure, colour, menu and size.
 */
#include "skin/engine/skin_form.h"

#include <algorithm>
#include <utility>

#include "framework/form.h"
#include "platform/wm/window_system.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_manage.h"
#include "skin/engine/skin_messages.h"
#include "skin/engine/window_icon.h"

namespace dz::skin {

using namespace wm;
using gfx::Point;
using gfx::Rect;

namespace {

constexpr std::uintptr_t kFrameTimerId = 0x3500;  // the caption buttons' hover check, every 250 ms
constexpr int kFrameTimerMs = 250;

// True for hit codes that belong to the frame. The WM_NCHITTEST handling returns client, nowhere,
// transparent and error results unchanged.
bool isFrameCode(LResult hit) {
  return hit != HTCLIENT && hit != HTNOWHERE && hit != HTTRANSPARENT && hit != HTERROR;
}

// The action codes RunAction treats as the icon: a click opens the system menu, and a second click
// within the double-click time closes the window.
bool isIconAction(int action) { return action == 3 || action == 11 || action == 12; }

// A form in the standard face colour takes the skin's background; one the program gave a colour
// of its own (the trade ticket, coloured by its action) keeps it.
bool TakesSkinBackground(gfx::ColorRef colour) { return colour == gfx::ColorRef(gfx::clBtnFace); }

}  // namespace

// What the window's procedure reaches: the skinning while attached, the previous procedure
// always. Shared with the procedure so that a released window keeps working even when another
// subclass sits on top of ours and ours cannot be taken out.
struct TSkinForm::Subclass {
  TSkinForm* owner = nullptr;
  WindowProc previous;
  fw::TWndMethod previousForm;  // the form's handler before ours (forms only)
};

TSkinForm::TSkinForm(TSkinManage& manager, TSkinData& data, WindowSystem& ws, Hwnd window, fw::TCustomForm* form,
                     std::string className)
    : fManager(&manager), fData(&data), fWs(ws), fWindow(window), fForm(form), fClassName(std::move(className)) {}

// Destruction releases the window if it is still attached.
TSkinForm::~TSkinForm() { Release(); }

// Must run before CompleteSkinning. It snapshots the traits and window state, recolours a form
// left in the face colour, installs both handlers and builds the menu bar replacement.
// fFrameSkinning follows the xcMainMenu flag; without it the window is marked Skinned at once and
// only the first switch in Proc applies.
void TSkinForm::Attach() {
  fSkin = fData->SharedElements();
  fFrameSkinning = fData->SkinControls().Contains(TSkinControlType::xcMainMenu);
  fTraits = FrameTraits::of(fWs.style(fWindow), fWs.exStyle(fWindow), fClassName);
  fMaximised = fWs.isMaximized(fWindow);
  fMinimised = fWs.isMinimized(fWindow);
  fActive = fWs.activeWindow() == fWindow;
  // The client size and the window's own frame as they are now, for releasing.
  const Rect outer = fWs.windowRect(fWindow), client = fWs.clientRect(fWindow);
  // Example: an 800×600 outer rectangle around a 784×562 client gives a native frame of 16×38,
  // which ReleaseInternal later adds back around the client.
  fOwnFrame = {outer.width() - client.width(), outer.height() - client.height()};
  if (fForm != nullptr) {
    fData->OnBeforeSkinForm(fForm, fWindow, fClassName);
    fSavedColor = fForm->Color();
    fSavedParentColor = fForm->ParentColor();
    if (TakesSkinBackground(fForm->Color())) fForm->SetColor(fData->BackgroundColour());
  }
  fSubclass = std::make_shared<Subclass>();
  fSubclass->owner = this;
  std::shared_ptr<Subclass> state = fSubclass;
  WindowSystem& ws = fWs;
  // The lambda captures the shared state, not this, so it stays callable after the TSkinForm is
  // gone. ws is captured by reference and must outlive the window's procedure.
  fSubclass->previous = fWs.setWindowProc(fWindow, [state, &ws](Hwnd h, MessageId m, WParam w, LParam l) {
    if (state->owner != nullptr) return state->owner->Proc(h, m, w, l);
    return ws.callWindowProc(state->previous, h, m, w, l);
  });
  // The procedure as actually installed. Release compares it with the current one to tell whether
  // another subclass went on top of ours.
  fOurProc = fWs.windowProc(fWindow);
  if (fForm != nullptr) {
    fSubclass->previousForm = fForm->WindowProc;
    fForm->WindowProc = [state](fw::TMessage& message) {
      if (state->owner != nullptr) state->owner->FormMessage(message);
      else if (state->previousForm) state->previousForm(message);
    };
  }
  const Hmenu menu = fWs.menu(fWindow);
  // A painted bar replaces the menu only for frame-skinned windows that have a menu and a caption
  // and are not MDI children.
  if (fFrameSkinning && menu && fTraits.kind != FrameKind::NoCaption && !fTraits.mdiChild)
    fMenuBar = std::make_unique<TSkinMenuBar>(fWs.menus(), menu);
  // The borders include the bar's height once fMenuBar exists, so this must come after the bar is
  // created.
  fBorders = ComputeBorders();
  if (!fFrameSkinning) fState = SkinFormState::Skinned;
}

void TSkinForm::Release() {
  // A second Release, or one before Attach, does nothing.
  if (!fSubclass || fSubclass->owner == nullptr) return;
  ReleaseInternal(fState == SkinFormState::Destroying || fState == SkinFormState::Finished);
}

// destroying is true from WM_NCDESTROY and in the Destroying or Finished state. In that case the
// form's handler, colour, menu, size and redraw are left alone.
void TSkinForm::ReleaseInternal(bool destroying) {
  StartTimer(false);
  if (fControls) {
    fControls->releaseAll();
    fControls.reset();
  }
  // The window may already be gone; then only the subclass and the menu bar are dropped.
  const bool alive = fWs.isWindow(fWindow);
  const Rect client = alive ? fWs.clientRect(fWindow) : Rect{};
  // Take our procedure out when nobody subclassed on top of it; otherwise it stays a plain
  // pass-through.
  fSubclass->owner = nullptr;
  if (alive && fWs.windowProc(fWindow) == fOurProc) fWs.setWindowProc(fWindow, fSubclass->previous);
  // A form being destroyed keeps our handler as a plain pass-through.
  if (fForm != nullptr && !destroying) fForm->WindowProc = fSubclass->previousForm;
  if (!alive) {
    fMenuBar.reset();
    return;
  }
  // The colour goes back unless the program gave the form another one meanwhile.
  if (fForm != nullptr && !destroying && fSavedColor && fForm->Color() == fData->BackgroundColour()) {
    fForm->SetColor(*fSavedColor);
    fForm->SetParentColor(fSavedParentColor);
  }
  if (fRegionSet) fWs.setWindowRegion(fWindow, std::nullopt, false);
  fRegionSet = false;
  // The window's own menu comes back; the resize below keeps the client size with it.
  if (fMenuBar && !destroying) fWs.setMenu(fWindow, fMenuBar->Menu());
  fMenuBar.reset();
  fMenuHot.reset();
  // Frame-skinned top-level windows and MDI children get their native size back. A maximised one
  // only has its frame recomputed; others are sized to the current client plus the native frame
  // saved in Attach.
  if (!destroying && fFrameSkinning && (!fTraits.child || fTraits.mdiChild)) {
    if (fMaximised) {
      fWs.setWindowPos(fWindow, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else {
      fWs.setWindowPos(fWindow, HWND_TOP, 0, 0, client.width() + fOwnFrame.width,
                       client.height() + fOwnFrame.height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  if (!destroying) fWs.redrawWindow(fWindow, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LResult TSkinForm::CallPrevious(MessageId m, WParam w, LParam l) {
  // Copied: a release during the call drops the subclass state's procedure.
  const WindowProc previous = fSubclass->previous;
  return fWs.callWindowProc(previous, fWindow, m, w, l);
}

CaptionState TSkinForm::CurrentCaptionState() const { return {fActive, fMaximised}; }

// Asks the window itself whether a caption button is shown; a positive reply to
// kButtonVisibleMessage means shown. The returned function captures this and must not outlive the
// object.
VisibilityQuery TSkinForm::Query() {
  return [this](int code, int action) {
    return fWs.sendMessage(fWindow, kButtonVisibleMessage, WParam(code), LParam(action)) > 0;
  };
}

// Converts screen coordinates in a message parameter to coordinates relative to the window's outer
// top-left corner, which all the frame code uses.
Point TSkinForm::ToWindow(LParam screenPoint) const {
  return pointFromLParam(screenPoint) - fWs.windowRect(fWindow).topLeft();
}

// The first switch runs whether or not the frame is skinned; the second runs only with
// fFrameSkinning. Any message not consumed ends in CallPrevious.
LResult TSkinForm::Proc(Hwnd, MessageId m, WParam w, LParam l) {
  switch (m) {
    // Confirms skinning by posting the notify message back to the window itself, and returns 1.
    case kSkinQueryMessage:
      fWs.postMessage(fWindow, kSkinnedNotifyMessage, 0, kSkinnedNotifyParam);
      return 1;
    case kSkinCompleteMessage:
      // Skinning completes at most once: only from Attached, and only with the expected parameter.
      if (l == kSkinCompleteParam && fState == SkinFormState::Attached) CompleteSkinning();
      return 0;
    case kEatenMessage: return 0;
    case WM_MENUSELECT:
      // Records whether the selected menu entry opens a submenu; flags of 0xFFFF mean the menu
      // closed. OpenMenuItem's key filter reads this to let Right enter the submenu.
      fSelectionHasSubmenu = (hiWord(w) & MF_POPUP) != 0 && hiWord(w) != 0xFFFF;
      break;
    case WM_INITMENUPOPUP:
      // The menu window about to open is skinned by the kind of menu: ours or our system menu.
      fManager->SetPopupMode(hiWord(WParam(l)) != 0 ? 2 : 1);
      break;
    case kReplaceScrollbarsMessage:
      if (fControls) fControls->replaceScrollbars(Hwnd::fromParam(w));
      return 0;
    // Releases with destroying set before the previous procedure sees the message, so nothing
    // resizes or recolours the dying window.
    case WM_NCDESTROY: {
      fState = SkinFormState::Destroying;
      ReleaseInternal(true);
      fState = SkinFormState::Finished;
      return CallPrevious(m, w, l);
    }
    case WM_TIMER:
      // Reacts only to our hover timer; other timers pass on. A pressed button keeps its look.
      // Otherwise the hot button and menu item are cleared once the cursor is no longer over them.
      if (w != kFrameTimerId) break;
      if (fHot && fHotLook != ButtonLook::Pressed) {
        const auto place = ButtonAt(fWs.cursorPos() - fWs.windowRect(fWindow).topLeft());
        if (!place || place->index != *fHot) SetHot(std::nullopt, ButtonLook::Normal);
      }
      if (fMenuHot && MenuItemAt(fWs.cursorPos() - fWs.windowRect(fWindow).topLeft()) != fMenuHot)
        SetMenuHot(std::nullopt);
      return 0;
    case WM_ERASEBKGND:
      // A window without a framework form gets its client filled with the skin background; forms
      // take the default path.
      if (fForm == nullptr) {
        if (auto* dc = dcFromWParam(w)) dc->fillRect(fWs.clientRect(fWindow), fData->BackgroundColour());
        return 1;
      }
      break;
    case WM_CTLCOLORBTN:
      if (fForm == nullptr) {
        if (auto* dc = dcFromWParam(w)) dc->setBackgroundMode(gfx::BackgroundMode::Transparent);
      }
      break;
    case WM_CTLCOLORSTATIC:
      // The texts of a foreign dialog (a message box) stand on the skin's background, as the
      // dialog itself does.
      if (fForm == nullptr) {
        // A non-zero brush from the dialog's own procedure wins. Otherwise the text background and
        // the returned brush use the skin colour, and the brush is kept in a member so it outlives
        // the reply.
        const LResult own = CallPrevious(m, w, l);
        if (own != 0) return own;
        if (auto* dc = dcFromWParam(w)) dc->setBackgroundColor(fData->BackgroundColour());
        fBackgroundBrush = gfx::Brush::solid(fData->BackgroundColour());
        return pointerToLParam(&fBackgroundBrush);
      }
      break;
    default: break;
  }
  if (!fFrameSkinning) return CallPrevious(m, w, l);

  switch (m) {
    // The previous procedure runs first and its result is then replaced. When w is 0 the result is
    // 0. A captionless window, and a maximised or minimised MDI child, keeps the client the
    // previous procedure gave. Any other window's client is the proposed window rectangle less the
    // skin borders, taken from the window position when one is supplied.
    case WM_NCCALCSIZE: {
      const LResult own = CallPrevious(m, w, l);
      if (w == 0) return 0;
      auto* p = pointerFromParam<NcCalcSizeParams>(l);
      if (p == nullptr) return own;
      if (fTraits.kind == FrameKind::NoCaption || (fTraits.mdiChild && (fMaximised || fMinimised))) {
        p->rects[1] = p->rects[0];
        return own;
      }
      const Rect proposed = p->pos ? Rect::fromSize(p->pos->x, p->pos->y, p->pos->cx, p->pos->cy) : p->rects[0];
      p->rects[0] = clientRectIn(proposed, fBorders, fTraits.kind);
      p->rects[1] = p->rects[0];
      return WVR_VALIDRECTS;
    }
    // Before skinning completes the native frame paints; when Skinned or Refreshing ours paints;
    // in the other states nothing paints.
    case WM_NCPAINT:
      if (fState == SkinFormState::Skinned || fState == SkinFormState::Refreshing) PaintFrame(false);
      else if (fState == SkinFormState::Attached) return CallPrevious(m, w, l);
      return 0;
    case kRepaintFrameMessage:
      if (fState == SkinFormState::Skinned || fState == SkinFormState::Refreshing) PaintFrame(false);
      return 0;
    case WM_NCACTIVATE: {
      // The active flag is recorded in every state. Once past Attached, the hover timer runs only
      // while active and hover states are dropped on deactivation. Only MDI children pass the
      // message to the previous procedure; 1 is returned to accept the change.
      fActive = w != 0;
      if (fState == SkinFormState::Attached) return CallPrevious(m, w, l);
      StartTimer(fActive);
      if (!fActive && fHot) SetHot(std::nullopt, ButtonLook::Normal);
      if (!fActive) fMenuHot.reset();
      if (fTraits.mdiChild) CallPrevious(m, w, l);
      PaintFrame(false);
      return 1;
    }
    case WM_SETTEXT: {
      // The new caption is drawn by the frame paint this asks for, once, together with any
      // other frame paint already pending (a window that changes its caption often, as the
      // game's countdown does every market day, must not paint its caption twice per change).
      const LResult r = CallPrevious(m, w, l);
      if (fState == SkinFormState::Skinned) {
        const gfx::Region nothing;
        fWs.redrawWindow(fWindow, &nothing, RDW_INVALIDATE | RDW_FRAME);
      }
      return r;
    }
    case WM_SETICON: {
      const LResult r = CallPrevious(m, w, l);
      // Rebuilds the icon after the previous procedure has stored the new one, then repaints only
      // the caption.
      BuildIcon();
      if (fState == SkinFormState::Skinned) PaintFrame(true);
      return r;
    }
    case WM_NCHITTEST: {
      // The previous procedure decides whether the point is in the frame at all. Only frame codes
      // are recomputed from the skin's borders, and only after skinning has completed.
      const LResult own = CallPrevious(m, w, l);
      if (!isFrameCode(own) || fState == SkinFormState::Attached) return own;
      const Rect outer = fWs.windowRect(fWindow);
      return frameHitTest(ToWindow(l), outer.size(), fBorders, fTraits.kind, fMaximised);
    }
    case WM_NCMOUSEMOVE: {
      // An inactive window shows no hover. A caption button takes precedence over the menu bar,
      // and staying on the same button does not repaint. While the mouse button is held, a
      // different button under the cursor is shown pressed.
      if (!fActive) break;
      if (const auto place = ButtonAt(ToWindow(l))) {
        if (!fHot || *fHot != place->index)
          SetHot(place->index, fPressed ? ButtonLook::Pressed : ButtonLook::Hover);
        return 0;
      }
      if (fHot) SetHot(std::nullopt, ButtonLook::Normal);
      if (const auto item = MenuItemAt(ToWindow(l))) {
        SetMenuHot(item);
        return 0;
      }
      SetMenuHot(std::nullopt);
      break;
    }
    case WM_NCMOUSELEAVE:
      if (fHot) SetHot(std::nullopt, ButtonLook::Normal);
      SetMenuHot(std::nullopt);
      break;
    case WM_NCLBUTTONDOWN: {
      // A press on an enabled caption button captures the mouse, so the release arrives even
      // outside the frame. The action runs on that release.
      if (const auto place = ButtonAt(ToWindow(l))) {
        if (!fActive) fWs.setForegroundWindow(fWindow);
        fPressed = true;
        SetHot(place->index, ButtonLook::Pressed);
        fWs.setCapture(fWindow);
        return 0;
      }
      if (const auto item = MenuItemAt(ToWindow(l))) {
        if (!fActive) fWs.setForegroundWindow(fWindow);
        OpenMenuItem(*item);  // runs the menu: nothing of ours is used after it
        return 0;
      }
      if (fMaximised && fActive && w == WParam(HTCAPTION)) return CallPrevious(m, WParam(HTMENU), l);
      break;
    }
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: {
      // With capture, the release may arrive as a client message, so its client point is converted
      // to window coordinates. The action runs only when the release is over the button that was
      // pressed.
      if (!fPressed) break;
      fPressed = false;
      if (fWs.capture() == fWindow) fWs.releaseCapture();
      const Point p = m == WM_NCLBUTTONUP ? ToWindow(l)
                                          : fWs.clientToScreen(fWindow, pointFromLParam(l)) -
                                                fWs.windowRect(fWindow).topLeft();
      const auto place = ButtonAt(p);
      if (place && fHot && place->index == *fHot) {
        SetHot(place->index, ButtonLook::Hover);
        RunAction(*place);  // may run the system menu: nothing of ours is used after it
      } else {
        SetHot(std::nullopt, ButtonLook::Normal);
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
      // A press that loses the mouse before its release presses nothing.
      if (fPressed && Hwnd::fromParam(l) != fWindow) {
        fPressed = false;
        SetHot(std::nullopt, ButtonLook::Normal);
      }
      break;
    // A double click on the icon closes the window; on any other button it is swallowed. On the
    // caption it restores a maximised or minimised window, or maximises one that allows
    // maximising.
    case WM_NCLBUTTONDBLCLK: {
      const auto place = ButtonAt(ToWindow(l));
      if (place && isIconAction(fSkin->captionButtons[place->index].action)) {
        fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_CLOSE);
        return 0;
      }
      if (place) return 0;
      if (w != WParam(HTCAPTION)) break;
      if (fMaximised || fMinimised) fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_RESTORE);
      else if (fTraits.has(kCapMaximize)) fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_MAXIMIZE);
      return 0;
    }
    case WM_SIZE: {
      const LResult r = CallPrevious(m, w, l);
      // The size type sets the min/max flags. The region is rebuilt only when not minimised, and
      // UpdateRegion skips an unchanged size.
      fMinimised = w == SIZE_MINIMIZED;
      fMaximised = w == SIZE_MAXIMIZED;
      if (!fMinimised) UpdateRegion(false);
      return r;
    }
    case WM_SYSCOMMAND: {
      // The flags change before the command is handled, so any paint during it already sees the
      // new state.
      const WParam command = w & kSysCommandMask;
      if (command == SC_MINIMIZE) fMinimised = true, fMaximised = false;
      if (command == SC_MAXIMIZE) fMaximised = true, fMinimised = false;
      if (command == SC_RESTORE) fMaximised = fMinimised = false;
      if (command == SC_KEYMENU && l == LParam(' ') && fTraits.has(kCapSystemMenu)) {
        // Alt+Space: the system menu at the client area's top-left.
        OpenSystemMenu(fWs.clientToScreen(fWindow, {0, 0}));
        return 0;
      }
      break;
    }
    case WM_COMMAND: {
      // System command codes arriving as WM_COMMAND with no control (l == 0) are reposted as
      // WM_SYSCOMMAND.
      const unsigned command = loWord(w) & kSysCommandMask;
      switch (command) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_CLOSE:
        case SC_RESTORE:
          if (l == 0) {
            fWs.postMessage(fWindow, WM_SYSCOMMAND, command);
            return 0;
          }
          break;
        default: break;
      }
      break;
    }
    case WM_GETMINMAXINFO: {
      // Refreshes the min/max flags from the window placement after the previous procedure ran.
      const LResult r = CallPrevious(m, w, l);
      ReadWindowState();
      return r;
    }
    default: break;
  }
  return CallPrevious(m, w, l);
}

// Every framework message except a menu change goes straight to the form's previous handler. For a
// menu change the frame paint is suspended while that handler sets the new menu, so the bar is
// never painted over a half-changed menu. If that handler released the skinning, nothing more of
// this object is used.
void TSkinForm::FormMessage(fw::TMessage& message) {
  const std::shared_ptr<Subclass> state = fSubclass;
  if (message.Msg != kFrameworkMenuChanged) {
    if (state->previousForm) state->previousForm(message);
    return;
  }
  // The form sets its new menu on the window first; the frame is not painted until the bar
  // shows that menu.
  fFramePaintSuspended = true;
  if (state->previousForm) state->previousForm(message);
  if (state->owner != this) return;
  fFramePaintSuspended = false;
  // Without MenuUpdate the bar stays as it is, unless the menus it opens are gone.
  const bool rebuild = fData->MenuUpdate() || (fMenuBar && fMenuBar->Stale(fWs.menus()));
  if (fWs.menu(fWindow) && rebuild) {
    if (fState == SkinFormState::Skinned) RebuildMenuBar();
    // Before skinning completes only the items change: completing takes the window's menu away.
    else if (fMenuBar) fMenuBar = std::make_unique<TSkinMenuBar>(fWs.menus(), fWs.menu(fWindow));
  } else if (fWs.menu(fWindow) && fMenuBar && fState == SkinFormState::Skinned) {
    // Takes the native menu away again after the form set it.
    fWs.setMenu(fWindow, Hmenu{});  // still only the skinned bar shows
  }
  PaintFrame(false);
}

// Builds a new bar from the window's current menu, then removes that menu from the window.
// Example: a 400×300 client with left and right borders of 4, top 30, bottom 4 and a new 20-pixel
// bar becomes a 408×354 window.
void TSkinForm::RebuildMenuBar() {
  if (!fFrameSkinning || fTraits.kind == FrameKind::NoCaption || fTraits.mdiChild) return;
  const Rect client = fWs.clientRect(fWindow);
  const BorderSizes before = fBorders;
  fMenuBar = std::make_unique<TSkinMenuBar>(fWs.menus(), fWs.menu(fWindow));
  fMenuHot.reset();
  fBorders = ComputeBorders();
  fWs.setMenu(fWindow, Hmenu{});
  // A window that gets its first menu while skinned grows by the bar, keeping its client size.
  if (fBorders != before && !fMaximised && !fMinimised)
    fWs.setWindowPos(fWindow, HWND_TOP, 0, 0, client.width() + fBorders.left + fBorders.right,
                     client.height() + fBorders.top + fBorders.bottom + fBorders.menuBar,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

void TSkinForm::ReadWindowState() {
  const WindowPlacement p = fWs.placement(fWindow);
  fMinimised = p.state == ShowState::Minimized;
  fMaximised = p.state == ShowState::Maximized;
}

// Runs once, from kSkinCompleteMessage in the Attached state. The control settings point into this
// object's elements and the component's Skin3rd lines, so they stay valid only while both live. A
// captioned, non-child, non-minimised frame-skinned window is laid out in the FirstLayout state
// and then given its region. The native menu is removed only after the frame holds the bar's
// height.
void TSkinForm::CompleteSkinning() {
  BuildIcon();
  fControlSettings.elements = fSkin.get();
  fControlSettings.controls = fData->SkinControls();
  fControlSettings.options = fData->Options();
  fControlSettings.disableTag = fData->DisableTag();
  fControlSettings.skin3rd = &fData->Skin3rd().Lines();
  if (fData->OnSkinControl) {
    TSkinData* data = fData;
    // The object the event supplies is returned to the control skinning; null means the event
    // supplied none.
    fControlSettings.onSkinControl = [data](fw::TControl& form, fw::TControl& control, const std::string& cls) {
      TSkinControl* supplied = nullptr;
      data->OnSkinControl(data, data, &form, &control, cls, supplied);
      return supplied;
    };
  }
#if DEDOZO_HAVE_SKIN_CONTROLS
  fControls = skinControls(fWs, fWindow, fForm, fControlSettings);
#endif
  if (fFrameSkinning && !fTraits.child && fTraits.kind != FrameKind::NoCaption && !fMinimised) {
    fState = SkinFormState::FirstLayout;
    Relayout(true);
    fState = SkinFormState::Skinned;
    // A maximised window gets only a frame repaint; any other window gets the skinned region.
    if (fMaximised) fWs.redrawWindow(fWindow, nullptr, RDW_INVALIDATE | RDW_FRAME);
    else UpdateRegion(true);
  }
  // Only the skinned bar shows; the frame already holds its height, so the client keeps its size.
  if (fMenuBar) fWs.setMenu(fWindow, Hmenu{});
  fData->OnAfterSkinForm(fForm, fWindow, fClassName);
  fWs.sendMessage(fWindow, kSkinnedNotifyMessage, 0, kSkinnedNotifyParam);
  fState = SkinFormState::Skinned;
  fWs.redrawWindow(fWindow, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  StartTimer(fActive);
}

// A maximised window keeps its size and only has its frame recomputed. Any other window is sized
// to its current client plus the skin borders and the menu bar.
void TSkinForm::Relayout(bool firstLayout) {
  if (fMaximised) {
    fWs.setWindowPos(fWindow, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return;
  }
  const Rect client = fWs.clientRect(fWindow);
  int width = client.width() + fBorders.left + fBorders.right;
  const int height = client.height() + fBorders.top + fBorders.bottom + fBorders.menuBar;
  // On the first layout a dialog is widened until its caption text fits the skin's title, and its
  // children shift right by half the added width to stay centred. Example: width 200 and least 260
  // give width 260, and each child moves 30 pixels right.
  if (firstLayout && fTraits.kind == FrameKind::Dialog) {
    gfx::DeviceContext measure(fMeasureBitmap, &fWs.settings().colors(), &fWs.fonts());
    measure.setFont(fData->CaptionFont());
    const int textWidth = measure.textExtent(" " + fWs.windowText(fWindow)).width;
    const int least = dialogLeastWidth(fSkin->title, textWidth);
    if (width < least) {
      const int diff = least - width;
      width += diff;
      for (Hwnd child : fWs.children(fWindow)) {
        const Rect r = fWs.rectInParent(child);
        fWs.setWindowPos(child, HWND_TOP, r.left + diff / 2, r.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  fWs.setWindowPos(fWindow, HWND_TOP, 0, 0, width, height,
                   SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

// Works only in the skinned states, and never for a window of zero size. Without force the region
// is rebuilt only when the size changed, except while Refreshing.
void TSkinForm::UpdateRegion(bool force) {
  if (!fFrameSkinning || fState == SkinFormState::Attached) return;
  const gfx::Size size = fWs.windowRect(fWindow).size();
  if (size.width <= 0 || size.height <= 0) return;
  if (!force && size == fRegionSize && fState != SkinFormState::Refreshing) return;
  fRegionSize = size;
  fWs.setWindowRegion(fWindow, frameRegion(*fSkin, fBorders, fTraits.kind, size, true), true);
  fRegionSet = true;
}

void TSkinForm::BuildIcon() { fIcon = smallIconOf(fWs, fWindow); }

// Keeps track of the timer, so setTimer and killTimer are called only when the state changes.
void TSkinForm::StartTimer(bool run) {
  if (run == fTimerRunning) return;
  fTimerRunning = run;
  if (run) fWs.setTimer(fWindow, kFrameTimerId, kFrameTimerMs);
  else fWs.killTimer(fWindow, kFrameTimerId);
}

// Gathers what one paint needs. The text gets a leading space and is measured in the caption font
// on the given context, then laid out against the title element and the right-side buttons'
// extent; the button places follow. ButtonAt uses the same computation, so the painted places and
// the clickable places agree.
CaptionPaint TSkinForm::MakeCaptionPaint(gfx::DeviceContext& measure) {
  CaptionPaint c;
  c.skin = fSkin.get();
  c.traits = fTraits;
  c.borders = fBorders;
  c.active = fActive;
  c.text = " " + fWs.windowText(fWindow);
  c.font = fData->CaptionFont();
  c.icon = &fIcon;
  c.ownMenuBar = fMenuBar != nullptr;
  const gfx::Size size = fWs.windowRect(fWindow).size();
  const CaptionState state = CurrentCaptionState();
  const VisibilityQuery query = Query();
  measure.setFont(c.font);
  const gfx::Size textSize = measure.textExtent(c.text);
  c.layout = layoutCaptionText(fSkin->title, fTraits, size.width, fBorders.top, textSize,
                               rightButtonsExtent(*fSkin, fTraits, state, query));
  c.buttons = placeCaptionButtons(*fSkin, fTraits, state, query, size.width, fBorders, c.layout.block,
                                  fIcon.size());
  if (fHot) {
    c.hotButton = *fHot;
    c.hotLook = fHotLook;
  }
  return c;
}

std::optional<CaptionButtonPlace> TSkinForm::ButtonAt(Point p) {
  // Looks only in the caption strip, above fBorders.top, of a fully skinned window. Disabled
  // buttons and those with align 100 never match.
  if (!fFrameSkinning || fState != SkinFormState::Skinned || p.y >= fBorders.top) return std::nullopt;
  gfx::DeviceContext measure(fMeasureBitmap, &fWs.settings().colors(), &fWs.fonts());
  const CaptionPaint c = MakeCaptionPaint(measure);
  for (const CaptionButtonPlace& place : c.buttons) {
    if (fSkin->captionButtons[place.index].align == 100) continue;
    if (place.enabled && place.rect.contains(p)) return place;
  }
  return std::nullopt;
}

// Repaints only the caption, and only on a real change. With no hot button the look resets to
// Normal.
void TSkinForm::SetHot(std::optional<std::size_t> index, ButtonLook look) {
  if (index == fHot && look == fHotLook) return;
  fHot = index;
  fHotLook = index ? look : ButtonLook::Normal;
  PaintFrame(true);
}

// Nothing is painted while a menu change is under way, for captionless or non-frame-skinned
// windows, or outside the Skinned and Refreshing states. A caption-only paint leaves the menu bar
// alone.
void TSkinForm::PaintFrame(bool captionOnly) {
  if (fFramePaintSuspended) return;
  if (!fFrameSkinning || fTraits.kind == FrameKind::NoCaption) return;
  if (fState != SkinFormState::Skinned && fState != SkinFormState::Refreshing) return;
  WindowDc dc = fWs.getWindowDC(fWindow);
  if (!dc) return;
  try {
    const gfx::Size size = fWs.windowRect(fWindow).size();
    const CaptionPaint caption = MakeCaptionPaint(dc.dc());
    if (captionOnly) {
      fPainter.paintCaption(dc.dc(), size, caption);
    } else {
      fPainter.paint(dc.dc(), size, caption);
      PaintMenuBar(dc.dc());
    }
  } catch (const std::exception&) {
    // A frame that cannot be painted stays as it was; the window goes on working.
  }
}

// Without frame skinning the borders are all zero. The menu bar height is the system menu height
// and is added only when a bar exists.
BorderSizes TSkinForm::ComputeBorders() const {
  if (!fFrameSkinning) return {};
  BorderSizes b = borderSizes(*fSkin, fTraits.kind);
  if (fMenuBar && fTraits.kind != FrameKind::NoCaption) b.menuBar = fWs.systemMetric(SM_CYMENU);
  return b;
}

// The strip just below the caption and inside the side borders, in window coordinates.
Rect TSkinForm::MenuBarRect() const {
  const int w = fWs.windowRect(fWindow).width();
  return Rect{fBorders.left, fBorders.top, w - fBorders.right, fBorders.top + fBorders.menuBar};
}

void TSkinForm::PaintMenuBar(gfx::DeviceContext& windowDc) {
  if (!fMenuBar || fBorders.menuBar <= 0) return;
  fMenuBar->Paint(windowDc, fWs.fonts(), MenuBarRect(), *fSkin, fActive, fWs.settings().fonts().menu, fMenuHot);
}

// Lays the bar out again before each hit test, so the item rectangles match the current width and
// skin.
std::optional<std::size_t> TSkinForm::MenuItemAt(Point p) {
  if (!fMenuBar || fState != SkinFormState::Skinned) return std::nullopt;
  const Rect bar = MenuBarRect();
  if (!bar.contains(p)) return std::nullopt;
  gfx::DeviceContext measure(fMeasureBitmap, &fWs.settings().colors(), &fWs.fonts());
  fMenuBar->Layout(measure, *fSkin, bar.size(), fWs.settings().fonts().menu);
  return fMenuBar->ItemAt(p - bar.topLeft());
}

// Records the hot item even before skinning completes, but paints the bar only once Skinned.
void TSkinForm::SetMenuHot(std::optional<std::size_t> index) {
  if (index == fMenuHot) return;
  fMenuHot = index;
  if (fState != SkinFormState::Skinned) return;
  WindowDc dc = fWs.getWindowDC(fWindow);
  if (dc) PaintMenuBar(dc.dc());
}

// Runs bar menus modally, possibly several in a row. A key filter hook, installed only while a
// menu is tracked, ends the menu and sets next when Left or Right should move to a neighbouring
// item. The window system, handle and shared state are copied to locals because the chosen command
// may destroy this object. The loop checks state->owner == this before each round.
void TSkinForm::OpenMenuItem(std::size_t index) {
  WindowSystem& ws = fWs;
  const Hwnd window = fWindow;
  const std::shared_ptr<Subclass> state = fSubclass;
  std::optional<std::size_t> next = index;
  // Left and Right in an open menu go on to the neighbouring bar item's menu.
  while (next && state->owner == this && fMenuBar) {
    const std::size_t current = *std::exchange(next, std::nullopt);
    // A copy, because the bar can be rebuilt while the command runs.
    const TMenuBtn item = fMenuBar->Items()[current];
    if (!item.enabled) break;
    SetMenuHot(current);
    if (!item.submenu) {
      // An item without a submenu sends its command and opens nothing.
      ws.sendMessage(window, WM_COMMAND, makeWParam(item.command, 0), 0);
      break;
    }
    fSelectionHasSubmenu = false;
    const HookId filter = ws.setHook(WH_MSGFILTER, [state, &next, current](int code, WParam, LParam l) -> LResult {
      const auto* m = pointerFromParam<Message>(l);
      if (code != MSGF_MENU || m == nullptr || m->message != WM_KEYDOWN || state->owner == nullptr) return 0;
      TSkinForm& self = *state->owner;
      int step = 0;
      // Right enters the selected entry's submenu when it has one; Left in a submenu closes it.
      if (m->wParam == VK_RIGHT && !self.fSelectionHasSubmenu) step = 1;
      // Left moves to the neighbouring item only from the top-level menu, when exactly one menu
      // window is open.
      if (m->wParam == VK_LEFT && self.fWs.openMenuWindows().size() == 1) step = -1;
      if (step == 0 || !self.fMenuBar) return 0;
      next = self.fMenuBar->Neighbour(current, step);
      if (!next) return 0;
      self.fWs.endMenu();
      return 1;
    });
    const Rect bar = MenuBarRect();
    const Point below = ws.windowRect(window).topLeft() + Point{bar.left + item.rect.left, bar.bottom};
    ws.postMessage(window, WM_KEYDOWN, VK_DOWN);  // the menu opens with its first entry selected
    // The choice reaches the window as WM_COMMAND and may end it and its skinning.
    ws.trackPopupMenu(item.submenu, 0, below, window);
    ws.unhook(filter);
  }
  if (state->owner == this) SetMenuHot(std::nullopt);
}

void TSkinForm::OpenSystemMenu(Point screen) {
  // While the menu is open a second click on the icon would only cancel it; within the
  // double-click time it closes the window instead, as a double click on the icon does.
  WindowSystem& ws = fWs;
  const std::shared_ptr<Subclass> state = fSubclass;
  // The hook lives only for the tracking call and reacts only to mouse presses inside the menu
  // loop.
  const HookId filter = ws.setHook(WH_MSGFILTER, [state](int code, WParam, LParam l) -> LResult {
    const auto* m = pointerFromParam<Message>(l);
    if (code != MSGF_MENU || m == nullptr || state->owner == nullptr) return 0;
    const bool press = m->message == WM_LBUTTONDOWN || m->message == WM_LBUTTONDBLCLK ||
                       m->message == WM_NCLBUTTONDOWN || m->message == WM_NCLBUTTONDBLCLK;
    return press && state->owner->CloseOnSecondIconClick(m->pt) ? 1 : 0;
  });
  // The choice arrives as WM_SYSCOMMAND while the menu loop runs; a Close can end the window
  // and its skinning, so nothing of this object is used afterwards.
  ws.trackSystemMenu(fWindow, screen);
  ws.unhook(filter);
}

// Takes a screen point. Returns true, swallowing the click, only for a press on the icon button
// within the double-click time of the click that opened the menu.
bool TSkinForm::CloseOnSecondIconClick(Point screen) {
  const auto place = ButtonAt(screen - fWs.windowRect(fWindow).topLeft());
  if (!place || !isIconAction(fSkin->captionButtons[place->index].action)) return false;
  if (fLastIconClick < 0 || fWs.clock().monotonicMs() - fLastIconClick > fWs.settings().doubleClickTimeMs())
    return false;
  fLastIconClick = -1;
  fWs.endMenu();
  fWs.postMessage(fWindow, WM_CLOSE);
  return true;
}

// Maps the skin button's action code to a window command. The maximise and minimise flags flip
// before the command is posted, so paints that come first already show the new state. Unknown
// codes go to the window as kCaptionActionMessage with the code in wParam.
void TSkinForm::RunAction(const CaptionButtonPlace& place) {
  const TDataSkinSysButton& button = fSkin->captionButtons[place.index];
  switch (button.action) {
    case 0:
      // The hover timer stops before the close is posted.
      StartTimer(false);
      fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_CLOSE);
      break;
    case 1:
    case 22:
      if (fMaximised) {
        fMaximised = false;
        fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_RESTORE);
      } else {
        fMaximised = true;
        fHot.reset();
        fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_MAXIMIZE);
      }
      break;
    case 2:
    case 23:
      if (fMinimised) {
        fMinimised = false;
        fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_RESTORE);
      } else {
        fMinimised = true;
        fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_MINIMIZE);
      }
      break;
    case 3:
    case 11:
    case 12: {
      // The icon: a second click within the double-click time closes the window.
      const std::int64_t now = fWs.clock().monotonicMs();
      if (fLastIconClick >= 0 && now - fLastIconClick <= fWs.settings().doubleClickTimeMs()) {
        fLastIconClick = -1;
        fWs.postMessage(fWindow, WM_CLOSE);
        break;
      }
      fLastIconClick = now;
      // The system menu opens under the icon.
      OpenSystemMenu(fWs.windowRect(fWindow).topLeft() + Point{place.rect.left, place.rect.bottom});
      // Returns at once, because the system menu may have ended this object.
      return;
    }
    case 4: fWs.postMessage(fWindow, WM_SYSCOMMAND, SC_CONTEXTHELP); break;
    case 7:
    case 60:
    case 8:
    case 61:
    case 9:
    case 62: break;  // the buttons of a maximised MDI child: there are no MDI windows here
    default: fWs.postMessage(fWindow, kCaptionActionMessage, WParam(button.action)); break;
  }
}

// The first half of a skin change. It enters Refreshing, remembers the client size and the old
// background, and switches to the component's new elements. FinishRefresh must follow; in between,
// PaintFrame and UpdateRegion still work because both accept Refreshing.
void TSkinForm::RecomputeFrame() {
  if (!fSubclass || fSubclass->owner == nullptr) return;
  fState = SkinFormState::Refreshing;
  fRefreshClient = fWs.clientRect(fWindow).size();
  fPreviousBackground = fSkin->background();
  fSkin = fData->SharedElements();
  fBorders = ComputeBorders();
  fHot.reset();
  fMenuHot.reset();
}

// The form takes the new background only if it still shows the standard face colour or the old
// skin's background, so a colour the program set survives. The window is resized around the client
// size remembered in RecomputeFrame, so the client keeps its size across the border change.
void TSkinForm::FinishRefresh() {
  if (fState != SkinFormState::Refreshing) return;
  if (fForm != nullptr && (TakesSkinBackground(fForm->Color()) || fForm->Color() == fPreviousBackground))
    fForm->SetColor(fData->BackgroundColour());
  fControlSettings.elements = fSkin.get();
  if (fControls) fControls->skinChanged();
  if (fFrameSkinning && !fTraits.child && fTraits.kind != FrameKind::NoCaption && !fMinimised) {
    if (fMaximised) {
      Relayout(false);
    } else {
      fWs.setWindowPos(fWindow, HWND_TOP, 0, 0, fRefreshClient.width + fBorders.left + fBorders.right,
                       fRefreshClient.height + fBorders.top + fBorders.bottom + fBorders.menuBar,
                       SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
    }
    UpdateRegion(true);
  }
  fState = SkinFormState::Skinned;
  fWs.redrawWindow(fWindow, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  fData->OnAfterSkinForm(fForm, fWindow, fClassName);
}

// Clears hover and press, so no index into the old skin's caption buttons survives a skin change.
void TSkinForm::DropCaptionButtons() {
  fHot.reset();
  fPressed = false;
}

}  // namespace dz::skin
