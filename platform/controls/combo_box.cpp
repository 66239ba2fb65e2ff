/*
 * Implements a drop-down combo box as two window classes: ComboBox draws the field and its arrow
 * button and owns the item list, and ComboList is a top-most popup showing the items while
 * dropped. Both hold one ComboModel through a shared_ptr, handed to the list at creation, so
 * items, selection, highlight and scroll position are shared. The list reports to the combo only
 * through the private CBX_ messages, and only the combo opens, closes and chooses, telling its
 * parent with CBN_ commands. While dropped the list holds the mouse capture; losing it to another
 * window closes the list.
 */
#include "platform/controls/combo_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/paint_tools.h"
#include "platform/controls/scroll_bars.h"
#include "platform/controls/text_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

// Private messages between a combo box and its list.
constexpr MessageId CBX_CHOOSE = 0x045D;    // list to combo: wParam the item taken
constexpr MessageId CBX_CLOSE = 0x045E;     // list to combo: close without a choice
constexpr MessageId CBX_RELEASED = 0x045F;  // list to combo: the press that opened the list ended

// What the combo box and its list share.
struct ComboModel {
  // The combo window, which receives the list's CBX_ messages.
  Hwnd combo;
  std::vector<std::string> items;
  // The chosen item, or −1 for none; the combo's window text follows it.
  int selected = -1;
  // The item marked in the open list; it becomes the selection when the list closes with a choice.
  int highlighted = -1;
  int top = 0;         // the first item the list shows
  // The pixel height of one row, set by the combo from its font's line height plus 2.
  int itemHeight = 0;
  bool pressFromCombo = false;  // the press that opened the list is still down
};

class ComboList final : public Control {
 public:
  ComboList(WindowSystem& ws, Hwnd h, const CreateStruct& cs) : Control(ws, h), bars_(ws, h) {
    // Without a model from the creation parameters, model_ stays empty and handle passes every
    // message to Control.
    if (const auto* model = pointerFromParam<const std::shared_ptr<ComboModel>>(cs.createParams)) model_ = *model;
  }

