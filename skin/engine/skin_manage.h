#pragma once
// TSkinManage: the skinning of one application's windows. It belongs to the application (made
// by the first skin component whose layout is read), watches every window being created,
// activated and destroyed through a window hook, admits the windows the rules allow, and runs
// the skin components' requests (skin all, unskin all, refresh) from a one-shot timer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/component.h"
#include "platform/wm/hooks.h"
#include "skin/engine/admission.h"
#include "skin/engine/skin_form.h"
#include "skin/engine/skin_popup_menu.h"

namespace dz::fw {
class TApplication;
class TTimer;
}  // namespace dz::fw

namespace dz::skin {

class TSkinData;

enum class SkinAction { None = 0, SkinAll = 1, UnskinAll = 2, Refresh = 3, Purge = 6, Reskin = 7 };

class TSkinManage : public fw::TComponent {
  DZ_CLASS(TSkinManage)

 public:
  // The application's manager, or null.
  static TSkinManage* Find(const fw::TApplication& application);
  // The application's manager, made now if there is none.
  static TSkinManage& Obtain(fw::TApplication& application);

  explicit TSkinManage(fw::TApplication& application);

  void Register(TSkinData& data);
  void Unregister(TSkinData& data);
  TSkinData* DefaultData() const { return fDefault; }
  const std::vector<TSkinData*>& Registered() const { return fData; }

  // Installs the window hook (once).
  void InstallHook();
  // Sets the pending action, run after `delayMs` (at once when the timer fires); while skinning
  // has not begun, skin all and unskin all only switch the manager on and off.
  void RequestAction(SkinAction action, TSkinData* target, int delayMs = 250);
  SkinAction PendingAction() const { return fPending; }
  // Runs the pending action now (what the action timer does).
  void RunPendingAction();

  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool enabled) { fEnabled = enabled; }
  int StartCounter() const { return fStartCounter; }
  void SetStartCounter(int value) { fStartCounter = value; }

  // Skins the window when the rules allow; returns whether it did (and why not).
  AdmissionStep Admit(wm::Hwnd window);
  // The skinning of a window, or null.
  TSkinForm* SkinFormOf(wm::Hwnd window) const;
  const std::vector<std::unique_ptr<TSkinForm>>& SkinnedWindows() const { return fForms; }
  // Releases one window and skins it again.
  void Reskin(wm::Hwnd window);
  // Drops the entries whose window is gone or whose skinning has finished.
  void DropDeadEntries();

  // Which kind of menu opens next: 0 a popup of a window that is not skinned, 1 a skinned
  // window's menu, 2 a skinned window's system menu. Back to 0 when the last menu closes.
  int PopupMode() const { return fPopupMode; }
  void SetPopupMode(int mode) { fPopupMode = mode; }
  // The skinnings of the open popup menu windows.
  const std::vector<std::unique_ptr<TSkinPopupMenu>>& SkinnedPopups() const { return fPopups; }

  void Notification(fw::TComponent* component, fw::TOperation operation) override;

 protected:
  void BeforeDestruction() override;

 private:
  wm::LResult Hook(int code, wm::WParam w, wm::LParam l);
  void SkinAll();
  // A popup menu window being created is skinned when its kind of menu is skinned.
  void SkinPopup(wm::Hwnd window);
  void ReleasePopup(wm::Hwnd window);
  void UnskinAll();
  void Refresh(TSkinData& target);
  WindowFacts FactsOf(wm::Hwnd window, fw::TCustomForm*& form) const;
  std::vector<SkinCandidate> Candidates() const;

  fw::TApplication& fApplication;
  fw::TTimer* fTimer;
  SkinAction fPending = SkinAction::None;
  TSkinData* fTarget = nullptr;
  wm::Hwnd fReskinWindow;
  bool fEnabled = false;
  bool fScanningAll = false;
  int fStartCounter = 0;
  std::vector<std::unique_ptr<TSkinForm>> fForms;
  std::vector<std::unique_ptr<TSkinPopupMenu>> fPopups;
  int fPopupMode = 0;
  std::vector<TSkinData*> fData;
  TSkinData* fDefault = nullptr;
  std::optional<wm::HookId> fHook;
};

}  // namespace dz::skin
