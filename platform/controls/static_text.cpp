/*
 * A static control that paints either an icon (SS_ICON) or its window text. The text wraps to the
 * client width unless SS_NOWORDWRAP is set, and is aligned by the type bits. Background and text
 * colour come from askColors with WM_CTLCOLORSTATIC, and disabled text is drawn embossed.
 */
#include "platform/controls/static_text.h"

#include "platform/controls/control.h"
#include "platform/controls/paint_tools.h"
#include "platform/controls/text_layout.h"

namespace dz::controls {
namespace {

using namespace wm;

class StaticText final : public Control {
 public:
  StaticText(WindowSystem& ws, Hwnd h, const CreateStruct&) : Control(ws, h) {}

  LResult handle(MessageId m, WParam w, LParam l) override {
    switch (m) {
      // HTTRANSPARENT passes presses on to the window beneath.
      case WM_NCHITTEST: return HTTRANSPARENT;
      // Erasing is skipped because paintClient fills the whole client area itself.
      case WM_ERASEBKGND: return 1;
      case WM_SETTEXT: {
        const LResult r = defaultProc(m, w, l);
        invalidate();
        return r;
      }
      case STM_SETICON: {
        // wParam is the new icon id and the old id is returned; nothing here releases the old
        // icon.
        const IconId previous = std::exchange(icon_, IconId(w));
        invalidate();
        return LResult(previous);
      }
      case STM_GETICON: return LResult(icon_);
      default: return Control::handle(m, w, l);
    }
  }

 protected:
  void paintClient(gfx::DeviceContext& dc) override {
    const gfx::Brush background = askColors(WM_CTLCOLORSTATIC, dc, gfx::clWindowText, gfx::clBtnFace);
    // The text colour is read back from the context after askColors has set up the colours.
    const gfx::ColorRef textColor = dc.textColor();
    const gfx::Rect client = clientRect();
    dc.fillRect(client, background);
    const std::uint32_t type = style() & SS_TYPEMASK;
    if (type == SS_ICON) {
      // The icon is drawn unscaled at the top-left, with key pixels left transparent; an id with
      // no bitmap draws nothing.
      if (const gfx::Bitmap* picture = ws().iconBitmap(icon_)) {
        dc.transparentBlt({0, 0, picture->width(), picture->height()}, *picture, picture->bounds());
      }
      return;
    }
    dc.setFont(font());
    std::string text = ws().windowText(hwnd());
    if (!(style() & SS_NOWORDWRAP)) text = TextMeasure(ws().fonts(), font()).wrap(text, client.width());
    const unsigned format = type == SS_CENTER  ? gfx::TextFormat::Center
                            : type == SS_RIGHT ? gfx::TextFormat::Right
                                               : gfx::TextFormat::Left;
    // Enabled text is drawn over the filled background in the chosen colour; disabled text uses
    // the embossed look instead.
    if (enabled()) {
      dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
      dc.setTextColor(textColor);
      gfx::Rect box = client;
      dc.drawText(text, box, format);
    } else {
      drawEmbossedText(dc, text, client, format);
    }
  }

 private:
  IconId icon_ = 0;
};

}  // namespace

bool registerStaticClass(wm::WindowSystem& ws) { return registerControlClass<StaticText>(ws, kStaticClass); }

}  // namespace dz::controls
