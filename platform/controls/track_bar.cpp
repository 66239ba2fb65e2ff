/*
 * A track bar control holding a position kept within [min, max] by clamped. Its geometry is
 * rebuilt by layout in along/across coordinates, which are swapped into client coordinates for
 * TBS_VERT, whenever it is needed. Painting asks the parent through NM_CUSTOMDRAW before and
 * around the tics, channel and thumb. Input from the keyboard, from dragging the thumb and from
 * paging with a repeat timer moves the position. The parent is told through WM_HSCROLL or
 * WM_VSCROLL, with the bar's handle as lParam.
 */
#include "platform/controls/track_bar.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/paint_tools.h"

namespace dz::controls {
namespace {

using namespace wm;

constexpr std::uintptr_t kPageTimer = 1;
constexpr int kThumbWidth = 11;  // along the channel
constexpr int kThumbHalf = kThumbWidth / 2;
constexpr int kThumbLength = 21;  // across the channel, at most
constexpr int kPointer = 5;       // the pointed end of the thumb
constexpr int kChannelInset = 8;
constexpr int kTicLength = 3;
constexpr int kTicGap = 2;

enum class Pointing { Before, After, Nowhere };  // towards the top (left) tics, the bottom (right) ones, or a rectangle

class TrackBar final : public Control {
 public:
  TrackBar(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h) {}

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case WM_LBUTTONDOWN: mouseDown(pointFromLParam(l)); return 0;
      case WM_MOUSEMOVE:
        if (dragging_) drag(pointFromLParam(l));
        return 0;
      case WM_LBUTTONUP: mouseUp(); return 0;
      case WM_CAPTURECHANGED:
        // Losing capture to another window ends a drag or paging without reporting it.
        if ((dragging_ || paging_) && Hwnd::fromParam(l) != hwnd()) endMouse(false);
        return 0;
      case WM_TIMER:
        if (w != kPageTimer) return Control::handle(m, w, l);
        pageRepeat();
        return 0;
      case WM_KEYDOWN: keyDown(VirtualKey(w)); return 0;
      case WM_KEYUP:
        // Releasing a navigation key adds TB_ENDTRACK after the notice moveTo already sent.
        if (isNavigationKey(VirtualKey(w))) notifyParent(TB_ENDTRACK);
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS: invalidate(); return 0;
      case WM_ERASEBKGND: return 1;
      case TBM_GETPOS: return pos_;
      case TBM_SETPOS: setPosition(int(l), w != 0); return 0;
      // If the minimum ends up above the maximum, clamped pins the position at the minimum.
      case TBM_SETRANGEMIN: min_ = int(l); rangeChanged(w != 0); return 0;
      case TBM_SETRANGEMAX: max_ = int(l); rangeChanged(w != 0); return 0;
      case TBM_GETRANGEMIN: return min_;
      case TBM_GETRANGEMAX: return max_;
      // Negative sizes are stored as 0. The previous size is returned.
      case TBM_SETLINESIZE: return std::exchange(line_, std::max(0, int(l)));
      case TBM_GETLINESIZE: return line_;
      case TBM_SETPAGESIZE: return std::exchange(page_, std::max(0, int(l)));
      case TBM_GETPAGESIZE: return page_;
      case TBM_SETTICFREQ:
        // A frequency of at least 1 keeps the tic loop in paintTics advancing.
        ticFrequency_ = std::max(1, int(std::intptr_t(w)));
        invalidate();
        return 0;
      case TBM_GETCHANNELRECT:
        if (auto* out = pointerFromParam<gfx::Rect>(l)) *out = toClient(layout().channel);
        return 0;
      case TBM_GETTHUMBRECT:
        if (auto* out = pointerFromParam<gfx::Rect>(l)) *out = toClient(layout().thumb);
        return 0;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void paintClient(gfx::DeviceContext& dc) override {
    const gfx::Rect client = clientRect();
    const gfx::Brush background = askColors(WM_CTLCOLORSTATIC, dc, gfx::clBtnText, gfx::clBtnFace);
    dc.fillRect(client, background);
    const Layout lay = layout();
    unsigned itemState = (focused() ? CDIS_FOCUS : 0) | (enabled() ? 0 : CDIS_DISABLED);
    CustomDraw prepaint;
    prepaint.stage = CDDS_PREPAINT;
    prepaint.dc = &dc;
    prepaint.rect = client;
    prepaint.itemState = itemState;
    const LResult answer = askCustomDraw(dc, prepaint);
    // Skipping the default drawing leaves only the background, without even the focus rectangle.
    if (answer & CDRF_SKIPDEFAULT) return;
    const bool perItem = answer & CDRF_NOTIFYITEMDRAW;
    // Item notifications go out only if the prepaint answer asked for them. Otherwise every part
    // is drawn by default.
    auto part = [&](std::uintptr_t item, const gfx::Rect& rect, auto&& drawDefault) {
      CustomDraw info;
      info.dc = &dc;
      info.rect = rect;
      info.item = item;
      info.itemState = itemState;
      LResult itemAnswer = CDRF_DODEFAULT;
      if (perItem) {
        info.stage = CDDS_ITEMPREPAINT;
        itemAnswer = askCustomDraw(dc, info);
      }
      if (!(itemAnswer & CDRF_SKIPDEFAULT)) drawDefault();
      if (perItem && (itemAnswer & CDRF_NOTIFYPOSTPAINT)) {
        info.stage = CDDS_ITEMPOSTPAINT;
        askCustomDraw(dc, info);
      }
    };
    // Tics, then the channel, then the thumb, so the thumb covers the channel.
    part(TBCD_TICS, client, [&] { paintTics(dc, lay); });
    part(TBCD_CHANNEL, toClient(lay.channel), [&] { drawBevel(dc, toClient(lay.channel), Bevel::Sunken); });
    part(TBCD_THUMB, toClient(lay.thumb), [&] { paintThumb(dc, lay); });
    if (answer & CDRF_NOTIFYPOSTPAINT) {
      CustomDraw post = prepaint;
      post.stage = CDDS_POSTPAINT;
      askCustomDraw(dc, post);
    }
    if (focused()) dc.focusRect(client);
  }

