/*
 * TSkinManage is the one skin manager of an application: it keeps the registered skins, the
 * TSkinForm of each skinned window and the TSkinPopupMenu of each skinned menu window. A CBT hook
 * on the application's window system admits windows as they are created or activated, and skins or
 * releases menu windows as they come and go. Skinning, unskinning, refreshing and reskinning run
 * later, from a timer: RequestAction records the action and its target skin, and RunPendingAction
 * carries it out. Admit collects facts about a window, lets admissionVerdict choose a skin, then
 * attaches a TSkinForm and posts the completion message. fStartCounter is 0 until the first
 * activation, and 4 once teardown has begun, which stops the hook from acting.
 */
#include "skin/engine/skin_manage.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/form.h"
#include "framework/timer.h"
#include "platform/wm/menu_loop.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_messages.h"

namespace dz::skin {

using namespace wm;

// The class info is built once, on first use, with TComponent as its base.
const fw::TClassInfo& TSkinManage::StaticClass() {
  static const fw::TClassInfo info = fw::ClassBuilder<TSkinManage>("TSkinManage", fw::TComponent::StaticClass()).Build();
  return info;
}

// Returns the first manager among the application's components, or null when there is none.
TSkinManage* TSkinManage::Find(const fw::TApplication& application) {
  for (fw::TComponent* c : application.ComponentList())
    if (auto* m = dynamic_cast<TSkinManage*>(c)) return m;
  return nullptr;
}

// A new manager is created with the application as its owner component, so later calls find it
// rather than creating another.
TSkinManage& TSkinManage::Obtain(fw::TApplication& application) {
  if (TSkinManage* m = Find(application)) return *m;
  return *new TSkinManage(application);
}

// The timer stays idle until RequestAction starts it; each tick runs the pending action.
TSkinManage::TSkinManage(fw::TApplication& application)
    : fw::TComponent(&application), fApplication(application), fTimer(new fw::TTimer(this)) {
  fTimer->SetEnabled(false);
  fTimer->SetInterval(100);
  fTimer->OnTimer = [this](fw::TObject*) { RunPendingAction(); };
}

// Registering a skin twice does nothing. FreeNotification makes Notification unregister the skin
// when it is removed. The first sfMainform skin registered becomes the default.
void TSkinManage::Register(TSkinData& data) {
  if (std::find(fData.begin(), fData.end(), &data) != fData.end()) return;
  fData.push_back(&data);
  data.FreeNotification(this);
  if (fDefault == nullptr && data.SkinFormtype() == TSkinFormType::sfMainform) fDefault = &data;
}

// The forms are released before they are erased, so their windows get their old look back first. A
// lost default is replaced by the first remaining sfMainform skin in registration order, or by
// null.
void TSkinManage::Unregister(TSkinData& data) {
  // The windows it serves go back to their own look.
  for (auto& form : fForms)
    if (&form->Data() == &data) form->Release();
  std::erase_if(fForms, [&](const auto& f) { return &f->Data() == &data; });
  std::erase_if(fPopups, [&](const auto& p) { return &p->Data() == &data; });
  std::erase(fData, &data);
  if (fTarget == &data) fTarget = nullptr;
  if (fDefault == &data) {
    fDefault = nullptr;
    for (TSkinData* d : fData)
      if (d->SkinFormtype() == TSkinFormType::sfMainform) {
        fDefault = d;
        break;
      }
  }
}

// Only the removal of a registered skin matters here.
void TSkinManage::Notification(fw::TComponent* component, fw::TOperation operation) {
  fw::TComponent::Notification(component, operation);
  if (operation != fw::TOperation::opRemove) return;
  if (auto* data = dynamic_cast<TSkinData*>(component);
      data != nullptr && std::find(fData.begin(), fData.end(), data) != fData.end())
    Unregister(*data);
}

void TSkinManage::InstallHook() {
  if (fHook) return;
  fHook = fApplication.Windows().setHook(WH_CBT, [this](int code, WParam w, LParam l) { return Hook(code, w, l); });
}

// Setting the counter to 4 makes Hook pass every event through, so no window is admitted while the
// manager is torn down. The forms are released from the back. The skins lose their link to the
// manager.
void TSkinManage::BeforeDestruction() {
  fStartCounter = 4;
  fTimer->SetEnabled(false);
  while (!fForms.empty()) {
    fForms.back()->Release();
    fForms.pop_back();
  }
  fPopups.clear();
  if (fHook) fApplication.Windows().unhook(*fHook);
  fHook.reset();
  for (TSkinData* d : fData) d->fManager = nullptr;
  fData.clear();
  fw::TComponent::BeforeDestruction();
}

LResult TSkinManage::Hook(int code, WParam w, LParam l) {
  // The hook always chains to the next hook, whatever it did with the event.
  const HookId self = *fHook;
  if (fStartCounter != 4) {
    const Hwnd window = Hwnd::fromParam(w);
    WindowSystem& ws = fApplication.Windows();
    switch (code) {
      case HCBT_CREATEWND: {
        const auto* create = pointerFromParam<CbtCreateWindow>(l);
        // Windows carrying WS_EX_MDICHILD are admitted as soon as they are created; top-level
        // windows of the menu class get a popup skin.
        if (create && create->createStruct && (create->createStruct->exStyle & WS_EX_MDICHILD)) Admit(window);
        if (create && create->createStruct && !(create->createStruct->style & WS_CHILD) &&
            ws.className(window) == kMenuClassName)
          SkinPopup(window);
        break;
      }
      case HCBT_DESTROYWND:
        if (ws.className(window) == kMenuClassName) ReleasePopup(window);
        break;
      case HCBT_ACTIVATE:
        // The first activation moves the counter from 0 to 1, so RequestAction starts to use the
        // timer.
        if (fStartCounter == 0) fStartCounter = 1;
        if (ws.isWindow(window)) Admit(window);
        break;
      default: break;
    }
  }
  return fApplication.Windows().callNextHook(self, code, w, l);
}

void TSkinManage::SkinPopup(Hwnd window) {
  WindowSystem& ws = fApplication.Windows();
  // The skin of the menu's owner when it is skinned, else the application's.
  TSkinData* data = fDefault;
  if (TSkinForm* owner = SkinFormOf(ws.owner(window))) data = &owner->Data();
  if (data == nullptr || !data->SkinReady()) return;
  const TSkinControlTypes controls = data->SkinControls();
  bool allowed = false;
  // fPopupMode decides which control type the skin must include: 0 popup menus, 1 main menu or
  // menu item, 2 system menu. Any other value skins nothing.
  switch (fPopupMode) {
    case 0: allowed = controls.Contains(TSkinControlType::xcPopupMenu); break;
    case 1:
      allowed = controls.Contains(TSkinControlType::xcMainMenu) || controls.Contains(TSkinControlType::xcMenuItem);
      break;
    case 2: allowed = controls.Contains(TSkinControlType::xcSystemMenu); break;
    default: break;
  }
  if (!allowed) return;
  fPopups.push_back(std::make_unique<TSkinPopupMenu>(*this, *data, ws, window));
  fPopups.back()->Attach();
}

void TSkinManage::ReleasePopup(Hwnd window) {
  std::erase_if(fPopups, [&](const std::unique_ptr<TSkinPopupMenu>& p) { return p->Handle() == window; });
  const std::vector<Hwnd> open = fApplication.Windows().openMenuWindows();
  // When no open menu window other than this one is left, for example after the last submenu
  // closes, the mode goes back to popup menus.
  if (std::none_of(open.begin(), open.end(), [&](Hwnd h) { return h != window; })) fPopupMode = 0;
}

// Before the first activation, only the enabled flag is recorded, and only for SkinAll and
// UnskinAll. Later calls replace any pending action and restart the timer with the new delay.
void TSkinManage::RequestAction(SkinAction action, TSkinData* target, int delayMs) {
  fTarget = target;
  if (fStartCounter == 0) {
    if (action == SkinAction::SkinAll) fEnabled = true;
    if (action == SkinAction::UnskinAll) fEnabled = false;
    return;
  }
  fPending = action;
  fTimer->SetInterval(delayMs);
  fTimer->SetEnabled(true);
}

// The timer is stopped first so that the action runs once. With no target, the action is dropped.
// An sfOnlyThisForm skin acts only on its owner form's window.
void TSkinManage::RunPendingAction() {
  fTimer->SetEnabled(false);
  const SkinAction action = fPending;
  fPending = SkinAction::None;
  TSkinData* target = fTarget;
  if (target == nullptr) return;
  const bool onlyOwner = target->SkinFormtype() == TSkinFormType::sfOnlyThisForm;
  auto* ownerForm = dynamic_cast<fw::TCustomForm*>(target->Owner());
  switch (action) {
    case SkinAction::SkinAll:
      fEnabled = true;
      DropDeadEntries();
      if (onlyOwner) {
        if (ownerForm) Admit(ownerForm->Handle());
      } else {
        SkinAll();
      }
      break;
    case SkinAction::UnskinAll:
      fEnabled = false;
      DropDeadEntries();
      if (onlyOwner) {
        if (ownerForm && ownerForm->HandleAllocated())
          if (TSkinForm* f = SkinFormOf(ownerForm->Handle())) f->MarkFinished(), f->Release();
        DropDeadEntries();
      } else {
        UnskinAll();
      }
      break;
    case SkinAction::Refresh: Refresh(*target); break;
    case SkinAction::Purge: DropDeadEntries(); break;
    case SkinAction::Reskin:
      if (fReskinWindow) {
        if (TSkinForm* f = SkinFormOf(fReskinWindow)) {
          f->Release();
          f->MarkFinished();
        }
        DropDeadEntries();
        Admit(fReskinWindow);
        fReskinWindow = Hwnd();
      }
      fTarget = nullptr;
      return;  // no OnSkinChanged for one window
    case SkinAction::None: break;
  }
  target->OnSkinChanged(target);
  fTarget = nullptr;
}

// fScanningAll lets admissionVerdict know the window comes from this scan. Forms are visited from
// the end of the screen's form list.
void TSkinManage::SkinAll() {
  fScanningAll = true;
  const std::vector<fw::TCustomForm*> forms = fApplication.Screen().FormList();
  WindowSystem& ws = fApplication.Windows();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    fw::TCustomForm* form = *it;
    if (!form->HandleAllocated()) continue;
    const Hwnd h = form->Handle();
    if (ws.isVisible(h) && !(ws.style(h) & WS_CHILD)) Admit(h);
  }
  // Windows without a form (an open message box) are skinned too.
  for (Hwnd h : ws.topLevelWindows())
    if (ws.isVisible(h) && fw::FindControl(ws, h) == nullptr) Admit(h);
  fScanningAll = false;
}

