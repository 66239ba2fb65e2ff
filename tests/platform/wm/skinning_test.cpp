// What a skin engine does with the window system, end to end: a thread hook subclasses each
// window at its first activation, posts itself a private message to finish, then owns the
// frame: its size, hit-testing and painting, and a window region with see-through corners.
#include "tests/platform/wm/window_fixture.h"

namespace dz::wm::testing {
namespace {

// Private message that finishes skinning: attach posts it, and skinProc handles it once the host
// drains its queue.
constexpr MessageId kCompleteSkinning = 0x3503;
// Every window running skinProc answers this with 1, so the hook can tell that a window is already
// skinned.
constexpr MessageId kSkinQuery = 0x3523;
// Frame thickness in pixels: kBorder on the left, right and bottom edges, and kCaption across the
// top.
constexpr int kBorder = 6, kCaption = 30;
constexpr gfx::ColorRef kFrameColor = gfx::makeColorRef(40, 90, 160);

class Skinning : public WindowTest {
 protected:
  // Per-window state: the procedure that attach replaced, and whether the posted completion has
  // arrived. Until it arrives, skinProc hands frame messages to the previous procedure unchanged.
  struct SkinnedWindow {
    WindowProc previous;
    bool completed = false;
  };

  void installSkinHook() {
    hook = ws.setHook(WH_CBT, [this](int code, WParam w, LParam l) {
      const Hwnd h = Hwnd::fromParam(w);
      // Attaches only on activation, and only to a window that is not in the map and does not
      // answer kSkinQuery with 1. The next hook runs in every case.
      if (code == HCBT_ACTIVATE && !skinned.contains(h) && ws.sendMessage(h, kSkinQuery) != 1) attach(h);
      return ws.callNextHook(hook, code, w, l);
    });
  }

  void attach(Hwnd h) {
    skinned[h].previous = ws.setWindowProc(h, [this](Hwnd hw, MessageId m, WParam w, LParam l) {
      return skinProc(hw, m, w, l);
    });
    // Posted rather than handled here, so the frame change comes after the activation that fired
    // the hook. Until the host processes pending messages, completed stays false.
    ws.postMessage(h, kCompleteSkinning, 0, 1000);
  }