 private:
  // Rectangles in (along, across) coordinates: x runs along the channel, y across it.
  struct Layout {
    gfx::Rect channel;
    gfx::Rect thumb;
    int thumbBody = 0;  // the rectangular part's length across
    bool ticsBefore = false, ticsAfter = false;
    Pointing pointing = Pointing::After;
    int usableStart = 0, usableEnd = 0;  // where the thumb's centre runs (inclusive)
  };

  bool vertical() const { return style() & TBS_VERT; }
  // Swapping is its own inverse, so the same swap converts both ways.
  gfx::Rect toClient(const gfx::Rect& r) const { return vertical() ? gfx::Rect{r.top, r.left, r.bottom, r.right} : r; }
  gfx::Point toAlong(gfx::Point p) const { return vertical() ? gfx::Point{p.y, p.x} : p; }
  gfx::Point toClient(gfx::Point p) const { return toAlong(p); }

  Layout layout() const {
    Layout lay;
    const gfx::Rect c = clientRect();
    const int along = vertical() ? c.height() : c.width();
    const int across = vertical() ? c.width() : c.height();
    const bool tics = !(style() & TBS_NOTICKS);
    lay.ticsBefore = tics && (style() & (TBS_TOP | TBS_BOTH));
    // Tics go before the channel with TBS_TOP or TBS_BOTH, and after it unless TBS_TOP stands
    // alone. TBS_BOTH gives a rectangular thumb.
    lay.ticsAfter = tics && (!(style() & TBS_TOP) || (style() & TBS_BOTH));
    lay.pointing = style() & TBS_BOTH ? Pointing::Nowhere : style() & TBS_TOP ? Pointing::Before : Pointing::After;
    const int ticRoom = kTicLength + kTicGap + 1;
    const int start = 2 + (lay.ticsBefore ? ticRoom : 0);
    // For a horizontal bar 40 high with default style, the length is clamp(40-2-2-6, 6, 21) = 21
    // and the body is 16. The channel then starts at 2 + 12/2 = 8, centred on the body.
    const int length = std::clamp(across - start - 2 - (lay.ticsAfter ? ticRoom : 0), 6, kThumbLength);
    lay.thumbBody = lay.pointing == Pointing::Nowhere ? length : length - kPointer;
    const int bodyStart = start + (lay.pointing == Pointing::Before ? kPointer : 0);
    const int channelTop = bodyStart + (lay.thumbBody - 4) / 2;
    // The channel is always at least one pixel long.
    lay.channel = {kChannelInset, channelTop, std::max(kChannelInset + 1, along - kChannelInset), channelTop + 4};
    lay.usableStart = lay.channel.left;
    lay.usableEnd = lay.channel.right - 1;
    const int centre = pixelOf(pos_, lay);
    lay.thumb = {centre - kThumbHalf, start, centre - kThumbHalf + kThumbWidth, start + length};
    return lay;
  }