void TSkinManage::UnskinAll() {
  while (!fForms.empty()) {
    // Each form is taken out of the list before it is released, and is destroyed at the end of its
    // iteration.
    std::unique_ptr<TSkinForm> form = std::move(fForms.back());
    fForms.pop_back();
    form->Release();
  }
}

// Two passes: every window of the skin gets its new frame before any of them repaints in
// FinishRefresh.
void TSkinManage::Refresh(TSkinData& target) {
  DropDeadEntries();
  for (auto& f : fForms)
    if (&f->Data() == &target) f->RecomputeFrame();
  for (auto& f : fForms)
    if (&f->Data() == &target) f->FinishRefresh();
}

void TSkinManage::Reskin(Hwnd window) {
  fReskinWindow = window;
  RequestAction(SkinAction::Reskin, fTarget ? fTarget : fDefault);
}

// Destroys the forms that are finished or whose window no longer exists.
void TSkinManage::DropDeadEntries() {
  WindowSystem& ws = fApplication.Windows();
  std::erase_if(fForms, [&](const std::unique_ptr<TSkinForm>& f) {
    return f->State() == SkinFormState::Finished || !ws.isWindow(f->Handle());
  });
}

TSkinForm* TSkinManage::SkinFormOf(Hwnd window) const {
  for (const auto& f : fForms)
    if (f->Handle() == window && f->State() != SkinFormState::Finished) return f.get();
  return nullptr;
}

