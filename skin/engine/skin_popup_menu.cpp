/*
 * Subclasses one popup menu window so that the skin paints its frame and background while the
 * menu's own procedure still paints the entries. Attach installs a lambda that forwards to Proc
 * while the shared Subclass names an owner, and to the previous procedure once Release clears the
 * owner. The lambda holds the Subclass, so that state outlives this object. Paint composes the
 * background and the entries into one bitmap by asking the previous procedure to print its client
 * area onto the canvas. CallPrevious reads fSubclass, so Attach must run before any message
 * reaches Proc.
 */
#include "skin/engine/skin_popup_menu.h"

#include <algorithm>

#include "platform/wm/window_system.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_manage.h"
#include "skin/engine/skin_messages.h"
#include "skin/skin_image.h"

namespace dz::skin {

using namespace wm;
using gfx::Rect;

// What the menu window's procedure reaches: the skinning while attached, the previous procedure
// always (a subclass put on top of ours keeps a working window after we let go).
struct TSkinPopupMenu::Subclass {
  // Cleared by Release; from then on the lambda passes every message straight to the previous
  // procedure.
  TSkinPopupMenu* owner = nullptr;
  WindowProc previous;
};

// Nothing is hooked until Attach.
TSkinPopupMenu::TSkinPopupMenu(TSkinManage& manager, TSkinData& data, WindowSystem& ws, Hwnd window)
    : fManager(&manager), fData(&data), fWs(ws), fWindow(window) {}

// Releasing here clears the owner, so the lambda no longer calls into this object once it is
// destroyed.
TSkinPopupMenu::~TSkinPopupMenu() { Release(); }

void TSkinPopupMenu::Attach() {
  // Holding the shared elements keeps them alive for as long as this menu holds them.
  fSkin = fData->SharedElements();
  fSubclass = std::make_shared<Subclass>();
  fSubclass->owner = this;
  // The lambda captures the shared state rather than `this`, so a message arriving after this
  // object is gone still reaches a valid previous procedure.
  std::shared_ptr<Subclass> state = fSubclass;
  WindowSystem& ws = fWs;
  fSubclass->previous = fWs.setWindowProc(fWindow, [state, &ws](Hwnd h, MessageId m, WParam w, LParam l) {
    if (state->owner != nullptr) return state->owner->Proc(m, w, l);
    return ws.callWindowProc(state->previous, h, m, w, l);
  });
  // Remembered so that Release can tell whether another subclass has been put on top since.
  fOurProc = fWs.windowProc(fWindow);
}

void TSkinPopupMenu::Release() {
  // Not attached, or already released: nothing to do, so Release may run twice, once on WM_DESTROY
  // and once from the destructor.
  if (!fSubclass || fSubclass->owner == nullptr) return;
  fSubclass->owner = nullptr;
  // The previous procedure is restored only while ours is still the window's; otherwise the lambda
  // stays in the chain and, having no owner, just forwards.
  if (fWs.isWindow(fWindow) && fWs.windowProc(fWindow) == fOurProc) fWs.setWindowProc(fWindow, fSubclass->previous);
}

LResult TSkinPopupMenu::CallPrevious(MessageId m, WParam w, LParam l) {
  const WindowProc previous = fSubclass->previous;  // a release during the call drops it
  return fWs.callWindowProc(previous, fWindow, m, w, l);
}

LResult TSkinPopupMenu::Proc(MessageId m, WParam w, LParam l) {
  // Answered even while the manager is disabled, so a skinned menu window can always be
  // recognised.
  if (m == kSkinQueryMessage) return 1;
  if (!fManager->Enabled()) return CallPrevious(m, w, l);
  switch (m) {
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased; with xoMenuBG set the menu never erases it
      // itself.
      if (!fData->Options().Contains(TSkinOption::xoMenuBG)) CallPrevious(m, w, l);
      return 1;
    case WM_NCPAINT: {
      WindowDc dc = fWs.getWindowDC(fWindow);
      // The whole window, frame included, is painted through the window DC, and the previous
      // procedure's non-client painting is not called.
      if (dc) Paint(dc.dc());
      return 0;
    }
    case WM_PRINT:
      if (gfx::DeviceContext* dc = dcFromWParam(w)) Paint(*dc);
      return 0;
    case WM_PAINT: {
      // The menu repaints entries (a new selection) through its client area; the skin's
      // background belongs under them, so the whole window is composed again.
      {
        PaintInfo info;
        // Closing this scope ends the paint, so the update region is validated before the window
        // DC draws.
        WindowDc validate = fWs.beginPaint(fWindow, info);
      }
      WindowDc dc = fWs.getWindowDC(fWindow);
      if (dc) Paint(dc.dc());
      return 0;
    }
    case WM_DESTROY: {
      // The previous procedure handles the destroy first; only then is the subclass removed.
      const LResult r = CallPrevious(m, w, l);
      Release();
      return r;
    }
    default: return CallPrevious(m, w, l);
  }
}

void TSkinPopupMenu::Paint(gfx::DeviceContext& windowDc) {
  const Rect outer = fWs.windowRect(fWindow);
  const gfx::Size size{outer.width(), outer.height()};
  // A window with no width or height draws nothing.
  if (size.width <= 0 || size.height <= 0) return;
  if (fCanvas.size() != size) fCanvas = gfx::Bitmap(size.width, size.height);
  fCanvas.fill(gfx::pixelFromRgb(fSkin->background()));
  if (const TDataSkinObject* back = fSkin->element(SkinElement::MenuBackground); back && !back->bitmap.isEmpty()) {
    // Frame 1 of the element's frames is used; a frame count of 0 is treated as 1.
    const Rect from = frameRect(back->bitmap, std::max(back->frames, 1), 1);
    const Margins margins{back->leftWidth, back->topHeight, back->rightWidth, back->bottomHeight};
    drawNineSlice(fCanvas, fCanvas.bounds(), back->bitmap, from, margins,
                  back->tile == 1 ? Centre::Tile : Centre::Stretch,
                  back->transparent ? Blend::Transparent : Blend::Opaque);
  }
  // The entries on top, in client coordinates, kept off the skin's edge.
  gfx::DeviceContext canvas(fCanvas, &fWs.settings().colors(), &fWs.fonts());
  // The client origin in window coordinates; a client area at screen (103,203) in a window at
  // (100,200) gives (3,3).
  const gfx::Point client = fWs.clientToScreen(fWindow, {0, 0}) - outer.topLeft();
  canvas.setOrigin(client);
  canvas.intersectClipRect(
      Rect{kEntryInset, kEntryInset, size.width - kEntryInset, size.height - kEntryInset}.offset(-client.x, -client.y));
  canvas.setBackgroundMode(gfx::BackgroundMode::Transparent);
  // The menu's own procedure prints its client area onto the canvas, over the skin background
  // already there.
  CallPrevious(WM_PRINTCLIENT, pointerToWParam(&canvas), PRF_CLIENT);
  windowDc.bitBlt(Rect::fromSize(0, 0, size.width, size.height), fCanvas, {0, 0});
}

}  // namespace dz::skin