  int pixelOf(int position, const Layout& lay) const {
    // An empty or inverted range puts every position at the start.
    if (max_ <= min_) return lay.usableStart;
    const long long span = lay.usableEnd - lay.usableStart;
    // The products use long long so wide ranges cannot overflow. On a 300-wide bar the usable span
    // runs 8..291, so position 50 of 0..100 lands at 8 + 50·283/100 = 149.
    return lay.usableStart + int((long long)(position - min_) * span / ((long long)max_ - min_));
  }
  int positionAt(int pixel, const Layout& lay) const {
    const long long span = lay.usableEnd - lay.usableStart;
    if (max_ <= min_ || span <= 0) return min_;
    const long long offset = std::clamp<long long>(pixel - lay.usableStart, 0, span);
    // Rounds to the nearest position. Pixel 149 gives offset 141 and (28200+283)/566 = 50, the
    // reverse of pixelOf.
    return min_ + int((offset * ((long long)max_ - min_) * 2 + span) / (2 * span));
  }

  // ---- painting

  void paintTics(gfx::DeviceContext& dc, const Layout& lay) {
    if (!lay.ticsBefore && !lay.ticsAfter) return;
    // Tics go at min, at each frequency step strictly inside the range with TBS_AUTOTICKS, and at
    // max when the range is not empty.
    std::vector<int> tics{min_};
    if ((style() & TBS_AUTOTICKS) && max_ > min_) {
      for (long long t = (long long)min_ + ticFrequency_; t < max_; t += ticFrequency_) tics.push_back(int(t));
    }
    if (max_ > min_) tics.push_back(max_);
    const gfx::ColorRef color = gfx::clBtnText;
    for (int t : tics) {
      const int x = pixelOf(t, lay);
      if (lay.ticsBefore) {
        // Tics sit kTicGap outside the thumb's across extent, on each side that has them.
        const int bottom = lay.thumb.top - kTicGap;
        dc.fillRect(toClient(gfx::Rect{x, bottom - kTicLength, x + 1, bottom}), color);
      }
      if (lay.ticsAfter) {
        const int top = lay.thumb.bottom + kTicGap;
        dc.fillRect(toClient(gfx::Rect{x, top, x + 1, top + kTicLength}), color);
      }
    }
  }

