/*
 * Implements the lifecycle every painter shares. attach hooks a framework control's WindowProc or
 * a bare window's procedure; handle routes each message through beforeMessage, the control's own
 * handling and afterMessage; release or WM_NCDESTROY unhooks. A ControlWatch component follows the
 * framework control so the painter stops using it once it is freed. lifecycle_ and
 * paintingEnabled_ decide whether messages are intercepted, and helpers give painters the
 * control's text, font and properties.
 */
#include "skin/controls/skin_control.h"


#include "framework/errors.h"
#include "framework/form.h"
#include "framework/rtti.h"
#include "framework/win_control.h"
#include "platform/controls/control_messages.h"
#include "platform/wm/text_util.h"

namespace dz::skin {

// Tells a painter when its framework control is freed, so that it never touches it again.
class ControlWatch : public fw::TComponent {
 public:
  ControlWatch(TSkinControl& painter, fw::TControl& control) : fw::TComponent(nullptr), painter_(painter), control_(control) {
    // FreeNotification makes the framework call Notification with opRemove when the control is
    // freed.
    FreeNotification(&control_);
  }
  void Notification(fw::TComponent* component, fw::TOperation operation) override {
    fw::TComponent::Notification(component, operation);
    // Only the removal of the watched control matters; other notifications go to the base alone.
    if (operation == fw::TOperation::opRemove && component == &control_) painter_.controlGone();
  }

