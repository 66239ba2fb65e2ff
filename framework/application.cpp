/*
 * Runs the application: a hidden popup window takes timer ticks and deferred form releases, and
 * Run and ProcessMessages pump the window system's queue. TScreen finds the active form by
 * matching window handles against the forms' handles. Exceptions raised in the window procedure,
 * in Run's showing of the main form, and in CreateForm go to HandleException. HandleException
 * calls OnException, or else shows a message box owned by the active form or, failing that, the
 * main form.
 */
#include "framework/application.h"

#include "framework/class_builder.h"
#include "framework/standard_classes.h"
#include "framework/timer.h"
#include "platform/controls/button.h"
#include "platform/controls/controls.h"
#include "platform/controls/message_box.h"

namespace dz::fw {

namespace {

constexpr const char* kAppWindowClass = "TApplication";
// The window stores `this` under this key, so the window class's single procedure can find its
// application.
constexpr const char* kAppProperty = "dz.framework.application";
// Posted to the application's window: free the form in lParam.
constexpr MessageId CM_RELEASE = 0xB108;

}  // namespace

const TClassInfo& TScreen::StaticClass() {
  static const TClassInfo info("TScreen", &TObject::StaticClass());
  return info;
}

const TClassInfo& TApplication::StaticClass() {
  static const TClassInfo info = ClassBuilder<TApplication>("TApplication", TComponent::StaticClass()).Build();
  return info;
}

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return fForms[std::size_t(index)];
}

TCustomForm* TScreen::ActiveForm() const {
  // Forms without a window are skipped. The result is null when no window is active or the active
  // window belongs to no form.
  const Hwnd active = fWindows.activeWindow();
  if (!active) return nullptr;
  for (TCustomForm* form : fForms) {
    if (form->HandleAllocated() && form->Handle() == active) return form;
  }
  return nullptr;
}

TWinControl* TScreen::ActiveControl() const { return FindControl(fWindows, fWindows.focus()); }

TApplication* FindApplication(const TComponent* component) {
  for (const TComponent* c = component; c != nullptr; c = c->Owner()) {
    // The owner chain is walked from the component itself, so the first TApplication found wins.
    if (const auto* app = As<TApplication>(c)) return const_cast<TApplication*>(app);
  }
  return nullptr;
}

TApplication::TApplication(wm::WindowSystem& windows) : TComponent(nullptr), fWindows(windows), fScreen(windows) {
  // The standard controls are registered once per window system; finding the button class is taken
  // to mean they are already there.
  if (!fWindows.findClass(controls::kButtonClass)) controls::registerControls(fWindows);
  RegisterStandardClasses(fClasses);
}

TApplication::~TApplication() {
  // Owned components go first, then any timers still in the map are killed, and last the window
  // and its property are removed.
  DestroyComponents();
  for (const auto& [id, timer] : fTimers) fWindows.killTimer(fWindow, id);
  if (fWindow) {
    fWindows.removeProp(fWindow, kAppProperty);
    fWindows.destroyWindow(fWindow);
  }
}

Hwnd TApplication::AppWindow() {
  // The window is made on first use. The class is registered only if the window system does not
  // have it yet.
  if (fWindow) return fWindow;
  if (!fWindows.findClass(kAppWindowClass)) {
    wm::WindowClass cls;
    cls.name = kAppWindowClass;
    // The procedure captures the window system rather than the application. Messages that arrive
    // before setProp below find no property and go to the default procedure.
    cls.proc = [&ws = fWindows](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
      auto* app = reinterpret_cast<TApplication*>(ws.prop(h, kAppProperty));
      return app != nullptr ? app->AppWndProc(m, w, l) : ws.defWindowProc(h, m, w, l);
    };
    fWindows.registerClass(std::move(cls));
  }
  fWindow = fWindows.createWindow(0, kAppWindowClass, Title, wm::WS_POPUP, {0, 0, 0, 0}, {});
  if (!fWindow) throw EInvalidOperation("the application's window could not be made");
  // The property is set only after a successful create. From then on the procedure routes messages
  // to AppWndProc.
  fWindows.setProp(fWindow, kAppProperty, reinterpret_cast<std::intptr_t>(this));
  return fWindow;
}