  void paintThumb(gfx::DeviceContext& dc, const Layout& lay) {
    const gfx::Rect t = lay.thumb;
    const bool pressed = dragging_;
    // The face is lightened while dragging or disabled.
    const gfx::ColorRef face = pressed || !enabled() ? mixColors(dc, gfx::clBtnFace, gfx::clBtnHighlight, 128)
                                                    : gfx::clBtnFace;
    if (lay.pointing == Pointing::Nowhere) {
      dc.fillRect(toClient(t), face);
      drawBevel(dc, toClient(t), Bevel::Raised);
      return;
    }
    // The body and a pointed end, as a polygon in (along, across) coordinates.
    const bool after = lay.pointing == Pointing::After;
    const int bodyTop = after ? t.top : t.top + kPointer;
    const int bodyBottom = bodyTop + lay.thumbBody;  // exclusive
    const int tip = after ? t.bottom - 1 : t.top;
    const int centre = t.left + kThumbHalf;
    const int bodyEnd = after ? bodyBottom - 1 : bodyTop;  // the body row that meets the point
    // Five corners: the two ends of the flat edge, the two body corners beside the point, and the
    // point itself at the thumb's centre.
    const gfx::Point outline[] = {{t.left, after ? bodyTop : bodyBottom - 1},
                                  {t.right - 1, after ? bodyTop : bodyBottom - 1},
                                  {t.right - 1, bodyEnd},
                                  {centre, tip},
                                  {t.left, bodyEnd}};
    std::vector<gfx::Point> points;
    for (const gfx::Point& p : outline) points.push_back(toClient(p));
    dc.setPen(gfx::Pen{face});
    dc.setBrush(gfx::Brush::solid(face));
    dc.polygon(points);
    auto line = [&](gfx::Point a, gfx::Point b, gfx::ColorRef color) {
      gfx::Pen pen;
      pen.color = color;
      dc.setPen(pen);
      const gfx::Point from = toClient(a), to = toClient(b);
      dc.line(from.x, from.y, to.x, to.y);
      // The end pixel is set as well, so it is drawn whatever line does with its last point.
      dc.setPixel(to.x, to.y, color);
    };
    const gfx::ColorRef light = gfx::clBtnHighlight, dark = gfx::systemColor(gfx::SystemColor::DarkShadow3D);
    const gfx::ColorRef shadow = gfx::clBtnShadow;
    const int flat = after ? bodyTop : bodyBottom - 1;  // the flat end
    // Light edges go on the left side and the left slope, dark on the right side and slope, with a
    // shadow line one pixel inside the right edge.
    line({t.left, flat}, {t.right - 2, flat}, after ? light : dark);
    line({t.left, flat}, {t.left, bodyEnd}, light);
    line({t.right - 1, flat}, {t.right - 1, bodyEnd}, dark);
    line({t.right - 2, after ? flat + 1 : flat - 1}, {t.right - 2, bodyEnd}, shadow);
    line({t.left, bodyEnd}, {centre, tip}, light);
    line({t.right - 1, bodyEnd}, {centre, tip}, dark);
  }

  LResult askCustomDraw(gfx::DeviceContext& dc, CustomDraw& info) {
    // The dc state is restored after the notification so that pens, brushes or fonts the parent
    // sets do not carry into the default drawing.
    const gfx::DeviceContext::State saved = dc.saveState();
    const LResult answer = notify(NM_CUSTOMDRAW, info);
    dc.restoreState(saved);
    return answer;
  }

  // ---- position

  int clamped(int position) const { return std::clamp(position, min_, std::max(min_, max_)); }

  void setPosition(int position, bool redraw) {
    position = clamped(position);
    if (position == pos_) return;
    pos_ = position;
    if (redraw) invalidate();
  }

  void rangeChanged(bool redraw) {
    pos_ = clamped(pos_);
    if (redraw) invalidate();
  }

  void moveTo(int position, unsigned code) {
    // moveTo notifies even when the position did not change. Pressing Right at the maximum still
    // sends TB_LINEDOWN.
    setPosition(position, true);
    notifyParent(code);
  }

  void notifyParent(unsigned code) {
    ws().sendMessage(ws().parent(hwnd()), vertical() ? WM_VSCROLL : WM_HSCROLL, scrollWParam(code, pos_),
                     hwnd().toLParam());
  }

  // With no page size set, a page is a fifth of the range and at least 1: 20 for 0..100, 1 for
  // 0..3.
  int pageSize() const { return page_ > 0 ? page_ : std::max(1, (max_ - min_) / 5); }

  static bool isNavigationKey(VirtualKey k) {
    return k == VK_LEFT || k == VK_RIGHT || k == VK_UP || k == VK_DOWN || k == VK_PRIOR || k == VK_NEXT ||
           k == VK_HOME || k == VK_END;
  }