 private:
  TSkinControl& painter_;
  fw::TControl& control_;
};

namespace {

// The watch is a framework component, so the unique_ptr frees it through TComponent::Free.
void freeWatch(ControlWatch* watch) { fw::TComponent::Free(watch); }

}  // namespace

TSkinControl::TSkinControl() : watch_(nullptr, freeWatch) {}

TSkinControl::~TSkinControl() { release(); }

void TSkinControl::attach(ControlPaintContext& context, fw::TControl& control, bool background) {
  context_ = &context;
  control_ = &control;
  // Created before the hook so that a control freed at any later point reaches controlGone; reset
  // frees any earlier watch.
  watch_.reset(new ControlWatch(*this, control));
  // hwnd_ is taken only from a windowed control whose handle already exists.
  if (auto* win = fw::As<fw::TWinControl>(&control); win != nullptr && win->HandleAllocated()) hwnd_ = win->Handle();
  className_ = wm::asciiLower(control.ClassName());
  background_ = background;
  if (subclasses()) {
    // The old handler is kept so callOwn can pass messages on and release can put it back.
    previousHandler_ = control.WindowProc;
    control.WindowProc = [this](fw::TMessage& m) { handle(m); };
    hooked_ = true;
  }
  if (background_) {
    // Turned off only without the option xoParentBackGround and when the property reads true; the
    // switch is remembered for release.
    if (!context.option(TSkinOption::xoParentBackGround) && wm::asciiLower(property("ParentBackground")) == "true") {
      setProperty("ParentBackground", "False");
      parentBackgroundSwitched_ = true;
    }
    // The colour before skinning is saved so release can restore it.
    savedColour_ = control.Color();
    control.SetColor(context.background());
  }
  // Attached is set before attached() and the invalidate so that messages they raise are handled
  // as skinned.
  lifecycle_ = Lifecycle::Attached;
  attached();
  control.Invalidate();
}

void TSkinControl::attach(ControlPaintContext& context, wm::Hwnd window) {
  context_ = &context;
  hwnd_ = window;
  className_ = wm::asciiLower(context.ws.className(window));
  if (subclasses()) {
    // Raw messages are wrapped in a TMessage so both attach paths share handle, and the Result it
    // leaves is returned.
    ownProc_ = wm::WindowProc([this](wm::Hwnd, wm::MessageId msg, wm::WParam w, wm::LParam l) {
      fw::TMessage m{msg, w, l, 0};
      handle(m);
      return m.Result;
    });
    // The replaced procedure is what callOwn calls for every message.
    previousProc_ = context.ws.setWindowProc(window, ownProc_);
    hooked_ = true;
  }
  lifecycle_ = Lifecycle::Attached;
  attached();
  context.ws.invalidateRect(window, std::nullopt, true);
}

void TSkinControl::release() {
  // A painter never attached, or already released, returns at once; a Destroyed one goes on to
  // undo a hook still in place.
  if (lifecycle_ == Lifecycle::Created || lifecycle_ == Lifecycle::Released) return;
  // A framework control whose window went (and may come back) still has our hook in place.
  const bool wasAttached = lifecycle_ == Lifecycle::Attached;
  lifecycle_ = Lifecycle::Released;
  // detaching runs only while still attached, since WM_NCDESTROY has already run it otherwise.
  if (wasAttached) detaching();
  if (hooked_) {
    hooked_ = false;
    if (control_ != nullptr) {
      control_->WindowProc = previousHandler_;
    } else if (ws().windowProc(hwnd_) == ownProc_) {
      ws().setWindowProc(hwnd_, previousProc_);
    }
  }
  if (wasAttached && control_ != nullptr && background_) {
    const fw::TCustomForm* form = control_->ParentForm();
    // The colour is not restored while the control or its form is being destroyed.
    const bool formGoing = control_->IsDestroying() || (form != nullptr && form->IsDestroying());
    if (!formGoing) control_->SetColor(savedColour_);
    if (parentBackgroundSwitched_) setProperty("ParentBackground", "True");
  }
  // The control is redrawn fully without the skin, and the watch is freed last.
  redrawOwn();
  watch_.reset();
}

void TSkinControl::controlGone() {
  // The control's destruction frees its WindowProc with our hook in it: nothing to restore.
  hooked_ = false;
  // With control_ and background_ cleared, release and repaint no longer touch the control.
  control_ = nullptr;
  background_ = false;
  paintingEnabled_ = false;
  lifecycle_ = Lifecycle::Destroyed;
}

void TSkinControl::skinChanged() {
  // Released or destroyed painters ignore skin changes.
  if (lifecycle_ != Lifecycle::Attached) return;
  if (control_ != nullptr && background_) control_->SetColor(context().background());
  repaint();
}

void TSkinControl::handle(fw::TMessage& m) {
  if (m.Msg == kSwitchPaintingMessage) {
    // Only wParam above 0 switches painting on, and only while attached: 1 enables and repaints, 0
    // disables and lets the control redraw itself.
    paintingEnabled_ = wm::LParam(m.WParam) > 0 && lifecycle_ == Lifecycle::Attached;
    if (paintingEnabled_) repaint();
    else redrawOwn();
    return;
  }
  // While painting is off or not attached, every message goes straight to the control, the skin
  // query included, which is then not answered 1.
  if (!paintingEnabled_ || lifecycle_ != Lifecycle::Attached) {
    callOwn(m);
    return;
  }
  if (m.Msg == kSkinQueryMessage) {
    m.Result = 1;
    return;
  }
  if (m.Msg == wm::WM_NCDESTROY) {
    // The control handles its own WM_NCDESTROY first; then painting stops and detaching runs.
    callOwn(m);
    paintingEnabled_ = false;
    detaching();
    if (control_ != nullptr) {
      // The framework's handler stays in place, passing everything through: replacing a
      // WindowProc while it runs would free the code that is running.
      lifecycle_ = Lifecycle::Destroyed;
      return;
    }
    if (ws().windowProc(hwnd_) == ownProc_) ws().setWindowProc(hwnd_, previousProc_);
    hooked_ = false;
    lifecycle_ = Lifecycle::Destroyed;
    return;
  }
  // A false result skips both the control's handling and afterMessage.
  if (!beforeMessage(m)) return;
  callOwn(m);
  // afterMessage is skipped if the control's handling released or destroyed the painter.
  if (lifecycle_ == Lifecycle::Attached) afterMessage(m);
}

bool TSkinControl::beforeMessage(fw::TMessage&) { return true; }

void TSkinControl::afterMessage(fw::TMessage& m) {
  switch (m.Msg) {
    case wm::WM_SETFOCUS:
    case wm::WM_KILLFOCUS:
    case wm::WM_ENABLE:
    case wm::WM_SETTEXT:
    case fw::CM_ENABLEDCHANGED: repaint(); break;
    // The control has painted; the painter now paints over it on the DC the message carried, or on
    // the window's own DC.
    case wm::WM_PAINT: paintNow(wm::dcFromWParam(m.WParam)); break;
    default: break;
  }
}

void TSkinControl::paint(gfx::DeviceContext&, const gfx::Rect&) {}

void TSkinControl::paintInsteadOfControl(fw::TMessage& m) {
  // A DC passed in wParam is painted on directly; otherwise the window's own paint cycle supplies
  // one.
  if (gfx::DeviceContext* dc = wm::dcFromWParam(m.WParam)) {
    paintNow(dc);
  } else {
    wm::PaintInfo info;
    wm::WindowDc own = ws().beginPaint(handle(), info);
    if (own) paintNow(&own.dc());
  }
  m.Result = 0;
}

void TSkinControl::paintNow(gfx::DeviceContext* dc) {
  // Skipped while painting is off, not attached, or once the window no longer exists.
  if (!paintingEnabled_ || lifecycle_ != Lifecycle::Attached || !ws().isWindow(hwnd_)) return;
  const gfx::Rect r = clientRect();
  if (r.isEmpty()) return;
  if (dc != nullptr) {
    // State is saved around paint so that fonts, colours and origins a painter sets stay out of
    // the caller's drawing.
    const gfx::DeviceContext::State saved = dc->saveState();
    paint(*dc, r);
    dc->restoreState(saved);
    return;
  }
  wm::WindowDc own = ws().getDC(hwnd_);
  if (own) paint(own.dc(), r);
}

void TSkinControl::repaint() {
  if (control_ != nullptr) {
    // A framework control is only invalidated; a bare window is also updated at once, so it
    // repaints before this returns.
    control_->Invalidate();
  } else if (ws().isWindow(hwnd_)) {
    ws().invalidateRect(hwnd_, std::nullopt, true);
    ws().updateWindow(hwnd_);
  }
}

void TSkinControl::redrawOwn() {
  // The frame too: painters draw over borders and non-client scroll bars.
  if (ws().isWindow(hwnd_)) {
    ws().redrawWindow(hwnd_, nullptr, wm::RDW_INVALIDATE | wm::RDW_ERASE | wm::RDW_FRAME | wm::RDW_ALLCHILDREN);
  }
}

void TSkinControl::callOwn(fw::TMessage& m) {
  // A framework control's saved handler takes precedence; otherwise the saved window procedure
  // runs and its return becomes Result.
  if (previousHandler_) {
    previousHandler_(m);
    return;
  }
  m.Result = ws().callWindowProc(previousProc_, hwnd_, m.Msg, m.WParam, m.LParam);
}

wm::LResult TSkinControl::callOwn(wm::MessageId msg, wm::WParam w, wm::LParam l) {
  fw::TMessage m{msg, w, l, 0};
  callOwn(m);
  return m.Result;
}

bool TSkinControl::enabled() const { return !(ws().style(hwnd_) & wm::WS_DISABLED); }

bool TSkinControl::focused() const { return ws().focus() == hwnd_; }

std::string TSkinControl::caption() const {
  // Uses the published Caption when the control has one, else the window text.
  if (control_ != nullptr && fw::IsPublishedProp(*control_, "Caption")) return property("Caption");
  return ws().windowText(hwnd_);
}

gfx::FontSpec TSkinControl::font() const {
  if (control_ != nullptr) return control_->Font().Spec();
  // WM_GETFONT's answer is read as a FontSpec pointer; without one the system message font is
  // used.
  if (const auto* own = wm::pointerFromParam<const gfx::FontSpec>(ws().sendMessage(hwnd_, wm::WM_GETFONT))) return *own;
  return ws().settings().fonts().message;
}

gfx::ColorRef TSkinControl::fontColour(gfx::ColorRef fallbackColour) const {
  return control_ != nullptr ? gfx::ColorRef(control_->Font().Color()) : fallbackColour;
}

std::string TSkinControl::property(const char* name) const {
  // Empty for a bare window, an unpublished name, or a read that throws.
  if (control_ == nullptr || !fw::IsPublishedProp(*control_, name)) return {};
  try {
    return fw::GetPropValue(*control_, name);
  } catch (const fw::Exception&) {
    return {};
  }
}

void TSkinControl::setProperty(const char* name, const char* value) {
  if (control_ == nullptr || !fw::IsPublishedProp(*control_, name)) return;
  try {
    fw::SetPropValue(*control_, name, value);
  } catch (const fw::Exception&) {
    // A property that refuses the value keeps its own.
  }
}

}  // namespace dz::skin
