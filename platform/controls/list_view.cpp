/*
 * Implements the report-mode list view. Each window gets a ListView whose handle() passes messages
 * to StandardScrollBars first, then to the mouse and key handlers that change the selection, and
 * then to listMessage for LVM_* requests. Rows hold text cells and a word of LVIS_* bits. Column
 * widths are mirrored in a header child created on WM_CREATE. layout() runs after rows or columns
 * are added or removed, on resize and on a font change; it sets top_ and scrollX_ to the positions
 * the scroll bars accept, moves the header and repaints. Every change to a row's state goes
 * through setRowState, which repaints that row and sends LVN_ITEMCHANGED.
 */
#include "platform/controls/list_view.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/header.h"
#include "platform/controls/scroll_bars.h"
#include "platform/controls/text_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

// Horizontal inset on each side of a cell's text, so a 100-pixel cell draws its text in 88 pixels.
constexpr int kCellPadding = 6;

// A notification payload that holds only the common header, used for NM_SETFOCUS, NM_KILLFOCUS and
// NM_RETURN.
struct PlainNotify {
  NotifyHeader hdr;
};

class ListView final : public Control {
 public:
  // Metrics are measured here so that rowHeight() has a value before the first layout.
  ListView(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h), bars_(ws, h) { updateMetrics(); }

  LResult handle(MessageId m, WParam w, LParam l) override {
    // The scroll bars see every message first, and a message they answer goes no further.
    if (const std::optional<LResult> r = bars_.handleMessage(m, w, l)) return *r;
    switch (m) {
      // The header is created before layout() because headerHeight() is 0 while header_ is null.
      case WM_CREATE: createHeader(); layout(); return 0;
      case WM_SIZE: layout(); return 0;
      case WM_NCPAINT: {
        // Default nonclient painting runs first and the bars are then drawn over the frame.
        defaultProc(m, w, l);
        if (WindowDc dc = ws().getWindowDC(hwnd())) bars_.paint(dc.dc());
        return 0;
      }
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
        // A press or double-click on either bar area starts bar tracking; a double-click there
        // acts as a plain press.
        if (LResult(w) == HTVSCROLL || LResult(w) == HTHSCROLL) {
          bars_.track(LResult(w) == HTVSCROLL ? SB_VERT : SB_HORZ, pointFromLParam(l));
          return 0;
        }
        return defaultProc(m, w, l);
      case WM_VSCROLL: verticalScroll(scrollCode(w), scrollPosition(w)); return 0;
      case WM_HSCROLL: horizontalScroll(scrollCode(w), scrollPosition(w)); return 0;
      // Three rows per 120 units of wheel delta, and a positive delta moves toward row 0: a delta
      // of 240 gives top_ - 6. Integer division means a delta of 30 (90/120) does not scroll.
      case WM_MOUSEWHEEL: scrollToRow(top_ - wheelDelta(w) * 3 / 120); return 0;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: leftPress(pointFromLParam(l), m == WM_LBUTTONDBLCLK); return 0;
      case WM_LBUTTONUP: leftRelease(); return 0;
      // Losing capture drops the pending click, so the next release sends no NM_CLICK.
      case WM_CAPTURECHANGED: clickPending_ = false; return 0;
      case WM_RBUTTONDOWN: rightPress(pointFromLParam(l)); return 0;
      case WM_KEYDOWN: keyDown(VirtualKey(w)); return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS: {
        // The whole client is repainted because the selection colours and the focus rectangle
        // depend on focus.
        invalidate();
        PlainNotify info;
        notify(m == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, info);
        return 0;
      }
      case WM_ENABLE: {
        // The header follows the list's enabled state. The redraw passes an empty region with
        // RDW_FRAME, so the frame and bars are redrawn while the base handling still runs.
        ws().enableWindow(header_, w != 0);
        const gfx::Region nothing;
        ws().redrawWindow(hwnd(), &nothing, RDW_INVALIDATE | RDW_FRAME);
        return Control::handle(m, w, l);
      }
      case WM_SETFONT: {
        // The base handling runs first so the new font is in place before the header gets it and
        // layout() counts rows with it.
        const LResult r = Control::handle(m, w, l);
        ws().sendMessage(header_, WM_SETFONT, w, l);
        layout();
        return r;
      }
      case WM_NOTIFY: return headerNotification(w, l);
      // Nothing is erased here because paintClient fills the background itself.
      case WM_ERASEBKGND: return 1;
      default: return listMessage(m, w, l);
    }
  }

