/*
 * Registers the form's properties and runs its top-level window. BorderStyle and FormStyle become
 * window styles, Position centres the window when it is made, and client sizes or Visible read
 * from a layout wait (fPendingClient*, fShowWhenCreated) until Loaded and DoCreate. Close consults
 * OnCloseQuery and OnClose, then hides, minimizes, releases, ends a modal loop or ends the
 * application; ShowModal disables the other enabled forms around a nested loop and restores them
 * on every exit. The window procedure hands menu commands and owner-drawn menu items to the form's
 * menus and broadcasts dialog keys and focus changes to all its controls.
 */
#include "framework/form.h"

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/layout_reader.h"
#include "framework/menus.h"
#include "platform/wm/frame_layout.h"
#include "platform/wm/window_dc.h"

namespace dz::fw {

const EnumInfo kFormBorderStyleInfo{"TFormBorderStyle",
                                    {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
const EnumInfo kFormStyleInfo{"TFormStyle", {"fsNormal", "fsStayOnTop"}};
const EnumInfo kPositionInfo{"TPosition", {"poDesigned", "poScreenCenter", "poMainFormCenter"}};

const TClassInfo& TCustomForm::StaticClass() {
  // TCustomForm registers its properties unpublished; TForm publishes them by name.
  static const TClassInfo info =
      ClassBuilder<TCustomForm>("TCustomForm", TWinControl::StaticClass())
          .Unpublished()
          .Enum<TFormBorderStyle>("BorderStyle", kFormBorderStyleInfo, &TCustomForm::BorderStyle,
                                  &TCustomForm::SetBorderStyle, TFormBorderStyle::bsSizeable)
          .Enum<TFormStyle>("FormStyle", kFormStyleInfo, &TCustomForm::FormStyle, &TCustomForm::SetFormStyle,
                            TFormStyle::fsNormal)
          .Enum<TPosition>("Position", kPositionInfo, &TCustomForm::Position, &TCustomForm::SetPosition,
                           TPosition::poDesigned)
          .Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
          .Component<TWinControl>("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
          .Component<TMainMenu>("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
          .Integer("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetFormClientWidth, std::nullopt,
                   props::kExtentRange)
          .StoredIf([](const TCustomForm&) { return false; })
          .Integer("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetFormClientHeight, std::nullopt,
                   props::kExtentRange)
          .StoredIf([](const TCustomForm&) { return false; })
          .Boolean("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible, false)
          .Boolean("ParentFont", &TCustomForm::ParentFont, &TCustomForm::SetParentFont, false)
          .Event("OnCreate", &TCustomForm::OnCreate)
          .Event("OnDestroy", &TCustomForm::OnDestroy)
          .Event("OnShow", &TCustomForm::OnShow)
          .Event("OnHide", &TCustomForm::OnHide)
          .Event("OnActivate", &TCustomForm::OnActivate)
          .Event("OnDeactivate", &TCustomForm::OnDeactivate)
          .Event("OnPaint", &TCustomForm::OnPaint)
          .Event("OnClose", &TCustomForm::OnClose)
          .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
          .Build();
  return info;
}

const TClassInfo& TForm::StaticClass() {
  static const TClassInfo info = ClassBuilder<TForm>("TForm", TCustomForm::StaticClass())
                                     .Publish({"Caption", "Color", "Font", "ParentFont", "Enabled", "BorderStyle",
                                               "FormStyle", "Position", "KeyPreview", "ActiveControl", "Menu", "ClientWidth",
                                               "ClientHeight", "Visible", "ShowHint", "OnCreate", "OnDestroy", "OnShow",
                                               "OnHide", "OnActivate", "OnDeactivate", "OnPaint", "OnClose",
                                               "OnCloseQuery", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseUp",
                                               "OnMouseMove", "OnResize", "OnKeyDown", "OnKeyUp", "OnKeyPress"})
                                     .Build();
  return info;
}

TCustomForm::TCustomForm(TApplication& application) : TWinControl(&application), fApplication(application) {
  SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls});
  // TControl::SetVisible is called directly because the form's own override would show a window or
  // record a deferred show.
  TControl::SetVisible(false);
  SetParentColor(false);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  // Registering with the screen lets ShowModal and the screen's form list see this form.
  fApplication.Screen().AddForm(*this);
}

TCustomForm::~TCustomForm() {
  // Repeats BeforeDestruction's clean-up, so a form whose derived constructor throws still leaves
  // the screen's list and the main-form slot.
  fApplication.Screen().RemoveForm(*this);
  if (fApplication.fMainForm == this) fApplication.fMainForm = nullptr;
}

void TCustomForm::BeforeDestruction() {
  try {
    // An exception from OnDestroy goes to the application's handler so the rest of the destruction
    // still runs.
    OnDestroy(this);
  } catch (const std::exception& e) {
    fApplication.HandleException(e);
  }
  TWinControl::BeforeDestruction();
  fApplication.Screen().RemoveForm(*this);
  if (fApplication.fMainForm == this) fApplication.fMainForm = nullptr;
}

void TCustomForm::DoCreate() {
  OnCreate(this);
  if (fShowWhenCreated) {
    // Cleared before Show so the deferred show happens once.
    fShowWhenCreated = false;
    Show();
  }
}

void TCustomForm::ReadLayout(std::string_view text, std::string_view fileName) {
  ReadLayoutText(text, fileName, *this, fApplication.Classes(), &fBindings);
}

void TCustomForm::ReadLayout(const LayoutObject& layout, std::string_view fileName) {
  fw::ReadLayout(layout, fileName, *this, fApplication.Classes(), &fBindings);
}

void TCustomForm::SetParent(TWinControl* parent) {
  // Only null is accepted, and it changes nothing: a form is always top-level.
  if (parent != nullptr) throw EComponentError("a form cannot be placed inside another control");
}

// ---- window

void TCustomForm::WindowStyles(std::uint32_t& style, std::uint32_t& exStyle) const {
  using namespace wm;
  // Every border style below sets style, so only exStyle needs a reset.
  exStyle = 0;
  switch (fBorderStyle) {
    case TFormBorderStyle::bsNone: style = WS_POPUP; break;
    case TFormBorderStyle::bsSingle: style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
    case TFormBorderStyle::bsSizeable: style = WS_OVERLAPPEDWINDOW; break;
    case TFormBorderStyle::bsDialog:
      style = WS_CAPTION | WS_SYSMENU;
      exStyle = WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::bsToolWindow:
      style = WS_CAPTION | WS_SYSMENU;
      exStyle = WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
      exStyle = WS_EX_TOOLWINDOW;
      break;
  }
  // WS_CLIPCHILDREN keeps the form's own painting out of its child windows.
  style |= WS_CLIPCHILDREN;
  if (fFormStyle == TFormStyle::fsStayOnTop) exStyle |= WS_EX_TOPMOST;
}

Rect TCustomForm::PositionedBounds() const {
  Rect r = BoundsRect();
  Rect around;
  switch (fPosition) {
    case TPosition::poDesigned: return r;
    case TPosition::poScreenCenter: around = {0, 0, fApplication.Screen().Width(), fApplication.Screen().Height()}; break;
    case TPosition::poMainFormCenter: {
      const TCustomForm* main = fApplication.MainForm();
      // Falls back to the screen when there is no main form or this form is the main form.
      around = main != nullptr && main != this ? main->BoundsRect()
                                               : Rect{0, 0, fApplication.Screen().Width(), fApplication.Screen().Height()};
      break;
    }
  }
  // Example: a 320x240 form on a 1024x768 screen gets left (1024-320)/2 = 352 and top (768-240)/2
  // = 264; a form larger than the area gets a negative offset.
  return Rect::fromSize(around.left + (around.width() - r.width()) / 2, around.top + (around.height() - r.height()) / 2,
                        r.width(), r.height());
}

void TCustomForm::CreateParams(TCreateParams& p) {
  p.caption = fText;
  WindowStyles(p.style, p.exStyle);
  if (!Enabled()) p.style |= wm::WS_DISABLED;
  p.bounds = PositionedBounds();
  // No parent makes a top-level window, registered under the form's class name.
  p.parent = {};
  p.windowClass = ClassName();
  p.classStyle = wm::CS_DBLCLKS;
}

Rect TCustomForm::ClientRect() const {
  // Without a window, the client size is worked out from the frame the current styles would give,
  // so client sizes can be set before the window exists.
  if (HandleAllocated()) return TWinControl::ClientRect();
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  WindowStyles(style, exStyle);
  const wm::FrameLayout frame =
      wm::FrameLayout::compute(style, exStyle, {Width(), Height()}, fApplication.Windows().settings());
  return {0, 0, frame.client.width(), frame.client.height()};
}

void TCustomForm::SetFormClientWidth(int width) {
  // While loading, the width is kept and Loaded applies it once BorderStyle, which decides the
  // frame, has been read, whatever the order of the layout's lines; -1 means none was given.
  if (IsLoading()) {
    fPendingClientWidth = width;
  } else {
    SetClientWidth(width);
  }
}

void TCustomForm::SetFormClientHeight(int height) {
  if (IsLoading()) {
    fPendingClientHeight = height;
  } else {
    SetClientHeight(height);
  }
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  if (fPendingClientWidth >= 0) SetClientWidth(fPendingClientWidth);
  if (fPendingClientHeight >= 0) SetClientHeight(fPendingClientHeight);
  // Reset so a later Loaded does not apply the sizes again.
  fPendingClientWidth = fPendingClientHeight = -1;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == fBorderStyle) return;
  fBorderStyle = style;
  // A border change needs new window styles, so the window is rebuilt; FormStyle only changes the
  // Z order.
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
  if (style == fFormStyle) return;
  fFormStyle = style;
  SetWindowTopmost();
}

void TCustomForm::SetWindowTopmost() {
  if (!HandleAllocated()) return;
  // The flags keep position, size and activation as they are.
  Windows().setWindowPos(Handle(), fFormStyle == TFormStyle::fsStayOnTop ? wm::HWND_TOPMOST : wm::HWND_NOTOPMOST, 0, 0,
                         0, 0, wm::SWP_NOMOVE | wm::SWP_NOSIZE | wm::SWP_NOACTIVATE);
}

bool TCustomForm::Active() const { return HandleAllocated() && Windows().activeWindow() == fHandle; }

void TCustomForm::PaintWindow(gfx::DeviceContext& dc) {
  // The canvas borrows the paint DC only during Paint and lets it go on both the normal and the
  // exception path.
  fCanvas.SetHandle(&dc);
  fCanvas.Font().Assign(Font());
  fCanvas.Brush().SetColor(BackgroundColor());
  try {
    Paint();
  } catch (...) {
    fCanvas.SetHandle(nullptr);
    throw;
  }
  fCanvas.SetHandle(nullptr);
}

// ---- showing and closing

void TCustomForm::SetVisible(bool visible) {
  if (IsLoading()) {
    // A layout that says Visible = True shows the form once it is complete.
    fShowWhenCreated = visible;
    return;
  }
  if (visible == Visible()) return;
  if (visible) {
    // The window is made before OnShow so handlers can use it; on hiding, OnHide runs after the
    // window is already hidden.
    HandleNeeded();
    OnShow(this);
    TControl::SetVisible(true);
    Windows().showWindow(Handle(), wm::SW_SHOW);
  } else {
    TControl::SetVisible(false);
    if (HandleAllocated()) Windows().showWindow(Handle(), wm::SW_HIDE);
    OnHide(this);
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  // A handler vetoes closing by setting canClose to false.
  OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  // A modal form only sets mrCancel (unless a result is already set), which ends ShowModal's loop;
  // the loop's clean-up hides it, and the close action is not applied.
  if (fModal) {
    if (fModalResult == mrNone) fModalResult = mrCancel;
    return;
  }
  // The main form ends the application for any action except caNone.
  if (fApplication.MainForm() == this) {
    Hide();
    fApplication.Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize:
      if (HandleAllocated()) Windows().showWindow(Handle(), wm::SW_MINIMIZE);
      break;
    case TCloseAction::caFree: Release(); break;
    case TCloseAction::caNone: break;
  }
}

TModalResult TCustomForm::ShowModal() {
  // fModal also stops a second nested ShowModal on the same form.
  if (Visible() || fModal) throw EInvalidOperation("Cannot make a visible window modal");
  wm::WindowSystem& ws = Windows();
  TCustomForm* previous = fApplication.Screen().ActiveForm();
  // Only forms enabled now are disabled and later re-enabled, so forms already disabled stay that
  // way.
  std::vector<Hwnd> disabled;
  for (TCustomForm* form : fApplication.Screen().FormList()) {
    if (form != this && form->HandleAllocated() && ws.isEnabled(form->Handle())) {
      ws.enableWindow(form->Handle(), false);
      disabled.push_back(form->Handle());
    }
  }
  fModal = true;
  fModalResult = mrNone;
  // Runs on both the normal and the exception path; the previously active form is reactivated only
  // if it is still in the screen's list, as it may have been freed during the loop.
  auto finish = [&] {
    for (Hwnd h : disabled) ws.enableWindow(h, true);
    fModal = false;
    if (Visible()) Hide();
    const auto& forms = fApplication.Screen().FormList();
    if (previous != nullptr && std::find(forms.begin(), forms.end(), previous) != forms.end() &&
        previous->HandleAllocated()) {
      ws.setActiveWindow(previous->Handle());
    }
  };
  try {
    Show();
    // The loop ends when ModalResult is set, the form is hidden, its window is gone or the
    // application ends; a form closed by Close returns mrCancel (2), one merely hidden returns
    // mrNone.
    ws.runModalLoop([&] { return fModalResult != mrNone || !Visible() || !HandleAllocated() || fApplication.Terminated(); });
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return fModalResult;
}

void TCustomForm::Release() { fApplication.ReleaseLater(*this); }

// ---- focus

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == fActiveControl) return;
  // The control must lie inside the form and not be the form itself; null clears it. Focus moves
  // now only when the form is active and not loading, otherwise Activated gives it later.
  if (control != nullptr && (!ContainsControl(control) || control == this)) {
    throw EInvalidOperation("the active control must be a control of the form");
  }
  fActiveControl = control;
  if (control != nullptr && !IsLoading() && Active() && control->CanFocus()) control->SetFocus();
}

void TCustomForm::FocusChanged(TWinControl* control) {
  if (control == this) return;
  if (control != fActiveControl) {
    TWinControl* old = fActiveControl;
    // The new control is recorded before OnExit and OnEnter run, so handlers see it as
    // ActiveControl.
    fActiveControl = control;
    if (old != nullptr) old->OnExit(old);
    control->OnEnter(control);
  }
  // Sent even when the control did not change; the form's WndProc broadcasts it to every control.
  Perform(CM_FOCUSCHANGED, 0, wm::pointerToLParam(control));
}

void TCustomForm::Activated(bool active) {
  if (!active) {
    OnDeactivate(this);
    return;
  }
  OnActivate(this);
  // On activation focus returns to ActiveControl when it can take focus, otherwise to the first
  // control FindNextControl gives from the start.
  if (fActiveControl != nullptr && fActiveControl->CanFocus()) {
    fActiveControl->SetFocus();
  } else if (TWinControl* first = FindNextControl(nullptr, true, true)) {
    first->SetFocus();
  }
}

void TCustomForm::Broadcast(TMessage& message) {
  std::vector<TControl*> all;
  // Collects the whole tree depth-first, each parent before its children, so the sends walk a
  // snapshot of the controls.
  std::function<void(const TWinControl&)> collect = [&](const TWinControl& parent) {
    for (TControl* c : parent.ControlList()) {
      all.push_back(c);
      if (const auto* win = As<TWinControl>(c)) collect(*win);
    }
  };
  collect(*this);
  for (TControl* c : all) {
    message.Result = c->Perform(message.Msg, message.WParam, message.LParam);
    // The first nonzero result claims the message and stays in message.Result.
    if (message.Result != 0) return;
  }
}

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    // Closing goes through Close so OnCloseQuery and OnClose decide, not default window handling.
    case wm::WM_CLOSE: Close(); return;
    case wm::WM_ACTIVATE:
      TWinControl::WndProc(m);
      Activated(m.WParam != wm::WA_INACTIVE);
      return;
    case CM_DIALOGKEY:
      if (m.WParam == wm::VK_TAB) {
        // Tab moves forward, Shift+Tab backward; Result 1 marks the key handled. Other dialog keys
        // go to the controls until one claims them.
        SelectNext(fActiveControl, !Windows().isKeyDown(wm::VK_SHIFT), true);
        m.Result = 1;
        return;
      }
      Broadcast(m);
      return;
    case wm::WM_COMMAND:
      // A menu command: no control window, notification code 0.
      if (m.LParam == 0 && wm::hiWord(m.WParam) == 0 && fMenu != nullptr && fMenu->DispatchCommand(wm::loWord(m.WParam))) {
        return;
      }
      break;
    case wm::WM_MEASUREITEM:
      // Only menu items are drawn here; owner-drawn controls fall through to the default handling.
      if (auto* measure = wm::pointerFromParam<wm::MeasureItemStruct>(m.LParam); measure && measure->ctlType == wm::ODT_MENU) {
        MeasureMenuItem(*measure);
        m.Result = 1;
        return;
      }
      break;
    case wm::WM_DRAWITEM:
      if (auto* draw = wm::pointerFromParam<wm::DrawItemStruct>(m.LParam); draw && draw->ctlType == wm::ODT_MENU) {
        DrawMenuItem(*draw);
        m.Result = 1;
        return;
      }
      break;
    case CM_FOCUSCHANGED: {
      // A copy is broadcast so a control's result does not change the result of the form's own
      // message.
      TMessage copy = m;
      Broadcast(copy);
      return;
    }
    default: break;
  }
  TWinControl::WndProc(m);
}

void TCustomForm::GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const {
  TComponent::GetChildren(proc, root);
  TWinControl::GetChildren(proc, root);
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu == fMenu) return;
  // A menu serves one form at a time.
  if (menu != nullptr && menu->fForm != nullptr && menu->fForm != this) {
    throw EInvalidOperation("Menu '" + menu->Name() + "' is already the menu of form '" + menu->fForm->Name() + "'");
  }
  if (fMenu != nullptr) {
    fMenu->fForm = nullptr;
    // The free notification lets Notification clear fMenu when the menu is freed.
    RemoveFreeNotification(fMenu);
  }
  fMenu = menu;
  if (fMenu != nullptr) {
    fMenu->fForm = this;
    FreeNotification(fMenu);
  }
  MenuChanged();
}