  void keyDown(VirtualKey key) {
    switch (key) {
      case VK_LEFT:
      // A line size of 0 leaves the position alone, but the parent is still notified.
      case VK_UP: moveTo(pos_ - line_, TB_LINEUP); break;
      case VK_RIGHT:
      case VK_DOWN: moveTo(pos_ + line_, TB_LINEDOWN); break;
      case VK_PRIOR: moveTo(pos_ - pageSize(), TB_PAGEUP); break;
      case VK_NEXT: moveTo(pos_ + pageSize(), TB_PAGEDOWN); break;
      case VK_HOME: moveTo(min_, TB_TOP); break;
      case VK_END: moveTo(max_, TB_BOTTOM); break;
      default: break;
    }
  }

  // ---- mouse

  void mouseDown(gfx::Point client) {
    ws().setFocus(hwnd());
    const Layout lay = layout();
    const gfx::Point p = toAlong(client);
    // Any press takes focus and capture. A press on the thumb starts a drag; anywhere else starts
    // paging.
    ws().setCapture(hwnd());
    if (lay.thumb.contains(p)) {
      dragging_ = true;
      // Keeps the pointer's offset from the thumb's centre, so the thumb does not jump to the
      // pointer.
      grab_ = p.x - (lay.thumb.left + kThumbHalf);
      invalidate();
      return;
    }
    paging_ = true;
    pageTowards_ = p.x;
    pageRepeating_ = false;
    pageStep();
    // The first repeat waits kFirstRepeatMs. pageRepeat then switches the timer to kRepeatMs.
    ws().setTimer(hwnd(), kPageTimer, TrackBarTiming::kFirstRepeatMs);
  }

  // A page towards the pointer, unless the thumb already covers it.
  void pageStep() {
    const Layout lay = layout();
    // Paging stops once the thumb covers the pointer's position.
    if (pageTowards_ < lay.thumb.left) {
      moveTo(pos_ - pageSize(), TB_PAGEUP);
    } else if (pageTowards_ >= lay.thumb.right) {
      moveTo(pos_ + pageSize(), TB_PAGEDOWN);
    }
  }

  void pageRepeat() {
    if (!paging_) return;
    if (!pageRepeating_) {
      pageRepeating_ = true;
      ws().setTimer(hwnd(), kPageTimer, TrackBarTiming::kRepeatMs);
    }
    // Each repeat pages towards where the pointer is now.
    pageTowards_ = toAlong(ws().screenToClient(hwnd(), ws().cursorPos())).x;
    pageStep();
  }

  void drag(gfx::Point client) {
    const Layout lay = layout();
    // positionAt already stays within the range. Every change sends TB_THUMBTRACK.
    const int position = positionAt(toAlong(client).x - grab_, lay);
    if (position == pos_) return;
    pos_ = position;
    invalidate();
    notifyParent(TB_THUMBTRACK);
  }

  void mouseUp() {
    if (!dragging_ && !paging_) return;
    endMouse(true);
  }

  void endMouse(bool report) {
    const bool dragged = dragging_;
    // The flags are cleared before capture is released, so a WM_CAPTURECHANGED arriving then finds
    // nothing to end.
    dragging_ = paging_ = false;
    ws().killTimer(hwnd(), kPageTimer);
    if (ws().capture() == hwnd()) ws().releaseCapture();
    invalidate();
    if (!report) return;
    // A drag reports its final position with TB_THUMBPOSITION. Both drags and paging then send
    // TB_ENDTRACK.
    if (dragged) notifyParent(TB_THUMBPOSITION);
    notifyParent(TB_ENDTRACK);
  }

  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  int line_ = 1;
  int page_ = 0;  // 0: a fifth of the range
  int ticFrequency_ = 1;
  bool dragging_ = false;
  int grab_ = 0;  // pointer offset from the thumb's centre when the drag started
  bool paging_ = false;
  bool pageRepeating_ = false;
  int pageTowards_ = 0;  // along the channel
};

}  // namespace

bool registerTrackBarClass(wm::WindowSystem& ws) { return registerControlClass<TrackBar>(ws, kTrackBarClass); }

}  // namespace dz::controls
