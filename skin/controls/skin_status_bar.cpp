/*
 * Paints a status bar from the skin's StatusBarEdges element while it has a bitmap, and always
 * answers background erases itself. paint builds the picture in the context's shared offscreen
 * bitmap. It draws the background, then either one simple panel or a frame and text for each part
 * read from the control, then the size grip from ExtraImages. It copies the result to the DC and
 * lets a framework control paint its children over it.
 */
#include "skin/controls/skin_status_bar.h"

#include "framework/win_control.h"
#include "platform/controls/control_messages.h"

namespace dz::skin {

namespace {

using namespace controls;

}  // namespace

int TSkinStatusBar::frameForStyle(unsigned sbtFlags) {
  // NOBORDERS takes precedence over POPOUT, so a style with both flags gives frame 3.
  if (sbtFlags & SBT_NOBORDERS) return 3;
  if (sbtFlags & SBT_POPOUT) return 2;
  return 1;
}

const TDataSkinObject* TSkinStatusBar::edges() const {
  const TDataSkinObject* e = elements().element(SkinElement::StatusBarEdges);
  return e != nullptr && !e->bitmap.isEmpty() ? e : nullptr;
}

bool TSkinStatusBar::beforeMessage(fw::TMessage& m) {
  if (m.Msg == wm::WM_ERASEBKGND) {
    m.Result = 1;
    return false;
  }
  if (m.Msg != wm::WM_PAINT || edges() == nullptr) return true;
  paintInsteadOfControl(m);
  return false;
}

void TSkinStatusBar::drawText(gfx::DeviceContext& dc, gfx::Rect r, const std::string& text, unsigned align) {
  r = r.inflated(-2, -2);
  // Text is inset 2 pixels on each side, and empty text is drawn as a single space.
  dc.drawText(text.empty() ? std::string_view(" ") : std::string_view(text), r, align | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine | gfx::TextFormat::NoPrefix);
}

void TSkinStatusBar::paint(gfx::DeviceContext& dc, const gfx::Rect& r) {
  const TDataSkinObject* edge = edges();
  if (edge == nullptr) return;
  gfx::Bitmap* bitmap = context().shared.prepare(r.size());
  if (bitmap == nullptr) return;
  bitmap->fill(ws().settings().colors().resolve(context().background()));
  gfx::DeviceContext canvas = canvasOn(*bitmap);
  gfx::FontSpec spec = font();
  // The control's font is drawn at the default FontSpec weight, without italic, underline or
  // strike-out.
  spec.weight = gfx::FontSpec{}.weight;
  spec.italic = spec.underline = spec.strikeOut = false;
  canvas.setFont(spec);
  // A second normal colour from the skin, when set, replaces the window-text colour.
  canvas.setTextColor(edge->normalColour2 ? *edge->normalColour2 : fontColour(context().colour(ColourSlot::WindowText)));
  canvas.setBackgroundMode(gfx::BackgroundMode::Transparent);
  const bool rightToLeft = (ws().exStyle(handle()) & wm::WS_EX_RTLREADING) != 0;

  const int parts = int(callOwn(SB_GETPARTS, 0, 0));
  if (callOwn(SB_ISSIMPLE) != 0 || parts <= 0) {
    drawElementFrame(*bitmap, r, *edge, 1);
    std::string text = property("SimpleText");
    // Without a framework control, the simple text read from the window replaces the SimpleText
    // property value.
    if (control() == nullptr) callOwn(SB_GETTEXT, SB_SIMPLEID, wm::pointerToLParam(&text));
    drawText(canvas, r, text, rightToLeft ? gfx::TextFormat::Right : gfx::TextFormat::Left);
  } else {
    for (int i = 0; i < parts; ++i) {
      gfx::Rect part;
      callOwn(SB_GETRECT, wm::WParam(i), wm::pointerToLParam(&part));
      // The last part always reaches the bar's right edge, while each other part reaches 2 pixels
      // further right than the control reports.
      part.right = i == parts - 1 ? r.right : part.right + 2;
      const unsigned style = unsigned(callOwn(SB_GETSTYLE, wm::WParam(i)));
      drawElementFrame(*bitmap, part, *edge, frameForStyle(style));
      if (style & SBT_OWNERDRAW) continue;
      std::string text;
      callOwn(SB_GETTEXT, wm::WParam(i), wm::pointerToLParam(&text));
      unsigned align = (style & SBT_CENTER) ? gfx::TextFormat::Center
                       : (style & SBT_RIGHT) ? gfx::TextFormat::Right
                                             : gfx::TextFormat::Left;
      // Right-to-left reading swaps Left and Right alignment and leaves centred text as it is.
      if (rightToLeft && align != gfx::TextFormat::Center) {
        align = align == gfx::TextFormat::Left ? gfx::TextFormat::Right : gfx::TextFormat::Left;
      }
      drawText(canvas, part, text, align);
    }
  }
  if (ws().style(handle()) & SBARS_SIZEGRIP) {
    if (const TDataSkinObject* extra = elements().element(SkinElement::ExtraImages); extra != nullptr && !extra->bitmap.isEmpty()) {
      // The grip uses frame 5, or the last frame when the element has fewer; for example, 3 frames
      // gives frame 3. It is placed unscaled in the bottom-right corner.
      const gfx::Rect grip = frameRect(extra->bitmap, std::max(extra->frames, 1), std::min(5, std::max(extra->frames, 1)));
      const gfx::Rect to{r.right - grip.width(), r.bottom - grip.height(), r.right, r.bottom};
      stretchCopy(*bitmap, to, extra->bitmap, grip, extra->transparent ? Blend::Transparent : Blend::Opaque);
    }
  }
  dc.bitBlt(r, *bitmap, {0, 0});
  if (auto* bar = fw::As<fw::TWinControl>(control())) bar->PaintControls(dc);
}

}  // namespace dz::skin