 protected:
  void fontChanged() override { updateMetrics(); }

  void paintClient(gfx::DeviceContext& dc) override {
    const gfx::Rect client = clientRect();
    const int rowsTop = headerHeight();
    // The clip leaves out the header strip, so rows scrolled partly under it do not draw over it.
    dc.intersectClipRect({0, rowsTop, client.right, client.bottom});
    dc.fillRect(client, gfx::clWindow);
    dc.setFont(font());
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    const bool fullRow = (extended_ & LVS_EX_FULLROWSELECT) != 0;
    // The selection shows only while the control is enabled and either focused or
    // LVS_SHOWSELALWAYS. Without focus it is filled with clBtnFace, not clHighlight.
    const bool showSelection = enabled() && (focused() || (style() & LVS_SHOWSELALWAYS));
    const gfx::Rect painted = dc.clipBox();
    for (int i = top_; i < int(rows_.size()); ++i) {
      const gfx::Rect row = rowRect(i);
      // Rows lie in order from top to bottom, so the first row below the client or the dirty area
      // ends the loop. Rows above the dirty area are skipped.
      if (row.top >= client.bottom || row.top >= painted.bottom) break;
      if (row.bottom <= painted.top) continue;
      const Row& r = rows_[std::size_t(i)];
      const bool selected = showSelection && (r.state & LVIS_SELECTED);
      // With full-row select, or with no columns, the mark covers the whole row; otherwise it
      // covers only the first cell.
      const gfx::Rect mark = fullRow || columns_.empty() ? row : cellRect(i, 0);
      if (selected) dc.fillRect(mark, focused() ? gfx::clHighlight : gfx::clBtnFace);
      for (int c = 0; c < int(columns_.size()); ++c) {
        // Text stays inside its cell: cells outside what is painted are left alone.
        if (!dc.rectVisible(cellRect(i, c))) continue;
        const bool marked = selected && (fullRow || c == 0);
        dc.setTextColor(!enabled() ? gfx::clGrayText
                        : marked && focused() ? gfx::clHighlightText
                                              : gfx::clWindowText);
        gfx::Rect box = cellRect(i, c).inflated(-kCellPadding, 0);
        const int format = columns_[std::size_t(c)].format;
        // Any format other than LVCFMT_RIGHT or LVCFMT_CENTER draws left-aligned.
        const unsigned align = format == LVCFMT_RIGHT    ? gfx::TextFormat::Right
                               : format == LVCFMT_CENTER ? gfx::TextFormat::Center
                                                         : gfx::TextFormat::Left;
        dc.drawText(cellText(i, c), box,
                    align | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis);
      }
      // The focus rectangle uses the same area as the selection mark and is drawn only while the
      // control has focus.
      if (focused() && (r.state & LVIS_FOCUSED)) dc.focusRect(mark);
    }
    if (extended_ & LVS_EX_GRIDLINES) paintGridLines(dc, client, rowsTop);
  }

 private:
  struct Row {
    std::vector<std::string> cells;
    unsigned state = 0;
  };

  bool multiSelect() const { return !(style() & LVS_SINGLESEL); }
  // With a lineHeight_ of 13, rows are 16 pixels high and the header is 20; the header height is 0
  // with LVS_NOCOLUMNHEADER or when no header window exists.
  int rowHeight() const { return lineHeight_ + 3; }
  int headerHeight() const { return (style() & LVS_NOCOLUMNHEADER) || !header_ ? 0 : lineHeight_ + 7; }
  int count() const { return int(rows_.size()); }
  int totalWidth() const {
    int total = 0;
    for (const ListViewColumn& c : columns_) total += c.width;
    return total;
  }
  // Counts whole rows below the header and is never negative: a client 200 high with a header of
  // 20 and rows of 16 gives 180/16 = 11.
  int perPage() const { return std::max(0, (clientRect().height() - headerHeight()) / rowHeight()); }
  bool validRow(int i) const { return i >= 0 && i < count(); }

  void updateMetrics() { lineHeight_ = TextMeasure(ws().fonts(), font()).lineHeight(); }

