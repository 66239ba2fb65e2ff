/*
 * TWScrollbar is a child window of its own class, set in the control's parent over one of the
 * control's scroll bars. follow reads the bar's rect from the control, then either hides the
 * overlay or moves it over the bar just above the control in z-order, and repaints it. paint draws
 * the track, arrows and thumb from skin elements into an offscreen bitmap. A click is handed to
 * the control's own scroll tracking as a non-client button-down, while the overlay only shows
 * pressed and hover looks.
 */
#include "skin/controls/w_scrollbar.h"

#include <algorithm>
#include <cstdlib>

namespace dz::skin {

namespace {

using namespace controls;

const TDataSkinObject* present(const TDataSkinObject* e) { return e != nullptr && !e->bitmap.isEmpty() ? e : nullptr; }

// Frame k of an element stretched to `to`, clamped to the frames it has.
void drawFrame(gfx::Bitmap& dst, const gfx::Rect& to, const TDataSkinObject& e, int k) {
  const int frames = std::max(e.frames, 1);
  stretchCopy(dst, to, e.bitmap, frameRect(e.bitmap, frames, std::clamp(k, 1, frames)),
              e.transparent ? Blend::Transparent : Blend::Opaque);
}

}  // namespace

void TWScrollbar::registerClass(wm::WindowSystem& ws) {
  // The class is registered once per window system, and later overlays reuse it.
  if (ws.findClass(kClassName)) return;
  wm::WindowClass cls;
  cls.name = kClassName;
  cls.proc = [&ws](wm::Hwnd h, wm::MessageId m, wm::WParam w, wm::LParam l) -> wm::LResult {
    if (m == wm::WM_NCCREATE) {
      // The creating object's pointer arrives as the create parameter and is stored as the
      // window's user data.
      if (const auto* cs = wm::pointerFromParam<const wm::CreateStruct>(l)) ws.setUserData(h, cs->createParams);
    }
    auto* self = reinterpret_cast<TWScrollbar*>(ws.userData(h));
    // Until the pointer is stored, or after the destructor clears it, messages go to the default
    // procedure.
    if (self == nullptr || m == wm::WM_NCCREATE) return ws.defWindowProc(h, m, w, l);
    return self->handle(m, w, l);
  };
  ws.registerClass(std::move(cls));
}

TWScrollbar::TWScrollbar(ControlPaintContext& context, wm::Hwnd control, int bar)
    : context_(context), ws_(context.ws), control_(control), bar_(bar) {
  registerClass(ws_);
  // The overlay is created hidden as a child of the control's parent, so it sits among the
  // control's siblings.
  window_ = ws_.createWindow(0, kClassName, "", wm::WS_CHILD, {}, ws_.parent(control_), 0, wm::pointerToLParam(this));
}

TWScrollbar::~TWScrollbar() {
  if (!ws_.isWindow(window_)) return;
  // User data is cleared first so that messages sent during destruction no longer reach this
  // object.
  ws_.setUserData(window_, 0);
  ws_.destroyWindow(window_);
}

ScrollBarInfo TWScrollbar::info() const {
  ScrollBarInfo out;
  // The bar starts out marked invisible, so if the control does not fill the info, follow hides
  // the overlay.
  out.state[kScrollBarPartBar] = STATE_SYSTEM_INVISIBLE;
  ws_.sendMessage(control_, SBM_GETSCROLLBARINFO, wm::WParam(bar_), wm::pointerToLParam(&out));
  return out;
}

gfx::Rect TWScrollbar::placedRect() const {
  return ws_.isWindow(window_) && (ws_.style(window_) & wm::WS_VISIBLE) ? ws_.rectInParent(window_) : gfx::Rect{};
}

void TWScrollbar::follow() {
  if (!ws_.isWindow(window_)) return;
  const ScrollBarInfo bar = info();
  const std::uint32_t scrollStyle = vertical() ? wm::WS_VSCROLL : wm::WS_HSCROLL;
  const bool shown = ws_.isVisible(control_) && (ws_.style(control_) & scrollStyle) != 0 &&
                     !(bar.state[kScrollBarPartBar] & STATE_SYSTEM_INVISIBLE) && !bar.bar.isEmpty();
  const bool visibleNow = (ws_.style(window_) & wm::WS_VISIBLE) != 0;
  if (!shown) {
    if (visibleNow) ws_.showWindow(window_, wm::SW_HIDE);
    return;
  }
  const wm::Hwnd parent = ws_.parent(control_);
  const gfx::Point at = ws_.mapPoint({}, parent, bar.bar.topLeft());
  const gfx::Rect wanted = gfx::Rect::fromSize(at.x, at.y, bar.bar.width(), bar.bar.height());
  // Just above the control among its siblings.
  const std::vector<wm::Hwnd> siblings = ws_.children(parent);
  const auto it = std::find(siblings.begin(), siblings.end(), control_);
  // Overlays of the same control may lie between this one and the control.
  const auto self = std::find(siblings.begin(), siblings.end(), window_);
  // The overlay counts as in place when it comes before the control in the child list with only
  // overlays between them. For example, children [v, h, list] makes both overlays count as above.
  const bool aboveControl = it != siblings.end() && self < it &&
                            std::all_of(self + 1, it, [this](wm::Hwnd h) { return ws_.className(h) == kClassName; });
  if (!visibleNow || !aboveControl || ws_.rectInParent(window_) != wanted) {
    unsigned flags = wm::SWP_NOACTIVATE | wm::SWP_SHOWWINDOW;
    wm::Hwnd after = wm::HWND_TOP;
    // Otherwise the overlay is placed right after the sibling just before the control, or at the
    // top when the control is first or not found.
    if (aboveControl) flags |= wm::SWP_NOZORDER;
    else if (it != siblings.begin() && it != siblings.end()) after = *(it - 1);
    ws_.setWindowPos(window_, after, wanted.left, wanted.top, wanted.width(), wanted.height(), flags);
  }
  ws_.enableWindow(window_, ws_.isEnabled(control_));
  ws_.invalidateRect(window_, std::nullopt, false);
  ws_.updateWindow(window_);
}

// For example, with arrowSize 17, length 200 and thumb 40..70: 10 is the first arrow, 190 the
// second arrow, 30 the page before, 50 the thumb and 100 the page after. An empty thumb makes the
// whole middle count as page after.
int TWScrollbar::partAlong(const ScrollBarInfo& info, int length, int along) {
  if (along < info.arrowSize) return kScrollBarPartFirstArrow;
  if (along >= length - info.arrowSize) return kScrollBarPartSecondArrow;
  if (info.thumbEnd > info.thumbStart) {
    if (along < info.thumbStart) return kScrollBarPartPageBefore;
    if (along < info.thumbEnd) return kScrollBarPartThumb;
  }
  return kScrollBarPartPageAfter;
}

void TWScrollbar::press(gfx::Point client) {
  const ScrollBarInfo bar = info();
  const gfx::Rect r = ws_.clientRect(window_);
  pressed_ = partAlong(bar, vertical() ? r.height() : r.width(), along(client));
  // The press point and thumb start are kept so that paint can drag the thumb image while the
  // control tracks the click.
  pressAlong_ = along(client);
  pressThumbStart_ = bar.thumbStart;
  ws_.invalidateRect(window_, std::nullopt, false);
  ws_.updateWindow(window_);
  ws_.releaseCapture();
  // The control's own tracking runs now, until the button is released.
  ws_.sendMessage(control_, wm::WM_NCLBUTTONDOWN, wm::WParam(vertical() ? wm::HTVSCROLL : wm::HTHSCROLL),
                  wm::pointToLParam(ws_.clientToScreen(window_, client)));
  // The send returns only after the control's tracking ends, and by then the overlay may have been
  // destroyed.
  if (!ws_.isWindow(window_)) return;
  if (!ws_.isKeyDown(wm::VK_LBUTTON)) pressed_ = 0;
  follow();
}

wm::LResult TWScrollbar::handle(wm::MessageId m, wm::WParam w, wm::LParam l) {
  switch (m) {
    case wm::WM_PAINT: {
      wm::PaintInfo paintInfo;
      wm::WindowDc dc = ws_.beginPaint(window_, paintInfo);
      if (dc) paint(dc.dc());
      return 0;
    }
    case wm::WM_ERASEBKGND: return 1;
    case wm::WM_LBUTTONDOWN:
    case wm::WM_LBUTTONDBLCLK: press(wm::pointFromLParam(l)); return 0;
    case wm::WM_LBUTTONUP:
      // The release is passed on to the control only while a press is still recorded.
      if (pressed_ != 0) {
        ws_.postMessage(control_, wm::WM_NCLBUTTONUP, wm::WParam(vertical() ? wm::HTVSCROLL : wm::HTHSCROLL),
                        wm::pointToLParam(ws_.clientToScreen(window_, wm::pointFromLParam(l))));
        pressed_ = 0;
        ws_.invalidateRect(window_, std::nullopt, false);
      }
      return 0;
    case wm::WM_MOUSEMOVE: {
      const gfx::Rect r = ws_.clientRect(window_);
      const int part = partAlong(info(), vertical() ? r.height() : r.width(), along(wm::pointFromLParam(l)));
      // Leave tracking is requested on every move, but the overlay repaints only when the part
      // under the pointer changes.
      ws_.trackMouseEvent(window_, wm::TME_LEAVE);
      if (part != hot_) {
        hot_ = part;
        ws_.invalidateRect(window_, std::nullopt, false);
      }
      return 0;
    }
    case wm::WM_MOUSELEAVE:
      hot_ = 0;
      ws_.invalidateRect(window_, std::nullopt, false);
      return 0;
    case kSkinQueryMessage: return 1;
    default: return ws_.defWindowProc(window_, m, w, l);
  }
}

void TWScrollbar::paint(gfx::DeviceContext& dc) {
  const ScrollBarInfo bar = info();
  if (bar.state[kScrollBarPartBar] & STATE_SYSTEM_INVISIBLE) return;
  const gfx::Rect r = ws_.clientRect(window_);
  gfx::Bitmap* bitmap = offscreen_.prepare(r.size());
  if (bitmap == nullptr) return;
  const SkinElements& skin = context_.elements();
  bitmap->fill(ws_.settings().colors().resolve(context_.background()));
  const bool disabled = (bar.state[kScrollBarPartBar] & STATE_SYSTEM_UNAVAILABLE) != 0;
  const int length = vertical() ? r.height() : r.width();
  auto slice = [&](int from, int to) {
    return vertical() ? gfx::Rect{0, from, r.width(), to} : gfx::Rect{from, 0, to, r.height()};
  };
  auto state = [&](int part) {
    // Returns 1 for pressed (by this overlay or as the control reports), 3 for hot and 0
    // otherwise. This is added to an arrow's base frame, so a hot second arrow on a vertical bar
    // is 13 + 3 = 16.
    if (pressed_ == part || (bar.state[part] & STATE_SYSTEM_PRESSED)) return 1;
    return hot_ == part ? 3 : 0;
  };
  const TDataSkinObject* track = present(skin.element(vertical() ? SkinElement::VertScroll : SkinElement::HorzScroll));
  // The track spans the space between the arrows, using frame 3 when the bar is unavailable and
  // frame 1 otherwise.
  if (track != nullptr) drawElementFrame(*bitmap, slice(bar.arrowSize, length - bar.arrowSize), *track, disabled ? 3 : 1);
  const TDataSkinObject* arrows = present(skin.element(SkinElement::ScrollbarArrows));
  if (arrows != nullptr) {
    // Arrow base frames are 1 and 5 for horizontal bars, and 9 and 13 for vertical bars.
    const int first = vertical() ? 9 : 1, second = vertical() ? 13 : 5;
    drawFrame(*bitmap, slice(0, bar.arrowSize), *arrows, first + state(kScrollBarPartFirstArrow));
    drawFrame(*bitmap, slice(length - bar.arrowSize, length), *arrows, second + state(kScrollBarPartSecondArrow));
  }
  const TDataSkinObject* thumb = present(skin.element(vertical() ? SkinElement::VertScrollThumb : SkinElement::HorzScrollThumb));
  const int thumbLength = bar.thumbEnd - bar.thumbStart;
  if (!disabled && thumb != nullptr && thumbLength > 0 && !(bar.state[kScrollBarPartThumb] & STATE_SYSTEM_INVISIBLE)) {
    int start = bar.thumbStart;
    if (pressed_ == kScrollBarPartThumb && ws_.isKeyDown(wm::VK_LBUTTON)) {
      // The painted thumb follows the pointer, kept between the arrows.
      const int moved = along(ws_.screenToClient(window_, ws_.cursorPos())) - pressAlong_;
      // For example, with arrowSize 17, length 200, thumb 40 and a press at 50 on a thumb starting
      // at 60, a pointer now at 160 gives 170, which is clamped to 200-17-40 = 143.
      start = std::clamp(pressThumbStart_ + moved, bar.arrowSize, std::max(bar.arrowSize, length - bar.arrowSize - thumbLength));
    }
    const int look = state(kScrollBarPartThumb);  // 0 normal, 1 pressed, 3 hovered
    drawElementFrame(*bitmap, slice(start, start + thumbLength), *thumb, look == 1 ? 2 : look == 3 ? 3 : 1);
    if (arrows != nullptr) {
      const gfx::Rect glyph = frameRect(arrows->bitmap, std::max(arrows->frames, 1), 1);
      const int glyphLength = vertical() ? glyph.height() : glyph.width();
      // The grip glyph, from frame 17 (horizontal) or 20 (vertical) plus 1 when pressed or 2 when
      // hot, is centred on the thumb. It is drawn only when the thumb is more than 2 pixels longer
      // than arrow frame 1.
      if (thumbLength > glyphLength + 2) {
        const int frame = (vertical() ? 20 : 17) + (look == 1 ? 1 : look == 3 ? 2 : 0);
        const gfx::Rect t = slice(start, start + thumbLength);
        const gfx::Rect to = gfx::Rect::fromSize(t.left + (t.width() - glyph.width()) / 2, t.top + (t.height() - glyph.height()) / 2,
                                                 glyph.width(), glyph.height());
        drawFrame(*bitmap, to, *arrows, frame);
      }
    }
  }
  dc.bitBlt(r, *bitmap, {0, 0});
}

}  // namespace dz::skin
