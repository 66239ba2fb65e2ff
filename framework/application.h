#pragma once
// TApplication: the program's forms and loop. It holds the window system, the registry of the
// classes layouts may create (filled with the standard classes), the screen, and the forms in
// the order they were created; the first is the main form. Run shows the main form and handles
// messages until the main form closes. An exception a handler raises ends that handler and is
// shown in a message box (or given to OnException), and the program goes on.
//
// TScreen: the forms, the active form and the focused control.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/class_registry.h"
#include "framework/component.h"
#include "framework/form.h"
#include "platform/wm/window_system.h"

namespace dz::fw {

class TTimer;

class TScreen : public TObject {
  DZ_CLASS(TScreen)

 public:
  explicit TScreen(wm::WindowSystem& windows) : fWindows(windows) {}

  int FormCount() const { return int(fForms.size()); }
  TCustomForm* Forms(int index) const;
  const std::vector<TCustomForm*>& FormList() const { return fForms; }
  // The form whose window is the active window, or null.
  TCustomForm* ActiveForm() const;
  // The framework control that has the focus, or null.
  TWinControl* ActiveControl() const;
  int Width() const { return fWindows.screenSize().width; }
  int Height() const { return fWindows.screenSize().height; }

 private:
  friend class TCustomForm;
  void AddForm(TCustomForm& form) { fForms.push_back(&form); }
  void RemoveForm(TCustomForm& form) { std::erase(fForms, &form); }

  wm::WindowSystem& fWindows;
  std::vector<TCustomForm*> fForms;
};

using TExceptionEvent = TEvent<TObject*, const std::exception&>;

class TApplication : public TComponent {
  DZ_CLASS(TApplication)

 public:
  // Registers the standard control classes with the window system if they are not there yet.
  explicit TApplication(wm::WindowSystem& windows);
  // Frees the forms and everything else the application owns.
  ~TApplication() override;

  wm::WindowSystem& Windows() const { return fWindows; }
  TClassRegistry& Classes() { return fClasses; }
  const TClassRegistry& Classes() const { return fClasses; }
  TScreen& Screen() { return fScreen; }
  TCustomForm* MainForm() const { return fMainForm; }

  // Makes a form (T is constructed from the application and `args`), raises its OnCreate and
  // returns it. The first form made is the main form.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    T* form = new T(*this, std::forward<Args>(args)...);
    if (fMainForm == nullptr) fMainForm = form;
    try {
      form->DoCreate();
    } catch (const std::exception& e) {
      HandleException(e);
    }
    return *form;
  }

  // Shows the main form (unless ShowMainForm is off) and handles messages until the
  // application is terminated or the loop is asked to quit.
  void Run();
  // Handles every message waiting now.
  void ProcessMessages();
  // Ends Run (the main form's closing does this).
  void Terminate();
  bool Terminated() const { return fTerminated; }

  // Shows an exception's message in a message box titled with Title (OnException, when set,
  // gets the exception instead).
  void HandleException(const std::exception& e);
  void ShowException(const std::exception& e);
  // A message box owned by the active form (controls::messageBox flags); returns the answer.
  int MessageBox(std::string_view text, std::string_view caption, unsigned flags);

  std::string Title;
  bool ShowMainForm = true;
  TExceptionEvent OnException;

 private:
  friend class TTimer;
  friend class TCustomForm;
  std::uintptr_t StartTimer(TTimer& timer, int intervalMs);
  void StopTimer(std::uintptr_t id);
  void ReleaseLater(TCustomForm& form);
  LResult AppWndProc(MessageId msg, WParam wParam, LParam lParam);
  Hwnd AppWindow();

  wm::WindowSystem& fWindows;
  TClassRegistry fClasses;
  TScreen fScreen;
  TCustomForm* fMainForm = nullptr;
  bool fTerminated = false;
  Hwnd fWindow;
  std::unordered_map<std::uintptr_t, TTimer*> fTimers;
  std::uintptr_t fNextTimerId = 1;
};

// The application a component belongs to, through its owners; null when there is none.
TApplication* FindApplication(const TComponent* component);

}  // namespace dz::fw