  // Places row i relative to top_, so rows above it get tops above the header. For example, with a
  // header of 20, rows of 16 and top_ 5, row 7 spans y 52 to 68. The row spans all columns,
  // shifted left by scrollX_.
  gfx::Rect rowRect(int i) const {
    const int top = headerHeight() + (i - top_) * rowHeight();
    return {-scrollX_, top, totalWidth() - scrollX_, top + rowHeight()};
  }
  // column must index columns_; left sums the widths of the columns before it.
  gfx::Rect cellRect(int i, int column) const {
    const gfx::Rect row = rowRect(i);
    int left = row.left;
    for (int c = 0; c < column; ++c) left += columns_[std::size_t(c)].width;
    return {left, row.top, left + columns_[std::size_t(column)].width, row.bottom};
  }
  // A cell the row does not store reads as empty. The view points into rows_ and must not outlive
  // a change to the rows.
  std::string_view cellText(int i, int column) const {
    const Row& r = rows_[std::size_t(i)];
    return std::size_t(column) < r.cells.size() ? std::string_view(r.cells[std::size_t(column)]) : std::string_view();
  }

  // Horizontal lines sit on the last pixel of each row slot and run from rowsTop down to the
  // client bottom, also below the last row. Vertical lines sit on the last pixel of each column.
  void paintGridLines(gfx::DeviceContext& dc, const gfx::Rect& client, int rowsTop) {
    const gfx::ColorRef line = gfx::systemColor(gfx::SystemColor::Light3D);
    const int right = totalWidth() - scrollX_;
    for (int y = rowsTop + rowHeight() - 1; y < client.bottom; y += rowHeight()) {
      dc.fillRect({-scrollX_, y, right, y + 1}, line);
    }
    int x = -scrollX_;
    for (const ListViewColumn& c : columns_) {
      x += c.width;
      dc.fillRect({x - 1, rowsTop, x, client.bottom}, line);
    }
  }

  // ---- header

  void createHeader() {
    // The header is visible unless LVS_NOCOLUMNHEADER and gets clickable buttons unless
    // LVS_NOSORTHEADER. It starts with zero size, and positionHeader sizes it during layout.
    const std::uint32_t headerStyle = WS_CHILD | (style() & LVS_NOCOLUMNHEADER ? 0 : WS_VISIBLE) |
                                      (style() & LVS_NOSORTHEADER ? 0 : HDS_BUTTONS);
    header_ = ws().createWindow(0, kHeaderClass, "", headerStyle, {0, 0, 0, 0}, hwnd());
  }

