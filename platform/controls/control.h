#pragma once
// What every standard control shares: the window it runs, its font, the notifications to its
// parent, the colour request before painting, and painting through WM_PAINT (into the device
// context of wParam when one is given, as a subclass painting over the control asks for).
//
// A control is a window class whose procedure keeps one Control object per window, made on
// WM_NCCREATE and dropped after WM_NCDESTROY; see registerControlClass.
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/controls/control_messages.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/wm/window_system.h"

namespace dz::controls {

class Control {
 public:
  Control(wm::WindowSystem& ws, Hwnd h) : ws_(ws), hwnd_(h) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control's procedure. The base answers WM_SETFONT, WM_GETFONT, WM_PRINTCLIENT (by
  // painting) and WM_ENABLE (by repainting); everything else goes to the default procedure.
  virtual LResult handle(MessageId m, WParam w, LParam l);

 protected:
  wm::WindowSystem& ws() const { return ws_; }
  Hwnd hwnd() const { return hwnd_; }
  std::uint32_t style() const { return ws_.style(hwnd_); }
  // The control's own enabled state: a control inside a window disabled by a modal dialog
  // keeps its normal look.
  bool enabled() const { return !(style() & wm::WS_DISABLED); }
  bool focused() const { return ws_.focus() == hwnd_; }
  gfx::Rect clientRect() const { return ws_.clientRect(hwnd_); }
  LResult defaultProc(MessageId m, WParam w, LParam l) { return ws_.defWindowProc(hwnd_, m, w, l); }
  void invalidate(bool erase = true) { ws_.invalidateRect(hwnd_, std::nullopt, erase); }

  // The font set with WM_SETFONT, else the default GUI font.
  const gfx::FontSpec& font() const;
  virtual void fontChanged() {}

  // WM_COMMAND to the parent with the control's id and `code`.
  void notifyCommand(unsigned code);
  // WM_NOTIFY to the parent; fills the header (from, id, code) first.
  template <class T>
  LResult notify(int code, T& info) {
    info.hdr = {hwnd_, ws_.controlId(hwnd_), code};
    return ws_.sendMessage(ws_.parent(hwnd_), wm::WM_NOTIFY, WParam(ws_.controlId(hwnd_)), wm::pointerToLParam(&info));
  }

  // Asks the parent for colours (see control_messages.h): sets the context's text colour to
  // `text` and returns the background brush to use, `background` unless the parent gives one.
  gfx::Brush askColors(MessageId ctlColor, gfx::DeviceContext& dc, gfx::ColorRef text, gfx::ColorRef background);

  // Paints into the context of wParam, or between beginPaint and its end.
  template <class Draw>
  void paint(WParam w, Draw&& draw) {
    if (gfx::DeviceContext* dc = wm::dcFromWParam(w)) {
      const gfx::DeviceContext::State saved = dc->saveState();
      draw(*dc);
      dc->restoreState(saved);
      return;
    }
    wm::PaintInfo info;
    wm::WindowDc dc = ws_.beginPaint(hwnd_, info);
    if (dc) draw(dc.dc());
  }
  virtual void paintClient(gfx::DeviceContext&) {}

 private:
  wm::WindowSystem& ws_;
  Hwnd hwnd_;
  std::optional<gfx::FontSpec> font_;
};

// Registers a window class whose windows each get a C, constructed as
// C(WindowSystem&, Hwnd, const CreateStruct&) on WM_NCCREATE. The object lives while a
// message for it is being handled, even when a handler destroys the window.
template <class C>
bool registerControlClass(wm::WindowSystem& ws, std::string_view name, std::uint32_t classStyle = 0,
                          gfx::ColorRef background = gfx::kColorNone,
                          wm::CursorShape cursor = wm::CursorShape::Arrow) {
  auto instances = std::make_shared<std::unordered_map<Hwnd, std::shared_ptr<C>>>();
  wm::WindowClass cls;
  cls.name = std::string(name);
  cls.style = classStyle;
  cls.background = background;
  cls.cursor = cursor;
  cls.proc = [&ws, instances](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
    if (m == wm::WM_NCCREATE) {
      if (const auto* cs = wm::pointerFromParam<const wm::CreateStruct>(l)) {
        instances->insert_or_assign(h, std::make_shared<C>(ws, h, *cs));
      }
    }
    const auto it = instances->find(h);
    if (it == instances->end()) return ws.defWindowProc(h, m, w, l);
    const std::shared_ptr<C> control = it->second;
    const LResult result = control->handle(m, w, l);
    if (m == wm::WM_NCDESTROY) instances->erase(h);
    return result;
  };
  return ws.registerClass(std::move(cls));
}

}  // namespace dz::controls
