#pragma once
// TCustomForm: a top-level window built from a stored layout. A form class declares the
// handlers and fields its layout binds, then reads the layout (ReadLayout); the application
// raises OnCreate once the form is complete (TApplication::CreateForm). Shown forms get OnShow
// each time; Close asks OnCloseQuery and OnClose and hides the form (or ends the application for
// the main form); ShowModal runs a nested message loop until ModalResult is set.
//
// The form keeps the focus on its ActiveControl, moves it with Tab in tab order, and hands
// Enter and Escape to its default and cancel buttons (CM_DIALOGKEY).
#include <string>
#include <string_view>

#include "framework/bindings.h"
#include "framework/win_control.h"

namespace dz::fw {

class TApplication;
class TMainMenu;
class TMenuItem;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
extern const EnumInfo kFormBorderStyleInfo;
enum class TFormStyle { fsNormal, fsStayOnTop };
extern const EnumInfo kFormStyleInfo;
// Where a form appears when its window is made: where the layout says, centred on the screen,
// or centred on the main form.
enum class TPosition { poDesigned, poScreenCenter, poMainFormCenter };
extern const EnumInfo kPositionInfo;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

class TCustomForm : public TWinControl {
  DZ_CLASS(TCustomForm)

 public:
  // The form belongs to the application, which frees it.
  explicit TCustomForm(TApplication& application);
  // Also reached when a derived constructor fails (reading a bad layout).
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);
  TFormStyle FormStyle() const { return fFormStyle; }
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return fPosition; }
  void SetPosition(TPosition position) { fPosition = position; }
  // The form sees the keys of its controls first (OnKeyDown, OnKeyPress).
  bool KeyPreview() const { return fKeyPreview; }
  void SetKeyPreview(bool value) { fKeyPreview = value; }
  // The control that has (or gets, when the form is activated) the focus.
  TWinControl* ActiveControl() const { return fActiveControl; }
  void SetActiveControl(TWinControl* control);
  TModalResult ModalResult() const { return fModalResult; }
  void SetModalResult(TModalResult result) { fModalResult = result; }
  bool Modal() const { return fModal; }
  // Its window is the active window.
  bool Active() const;
  TCanvas& Canvas() { return fCanvas; }
  // The menu bar; the form's window shows it and the form gets CM_MENUCHANGED whenever it
  // changes. A menu item's command runs its OnClick.
  TMainMenu* Menu() const { return fMenu; }
  void SetMenu(TMainMenu* menu);

  // The client size; while a layout is read it is applied once the border style is known.
  void SetFormClientWidth(int width);
  void SetFormClientHeight(int height);

  void Close();
  // Shows the form, disabling the application's other forms, and runs the messages until
  // ModalResult is set, the form is hidden, or the application ends; returns ModalResult.
  // EInvalidOperation for a form that is already visible.
  TModalResult ShowModal();
  // Frees the form once the message being handled is done.
  void Release();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Raises OnCreate, then shows the form when its layout says Visible; called once by
  // TApplication::CreateForm after construction.
  void DoCreate();

  Rect ClientRect() const override;
  void SetVisible(bool visible) override;
  void SetParent(TWinControl* parent) override;
  void WndProc(TMessage& message) override;
  void GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

 protected:
  // Declares a handler the layout binds by name, such as "btn_sureClick".
  template <class C, class... Args>
  void Handler(std::string name, void (C::*method)(Args...)) {
    fBindings.handlers.Add(std::move(name), static_cast<C*>(this), method);
  }
  // Declares a field the layout sets to its component of that name.
  template <class T>
  void Field(std::string name, T*& field) {
    fBindings.fields.Add(std::move(name), field);
  }
  // Reads the form's layout (layout_reader.h) with the application's classes and the declared
  // handlers and fields; ELayoutError when it cannot.
  void ReadLayout(std::string_view text, std::string_view fileName);
  void ReadLayout(const LayoutObject& layout, std::string_view fileName);

  void CreateParams(TCreateParams& params) override;
  void InitializeWindow() override;
  void PaintWindow(gfx::DeviceContext& dc) override;
  virtual void Paint() { OnPaint(this); }
  virtual bool CloseQuery();
  void BeforeDestruction() override;

 private:
  friend class TControl;
  friend class TWinControl;
  friend class TMainMenu;
  void MenuChanged();
  // The item of one of the form's menus that an owner-drawn entry carries, or null.
  TMenuItem* OwnerDrawnItem(std::uintptr_t data) const;
  void MeasureMenuItem(wm::MeasureItemStruct& measure);
  void DrawMenuItem(wm::DrawItemStruct& draw);
  void WindowStyles(std::uint32_t& style, std::uint32_t& exStyle) const;
  Rect PositionedBounds() const;
  void FocusChanged(TWinControl* control);
  void Activated(bool active);
  void Broadcast(TMessage& message);
  void SetWindowTopmost();

  TApplication& fApplication;
  TBindings fBindings;
  TCanvas fCanvas;
  TFormBorderStyle fBorderStyle = TFormBorderStyle::bsSizeable;
  TFormStyle fFormStyle = TFormStyle::fsNormal;
  TPosition fPosition = TPosition::poDesigned;
  bool fKeyPreview = false;
  TWinControl* fActiveControl = nullptr;
  TMainMenu* fMenu = nullptr;
  TModalResult fModalResult = mrNone;
  bool fModal = false;
  bool fShowWhenCreated = false;
  int fPendingClientWidth = -1;
  int fPendingClientHeight = -1;
};

class TForm : public TCustomForm {
  DZ_CLASS(TForm)

 public:
  using TCustomForm::TCustomForm;
};

}  // namespace dz::fw