LResult TApplication::AppWndProc(MessageId msg, WParam wParam, LParam lParam) {
  try {
    if (msg == wm::WM_TIMER) {
      // wParam is the timer id. Ticks for ids no longer in the map (timers already stopped) are
      // dropped.
      const auto it = fTimers.find(wParam);
      if (it != fTimers.end()) it->second->Tick();
      return 0;
    }
    if (msg == CM_RELEASE) {
      auto* form = reinterpret_cast<TComponent*>(lParam);
      const auto& owned = ComponentList();
      // The form is freed only if the application still owns that pointer. A second release posted
      // for the same form finds it gone and does nothing.
      if (std::find(owned.begin(), owned.end(), form) != owned.end()) Free(form);
      return 0;
    }
  } catch (const std::exception& e) {
    HandleException(e);
    return 0;
  }
  return fWindows.defWindowProc(fWindow, msg, wParam, lParam);
}

std::uintptr_t TApplication::StartTimer(TTimer& timer, int intervalMs) {
  // Ids come from a counter starting at 1 and are never reused. The timer is recorded only after
  // setTimer succeeds.
  const std::uintptr_t id = fNextTimerId++;
  if (!fWindows.setTimer(AppWindow(), id, intervalMs)) throw EInvalidOperation("the timer could not be started");
  fTimers.emplace(id, &timer);
  return id;
}

void TApplication::StopTimer(std::uintptr_t id) {
  // Only known ids are killed, so stopping a timer twice does nothing.
  if (fTimers.erase(id) > 0) fWindows.killTimer(fWindow, id);
}

void TApplication::ReleaseLater(TCustomForm& form) {
  fWindows.postMessage(AppWindow(), CM_RELEASE, 0, wm::pointerToLParam(static_cast<TComponent*>(&form)));
}

void TApplication::Run() {
  // If showing the main form fails, the error is reported and the loop still runs.
  if (fMainForm != nullptr && ShowMainForm) {
    try {
      fMainForm->Show();
    } catch (const std::exception& e) {
      HandleException(e);
    }
  }
  wm::Message msg;
  while (!fTerminated && fWindows.getMessage(msg)) fWindows.dispatchMessage(msg);
}

void TApplication::ProcessMessages() {
  wm::Message msg;
  while (fWindows.peekMessage(msg)) {
    // WM_QUIT is not dispatched. It marks the application terminated and leaves any later messages
    // in the queue.
    if (msg.message == wm::WM_QUIT) {
      fTerminated = true;
      return;
    }
    fWindows.dispatchMessage(msg);
  }
}

void TApplication::Terminate() {
  // The guard makes repeated calls post only one quit message.
  if (fTerminated) return;
  fTerminated = true;
  fWindows.postQuitMessage(0);
}

void TApplication::HandleException(const std::exception& e) {
  try {
    if (OnException) {
      OnException(this, e);
    } else {
      ShowException(e);
    }
  } catch (...) {
    // Showing the error failed as well; there is nothing left to tell it with.
  }
}

void TApplication::ShowException(const std::exception& e) {
  MessageBox(e.what(), Title.empty() ? "Error" : Title, controls::MB_OK | controls::MB_ICONERROR);
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
  Hwnd owner;
  // The owner is the active form if there is one, otherwise the main form when its window exists.
  if (TCustomForm* active = fScreen.ActiveForm()) {
    owner = active->Handle();
  } else if (fMainForm != nullptr && fMainForm->HandleAllocated()) {
    owner = fMainForm->Handle();
  }
  return controls::messageBox(fWindows, owner, text, caption, flags);
}

}  // namespace dz::fw
