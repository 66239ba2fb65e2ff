/*
 * Implements the "Button" window class for both push buttons and group boxes, choosing between
 * them by the BS_ type bits of the current style. A left press takes the mouse capture and sets
 * tracking_, so the release alone decides whether a click happens. Space press-and-release and
 * Enter give keyboard clicks. Every click ends as a BN_CLICKED command to the parent. pushed_ and
 * hot_ change only through setters that repaint, and paintClient reads them to draw the face.
 */
#include "platform/controls/button.h"

#include "platform/controls/control.h"
#include "platform/controls/paint_tools.h"
#include "platform/controls/text_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

class Button final : public Control {
 public:
  Button(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h) {}

  LResult handle(MessageId m, WParam w, LParam l) override {
    // The style is tested on every message, so a BM_SETSTYLE that changes the type takes effect on
    // the next message.
    if (isGroupBox()) return handleGroupBox(m, w, l);
    switch (m) {
      case WM_LBUTTONDOWN:
        ws().setFocus(hwnd());
        // With the capture held, moves and the release still arrive when the pointer leaves the
        // button, so dragging off shows it raised and releasing there does not click.
        ws().setCapture(hwnd());
        tracking_ = true;
        setPushed(true);
        return 0;
      case WM_MOUSEMOVE:
        if (tracking_) {
          setPushed(clientRect().contains(pointFromLParam(l)));
        } else if (!hot_) {
          setHot(true);
          ws().trackMouseEvent(hwnd(), TME_LEAVE);
        }
        return 0;
      case WM_MOUSELEAVE: setHot(false); return 0;
      case WM_LBUTTONUP: {
        if (!tracking_) return 0;
        // tracking_ is cleared before releaseCapture, so a WM_CAPTURECHANGED arriving from it
        // finds nothing to undo, and the inside test uses the release point.
        tracking_ = false;
        const bool inside = clientRect().contains(pointFromLParam(l));
        ws().releaseCapture();
        setPushed(false);
        if (inside) click();
        return 0;
      }
      case WM_CAPTURECHANGED:
        // When another window takes the capture during a press, the press ends with no click.
        if (tracking_) {
          tracking_ = false;
          setPushed(false);
        }
        return 0;
      case WM_KEYDOWN:
        // spaceDown_ makes key repeats of Space do nothing, while Enter clicks on each WM_KEYDOWN,
        // repeats included.
        if (w == VK_SPACE && !spaceDown_) {
          spaceDown_ = true;
          setPushed(true);
        } else if (w == VK_RETURN) {
          click();
        }
        return 0;
      case WM_KEYUP:
        if (w == VK_SPACE && spaceDown_) {
          spaceDown_ = false;
          setPushed(false);
          click();
        }
        return 0;
      case WM_SETFOCUS: invalidate(); return 0;
      case WM_KILLFOCUS:
        // Losing the focus cancels a held Space, so a later Space release cannot click.
        if (spaceDown_) {
          spaceDown_ = false;
          setPushed(false);
        }
        invalidate();
        return 0;
      case WM_SETTEXT: {
        const LResult r = defaultProc(m, w, l);
        invalidate();
        return r;
      }
      // Returning 1 reports the background as erased and leaves all drawing to paintClient.
      case WM_ERASEBKGND: return 1;
      case BM_CLICK: click(); return 0;
      case BM_GETSTATE:
        return LResult((pushed_ ? BST_PUSHED : 0) | (focused() ? BST_FOCUS : 0) | (hot_ ? BST_HOT : 0));
      case BM_SETSTATE: setPushed(w != 0); return 0;
      case BM_SETSTYLE:
        // Only the BS_TYPEMASK bits are replaced; a nonzero l asks for a repaint.
        ws().setStyle(hwnd(), (style() & ~BS_TYPEMASK) | (std::uint32_t(w) & BS_TYPEMASK));
        if (l) invalidate();
        return 0;
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void paintClient(gfx::DeviceContext& dc) override {
    if (isGroupBox()) {
      paintGroupBox(dc);
      return;
    }
    askColors(WM_CTLCOLORBTN, dc, gfx::clBtnText, gfx::clBtnFace);
    // The text colour that askColors left in dc is saved before drawFace runs and is set again
    // just before the caption is drawn.
    const gfx::ColorRef textColor = dc.textColor();
    FaceLook look;
    look.pressed = pushed_;
    look.hot = hot_ && enabled();
    look.defaultFrame = (style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON || focused();
    const gfx::Rect content = drawFace(dc, clientRect(), look);

    dc.setFont(font());
    std::string text = ws().windowText(hwnd());
    unsigned format = gfx::TextFormat::Center | gfx::TextFormat::VCenter;
    if (style() & BS_MULTILINE) {
      // Multiline text is wrapped 4 pixels narrower than the content area; for example, content 80
      // wide wraps at 76.
      text = TextMeasure(ws().fonts(), font()).wrap(text, content.width() - 4);
    } else {
      format |= gfx::TextFormat::SingleLine;
    }
    if (enabled()) {
      dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
      dc.setTextColor(textColor);
      gfx::Rect box = content;
      dc.drawText(text, box, format);
    } else {
      drawEmbossedText(dc, text, content, format);
    }
    if (focused()) dc.focusRect(content.inflated(-1, -1));
  }

 private:
  bool isGroupBox() const { return (style() & BS_TYPEMASK) == BS_GROUPBOX; }

  LResult handleGroupBox(MessageId m, WParam w, LParam l) {
    switch (m) {
      // The group box reports HTTRANSPARENT on hit tests, so it does not take mouse input itself.
      case WM_NCHITTEST: return HTTRANSPARENT;
      case WM_ERASEBKGND: return 1;
      case WM_SETTEXT: {
        const LResult r = defaultProc(m, w, l);
        invalidate();
        return r;
      }
      default: return Control::handle(m, w, l);
    }
  }

  void paintGroupBox(gfx::DeviceContext& dc) {
    const gfx::Brush background = askColors(WM_CTLCOLORSTATIC, dc, gfx::clWindowText, gfx::clBtnFace);
    const gfx::ColorRef textColor = dc.textColor();
    const gfx::Rect client = clientRect();
    dc.fillRect(client, background);
    dc.setFont(font());
    const int textHeight = dc.textMetrics().height;
    // The etched frame starts half a text line down, so the caption sits across its top edge.
    drawBevel(dc, {client.left, client.top + textHeight / 2, client.right, client.bottom}, Bevel::Etched);
    const std::string text = ws().windowText(hwnd());
    if (text.empty()) return;
    const int width = dc.textExtent(text).width;
    // The label starts at x 8 and is 4 wider than the text, limited to client.right − 8. Text 50
    // wide gives 8..62, and filling it blanks the frame under the caption.
    const gfx::Rect label{8, 0, std::min(client.right - 8, 8 + width + 4), textHeight};
    dc.fillRect(label, background);
    gfx::Rect box = label.offset(2, 0);
    const unsigned format = gfx::TextFormat::SingleLine | gfx::TextFormat::EndEllipsis;
    if (enabled()) {
      dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
      dc.setTextColor(textColor);
      dc.drawText(text, box, format);
    } else {
      drawEmbossedText(dc, text, box, format);
    }
  }

  // Both setters repaint only on a real change, so repeated mouse moves cause no redraws.
  void setPushed(bool pushed) {
    if (pushed_ == pushed) return;
    pushed_ = pushed;
    invalidate();
  }
  void setHot(bool hot) {
    if (hot_ == hot) return;
    hot_ = hot;
    invalidate();
  }
  void click() { notifyCommand(BN_CLICKED); }

  bool pushed_ = false;    // drawn pushed
  bool tracking_ = false;  // the left button was pressed on the button and is still down
  // Space was pressed while the button had the focus and has not yet been released.
  bool spaceDown_ = false;
  // The pointer is over the button; cleared by WM_MOUSELEAVE.
  bool hot_ = false;
};

}  // namespace

bool registerButtonClass(wm::WindowSystem& ws) { return registerControlClass<Button>(ws, kButtonClass); }

}  // namespace dz::controls
