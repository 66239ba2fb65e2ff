#pragma once
// TWinControl: a control with a window of its own. Its window class is named after the
// framework class ("TButton", "Tfrm_main"); a class that wraps a standard control takes that
// control's behaviour as the window's default handling. The window is made when first needed
// (its parent's window made first) and is given the control's state; the control keeps its
// children (windowed and graphic), lays out the aligned ones when its client area changes,
// keeps the tab order, paints its graphic children, routes the mouse to them, and passes the
// notifications its standard-control children send back to them (CN_* messages).
//
// TCustomControl adds a canvas and a Paint method for controls that draw themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/control.h"
#include "platform/wm/window_system.h"

namespace dz::fw {

struct TCreateParams {
  std::string caption;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  Rect bounds;
  Hwnd parent;
  std::string windowClass;       // the framework class name
  std::string baseClass;         // the standard control class the window behaves as, or empty
  std::uint32_t classStyle = 0;  // class styles of a window class without a base class
};

class TWinControl : public TControl {
  DZ_CLASS(TWinControl)

 public:
  explicit TWinControl(TComponent* owner);
  // Also reached without Free (a failed constructor): takes the window and the children down.
  ~TWinControl() override;

  // ---- children (z-order: first is bottom)
  int ControlCount() const { return int(fControls.size()); }
  TControl* Controls(int index) const;
  const std::vector<TControl*>& ControlList() const { return fControls; }
  // True when `control` is this control or lies inside it.
  bool ContainsControl(const TControl* control) const;
  // The visible child at a client point, topmost first; graphic children only when asked.
  TControl* ControlAtPos(Point p, bool allowDisabled, bool graphicOnly = false) const;
  void GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const override;

  // ---- window
  // The window, made now if there is none; EInvalidOperation when the control has no parent
  // window to be in.
  Hwnd Handle();
  bool HandleAllocated() const { return static_cast<bool>(fHandle); }
  void HandleNeeded() { Handle(); }
  // The application's window system; EInvalidOperation when the control is on no form.
  wm::WindowSystem& Windows() const;
  // Makes the window again (after a change of style); the control keeps its state.
  void RecreateWnd();

  // ---- focus and tab order
  bool Focused() const;
  // Enabled and showing, and so are its parents.
  bool CanFocus() const;
  virtual void SetFocus();
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return fTabStop; }
  void SetTabStop(bool value);
  // Every windowed control inside this one, in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (previous) control after `current` in tab order that can take the focus.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);

  // The control takes its parent's background (its own colour stays unused while this is on).
  bool ParentBackground() const { return fParentBackground; }
  void SetParentBackground(bool value);

  // ---- alignment
  void DisableAlign() { ++fAlignLevel; }
  void EnableAlign();
  // Lays out the aligned children in the client area (AdjustClientRect).
  void Realign();
  // The part of the client area aligned children share; panels leave their borders out.
  virtual void AdjustClientRect(Rect& r) const;

  // ---- painting
  void Invalidate() override;
  void Update() override;
  // Paints the visible graphic children that meet the context's clip.
  void PaintControls(gfx::DeviceContext& dc);

  // ---- keyboard events
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void WndProc(TMessage& message) override;
  Rect ClientRect() const override;
  Point ClientOrigin() const override;
  bool Showing() const override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void Loaded() override;

  // The window's messages arrive here (from the window class procedure): they go through
  // WindowProc, and an exception a handler raises is shown by the application.
  LResult MainWndProc(MessageId msg, WParam wParam, LParam lParam);
  // The graphic child that gets the mouse until the button is released (null: none).
  void SetCaptureControl(TControl* control);

 protected:
  friend class TControl;
  bool SetCursorFor(TMessage& m);

  virtual void CreateParams(TCreateParams& params);
  // Makes the window from CreateParams and gives it the control's state (InitializeWindow).
  virtual void CreateWnd();
  // After the window is made: send it what the control holds (fonts, items, ranges…).
  virtual void InitializeWindow();
  // Before the window goes: keep what only the window holds.
  virtual void DestroyWnd();
  void DestroyHandle();
  void BeforeDestruction() override;
  void DefaultHandler(TMessage& message) override;
  std::string GetText() const override;
  void StoreText(std::string_view text) override;
  void BoundsChanged(bool moved, bool resized) override;
  TColor BackgroundColor() const override;

  // Paints the client area into the context (the window class's own painting by default).
  virtual void PaintWindow(gfx::DeviceContext& dc);
  // Keys the control uses itself rather than as dialog keys (Tab, Enter, Escape).
  virtual bool WantsKey(wm::VirtualKey) const { return false; }
  virtual void KeyDown(wm::VirtualKey& key, TShiftState shift);
  virtual void KeyUp(wm::VirtualKey& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  // Sends WM_SETFONT with the control's font to the window.
  void SendFontToWindow();

  // The window's procedure before the framework's (the standard control's, or the default).
  const wm::WindowProc& DefWndProc() const { return fDefWndProc; }

 private:
  friend class TCustomForm;
  friend LResult FrameworkClassProc(wm::WindowSystem& ws, const wm::WindowProc& base, Hwnd h, MessageId msg, WParam w,
                                    LParam l);
  void InsertControl(TControl& control);
  void RemoveControl(TControl& control);
  void FreeChildren();
  void MoveControl(TControl& control, bool toFront);
  void CreateChildHandles();
  void AttachHandle(Hwnd h);
  void DetachHandle();
  void UpdateBoundsFromWindow();
  void PaintHandler(TMessage& m);
  bool RouteMouse(TMessage& m);
  void SetMouseControl(TControl* control);
  bool ReflectToChild(TMessage& m);
  bool HandleKeyDown(TMessage& m);
  void FixupTabList();

  std::vector<TControl*> fControls;
  std::vector<TWinControl*> fTabList;
  Hwnd fHandle;
  wm::WindowProc fDefWndProc;
  wm::WindowSystem* fWindows = nullptr;
  bool fTabStop = false;
  int fLoadedTabOrder = -1;
  bool fParentBackground = false;
  int fAlignLevel = 0;
  bool fAligning = false;
  TControl* fCaptureControl = nullptr;
  TControl* fMouseControl = nullptr;
  bool fMouseInside = false;
  gfx::Brush fBrush;  // what the last colour request was answered with
};

// A windowed control that paints itself on a canvas (Paint), and its graphic children after.
class TCustomControl : public TWinControl {
  DZ_CLASS(TCustomControl)

 public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}
  TCanvas& Canvas() { return fCanvas; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void PaintWindow(gfx::DeviceContext& dc) override;
  virtual void Paint() {}

 private:
  TCanvas fCanvas;
};

// The framework control a window belongs to, or null.
TWinControl* FindControl(const wm::WindowSystem& ws, Hwnd h);

}  // namespace dz::fw