void TCustomForm::InitializeWindow() {
  TWinControl::InitializeWindow();
  // A menu set before the window existed is attached here; MenuChanged handles later changes.
  if (fMenu != nullptr) Windows().setMenu(Handle(), fMenu->Handle(Windows()));
}

void TCustomForm::MenuChanged() {
  // No menu updates while the form is being destroyed.
  if (IsDestroying()) return;
  if (HandleAllocated()) {
    Windows().setMenu(Handle(), fMenu != nullptr ? fMenu->Handle(Windows()) : wm::Hmenu());
    Windows().drawMenuBar(Handle());
  }
  Perform(CM_MENUCHANGED);
}

TMenuItem* TCustomForm::OwnerDrawnItem(std::uintptr_t data) const {
  // The value comes with a message anyone may send: it names an item only when one of the
  // form's menus has that item.
  const auto* item = reinterpret_cast<const TMenuItem*>(data);
  for (TComponent* c : ComponentList()) {
    if (auto* menu = As<TMenu>(c); menu != nullptr && menu->ContainsItem(item)) return const_cast<TMenuItem*>(item);
  }
  return nullptr;
}

void TCustomForm::MeasureMenuItem(wm::MeasureItemStruct& measure) {
  TMenuItem* item = OwnerDrawnItem(measure.itemData);
  if (item == nullptr) return;
  wm::WindowDc dc = Windows().getDC(Handle());
  TCanvas canvas;
  canvas.SetHandle(&dc.dc());
  // The form's font is used so the measured size matches what DrawMenuItem draws.
  canvas.Font().Assign(Font());
  item->MeasureItem(canvas, measure.itemWidth, measure.itemHeight);
}

void TCustomForm::DrawMenuItem(wm::DrawItemStruct& draw) {
  TMenuItem* item = OwnerDrawnItem(draw.itemData);
  if (item == nullptr || draw.dc == nullptr) return;
  TCanvas canvas;
  canvas.SetHandle(draw.dc);
  canvas.Font().Assign(Font());
  item->DrawItem(canvas, draw.rect, (draw.itemState & wm::ODS_SELECTED) != 0);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    // A freed component is dropped from the bindings, and the active-control and menu pointers are
    // cleared so none refers to it; losing the menu also updates the window's menu bar.
    fBindings.fields.Forget(component);
    if (component == fActiveControl) fActiveControl = nullptr;
    if (component == fMenu) {
      fMenu = nullptr;
      MenuChanged();
    }
  }
  TWinControl::Notification(component, operation);
}

}  // namespace dz::fw
