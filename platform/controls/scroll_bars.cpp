/*
 * Holds the range, page, position and track position of a window's two scroll bars. Everything
 * drawn or hit-tested is recomputed from the current frame layout by geometry(), which gives the
 * arrow, track and thumb spans along a bar. partAt, paint, barInfo and the tracking loop all read
 * that geometry. setInfo clamps the values and adds or removes WS_HSCROLL/WS_VSCROLL with a frame
 * change. track() runs a modal loop with capture and a repeat timer, sends WM_HSCROLL/WM_VSCROLL
 * to the window itself, and shares pressedPart and thumbDragged with painting.
 */
#include "platform/controls/scroll_bars.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/controls/paint_tools.h"
#include "platform/wm/frame_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

// The id of the repeat timer set on hwnd_; the loop only acts on WM_TIMER messages for this window
// with this id.
constexpr std::uintptr_t kRepeatTimer = 0x5C0001;

std::uint32_t styleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }
// The comparison is done on the WParam itself, so a large wParam cannot wrap into a valid bar
// index when cast to int.
bool validBar(WParam bar) { return bar == WParam(SB_HORZ) || bar == WParam(SB_VERT); }

bool isArrow(int part) { return part == kScrollBarPartFirstArrow || part == kScrollBarPartSecondArrow; }

// The classic scroll-bar track: highlight and face in a checkerboard.
gfx::Brush trackBrush(const gfx::DeviceContext& dc) {
  const gfx::Pixel light = dc.colors().pixel(gfx::SystemColor::ButtonHighlight);
  const gfx::Pixel face = dc.colors().pixel(gfx::SystemColor::ButtonFace);
  auto pattern = std::make_shared<gfx::Bitmap>(2, 2, face);
  pattern->setPixel(0, 0, light);
  pattern->setPixel(1, 1, light);
  return gfx::Brush::withPattern(std::move(pattern));
}

}  // namespace

gfx::Rect StandardScrollBars::Geometry::along(int from, int to) const {
  if (vertical) return {bar.left, bar.top + from, bar.right, bar.top + to};
  return {bar.left + from, bar.top, bar.left + to, bar.bottom};
}

// This is the highest position that still shows a full page. Example: min 0, max 99, page 10 gives
// 90. Page 0 gives 99. The result is never below min, which std::clamp in setInfo relies on.
int StandardScrollBars::maxPosition(const ScrollInfo& s) const {
  return std::max(s.min, s.max - std::max(s.page - 1, 0));
}

// Example: min 0, max 9, page 10 gives a max position of 0, so the bar cannot scroll even though
// the range is not empty.
bool StandardScrollBars::canScroll(const ScrollInfo& s) const { return s.max > s.min && maxPosition(s) > s.min; }