// There is one candidate per registered skin, in the order of fData, so the index admissionVerdict
// chooses also indexes fData.
std::vector<SkinCandidate> TSkinManage::Candidates() const {
  std::vector<SkinCandidate> out;
  for (TSkinData* d : fData) {
    SkinCandidate c;
    c.formType = d->SkinFormtype();
    if (auto* form = dynamic_cast<fw::TCustomForm*>(d->Owner()); form && form->HandleAllocated())
      c.ownerWindow = form->Handle();
    c.ready = d->SkinReady();
    out.push_back(c);
  }
  return out;
}

// When several forms match the handle, `form` is set to the last one. Without a form, any
// framework control for the handle supplies the tag.
WindowFacts TSkinManage::FactsOf(Hwnd h, fw::TCustomForm*& form) const {
  WindowSystem& ws = fApplication.Windows();
  WindowFacts f;
  f.answersSkinQuery = ws.sendMessage(h, kSkinQueryMessage) == 1;
  f.alreadySkinned = SkinFormOf(h) != nullptr;
  form = nullptr;
  for (fw::TCustomForm* candidate : fApplication.Screen().FormList())
    if (candidate->HandleAllocated() && candidate->Handle() == h) form = candidate;
  fw::TWinControl* control = form ? form : fw::FindControl(ws, h);
  f.hasForm = control != nullptr;
  f.formTag = control ? control->Tag() : 0;
  f.style = ws.style(h);
  f.exStyle = ws.exStyle(h);
  if (Hwnd parent = ws.parent(h)) f.parentClass = ws.className(parent);
  f.className = ws.className(h);
  f.emptyRect = ws.windowRect(h).isEmpty();
  return f;
}