  void positionHeader() {
    if (!header_) return;
    // The header shifts left by scrollX_ so its items line up with the cells. It stays at least
    // wide enough to reach the client's right edge: with a client 300 wide, scrollX_ 50 and
    // columns of 400, it spans -50 to 350.
    const gfx::Rect wanted = gfx::Rect::fromSize(-scrollX_, 0, std::max(clientRect().width() + scrollX_, totalWidth()),
                                                 headerHeight());
    // The header is moved only when its rectangle differs, which avoids needless setWindowPos
    // calls on every layout.
    if (ws().rectInParent(header_) != wanted) {
      ws().setWindowPos(header_, {}, wanted.left, wanted.top, wanted.width(), wanted.height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  LResult headerNotification(WParam w, LParam l) {
    const auto* hdr = pointerFromParam<const NotifyHeader>(l);
    // WM_NOTIFY from any window other than this list's header returns 0 and is not forwarded.
    if (!hdr || hdr->from != header_) return 0;
    if (hdr->code == HDN_ITEMCLICK) {
      ListViewNotify info;
      // The header item index becomes the subItem of LVN_COLUMNCLICK.
      info.subItem = pointerFromParam<const HeaderNotify>(l)->item;
      notify(LVN_COLUMNCLICK, info);
    }
    // While the user drags and after a change, every width is read back from the header, so
    // columns_ and the header agree before layout.
    if (hdr->code == HDN_TRACK || hdr->code == HDN_ITEMCHANGED) {
      for (int i = 0; i < int(columns_.size()); ++i) {
        HeaderItem item;
        // A width is copied only when HDM_GETITEM succeeds.
        if (ws().sendMessage(header_, HDM_GETITEM, WParam(i), pointerToLParam(&item))) {
          columns_[std::size_t(i)].width = item.width;
        }
      }
      layout();
    }
    // The list view's parent hears of its header too.
    return ws().sendMessage(ws().parent(hwnd()), WM_NOTIFY, w, l);
  }

  // ---- layout and scrolling

  void layout() {
    // A nested call made while layout runs returns at once; the outer call finishes the work.
    if (inLayout_) return;
    inLayout_ = true;
    // Up to three passes are made because showing or hiding a bar changes the client area. For
    // example, a vertical bar that appears narrows the client below totalWidth, which brings in
    // the horizontal bar and shortens the page. The loop stops once the client rectangle holds
    // still.
    for (int pass = 0; pass < 3; ++pass) {
      const gfx::Rect before = clientRect();
      ScrollInfo vertical{SIF_RANGE | SIF_PAGE | SIF_POS, 0, count() - 1, perPage(), top_, 0};
      // top_ and scrollX_ take whatever position setInfo returns, so they stay within what the
      // bars allow. The vertical range is in rows (0 to count-1) and the horizontal one in pixels.
      top_ = bars_.setInfo(SB_VERT, vertical, true);
      ScrollInfo horizontal{SIF_RANGE | SIF_PAGE | SIF_POS, 0, totalWidth() - 1, clientRect().width(), scrollX_, 0};
      scrollX_ = bars_.setInfo(SB_HORZ, horizontal, true);
      if (clientRect() == before) break;
    }
    positionHeader();
    inLayout_ = false;
    invalidate();
  }

  void scrollToRow(int top) {
    ScrollInfo s;
    s.mask = SIF_POS;
    s.pos = top;
    // The bar's answer is used, not the request, so scrollToRow(INT_MAX) lands on the last
    // position the bar allows. The view repaints only when that position moves.
    const int now = bars_.setInfo(SB_VERT, s, true);
    if (now == top_) return;
    top_ = now;
    invalidate();
  }

  void scrollToX(int x) {
    ScrollInfo s;
    s.mask = SIF_POS;
    s.pos = x;
    // Like scrollToRow, but the header must also move to follow the pixel offset.
    const int now = bars_.setInfo(SB_HORZ, s, true);
    if (now == scrollX_) return;
    scrollX_ = now;
    positionHeader();
    invalidate();
  }

  void verticalScroll(unsigned code, int position) {
    // The page is at least 1 so that paging still moves when no whole row fits.
    const int page = std::max(1, perPage());
    switch (code) {
      case SB_LINEUP: scrollToRow(top_ - 1); break;
      case SB_LINEDOWN: scrollToRow(top_ + 1); break;
      case SB_PAGEUP: scrollToRow(top_ - page); break;
      case SB_PAGEDOWN: scrollToRow(top_ + page); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: scrollToRow(position); break;
      case SB_TOP: scrollToRow(0); break;
      case SB_BOTTOM: scrollToRow(INT_MAX); break;
      default: break;
    }
  }

  void horizontalScroll(unsigned code, int position) {
    // A line step is lineHeight_ pixels and a page is the client width.
    const int line = lineHeight_;
    const int page = std::max(1, clientRect().width());
    switch (code) {
      case SB_LINEUP: scrollToX(scrollX_ - line); break;
      case SB_LINEDOWN: scrollToX(scrollX_ + line); break;
      case SB_PAGEUP: scrollToX(scrollX_ - page); break;
      case SB_PAGEDOWN: scrollToX(scrollX_ + page); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: scrollToX(position); break;
      case SB_TOP: scrollToX(0); break;
      case SB_BOTTOM: scrollToX(INT_MAX); break;
      default: break;
    }
  }

  // Scrolls as little as needed: a row above top_ becomes the top row, and a row below the page
  // becomes the last whole row. With top_ 0, a page of 10 and i 15, this calls scrollToRow(6).
  // When no whole row fits, only upward scrolling happens.
  void ensureVisible(int i) {
    if (!validRow(i)) return;
    const int page = perPage();
    if (i < top_) {
      scrollToRow(i);
    } else if (page > 0 && i >= top_ + page) {
      scrollToRow(i - page + 1);
    }
  }

  // ---- hit-testing and selection

  ListViewHitTest hitTest(gfx::Point p) const {
    // A point outside the client gets only ABOVE or BELOW combined with TOLEFT or TORIGHT; item
    // and subItem keep their defaults.
    ListViewHitTest out;
    out.pt = p;
    const gfx::Rect client = clientRect();
    if (p.y < 0) out.flags = LVHT_ABOVE;
    if (p.y >= client.bottom) out.flags = LVHT_BELOW;
    if (p.x < 0) out.flags |= LVHT_TOLEFT;
    if (p.x >= client.right) out.flags |= LVHT_TORIGHT;
    if (out.flags) return out;
    // The header strip, space past the last row and space right of the last column all give
    // LVHT_NOWHERE.
    out.flags = LVHT_NOWHERE;
    const int rowsTop = headerHeight();
    if (p.y < rowsTop) return out;
    // With a header of 20, rows of 16, top_ 3 and y 55, the row is 3 + 35/16 = 5.
    const int row = top_ + (p.y - rowsTop) / rowHeight();
    if (row >= count()) return out;
    int left = -scrollX_;
    for (int c = 0; c < int(columns_.size()); ++c) {
      const int width = columns_[std::size_t(c)].width;
      if (p.x >= left && p.x < left + width) {
        out.flags = LVHT_ONITEM;
        out.item = row;
        out.subItem = c;
        return out;
      }
      left += width;
    }
    return out;
  }

  // Found by scanning, so inserting or deleting rows needs no focus bookkeeping; returns -1 when
  // no row has focus.
  int focusedRow() const {
    for (int i = 0; i < count(); ++i) {
      if (rows_[std::size_t(i)].state & LVIS_FOCUSED) return i;
    }
    return -1;
  }

  void setRowState(int i, unsigned state, unsigned mask) {
    if (!validRow(i)) return;
    Row& r = rows_[std::size_t(i)];
    const unsigned old = r.state;
    // Only the bits in mask are replaced. An unchanged state sends no notification and no repaint,
    // and an invalid row (such as -1) is ignored.
    const unsigned now = (old & ~mask) | (state & mask);
    if (now == old) return;
    r.state = now;
    const gfx::Rect row = rowRect(i);
    // The whole client width of the row band is repainted, covering both a full-row mark and a
    // first-cell mark.
    ws().invalidateRect(hwnd(), gfx::Rect{0, row.top, clientRect().right, row.bottom});
    ListViewNotify info;
    info.item = i;
    info.oldState = old;
    info.newState = now;
    notify(LVN_ITEMCHANGED, info);
  }

  void setFocusRow(int i) {
    const int old = focusedRow();
    if (old == i) return;
    // The old row loses focus before the new row gets it. Passing -1 only clears focus, because
    // setRowState ignores invalid rows.
    setRowState(old, 0, LVIS_FOCUSED);
    setRowState(i, LVIS_FOCUSED, LVIS_FOCUSED);
  }

  // Selects exactly the rows from `first` to `last` (either order), the others not.
  void selectRange(int first, int last) {
    const int low = std::min(first, last), high = std::max(first, last);
    // Every row is visited, and each row whose bit actually changes sends its own LVN_ITEMCHANGED.
    for (int i = 0; i < count(); ++i) setRowState(i, i >= low && i <= high ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  void selectOnly(int i) {
    selectRange(i, i);
    setFocusRow(i);
  }
  void deselectAll() {
    for (int i = 0; i < count(); ++i) setRowState(i, 0, LVIS_SELECTED);
  }
  void toggle(int i) {
    if (validRow(i)) setRowState(i, rows_[std::size_t(i)].state ^ LVIS_SELECTED, LVIS_SELECTED);
  }

  ListViewNotify mouseNotify(const ListViewHitTest& hit) const {
    ListViewNotify info;
    info.item = hit.item;
    info.subItem = hit.subItem;
    info.point = hit.pt;
    return info;
  }

  void leftPress(gfx::Point p, bool doubleClick) {
    ws().setFocus(hwnd());
    const ListViewHitTest hit = hitTest(p);
    // Ctrl and Shift count only in multi-select mode.
    const bool control = multiSelect() && ws().isKeyDown(VK_CONTROL);
    const bool shift = multiSelect() && ws().isKeyDown(VK_SHIFT);
    if (hit.item >= 0) {
      if (control) {
        toggle(hit.item);
        setFocusRow(hit.item);
        anchor_ = hit.item;
      } else if (shift && validRow(anchor_)) {
        selectRange(anchor_, hit.item);
        setFocusRow(hit.item);
      } else {
        selectOnly(hit.item);
        anchor_ = hit.item;
      }
      ensureVisible(hit.item);
    } else if (!control) {
      deselectAll();
    }
    // A double-click reports NM_DBLCLK at once, takes no capture and leaves no click pending.
    if (doubleClick) {
      ListViewNotify info = mouseNotify(hit);
      notify(NM_DBLCLK, info);
      return;
    }
    // The hit is kept so that NM_CLICK on release reports where the press landed, not where the
    // button came up.
    pressHit_ = hit;
    clickPending_ = true;
    ws().setCapture(hwnd());
  }

  void leftRelease() {
    const bool pending = clickPending_;
    clickPending_ = false;
    if (ws().capture() == hwnd()) ws().releaseCapture();
    if (!pending) return;
    ListViewNotify info = mouseNotify(pressHit_);
    notify(NM_CLICK, info);
  }

  void rightPress(gfx::Point p) {
    ws().setFocus(hwnd());
    const ListViewHitTest hit = hitTest(p);
    if (hit.item < 0) {
      deselectAll();
    } else if (!(rows_[std::size_t(hit.item)].state & LVIS_SELECTED)) {
      selectOnly(hit.item);
      anchor_ = hit.item;
    }
    ListViewNotify info = mouseNotify(hit);
    notify(NM_RCLICK, info);
  }

  void keyDown(VirtualKey key) {
    ListViewNotify keyInfo;
    keyInfo.key = key;
    // LVN_KEYDOWN goes out before any handling, even for keys the list ignores.
    notify(LVN_KEYDOWN, keyInfo);
    const int focus = focusedRow();
    const bool control = multiSelect() && ws().isKeyDown(VK_CONTROL);
    const bool shift = multiSelect() && ws().isKeyDown(VK_SHIFT);
    // Paging keeps one row of overlap: 10 rows per page moves 9. With no focused row, Page Up
    // targets a negative row, which the clamp below turns into 0.
    const int page = std::max(1, perPage() - 1);
    int target = 0;
    switch (key) {
      case VK_UP: target = focus < 0 ? 0 : focus - 1; break;
      case VK_DOWN: target = focus < 0 ? 0 : focus + 1; break;
      case VK_PRIOR: target = focus - page; break;
      case VK_NEXT: target = focus < 0 ? page : focus + page; break;
      case VK_HOME: target = 0; break;
      case VK_END: target = count() - 1; break;
      case VK_SPACE:
        // Ctrl+Space toggles the focused row; a plain Space adds it to the selection without
        // clearing other rows.
        if (validRow(focus)) {
          if (control) {
            toggle(focus);
          } else {
            setRowState(focus, LVIS_SELECTED, LVIS_SELECTED);
          }
        }
        return;
      case VK_RETURN: {
        PlainNotify info;
        notify(NM_RETURN, info);
        return;
      }
      case VK_LEFT: horizontalScroll(SB_LINEUP, 0); return;
      case VK_RIGHT: horizontalScroll(SB_LINEDOWN, 0); return;
      default: return;
    }
    if (count() == 0) return;
    // Targets are clamped into the rows, so Down on the last row leaves the focus on that row.
    target = std::clamp(target, 0, count() - 1);
    if (control) {
      // With Ctrl, only the focus moves and the selection stays as it is.
      setFocusRow(target);
    } else if (shift) {
      // Without an anchor, the range starts from the focused row, or from the target when no row
      // has focus.
      if (!validRow(anchor_)) anchor_ = validRow(focus) ? focus : target;
      selectRange(anchor_, target);
      setFocusRow(target);
    } else {
      selectOnly(target);
      anchor_ = target;
    }
    ensureVisible(target);
  }

  // ---- LVM_* messages

  LResult listMessage(MessageId m, WParam w, LParam l) {
    // Row and column indexes arrive in wParam.
    const int index = int(std::intptr_t(w));
    switch (m) {
      case LVM_GETITEMCOUNT: return count();
      case LVM_INSERTITEM: {
        // lParam points at the first cell's text or is null, which gives an empty cell.
        const auto* first = pointerFromParam<const std::string>(l);
        // The position is clamped, so -5 inserts at 0 and 99 with 3 rows appends at 3; the
        // position used is returned. New rows start with no state bits.
        const int at = std::clamp(index, 0, count());
        Row row;
        row.cells.push_back(first ? *first : std::string());
        rows_.insert(rows_.begin() + at, std::move(row));
        // The anchor moves with the row it marks.
        if (anchor_ >= at) ++anchor_;
        layout();
        return at;
      }
      case LVM_DELETEITEM:
        if (!validRow(index)) return 0;
        rows_.erase(rows_.begin() + index);
        // Deleting the anchor row clears the anchor; rows after it shift down by one.
        if (anchor_ == index) anchor_ = -1;
        if (anchor_ > index) --anchor_;
        layout();
        return 1;
      case LVM_DELETEALLITEMS:
        rows_.clear();
        top_ = 0;
        anchor_ = -1;
        layout();
        return 1;
      case LVM_SETITEMTEXT: {
        const auto* cell = pointerFromParam<const ListViewText>(l);
        if (!cell || !validRow(index) || cell->subItem < 0) return 0;
        std::vector<std::string>& cells = rows_[std::size_t(index)].cells;
        // Missing cells up to subItem are filled with empty strings.
        if (std::size_t(cell->subItem) >= cells.size()) cells.resize(std::size_t(cell->subItem) + 1);
        std::string& text = cells[std::size_t(cell->subItem)];
        // Setting the same text returns success without a repaint.
        if (text == cell->text) return 1;
        text = cell->text;
        // Only the cell shows the text (a cell beyond the columns shows nothing).
        if (cell->subItem < int(columns_.size())) ws().invalidateRect(hwnd(), cellRect(index, cell->subItem));
        return 1;
      }
      case LVM_GETITEMTEXT: {
        auto* cell = pointerFromParam<ListViewText>(l);
        if (!cell || !validRow(index) || cell->subItem < 0) return -1;
        cell->text = std::string(cellText(index, cell->subItem));
        // Returns the text length; a cell the row does not store gives 0, and bad arguments give
        // -1.
        return LResult(cell->text.size());
      }
      case LVM_INSERTCOLUMN: {
        const auto* column = pointerFromParam<const ListViewColumn>(l);
        if (!column) return -1;
        // The position is clamped to 0 to column count, and the same position is used for the
        // header item.
        const int at = std::clamp(index, 0, int(columns_.size()));
        ListViewColumn c = *column;
        c.width = wm::clampWindowExtent(c.width);
        columns_.insert(columns_.begin() + at, c);
        for (Row& r : rows_) {
          // Cells shift right only in rows that store a cell at or past the new column, so every
          // stored cell stays under its column.
          if (std::size_t(at) < r.cells.size()) r.cells.insert(r.cells.begin() + at, std::string());
        }
        const HeaderItem item{c.text, c.width, c.format};
        ws().sendMessage(header_, HDM_INSERTITEM, WParam(at), pointerToLParam(&item));
        layout();
        return at;
      }
      case LVM_DELETECOLUMN:
        if (index < 0 || index >= int(columns_.size())) return 0;
        columns_.erase(columns_.begin() + index);
        for (Row& r : rows_) {
          // Rows too short to hold the deleted column are left as they are.
          if (std::size_t(index) < r.cells.size()) r.cells.erase(r.cells.begin() + index);
        }
        ws().sendMessage(header_, HDM_DELETEITEM, WParam(index));
        layout();
        return 1;
      case LVM_GETCOLUMN: {
        auto* out = pointerFromParam<ListViewColumn>(l);
        if (!out || index < 0 || index >= int(columns_.size())) return 0;
        *out = columns_[std::size_t(index)];
        return 1;
      }
      case LVM_SETCOLUMN: {
        const auto* in = pointerFromParam<const ListViewColumn>(l);
        if (!in || index < 0 || index >= int(columns_.size())) return 0;
        // The whole column is replaced, with the width clamped the same way as on insert.
        columns_[std::size_t(index)] = *in;
        columns_[std::size_t(index)].width = wm::clampWindowExtent(in->width);
        syncHeader(index);
        return 1;
      }
      case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < int(columns_.size()) ? columns_[std::size_t(index)].width : 0;
      case LVM_SETCOLUMNWIDTH:
        if (index < 0 || index >= int(columns_.size())) return 0;
        // lParam is clamped to 0 to INT_MAX before it is narrowed to int.
        columns_[std::size_t(index)].width = wm::clampWindowExtent(int(std::clamp<LParam>(l, 0, INT_MAX)));
        syncHeader(index);
        return 1;
      case LVM_GETCOLUMNCOUNT: return LResult(columns_.size());
      // lParam is the mask of state bits to return.
      case LVM_GETITEMSTATE: return validRow(index) ? LResult(rows_[std::size_t(index)].state & unsigned(l)) : 0;
      case LVM_SETITEMSTATE: {
        const auto* in = pointerFromParam<const ListViewState>(l);
        if (!in) return 0;
        setStates(index, *in);
        return 1;
      }
      case LVM_GETNEXTITEM: {
        // Only the SELECTED and FOCUSED flags matter, so with neither flag the next row is
        // returned. The search starts after index, and -1 starts at row 0.
        const unsigned wanted = unsigned(l) & (LVNI_SELECTED | LVNI_FOCUSED);
        for (int i = std::max(0, index + 1); i < count(); ++i) {
          const unsigned state = rows_[std::size_t(i)].state;
          const bool selectedOk = !(wanted & LVNI_SELECTED) || (state & LVIS_SELECTED);
          const bool focusedOk = !(wanted & LVNI_FOCUSED) || (state & LVIS_FOCUSED);
          if (selectedOk && focusedOk) return i;
        }
        return -1;
      }
      case LVM_GETSELECTEDCOUNT:
        return std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
      case LVM_HITTEST: {
        auto* test = pointerFromParam<ListViewHitTest>(l);
        if (!test) return -1;
        *test = hitTest(test->pt);
        return test->item;
      }
      case LVM_GETITEMRECT: {
        auto* out = pointerFromParam<gfx::Rect>(l);
        if (!out || !validRow(index)) return 0;
        *out = rowRect(index);
        return 1;
      }
      case LVM_ENSUREVISIBLE: ensureVisible(index); return 1;
      case LVM_GETTOPINDEX: return top_;
      case LVM_GETCOUNTPERPAGE: return perPage();
      case LVM_SCROLL:
        // wParam is a horizontal pixel delta. lParam is a vertical pixel delta turned into rows by
        // truncation: 40 with rows of 16 scrolls 2 rows.
        scrollToX(scrollX_ + int(std::intptr_t(w)));
        scrollToRow(top_ + int(l) / rowHeight());
        return 1;
      case LVM_GETHEADER: return header_.toLParam();
      case LVM_SETEXTENDEDSTYLE: {
        const unsigned previous = extended_;
        // wParam is the mask, and 0 means all bits; the previous style is returned.
        const unsigned mask = w ? unsigned(w) : ~0u;
        extended_ = (extended_ & ~mask) | (unsigned(l) & mask);
        invalidate();
        return LResult(previous);
      }
      case LVM_GETEXTENDEDSTYLE: return LResult(extended_);
      default: return Control::handle(m, w, l);
    }
  }

  void syncHeader(int index) {
    const ListViewColumn& c = columns_[std::size_t(index)];
    const HeaderItem item{c.text, c.width, c.format};
    // The header gets the column's text, width and format, and layout follows because the total
    // width may have changed.
    ws().sendMessage(header_, HDM_SETITEM, WParam(index), pointerToLParam(&item));
    layout();
  }

  // One focused row at most, and one selected row in single-selection mode.
  void setStates(int index, const ListViewState& in) {
    if (index == -1) {
      // For index -1 the focus bit is left out of the per-row update. Focus can then only be
      // cleared from all rows; setting it on all rows has no effect.
      for (int i = 0; i < count(); ++i) setRowState(i, in.state, in.mask & ~LVIS_FOCUSED);
      if ((in.mask & LVIS_FOCUSED) && !(in.state & LVIS_FOCUSED)) setFocusRow(-1);
      return;
    }
    if (!validRow(index)) return;
    // Focus moves before the other bits are applied, so the row that had it loses it. The later
    // setRowState finds the focus bit already set and does not report it twice.
    if ((in.mask & LVIS_FOCUSED) && (in.state & LVIS_FOCUSED)) setFocusRow(index);
    // In single-selection mode, selecting one row first clears every other row.
    if ((in.mask & LVIS_SELECTED) && (in.state & LVIS_SELECTED) && !multiSelect()) {
      for (int i = 0; i < count(); ++i) {
        if (i != index) setRowState(i, 0, LVIS_SELECTED);
      }
    }
    setRowState(index, in.state, in.mask);
  }

  StandardScrollBars bars_;
  Hwnd header_;
  std::vector<ListViewColumn> columns_;
  std::vector<Row> rows_;
  // LVS_EX_* bits, changed only by LVM_SETEXTENDEDSTYLE.
  unsigned extended_ = 0;
  int lineHeight_ = 0;
  int top_ = 0;      // the first row shown
  int scrollX_ = 0;  // pixels scrolled to the left
  int anchor_ = -1;  // where Shift selections start
  // True from a left press until its release or until capture is lost.
  bool clickPending_ = false;
  ListViewHitTest pressHit_;
  // Set only while layout() runs, to stop nested calls.
  bool inLayout_ = false;
};

}  // namespace

bool registerListViewClass(wm::WindowSystem& ws) {
  // CS_DBLCLKS makes double clicks arrive as WM_LBUTTONDBLCLK, which leftPress turns into
  // NM_DBLCLK.
  return registerControlClass<ListView>(ws, kListViewClass, wm::CS_DBLCLKS);
}

}  // namespace dz::controls