// Only the fields in the mask change. However, keepDisabled is set from every call's mask, so a
// call without SIF_DISABLENOSCROLL clears it.
int StandardScrollBars::setInfo(int bar, const ScrollInfo& in, bool redraw) {
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  Bar& b = bars_[bar];
  ScrollInfo& s = b.info;
  if (in.mask & SIF_RANGE) {
    s.min = in.min;
    // A max below min is raised to min rather than swapping the two.
    s.max = std::max(in.min, in.max);
  }
  if (in.mask & SIF_PAGE) s.page = std::max(0, in.page);
  if (in.mask & SIF_POS) s.pos = in.pos;
  b.keepDisabled = (in.mask & SIF_DISABLENOSCROLL) != 0;
  // The span is computed in 64 bits, because max - min + 1 overflows int for a range covering all
  // ints.
  const std::int64_t span = std::int64_t(s.max) - s.min + 1;
  if (s.page > span) s.page = int(span);
  s.pos = std::clamp(s.pos, s.min, maxPosition(s));
  // During a thumb drag, trackPos keeps the dragged place so the thumb stays under the pointer.
  if (!b.thumbDragged) s.trackPos = s.pos;

  const bool wanted = canScroll(s) || b.keepDisabled;
  const std::uint32_t style = ws_.style(hwnd_);
  const bool shown = (style & styleBit(bar)) != 0;
  // Showing or hiding a bar changes the style, and SWP_FRAMECHANGED makes the frame be laid out
  // again. Otherwise only a bar that is shown, and only when redraw was asked for, is repainted.
  if (wanted != shown) {
    ws_.setStyle(hwnd_, wanted ? style | styleBit(bar) : style & ~styleBit(bar));
    ws_.setWindowPos(hwnd_, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  } else if (redraw && shown) {
    redrawFrame();
  }
  return s.pos;
}

ScrollInfo StandardScrollBars::info(int bar) const {
  if (bar != SB_HORZ && bar != SB_VERT) return {};
  ScrollInfo out = bars_[bar].info;
  // The whole stored state is returned with every field marked valid; an invalid bar gives a
  // default ScrollInfo.
  out.mask = SIF_ALL;
  return out;
}

// The layout is recomputed from the window's current style, extended style, size and settings, so
// it follows resizing without any stored rectangles.
StandardScrollBars::Geometry StandardScrollBars::geometry(int bar) const {
  Geometry g;
  const FrameLayout frame = FrameLayout::compute(ws_.style(hwnd_), ws_.exStyle(hwnd_), ws_.windowRect(hwnd_).size(),
                                                 ws_.settings());
  g.vertical = bar == SB_VERT;
  g.bar = g.vertical ? frame.vscroll : frame.hscroll;
  g.shown = !g.bar.isEmpty() && (ws_.style(hwnd_) & styleBit(bar));
  if (!g.shown) return g;
  const Bar& b = bars_[bar];
  const ScrollInfo& s = b.info;
  const int length = g.vertical ? g.bar.height() : g.bar.width();
  // Each arrow is at most half the bar, so the two arrows always fit and the track is never
  // negative.
  g.arrow = std::min(ws_.systemMetric(g.vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
  g.trackStart = g.arrow;
  g.trackEnd = length - g.arrow;
  g.enabled = canScroll(s) && !(ws_.style(hwnd_) & WS_DISABLED);
  const int trackLength = g.trackEnd - g.trackStart;
  g.thumbStart = g.thumbEnd = g.trackStart;
  // A disabled bar, or a track shorter than kMinThumb, leaves thumbStart == thumbEnd, which means
  // no thumb.
  if (!g.enabled || trackLength < kMinThumb) return g;
  const std::int64_t span = std::int64_t(s.max) - s.min + 1;
  // The thumb is page/span of the track but at least kMinThumb, and with page 0 it is as long as
  // an arrow. Example: a 200-pixel track with page 10 and span 100 gives a 20-pixel thumb.
  int thumb = s.page > 0 ? int(std::max<std::int64_t>(kMinThumb, std::int64_t(trackLength) * s.page / span)) : g.arrow;
  thumb = std::min(thumb, trackLength);
  const int position = b.thumbDragged ? s.trackPos : s.pos;
  const std::int64_t positions = std::int64_t(maxPosition(s)) - s.min;
  // Continuing the example: max position 90 leaves 180 pixels of room, so position 45 puts the
  // thumb at 45*180/90 = 90 pixels into the track.
  const std::int64_t offset = positions > 0 ? (std::int64_t(position) - s.min) * (trackLength - thumb) / positions : 0;
  g.thumbStart = g.trackStart + int(offset);
  g.thumbEnd = g.thumbStart + thumb;
  return g;
}

// Arrows are tested before the thumb, so they still respond when there is no thumb. Without a
// thumb the track itself answers 0.
int StandardScrollBars::partAt(const Geometry& g, gfx::Point window) const {
  if (!g.shown || !g.bar.contains(window)) return 0;
  const int a = g.vertical ? window.y - g.bar.top : window.x - g.bar.left;
  if (a < g.trackStart) return kScrollBarPartFirstArrow;
  if (a >= g.trackEnd) return kScrollBarPartSecondArrow;
  if (g.thumbStart == g.thumbEnd) return 0;
  if (a < g.thumbStart) return kScrollBarPartPageBefore;
  if (a >= g.thumbEnd) return kScrollBarPartPageAfter;
  return kScrollBarPartThumb;
}

// This is the inverse of geometry's offset, rounded to the nearest position. Example: room 180 and
// 90 positions, with the thumb 91 pixels in, gives (91*180 + 180)/360 = 46. When the thumb fills
// the track, the result is min.
int StandardScrollBars::positionForThumb(const Geometry& g, const ScrollInfo& s, int thumbStart) const {
  const std::int64_t room = (g.trackEnd - g.trackStart) - (g.thumbEnd - g.thumbStart);
  if (room <= 0) return s.min;
  const std::int64_t positions = std::int64_t(maxPosition(s)) - s.min;
  return s.min + int(((std::int64_t(thumbStart) - g.trackStart) * positions * 2 + room) / (2 * room));
}

ScrollBarInfo StandardScrollBars::barInfo(int bar) const {
  ScrollBarInfo out;
  if (bar != SB_HORZ && bar != SB_VERT) return out;
  const Geometry g = geometry(bar);
  // The bar's rectangle is moved to screen coordinates, but the thumb values stay measured along
  // the bar.
  out.bar = g.bar.offset(ws_.windowRect(hwnd_).topLeft());
  out.arrowSize = g.arrow;
  out.thumbStart = g.thumbStart;
  out.thumbEnd = g.thumbEnd;
  if (!g.shown) out.state[kScrollBarPartBar] |= STATE_SYSTEM_INVISIBLE;
  if (!g.enabled) {
    for (std::uint32_t& s : out.state) s |= STATE_SYSTEM_UNAVAILABLE;
  }
  if (g.thumbStart == g.thumbEnd) out.state[kScrollBarPartThumb] |= STATE_SYSTEM_INVISIBLE;
  // The state array is indexed by the part number, so the held part is marked pressed.
  if (const int pressed = bars_[bar].pressedPart) out.state[pressed] |= STATE_SYSTEM_PRESSED;
  return out;
}

// wParam names the bar and lParam points to the structure. A null pointer or a bad bar answers 0,
// and other messages give nullopt so the caller goes on to its own handling.
std::optional<LResult> StandardScrollBars::handleMessage(MessageId m, WParam w, LParam l) {
  switch (m) {
    case SBM_SETSCROLLINFO: {
      const auto* in = pointerFromParam<const ScrollInfo>(l);
      if (!in || !validBar(w)) return 0;
      return setInfo(int(w), *in, true);
    }
    case SBM_GETSCROLLINFO: {
      auto* out = pointerFromParam<ScrollInfo>(l);
      if (!out || !validBar(w)) return 0;
      // Only the fields the caller's mask asks for are written; the rest of *out is left as it
      // was.
      const unsigned mask = out->mask;
      const ScrollInfo s = info(int(w));
      if (mask & SIF_RANGE) {
        out->min = s.min;
        out->max = s.max;
      }
      if (mask & SIF_PAGE) out->page = s.page;
      if (mask & SIF_POS) out->pos = s.pos;
      if (mask & SIF_TRACKPOS) out->trackPos = s.trackPos;
      return 1;
    }
    case SBM_GETSCROLLBARINFO: {
      auto* out = pointerFromParam<ScrollBarInfo>(l);
      if (!out || !validBar(w)) return 0;
      *out = barInfo(int(w));
      return 1;
    }
    default: return std::nullopt;
  }
}

void StandardScrollBars::redrawFrame() {
  // The region is empty, so no client area is invalidated; RDW_FRAME asks for the frame that holds
  // the bars.
  const gfx::Region nothing;
  ws_.redrawWindow(hwnd_, &nothing, RDW_INVALIDATE | RDW_FRAME);
}

void StandardScrollBars::paint(gfx::DeviceContext& dc) const {
  for (int bar : {SB_HORZ, SB_VERT}) {
    const Geometry g = geometry(bar);
    if (g.shown) paintBar(dc, g, bars_[bar]);
  }
}

// The held page side is darkened between the track end and the thumb. Each arrow is drawn as a
// face, and its glyph moves with the pressed face.
void StandardScrollBars::paintBar(gfx::DeviceContext& dc, const Geometry& g, const Bar& state) const {
  const gfx::Rect track = g.along(g.trackStart, g.trackEnd);
  dc.fillRect(track, trackBrush(dc));
  const bool thumb = g.thumbStart != g.thumbEnd;
  if (thumb && state.pressedPart == kScrollBarPartPageBefore) {
    dc.fillRect(g.along(g.trackStart, g.thumbStart), gfx::systemColor(gfx::SystemColor::DarkShadow3D));
  }
  if (thumb && state.pressedPart == kScrollBarPartPageAfter) {
    dc.fillRect(g.along(g.thumbEnd, g.trackEnd), gfx::systemColor(gfx::SystemColor::DarkShadow3D));
  }
  if (thumb) drawFace(dc, g.along(g.thumbStart, g.thumbEnd), {});
  // This equals the bar's length, because trackEnd is the length minus one arrow.
  const int length = g.trackEnd + g.arrow;
  const struct {
    int part;
    gfx::Rect box;
    ArrowDirection direction;
  } arrows[] = {
      {kScrollBarPartFirstArrow, g.along(0, g.arrow), g.vertical ? ArrowDirection::Up : ArrowDirection::Left},
      {kScrollBarPartSecondArrow, g.along(g.trackEnd, length), g.vertical ? ArrowDirection::Down : ArrowDirection::Right},
  };
  for (const auto& a : arrows) {
    FaceLook look;
    look.pressed = state.pressedPart == a.part;
    drawFace(dc, a.box, look);
    drawArrow(dc, look.pressed ? a.box.offset(1, 1) : a.box, a.direction, g.enabled);
  }
}

void StandardScrollBars::send(int bar, unsigned code, int position) {
  // lParam 0 marks the notification as coming from the window's own bars rather than from a
  // control.
  ws_.sendMessage(hwnd_, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, scrollWParam(code, position), 0);
}

// The loop only starts if the left button is still down, the window exists, the bar is enabled and
// the press hits a part.
void StandardScrollBars::track(int bar, gfx::Point screen) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  if (!ws_.isKeyDown(VK_LBUTTON) || !ws_.isWindow(hwnd_)) return;
  const Geometry start = geometry(bar);
  if (!start.enabled) return;
  auto toWindow = [this](gfx::Point p) { return p - ws_.windowRect(hwnd_).topLeft(); };
  const int part = partAt(start, toWindow(screen));
  if (part == 0) return;
  Bar& b = bars_[bar];
  auto alongOf = [&start](gfx::Point window) {
    return start.vertical ? window.y - start.bar.top : window.x - start.bar.left;
  };
  // grab is the pointer's offset inside the thumb, so dragging keeps that offset instead of
  // jumping the thumb's start to the pointer.
  const int grab = alongOf(toWindow(screen)) - start.thumbStart;
  b.pressedPart = part;
  // While the thumb is dragged, geometry draws it at trackPos, which starts at the current
  // position.
  if (part == kScrollBarPartThumb) {
    b.thumbDragged = true;
    b.info.trackPos = b.info.pos;
  }

  // One line or page while the pointer is over the pressed part; arrows show pressed only then.
  auto step = [&] {
    // Each step hit-tests with fresh geometry and the current cursor. A page press therefore stops
    // once the thumb has moved under the pointer, because the part under it is no longer the page
    // area.
    const int under = partAt(geometry(bar), toWindow(ws_.cursorPos()));
    if (isArrow(part)) {
      const int shownPressed = under == part ? part : 0;
      if (shownPressed != b.pressedPart) {
        b.pressedPart = shownPressed;
        redrawFrame();
      }
    }
    if (under != part) return;
    const bool first = part == kScrollBarPartFirstArrow || part == kScrollBarPartPageBefore;
    send(bar, isArrow(part) ? (first ? SB_LINEUP : SB_LINEDOWN) : (first ? SB_PAGEUP : SB_PAGEDOWN), b.info.pos);
  };
  // The thumb's start is clamped so the thumb stays inside the track. A notification is sent only
  // when the rounded position actually changes.
  auto drag = [&](gfx::Point pointer) {
    const Geometry now = geometry(bar);
    const int thumb = now.thumbEnd - now.thumbStart;
    const int thumbStart = std::clamp(alongOf(toWindow(pointer)) - grab, now.trackStart, now.trackEnd - thumb);
    const int position = positionForThumb(now, b.info, thumbStart);
    if (position == b.info.trackPos) return;
    b.info.trackPos = position;
    redrawFrame();
    send(bar, SB_THUMBTRACK, position);
  };

  // Capture is taken before the loop, and the loop runs only while it holds, so releasing capture
  // anywhere also ends tracking.
  ws_.setCapture(hwnd_);
  redrawFrame();
  if (part != kScrollBarPartThumb) {
    step();
    // The first step happens at once. The first timer tick then switches the timer to the faster
    // kRepeatMs.
    ws_.setTimer(hwnd_, kRepeatTimer, kFirstRepeatMs);
  }
  bool repeating = false;
  while (ws_.isWindow(hwnd_) && ws_.capture() == hwnd_) {
    Message m;
    // getMessage returning false means a quit arrived; it is posted again with its exit code so
    // the outer message loop still sees it.
    if (!ws_.getMessage(m)) {
      ws_.postQuitMessage(int(m.wParam));
      break;
    }
    if (ws_.callMessageFilter(m, MSGF_SCROLLBAR)) continue;
    if (m.message == WM_TIMER && m.hwnd == hwnd_ && m.wParam == kRepeatTimer) {
      if (!repeating) {
        repeating = true;
        ws_.setTimer(hwnd_, kRepeatTimer, kRepeatMs);
      }
      step();
      continue;
    }
    if (m.message == WM_LBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE) {
      if (part == kScrollBarPartThumb) {
        drag(m.pt);
      } else {
        const int under = partAt(geometry(bar), toWindow(m.pt));
        if (isArrow(part) && (under == part) != (b.pressedPart == part)) {
          b.pressedPart = under == part ? part : 0;
          redrawFrame();
        }
      }
      continue;
    }
    // Other input is swallowed while tracking; everything else, such as paint messages, is
    // dispatched normally.
    if (isClientMouseMessage(m.message) || isNonClientMouseMessage(m.message) || isKeyboardMessage(m.message)) continue;
    ws_.dispatchMessage(m);
  }
  ws_.killTimer(hwnd_, kRepeatTimer);
  if (ws_.capture() == hwnd_) ws_.releaseCapture();
  // Once the window is gone, no further notifications are sent.
  if (!ws_.isWindow(hwnd_)) return;
  const bool dragged = b.thumbDragged;
  // thumbDragged is cleared before the notifications, so a setInfo call made in response resets
  // trackPos to the position.
  b.thumbDragged = false;
  b.pressedPart = 0;
  if (dragged) send(bar, SB_THUMBPOSITION, b.info.trackPos);
  send(bar, SB_ENDSCROLL, b.info.pos);
  redrawFrame();
}

}  // namespace dz::controls