AdmissionStep TSkinManage::Admit(Hwnd h) {
  DropDeadEntries();
  WindowSystem& ws = fApplication.Windows();
  // A handle that is no longer a window is reported as EmptyRect.
  if (!ws.isWindow(h)) return AdmissionStep::EmptyRect;
  fw::TCustomForm* form = nullptr;
  const WindowFacts facts = FactsOf(h, form);
  AdmissionFilter filter;
  // The options, controls and OnFormSkin callback come from the default skin only. Without a
  // default skin, the filter keeps its initial values.
  if (fDefault) {
    filter.options = fDefault->Options();
    filter.controls = fDefault->SkinControls();
    if (fDefault->OnFormSkin) {
      TSkinData* d = fDefault;
      filter.onFormSkin = [d](const std::string& cls, bool& doSkin) { d->OnFormSkin(d, cls, doSkin); };
    }
  }
  std::optional<std::size_t> chosen;
  const AdmissionStep verdict = admissionVerdict(fEnabled, fScanningAll, facts, filter, Candidates(), h, &chosen);
  if (verdict != AdmissionStep::Admitted) return verdict;
  TSkinData& data = *fData[*chosen];
  fForms.push_back(std::make_unique<TSkinForm>(*this, data, ws, h, form, facts.className));
  fForms.back()->Attach();
  // The completion message is posted, so skinning finishes after the current hook or message
  // handling returns.
  ws.postMessage(h, kSkinCompleteMessage, 0, kSkinCompleteParam);
  return AdmissionStep::Admitted;
}

}  // namespace dz::skin