  LResult handle(MessageId m, WParam w, LParam l) override {
    if (!model_) return Control::handle(m, w, l);
    // Scroll-bar messages are taken by bars_ before the list's own handling.
    if (const std::optional<LResult> r = bars_.handleMessage(m, w, l)) return *r;
    switch (m) {
      // MA_NOACTIVATE keeps activation away from the popup when it is clicked.
      case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
      case WM_NCPAINT: {
        defaultProc(m, w, l);
        if (WindowDc dc = ws().getWindowDC(hwnd())) bars_.paint(dc.dc());
        return 0;
      }
      case WM_MOUSEMOVE: {
        const int item = itemAt(pointFromLParam(l));
        if (item >= 0) highlight(item);
        return 0;
      }
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: press(pointFromLParam(l)); return 0;
      case WM_LBUTTONUP: release(pointFromLParam(l)); return 0;
      case WM_CAPTURECHANGED:
        // Capture passing to another window closes the list. This is ignored while the scroll bar
        // is being tracked, when the list itself takes the capture, or when the list is already
        // hidden.
        if (!trackingBar_ && Hwnd::fromParam(l) != hwnd() && ws().isVisible(hwnd())) {
          ws().sendMessage(model_->combo, CBX_CLOSE);
        }
        return 0;
      // Each 120 wheel units move the top by one item; for example, a delta of 240 moves it up
      // two.
      case WM_MOUSEWHEEL: scrollTo(model_->top - wheelDelta(w) / 120); return 0;
      case WM_VSCROLL: {
        // A page is at least one item, even when no whole row fits.
        const int page = std::max(1, visibleItems());
        switch (scrollCode(w)) {
          case SB_LINEUP: scrollTo(model_->top - 1); break;
          case SB_LINEDOWN: scrollTo(model_->top + 1); break;
          case SB_PAGEUP: scrollTo(model_->top - page); break;
          case SB_PAGEDOWN: scrollTo(model_->top + page); break;
          case SB_THUMBTRACK:
          case SB_THUMBPOSITION: scrollTo(scrollPosition(w)); break;
          default: break;
        }
        return 0;
      }
      case WM_ERASEBKGND: return 1;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void paintClient(gfx::DeviceContext& dc) override {
    const gfx::Rect client = clientRect();
    dc.fillRect(client, gfx::clWindow);
    dc.setFont(font());
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    const int h = model_->itemHeight;
    // Rows are drawn from model_->top until the items run out or a row would start below the
    // client area.
    for (int i = model_->top, y = 0; i < int(model_->items.size()) && y < client.bottom; ++i, y += h) {
      const gfx::Rect row{0, y, client.right, y + h};
      const bool lit = i == model_->highlighted;
      if (lit) dc.fillRect(row, gfx::clHighlight);
      dc.setTextColor(lit ? gfx::clHighlightText : gfx::clWindowText);
      gfx::Rect box = row.inflated(-2, 0);
      dc.drawText(model_->items[std::size_t(i)], box,
                  gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis);
    }
  }

 private:
  int visibleItems() const { return model_->itemHeight > 0 ? clientRect().height() / model_->itemHeight : 0; }

  // The position bars_.setInfo returns, not the one asked for, becomes model_->top; nothing is
  // repainted when it is unchanged.
  void scrollTo(int top) {
    ScrollInfo s;
    s.mask = SIF_POS;
    s.pos = top;
    const int now = bars_.setInfo(SB_VERT, s, true);
    if (now == model_->top) return;
    model_->top = now;
    invalidate();
  }

  // Rows count from model_->top: with top 3 and itemHeight 16, y 40 falls in row 3 + 40 / 16 = 5.
  // The result is −1 outside the client area or past the last item.
  int itemAt(gfx::Point client) const {
    if (!clientRect().contains(client) || model_->itemHeight <= 0) return -1;
    const int item = model_->top + client.y / model_->itemHeight;
    return item < int(model_->items.size()) ? item : -1;
  }

  void highlight(int item) {
    if (item == model_->highlighted) return;
    model_->highlighted = item;
    invalidate();
  }

  void press(gfx::Point client) {
    const gfx::Point screen = ws().clientToScreen(hwnd(), client);
    // While the list holds the capture, a press may land outside it; such a press closes the list
    // with no choice.
    if (!ws().windowRect(hwnd()).contains(screen)) {
      ws().sendMessage(model_->combo, CBX_CLOSE);
      return;
    }
    // A press on the scroll bar is handed to bars_.track. trackingBar_ keeps the capture changes
    // during it from closing the list, and the capture is taken back if the list is still shown.
    if (ws().sendMessage(hwnd(), WM_NCHITTEST, 0, pointToLParam(screen)) == HTVSCROLL) {
      trackingBar_ = true;
      bars_.track(SB_VERT, screen);
      trackingBar_ = false;
      if (ws().isVisible(hwnd())) ws().setCapture(hwnd());
      return;
    }
    const int item = itemAt(client);
    // A press elsewhere only highlights; the choice is made on release.
    if (item >= 0) highlight(item);
  }

  void release(gfx::Point client) {
    // The release of the press that opened the list tells the combo to raise its button. A release
    // over an item then chooses it, so press, drag and release pick an item in one gesture.
    const bool opening = model_->pressFromCombo;
    model_->pressFromCombo = false;
    if (opening) ws().sendMessage(model_->combo, CBX_RELEASED);
    const int item = itemAt(client);
    if (item >= 0) ws().sendMessage(model_->combo, CBX_CHOOSE, WParam(item));
  }

  std::shared_ptr<ComboModel> model_;
  StandardScrollBars bars_;
  bool trackingBar_ = false;
};

class ComboBox final : public Control {
 public:
  // The model is made here with the combo's handle, before WM_CREATE creates the list that shares
  // it.
  ComboBox(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h), model_(std::make_shared<ComboModel>()) {
    model_->combo = h;
    updateMetrics();
  }

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case WM_CREATE:
        // The list starts hidden and empty-sized and receives the address of model_, which
        // ComboList copies. Returning −1 fails the combo's creation when the list could not be
        // made.
        list_ = ws().createWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kComboListClass, "",
                                  WS_POPUP | WS_BORDER, {0, 0, 0, 0}, hwnd(), 0, pointerToLParam(&model_));
        return list_ ? 0 : -1;
      case WM_DESTROY:
        ws().destroyWindow(list_);
        return defaultProc(m, w, l);
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        ws().setFocus(hwnd());
        // A press while dropped closes with no choice. Otherwise the button shows pressed and the
        // list opens for the mouse, so the release of this press comes back as CBX_RELEASED.
        if (dropped_) {
          close(false);
        } else {
          buttonPressed_ = true;
          open(true);
        }
        return 0;
      case WM_KEYDOWN: keyDown(VirtualKey(w)); return 0;
      case WM_SYSKEYDOWN:
        if (w == VK_DOWN || w == VK_UP) {
          // Alt+Up or Alt+Down opens the list, or closes it taking the highlighted item.
          dropped_ ? close(true) : open(false);
          return 0;
        }
        return defaultProc(m, w, l);
      case WM_SETFOCUS:
        invalidate();
        notifyCommand(CBN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        if (dropped_) close(false);
        invalidate();
        notifyCommand(CBN_KILLFOCUS);
        return 0;
      case WM_ENABLE:
        if (!w && dropped_) close(false);
        return Control::handle(m, w, l);
      case WM_SETFONT: {
        const LResult r = Control::handle(m, w, l);
        // The list gets the same font so its rows match itemHeight, which is measured from the
        // combo's font.
        ws().sendMessage(list_, WM_SETFONT, w, 0);
        return r;
      }
      case WM_SETTEXT: {
        const auto* text = pointerFromParam<const std::string>(l);
        // WM_SETTEXT only selects an item whose text matches exactly and returns 1; otherwise it
        // returns 0 and the selection stays.
        const auto it = text ? std::find(model_->items.begin(), model_->items.end(), *text) : model_->items.end();
        if (it == model_->items.end()) return 0;
        select(int(it - model_->items.begin()));
        return 1;
      }
      case WM_ERASEBKGND: return 1;
      case CBX_CHOOSE:
        // The chosen item becomes the highlight so that close(true) picks it.
        model_->highlighted = int(w);
        close(true);
        return 0;
      case CBX_CLOSE: close(false); return 0;
      case CBX_RELEASED:
        buttonPressed_ = false;
        invalidate();
        return 0;
      default: return comboMessage(m, w, l);
    }
  }