  LResult skinProc(Hwnd h, MessageId m, WParam w, LParam l) {
    SkinnedWindow& s = skinned[h];
    // Copied out because WM_NCDESTROY erases the map entry that s refers to before it forwards the
    // message.
    const WindowProc previous = s.previous;
    switch (m) {
      case kSkinQuery: return 1;
      case kCompleteSkinning: {
        s.completed = true;
        const gfx::Rect client = ws.clientRect(h);
        // Grows the window so the client area keeps its size under the new frame. SWP_FRAMECHANGED
        // makes the window recompute its client area through WM_NCCALCSIZE below, which now takes
        // 2*kBorder off the width and kCaption+kBorder off the height. A 300x200 client gives a
        // 312x236 window, and then a 300x200 client again.
        ws.setWindowPos(h, {}, 0, 0, client.width() + 2 * kBorder, client.height() + kCaption + kBorder,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return 0;
      }
      case WM_NCCALCSIZE: {
        // With wParam set, lParam points at the parameter block whose first rectangle is the
        // proposed window rectangle; otherwise it points at a single rectangle.
        gfx::Rect& r = w ? pointerFromParam<NcCalcSizeParams>(l)->rects[0] : *pointerFromParam<gfx::Rect>(l);
        const gfx::Rect window = r;  // the proposed window rectangle
        // The previous procedure writes its own client rectangle into r, which is why the window
        // rectangle was saved first.
        ws.callWindowProc(previous, h, m, w, l);
        if (!s.completed) return 0;
        // Example: the window {100,100,412,336} gets the client {106,130,406,330}.
        r = {window.left + kBorder, window.top + kCaption, window.right - kBorder, window.bottom - kBorder};
        return w ? WVR_VALIDRECTS : 0;
      }
      case WM_SIZE: {
        const LResult result = ws.callWindowProc(previous, h, m, w, l);
        if (s.completed) {
          const gfx::Size size = ws.windowRect(h).size();
          gfx::Region shape(gfx::Rect{0, 0, size.width, size.height});
          // Cuts 4x4 squares out of the window-relative top-left and top-right corners. For a
          // 312-wide window the second square is {308,0,312,4}.
          for (const gfx::Rect& corner : {gfx::Rect{0, 0, 4, 4}, gfx::Rect{size.width - 4, 0, size.width, 4}}) {
            shape -= gfx::Region(corner);
          }
          ws.setWindowRegion(h, shape, true);
        }
        return result;
      }
      case WM_NCHITTEST: {
        const LResult hit = ws.callWindowProc(previous, h, m, w, l);
        if (!s.completed || hit == HTCLIENT) return hit;
        // Makes the screen point window-relative. At (200,110) over a window at (100,100), y is
        // 10, which is less than kCaption, so the point counts as caption and the default move
        // loop can drag the window.
        const gfx::Point p = pointFromLParam(l) - ws.windowRect(h).topLeft();
        return p.y < kCaption ? HTCAPTION : HTBORDER;
      }
      case WM_NCPAINT:
      case WM_NCACTIVATE: {
        if (!s.completed) return ws.callWindowProc(previous, h, m, w, l);
        WindowDc dc = ws.getWindowDC(h);
        // Keeps the fill below from painting over the client area.
        dc->excludeClipRect(ws.clientRectInWindow(h));
        dc->fillRect(gfx::Rect{0, 0, ws.windowRect(h).width(), ws.windowRect(h).height()}, kFrameColor);
        return 1;
      }
      case WM_NCDESTROY: {
        // Puts the previous procedure back before dropping the entry, so later messages are not
        // routed to skinProc for a window that is no longer in the map. That procedure then sees
        // WM_NCDESTROY as well.
        ws.setWindowProc(h, previous);
        skinned.erase(h);  // this procedure's state goes; the running copy stays valid
        return ws.callWindowProc(previous, h, m, w, l);
      }
      default: return ws.callWindowProc(previous, h, m, w, l);
    }
  }

  std::map<Hwnd, SkinnedWindow> skinned;
  HookId hook = 0;
};

TEST_F(Skinning, AHookedWindowIsSkinnedAtItsFirstActivationAndKeepsItsClientSize) {
  installSkinHook();
  const Hwnd h = topLevel({100, 100, 400, 300});
  // Taken before completion, while the window still has its default frame.
  const gfx::Size clientBefore = ws.clientRect(h).size();
  ASSERT_TRUE(skinned.contains(h));
  EXPECT_FALSE(skinned[h].completed);
  // Delivers the posted kCompleteSkinning.
  host.processPending();
  ASSERT_TRUE(skinned[h].completed);
  EXPECT_EQ(ws.clientRect(h).size(), clientBefore);
  EXPECT_EQ(ws.clientRectInWindow(h).topLeft(), (gfx::Point{kBorder, kCaption}));
  EXPECT_EQ(ws.sendMessage(h, kSkinQuery), 1);

  const gfx::Bitmap shot = host.screenshot();
  const gfx::Pixel desktop = ws.settings().colors().pixel(gfx::SystemColor::Desktop);
  // 10 pixels below the window's top edge, so inside the caption.
  EXPECT_EQ(shot.pixel(200, 110), gfx::pixelFromRgb(kFrameColor));  // the skinned caption
  EXPECT_EQ(shot.pixel(101, 101), desktop);                          // a see-through corner
  // (111,135) lies 5 pixels inside the client area, which shows the class's white background.
  EXPECT_EQ(shot.pixel(100 + kBorder + 5, 100 + kCaption + 5), kBackground);

  // Its caption drags it through the default move loop.
  host.mouseDown({200, 110});
  host.moveMouse({250, 160});
  host.mouseUp({250, 160});
  host.processPending();
  // The pointer moved by (50,50), so the window moved by the same amount.
  EXPECT_EQ(ws.windowRect(h).topLeft(), (gfx::Point{150, 150}));
}

TEST_F(Skinning, ReleasingOnNonClientDestroyRestoresTheChainSafely) {
  installSkinHook();
  const Hwnd h = topLevel({0, 0, 200, 200});
  host.processPending();
  ws.destroyWindow(h);
  // The WM_NCDESTROY branch erased the entry.
  EXPECT_TRUE(skinned.empty());
  EXPECT_EQ(loggedOf(WM_NCDESTROY).size(), 1u);  // the original procedure still got it
}

}  // namespace
}  // namespace dz::wm::testing
