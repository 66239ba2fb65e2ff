/*
 * Implements the single-line edit control on top of EditBuffer, which holds the text, caret and
 * selection in code points. Messages and keys become buffer operations; after each one,
 * selectionChanged or textChanged repaints, and textChanged also stores the UTF-8 text as the
 * window text and sends EN_CHANGE. Painting and mouse positioning both call computeLayout, which
 * measures each shown character and updates the horizontal scroll offset scroll_ so the caret
 * stays visible. Layout is therefore recomputed on every paint and click rather than cached.
 */
#include "platform/controls/edit.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/edit_buffer.h"
#include "platform/controls/text_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

constexpr int kMargin = 2;

class Edit final : public Control {
 public:
  // The window name given at creation becomes the initial text; no EN_CHANGE is sent for it.
  Edit(WindowSystem& ws, Hwnd h, const CreateStruct& cs) : Control(ws, h) { buffer_.setText(decodeUtf8(cs.windowName)); }

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      case WM_SETTEXT: {
        const auto* text = pointerFromParam<const std::string>(l);
        // setText returns false when the text is unchanged; the caret still moves to the start, so
        // the control is only repainted and no EN_CHANGE is sent.
        if (buffer_.setText(decodeUtf8(text ? *text : std::string()))) {
          textChanged();
        } else {
          invalidate();
        }
        return 1;
      }
      // wParam carries one code point.
      case WM_CHAR: typed(char32_t(w)); return 0;
      case WM_KEYDOWN: keyDown(VirtualKey(w)); return 0;
      case WM_LBUTTONDOWN: {
        ws().setFocus(hwnd());
        // Capture keeps drag selection working outside the window; dragging_ is cleared on
        // WM_CAPTURECHANGED rather than on button-up, so losing capture in any way ends the drag.
        ws().setCapture(hwnd());
        dragging_ = true;
        const int at = positionAt(pointFromLParam(l).x);
        // With Shift held, the click extends the selection from the existing anchor.
        buffer_.moveCaret(at, ws().isKeyDown(VK_SHIFT));
        selectionChanged();
        return 0;
      }
      case WM_LBUTTONDBLCLK:
        buffer_.selectWordAt(positionAt(pointFromLParam(l).x));
        selectionChanged();
        return 0;
      case WM_MOUSEMOVE:
        if (dragging_) {
          buffer_.moveCaret(positionAt(pointFromLParam(l).x), true);
          selectionChanged();
        }
        return 0;
      case WM_LBUTTONUP:
        if (dragging_) ws().releaseCapture();
        return 0;
      case WM_CAPTURECHANGED: dragging_ = false; return 0;
      case WM_SETFOCUS:
        invalidate();
        notifyCommand(EN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        invalidate();
        notifyCommand(EN_KILLFOCUS);
        return 0;
      // paintClient fills the whole client area itself, so erasing is skipped.
      case WM_ERASEBKGND: return 1;
      case EM_GETSEL: {
        if (auto* start = pointerFromParam<int>(w)) *start = buffer_.selectionStart();
        if (auto* end = pointerFromParam<int>(l)) *end = buffer_.selectionEnd();
        // Besides the optional out-pointers, both positions are packed into the result, start in
        // the low word and end in the high word.
        return LResult(makeWParam(unsigned(buffer_.selectionStart()), unsigned(buffer_.selectionEnd())));
      }
      case EM_SETSEL:
        // A value of -1 for either position stands for the end of the text (EditBuffer::clamp).
        buffer_.select(int(std::intptr_t(w)), int(l));
        selectionChanged();
        return 0;
      case EM_REPLACESEL: {
        const auto* text = pointerFromParam<const std::string>(l);
        // Replacement text is cut to limit_ like typing, but no EN_MAXTEXT is sent on this path.
        if (text && buffer_.replaceSelection(decodeUtf8(*text), limit_)) textChanged();
        return 0;
      }
      case EM_SETREADONLY:
        // A nonzero wParam sets ES_READONLY and zero clears it.
        ws().setStyle(hwnd(), w ? style() | ES_READONLY : style() & ~ES_READONLY);
        invalidate();
        return 1;
      // The limit is capped at 0x7FFFFFFF so it fits in an int; 0 means no limit in
      // replaceSelection.
      case EM_LIMITTEXT: limit_ = int(std::min<WParam>(w, 0x7FFFFFFF)); return 0;
      case EM_GETLIMITTEXT: return limit_;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void fontChanged() override { invalidate(); }

  void paintClient(gfx::DeviceContext& dc) override {
    const bool writable = !(style() & ES_READONLY) && enabled();
    const gfx::ColorRef defaultText = enabled() ? gfx::clWindowText : gfx::clGrayText;
    // Read-only or disabled edits ask the parent with WM_CTLCOLORSTATIC and the button-face
    // default; writable ones use WM_CTLCOLOREDIT and the window colour.
    const gfx::Brush background = writable ? askColors(WM_CTLCOLOREDIT, dc, defaultText, gfx::clWindow)
                                           : askColors(WM_CTLCOLORSTATIC, dc, defaultText, gfx::clBtnFace);
    // The text colour is read back after askColors so the colour chosen there is reapplied after
    // the font is set.
    const gfx::ColorRef textColor = dc.textColor();
    const gfx::Rect client = clientRect();
    dc.fillRect(client, background);

    const Layout layout = computeLayout();
    const std::string shown = encodeUtf8(shownText());
    dc.setFont(font());
    // Clipping to the inner area keeps scrolled text out of the side margins.
    dc.intersectClipRect(layout.inner);
    dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
    dc.setTextColor(textColor);
    dc.textOut(layout.origin, layout.top, shown);

    // The selection is drawn only while focused, unless ES_NOHIDESEL keeps it visible.
    const bool showSelection = enabled() && (focused() || (style() & ES_NOHIDESEL));
    if (showSelection && buffer_.hasSelection()) {
      const int start = buffer_.selectionStart(), end = buffer_.selectionEnd();
      // The selected span is drawn again over the highlight, starting at its measured offset so it
      // lines up with the unselected text.
      const gfx::Rect marked{layout.origin + layout.x[std::size_t(start)], layout.top,
                             layout.origin + layout.x[std::size_t(end)], layout.top + layout.lineHeight};
      dc.fillRect(marked, gfx::clHighlight);
      dc.setTextColor(gfx::clHighlightText);
      dc.textOut(marked.left, layout.top,
                 encodeUtf8(std::u32string_view(shownText()).substr(std::size_t(start), std::size_t(end - start))));
    }
    if (focused() && enabled()) {
      // The caret is a one-pixel column inverted at the caret's measured offset.
      const int caretX = layout.origin + layout.x[std::size_t(buffer_.caret())];
      dc.invertRect({caretX, layout.top, caretX + 1, layout.top + layout.lineHeight});
    }
  }

 private:
  struct Layout {
    std::vector<int> x;  // x[i]: where character i starts, relative to the text's origin
    gfx::Rect inner;     // the area text is drawn in
    int origin = 0;      // client x of the text's start
    int top = 0;
    int lineHeight = 0;
  };

  std::u32string shownText() const {
    // A password edit shows one '*' per code point, so layout and hit-testing measure the
    // asterisks, not the real text.
    if (style() & ES_PASSWORD) return std::u32string(buffer_.text().size(), U'*');
    return buffer_.text();
  }

  // Character positions and the scrolled origin. The scroll offset is kept so that the caret
  // stays in view, and never leaves empty room right of the text when it is wider than the field.
  Layout computeLayout() {
    Layout layout;
    const TextMeasure measure(ws().fonts(), font());
    const std::u32string shown = shownText();
    layout.x.reserve(shown.size() + 1);
    // x ends up with one more entry than there are characters, so x.back() is the full width and a
    // caret at the end still indexes a valid entry.
    layout.x.push_back(0);
    std::string one;
    for (char32_t c : shown) {
      one.clear();
      appendUtf8(one, c);
      layout.x.push_back(layout.x.back() + measure.width(one));
    }
    const gfx::Rect client = clientRect();
    layout.inner = client.inflated(-kMargin, 0);
    layout.lineHeight = measure.lineHeight();
    // The line is centred vertically in the client area.
    layout.top = (client.height() - layout.lineHeight) / 2;
    const int visible = layout.inner.width();
    const int textWidth = layout.x.back();
    if (textWidth <= visible) {
      scroll_ = 0;
      const std::uint32_t align = style() & (ES_CENTER | ES_RIGHT);
      const int slack = visible - textWidth;
      // For example, with 100 pixels visible, a 60-pixel text and ES_CENTER, slack is 40 and the
      // text starts 20 pixels in.
      layout.origin = layout.inner.left + (align == ES_RIGHT ? slack : align == ES_CENTER ? slack / 2 : 0);
      return layout;
    }
    const int caretX = layout.x[std::size_t(buffer_.caret())];
    if (caretX - scroll_ < 0) scroll_ = caretX;
    if (caretX - scroll_ > visible - 1) scroll_ = caretX - visible + 1;
    // For example, with 100 pixels visible, a 300-pixel text, scroll 0 and the caret at 250: 250 >
    // 99, so scroll becomes 151 and the caret sits on the last visible pixel. The upper bound of
    // 201 leaves only the caret's one pixel past the text's end.
    scroll_ = std::clamp(scroll_, 0, textWidth - visible + 1);
    layout.origin = layout.inner.left - scroll_;
    return layout;
  }

  int positionAt(int clientX) {
    const Layout layout = computeLayout();
    const int x = clientX - layout.origin;
    for (std::size_t i = 1; i < layout.x.size(); ++i) {
      // Picks the nearer character boundary: with x[0] = 0 and x[1] = 10, the midpoint is (0 + 10
      // + 1) / 2 = 5, so x 0 to 4 gives position 0 and x 5 gives position 1.
      if (x < (layout.x[i - 1] + layout.x[i] + 1) / 2) return int(i) - 1;
    }
    // Beyond the last midpoint, the caret goes to the end of the text.
    return int(layout.x.size()) - 1;
  }

  void typed(char32_t c) {
    if (style() & ES_READONLY) return;
    // Backspace arrives as character 8.
    if (c == 8) {
      if (buffer_.deleteBackward()) textChanged();
      return;
    }
    // Other control characters and DEL are ignored, including Tab and Enter.
    if (c < 32 || c == 127) return;
    // ES_NUMBER accepts only the ASCII digits when typed; text from EM_REPLACESEL or WM_SETTEXT is
    // not filtered.
    if ((style() & ES_NUMBER) && (c < U'0' || c > U'9')) return;
    bool truncated = false;
    const char32_t one[] = {c};
    if (buffer_.replaceSelection(std::u32string_view(one, 1), limit_, &truncated)) textChanged();
    // For a single typed character, a cut means nothing was inserted because the limit is reached.
    if (truncated) notifyCommand(EN_MAXTEXT);
  }

  void keyDown(VirtualKey key) {
    const bool shift = ws().isKeyDown(VK_SHIFT);
    const bool control = ws().isKeyDown(VK_CONTROL);
    switch (key) {
      case VK_LEFT:
      case VK_RIGHT: {
        const int step = key == VK_LEFT ? -1 : 1;
        // With a selection and no Shift, Left and Right collapse it to its start or end instead of
        // moving one step.
        if (buffer_.hasSelection() && !shift) {
          buffer_.moveCaret(key == VK_LEFT ? buffer_.selectionStart() : buffer_.selectionEnd(), false);
        } else {
          buffer_.moveCaret(buffer_.caret() + step, shift);
        }
        selectionChanged();
        break;
      }
      case VK_HOME:
      case VK_END:
        buffer_.moveCaret(key == VK_HOME ? 0 : buffer_.length(), shift);
        selectionChanged();
        break;
      case VK_DELETE:
        if (!(style() & ES_READONLY) && buffer_.deleteForward()) textChanged();
        break;
      // Without Ctrl, the A key does nothing here; typed letters come through WM_CHAR.
      case VK_A:
        if (control) {
          buffer_.selectAll();
          selectionChanged();
        }
        break;
      default: break;
    }
  }

  void selectionChanged() { invalidate(); }

  void textChanged() {
    const std::string text = encodeUtf8(buffer_.text());
    // The text is stored through defaultProc, not through this class's own WM_SETTEXT case, which
    // would reset the caret through setText.
    defaultProc(WM_SETTEXT, 0, pointerToLParam(&text));
    invalidate();
    notifyCommand(EN_CHANGE);
  }

  EditBuffer buffer_;
  // 0 means no limit.
  int limit_ = 0;
  // The pixel scroll offset is kept between layouts so the view only moves when the caret leaves
  // it.
  int scroll_ = 0;
  bool dragging_ = false;
};

}  // namespace

bool registerEditClass(wm::WindowSystem& ws) {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK, which drives the word selection.
  return registerControlClass<Edit>(ws, kEditClass, wm::CS_DBLCLKS, gfx::kColorNone, wm::CursorShape::IBeam);
}

}  // namespace dz::controls