 protected:
  void fontChanged() override {
    updateMetrics();
    invalidate();
  }

  void paintClient(gfx::DeviceContext& dc) override {
    const gfx::Rect client = clientRect();
    const gfx::Brush field = enabled() ? gfx::Brush::solid(gfx::clWindow) : gfx::Brush::solid(gfx::clBtnFace);
    dc.fillRect(client, field);
    drawBevel(dc, client, Bevel::Sunken);
    const gfx::Rect button = buttonRect();
    FaceLook look;
    look.pressed = buttonPressed_;
    drawFace(dc, button, look);
    drawArrow(dc, look.pressed ? button.offset(1, 1) : button, ArrowDirection::Down, enabled());

    gfx::Rect item = itemRect();
    // The selected text is drawn highlighted only while the combo has the focus and the list is
    // closed.
    const bool marked = focused() && !dropped_;
    if (marked) dc.fillRect(item.inflated(-1, -1), gfx::clHighlight);
    dc.setFont(font());
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.setTextColor(!enabled() ? gfx::clGrayText : marked ? gfx::clHighlightText : gfx::clWindowText);
    gfx::Rect box = item.inflated(-3, 0);
    dc.drawText(selectedText(), box, gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis);
    if (marked) dc.focusRect(item.inflated(-1, -1));
  }

 private:
  gfx::Rect innerRect() const { return clientRect().inflated(-2, -2); }
  gfx::Rect buttonRect() const {
    const gfx::Rect inner = innerRect();
    // The button is as wide as a vertical scroll bar, narrowed to the inner width when the combo
    // is smaller.
    const int width = std::min(ws().systemMetric(SM_CXVSCROLL), std::max(0, inner.width()));
    return {inner.right - width, inner.top, inner.right, inner.bottom};
  }
  gfx::Rect itemRect() const {
    const gfx::Rect inner = innerRect();
    return {inner.left, inner.top, buttonRect().left, inner.bottom};
  }
  int count() const { return int(model_->items.size()); }
  std::string selectedText() const {
    return model_->selected >= 0 ? model_->items[std::size_t(model_->selected)] : std::string();
  }

