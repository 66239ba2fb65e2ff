#pragma once
// The base of every control painter. A TSkinControl hooks one control — a framework control
// through its replaceable WindowProc, a window without framework control through its window
// procedure — passes every message on to the control's own handling, and paints over it from
// the skin. Painters override what happens before and after a message and what is painted.
//
// Messages every painter shares: 0x3523 (the skin query) is answered 1; 0x3506 switches the
// painting on (wParam > 0, with a repaint) or off (everything then goes to the control as if
// unskinned); WM_NCDESTROY releases the hook; focus, enabling and text changes repaint; after
// WM_PAINT the painter paints over what the control painted.
#include <memory>
#include <string>

#include "framework/control.h"
#include "framework/framework_messages.h"
#include "platform/gfx/dc.h"
#include "platform/wm/window_system.h"
#include "skin/controls/offscreen.h"
#include "skin/engine/control_skinning.h"

namespace dz::skin {

// The private messages of the skin engine that control painters answer.
inline constexpr wm::MessageId kSkinQueryMessage = 0x3523;
inline constexpr wm::MessageId kSwitchPaintingMessage = 0x3506;

// What every painter of one skinned window shares.
struct ControlPaintContext {
  wm::WindowSystem& ws;
  ControlSkinSettings settings;
  Offscreen shared;  // the off-screen bitmap that painters without their own use

  const SkinElements& elements() const { return *settings.elements; }
  bool has(TSkinControlType t) const { return settings.controls.Contains(t); }
  bool option(TSkinOption o) const { return settings.options.Contains(o); }
  gfx::ColorRef background() const { return elements().background(); }
  gfx::ColorRef colour(ColourSlot s) const { return elements().colours[s]; }
};

class ControlWatch;

class TSkinControl {
 public:
  enum class Lifecycle { Created, Attached = 1, Released = 2, Destroyed = 6 };
  enum MouseBits : unsigned { kHover = 1, kPressed = 2 };

  TSkinControl();
  virtual ~TSkinControl();
  TSkinControl(const TSkinControl&) = delete;
  TSkinControl& operator=(const TSkinControl&) = delete;

  // Hooks a framework control's WindowProc (`background`: recolour it to the skin's
  // background while skinned). The control must have its window.
  void attach(ControlPaintContext& context, fw::TControl& control, bool background);
  // Replaces the window procedure of a window without framework control.
  void attach(ControlPaintContext& context, wm::Hwnd window);
  // Gives the control back its own handling, colour and ParentBackground.
  void release();

  // The skin changed: recolour and repaint.
  virtual void skinChanged();

  // Whether the painter recolours its control to the skin's background: the walk attaches a
  // painter the application supplies with the flag it carries.
  bool background() const { return background_; }
  void setBackground(bool value) { background_ = value; }

  wm::Hwnd handle() const { return hwnd_; }
  // The framework control, or null (a foreign window, or the control is gone).
  fw::TControl* control() const { return control_; }
  bool paintingEnabled() const { return paintingEnabled_; }
  Lifecycle lifecycle() const { return lifecycle_; }

  // Paints the whole control now: on `dc` when given (client coordinates), else on the
  // control's own client area.
  void paintNow(gfx::DeviceContext* dc = nullptr);

 protected:
  // Answers WM_PAINT with the skin's painting in place of the control's own: on the context the
  // message carries, else within a paint cycle of the control's window.
  void paintInsteadOfControl(fw::TMessage& m);
  // Before the control's own handling; false eats the message (set m.Result).
  virtual bool beforeMessage(fw::TMessage& m);
  // After the control's own handling.
  virtual void afterMessage(fw::TMessage& m);
  // Paints the control on a context of its client area; `r` is (0, 0, width, height).
  virtual void paint(gfx::DeviceContext& dc, const gfx::Rect& r);
  // True when the painter hooks the control's messages (the box only recolours).
  virtual bool subclasses() const { return true; }
  // Called once attached (the control's state can be read now).
  virtual void attached() {}
  // Called when the painter lets go of the control; overlays and child hooks go here.
  virtual void detaching() {}

  // Asks for a repaint: a framework control is invalidated, a foreign window invalidated with
  // erase and updated at once.
  void repaint();
  // Passes a message to the control's own handling.
  void callOwn(fw::TMessage& m);
  wm::LResult callOwn(wm::MessageId msg, wm::WParam w = 0, wm::LParam l = 0);

  ControlPaintContext& context() const { return *context_; }
  wm::WindowSystem& ws() const { return context_->ws; }
  const SkinElements& elements() const { return context_->elements(); }
  bool enabled() const;
  bool focused() const;
  gfx::Rect clientRect() const { return ws().clientRect(hwnd_); }
  // The control's text: its published Caption, else the window text.
  std::string caption() const;
  // The font and text colour the control paints with: the framework control's font, else the
  // window's WM_GETFONT font (the default GUI font without one) in `fallbackColour`.
  gfx::FontSpec font() const;
  gfx::ColorRef fontColour(gfx::ColorRef fallbackColour) const;
  // A context drawing on an off-screen bitmap with the window system's colours and fonts.
  gfx::DeviceContext canvasOn(gfx::Bitmap& bitmap) const {
    return gfx::DeviceContext(bitmap, &ws().settings().colors(), &ws().fonts());
  }
  // Paints over `r` of `dc` through an off-screen bitmap: what `dc` shows there is copied in,
  // `draw` paints on the bitmap (its own coordinates) and the result is copied back once.
  template <class Draw>
  void overlay(gfx::DeviceContext& dc, const gfx::Rect& r, Offscreen& offscreen, Draw&& draw) {
    gfx::Bitmap* bitmap = offscreen.prepare(r.size());
    if (bitmap == nullptr) return;
    gfx::DeviceContext canvas = canvasOn(*bitmap);
    canvas.bitBlt(bitmap->bounds(), dc, r.topLeft());
    draw(*bitmap);
    dc.bitBlt(r, *bitmap, {0, 0});
  }
  // A published property of the framework control as text, empty when there is none.
  std::string property(const char* name) const;
  void setProperty(const char* name, const char* value);
  // The lowercased window class name.
  const std::string& className() const { return className_; }

  unsigned mouse_ = 0;

 private:
  friend class ControlWatch;
  void handle(fw::TMessage& m);
  void controlGone();
  // Lets the control repaint itself wholly, frame and children included.
  void redrawOwn();
  void recolour();

  ControlPaintContext* context_ = nullptr;
  fw::TControl* control_ = nullptr;
  std::unique_ptr<ControlWatch, void (*)(ControlWatch*)> watch_;
  wm::Hwnd hwnd_;
  std::string className_;
  fw::TWndMethod previousHandler_;
  wm::WindowProc previousProc_;
  wm::WindowProc ownProc_;
  bool hooked_ = false;
  bool paintingEnabled_ = true;
  Lifecycle lifecycle_ = Lifecycle::Created;
  bool background_ = false;
  gfx::ColorRef savedColour_ = 0;
  bool parentBackgroundSwitched_ = false;
};

}  // namespace dz::skin
