/*
 * Handles the messages every control shares: it stores the font from WM_SETFONT and falls back to
 * the system message font, paints through the virtual paintClient for both WM_PAINT and
 * WM_PRINTCLIENT, and asks the parent for colours before drawing.
 */
#include "platform/controls/control.h"

namespace dz::controls {

LResult Control::handle(MessageId m, WParam w, LParam l) {
  switch (m) {
    case wm::WM_SETFONT: {
      const auto* spec = wm::pointerFromParam<const gfx::FontSpec>(w);
      // The spec is copied, so the caller's object need not outlive the call; a null wParam clears
      // the font.
      font_ = spec ? std::optional<gfx::FontSpec>(*spec) : std::nullopt;
      fontChanged();
      if (l) invalidate();
      return 0;
    }
    case wm::WM_GETFONT: return font_ ? wm::pointerToLParam(&*font_) : 0;
    case wm::WM_PAINT:
      paint(w, [this](gfx::DeviceContext& dc) { paintClient(dc); });
      return 0;
    case wm::WM_PRINTCLIENT:
      if (gfx::DeviceContext* dc = wm::dcFromWParam(w)) {
        // The caller's context state is saved and restored around paintClient, so colour or font
        // changes made while drawing do not leak back to it.
        const gfx::DeviceContext::State saved = dc->saveState();
        paintClient(*dc);
        dc->restoreState(saved);
      }
      return 0;
    case wm::WM_ENABLE:
      invalidate();
      return defaultProc(m, w, l);
    default: return defaultProc(m, w, l);
  }
}

const gfx::FontSpec& Control::font() const { return font_ ? *font_ : ws_.settings().fonts().message; }

void Control::notifyCommand(unsigned code) {
  const int id = ws_.controlId(hwnd_);
  ws_.sendMessage(ws_.parent(hwnd_), wm::WM_COMMAND, wm::makeWParam(unsigned(id), code), hwnd_.toLParam());
}

gfx::Brush Control::askColors(MessageId ctlColor, gfx::DeviceContext& dc, gfx::ColorRef text,
                              gfx::ColorRef background) {
  dc.setTextColor(text);
  dc.setBackgroundColor(background);
  const Hwnd parent = ws_.parent(hwnd_);
  if (!parent) return gfx::Brush::solid(background);
  const LResult answer = ws_.sendMessage(parent, ctlColor, wm::pointerToWParam(&dc), hwnd_.toLParam());
  // With no parent, or a zero answer, the control falls back to a solid brush of `background`.
  if (const auto* brush = wm::pointerFromParam<const gfx::Brush>(answer)) return *brush;
  return gfx::Brush::solid(background);
}

}  // namespace dz::controls