  void updateMetrics() { model_->itemHeight = TextMeasure(ws().fonts(), font()).lineHeight() + 2; }

  // Selects an item (-1: none) without notifying; keeps the window text in step.
  void select(int index) {
    // An index out of range selects nothing; for example, 5 with 3 items gives −1 and empty text.
    model_->selected = index >= 0 && index < count() ? index : -1;
    const std::string text = selectedText();
    // The text goes straight to defaultProc, bypassing this class's WM_SETTEXT, which would search
    // the items again.
    defaultProc(WM_SETTEXT, 0, pointerToLParam(&text));
    invalidate();
  }

  void choose(int index) {
    // Choosing the item already selected sends no CBN_SELCHANGE.
    index = std::clamp(index, 0, count() - 1);
    if (index == model_->selected) return;
    select(index);
    notifyCommand(CBN_SELCHANGE);
  }

  void open(bool byMouse) {
    if (dropped_ || !enabled()) return;
    notifyCommand(CBN_DROPDOWN);
    // The parent handles CBN_DROPDOWN before anything else; if the combo no longer exists
    // afterwards, nothing more is done.
    if (!ws().isWindow(hwnd())) return;
    model_->highlighted = model_->selected;
    model_->pressFromCombo = byMouse;
    // Between 1 and kComboVisibleItems rows are shown, and 2 pixels are added to the list height.
    const int shown = std::clamp(count(), 1, kComboVisibleItems);
    const int height = shown * model_->itemHeight + 2;
    const gfx::Rect combo = ws().windowRect(hwnd());
    const gfx::Size screen = ws().screenSize();
    // The list opens below unless it would pass the screen bottom and fits above. With screen
    // height 768, combo 680..700 and height 170, 870 > 768 and 510 ≥ 0, so it opens at 510.
    const int top = combo.bottom + height <= screen.height || combo.top - height < 0 ? combo.bottom : combo.top - height;
    // The top is chosen so the selected item is the last visible row; with 8 shown rows, selection
    // 12 and 20 items, clamp(5, 0, 12) gives rows 5..12.
    model_->top = std::clamp(model_->selected - shown + 1, 0, std::max(0, count() - shown));
    ws().setWindowPos(list_, HWND_TOPMOST, combo.left, top, combo.width(), height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const ScrollInfo range{SIF_RANGE | SIF_PAGE | SIF_POS, 0, count() - 1, shown, model_->top, 0};
    // The position the list's scroll bar returns replaces model_->top.
    model_->top = int(ws().sendMessage(list_, SBM_SETSCROLLINFO, SB_VERT, pointerToLParam(&range)));
    ws().invalidateRect(list_);
    dropped_ = true;
    // With the capture on the list, presses anywhere reach it, and a press outside closes the
    // list.
    ws().setCapture(list_);
    invalidate();
  }

  void close(bool take) {
    if (!dropped_) return;
    dropped_ = false;
    buttonPressed_ = false;
    model_->pressFromCombo = false;
    ws().showWindow(list_, SW_HIDE);
    // The capture is released only when the list still holds it.
    if (ws().capture() == list_) ws().releaseCapture();
    invalidate();
    // CBN_CLOSEUP is sent before the CBN_SELCHANGE that choose may send.
    notifyCommand(CBN_CLOSEUP);
    if (take && model_->highlighted >= 0) choose(model_->highlighted);
  }

  void moveHighlight(int to) {
    to = std::clamp(to, 0, count() - 1);
    model_->highlighted = to;
    const int shown = kComboVisibleItems;
    // The list scrolls just far enough to show the highlight: with top 0 and 8 rows, moving to
    // item 9 sets the top to 2.
    if (to < model_->top) model_->top = to;
    if (to >= model_->top + shown) model_->top = to - shown + 1;
    ScrollInfo s;
    s.mask = SIF_POS;
    s.pos = model_->top;
    ws().sendMessage(list_, SBM_SETSCROLLINFO, SB_VERT, pointerToLParam(&s));
    ws().invalidateRect(list_);
  }

  void keyDown(VirtualKey key) {
    if (count() == 0) return;
    const int from = dropped_ ? model_->highlighted : model_->selected;
    int to = from;
    switch (key) {
      // Up with nothing selected goes to the first item.
      case VK_UP: to = from < 0 ? 0 : from - 1; break;
      case VK_DOWN: to = from + 1; break;
      // A page key moves one row less than the visible rows.
      case VK_PRIOR: to = from - (kComboVisibleItems - 1); break;
      case VK_NEXT: to = from + (kComboVisibleItems - 1); break;
      case VK_HOME: to = 0; break;
      case VK_END: to = count() - 1; break;
      case VK_F4: dropped_ ? close(true) : open(false); return;
      case VK_RETURN: close(true); return;
      case VK_ESCAPE: close(false); return;
      default: return;
    }
    // While dropped, only the highlight moves; while closed, the selection changes at once and the
    // parent gets CBN_SELCHANGE.
    if (dropped_) {
      moveHighlight(to);
    } else {
      choose(to);
    }
  }

  LResult comboMessage(MessageId m, WParam w, LParam l) {
    const int index = int(std::intptr_t(w));
    switch (m) {
      case CB_ADDSTRING:
      case CB_INSERTSTRING: {
        const auto* text = pointerFromParam<const std::string>(l);
        if (!text) return -1;
        // CB_ADDSTRING appends. CB_INSERTSTRING inserts at the index, or appends when the index is
        // out of range, and the selection index shifts to stay on the same item.
        const int at = m == CB_ADDSTRING || index < 0 || index > count() ? count() : index;
        model_->items.insert(model_->items.begin() + at, *text);
        if (model_->selected >= at) ++model_->selected;
        return at;
      }
      case CB_DELETESTRING:
        if (index < 0 || index >= count()) return -1;
        model_->items.erase(model_->items.begin() + index);
        // Deleting the selected item clears the selection and the window text; the remaining count
        // is returned.
        if (model_->selected == index) {
          select(-1);
        } else if (model_->selected > index) {
          --model_->selected;
        }
        return count();
      case CB_RESETCONTENT:
        // The list is closed before the items are cleared, so it never shows an empty model.
        if (dropped_) close(false);
        model_->items.clear();
        select(-1);
        return 0;
      case CB_GETCOUNT: return count();
      case CB_GETCURSEL: return model_->selected;
      case CB_SETCURSEL:
        select(index);
        return model_->selected;
      case CB_GETLBTEXT: {
        if (index < 0 || index >= count()) return -1;
        if (auto* out = pointerFromParam<std::string>(l)) *out = model_->items[std::size_t(index)];
        return LResult(model_->items[std::size_t(index)].size());
      }
      case CB_SHOWDROPDOWN:
        // A nonzero wParam opens the list; zero closes it with no choice.
        w ? open(false) : close(false);
        return 1;
      case CB_GETDROPPEDSTATE: return dropped_ ? 1 : 0;
      case CB_GETCOMBOBOXINFO: {
        auto* info = pointerFromParam<ComboBoxInfo>(l);
        if (!info) return 0;
        info->item = itemRect();
        info->button = buttonRect();
        // The button is reported invisible when its rectangle is empty, which happens when the
        // combo is too narrow.
        info->buttonState = (buttonPressed_ ? STATE_SYSTEM_PRESSED : 0) |
                            (info->button.isEmpty() ? STATE_SYSTEM_INVISIBLE : 0);
        info->combo = hwnd();
        info->edit = {};
        info->list = list_;
        return 1;
      }
      case CB_GETITEMHEIGHT: return model_->itemHeight;
      default: return Control::handle(m, w, l);
    }
  }

  std::shared_ptr<ComboModel> model_;
  Hwnd list_;
  bool dropped_ = false;
  bool buttonPressed_ = false;
};

}  // namespace

bool registerComboBoxClasses(wm::WindowSystem& ws) {
  // Both classes get CS_DBLCLKS, so double clicks arrive as WM_LBUTTONDBLCLK and are treated as
  // presses. Both registrations are tried even when the first fails.
  const bool list = registerControlClass<ComboList>(ws, kComboListClass, wm::CS_DBLCLKS);
  const bool combo = registerControlClass<ComboBox>(ws, kComboBoxClass, wm::CS_DBLCLKS);
  return list && combo;
}

}  // namespace dz::controls
