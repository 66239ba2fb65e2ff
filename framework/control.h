#pragma once
// TControl: a component with a place on screen inside a parent TWinControl — bounds relative to
// the parent's client area, alignment to a side of the parent, visibility, enabled state, a
// caption, colour and font (taken from the parent while ParentColor / ParentFont), a hint, and
// click and mouse events. TGraphicControl is a control without a window of its own: its parent
// paints it and passes it the mouse messages over it.
//
// Every message a control handles goes through WindowProc, a replaceable handler that starts
// as the control's own WndProc. Code that wants to watch or change a control's behaviour (the
// skin engine) keeps the current WindowProc, installs its own and calls the kept one.
#include <optional>
#include <string>
#include <string_view>

#include "framework/component.h"
#include "framework/events.h"
#include "framework/framework_messages.h"
#include "framework/graphics.h"
#include "platform/wm/cursor.h"
#include "platform/wm/keys.h"

namespace dz::fw {

class TWinControl;
class TCustomForm;
class TApplication;
class TPopupMenu;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
extern const EnumInfo kAlignInfo;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
extern const EnumInfo kAlignmentInfo;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// The pointer's shape over a control; crDefault leaves it to the window (and its parent).
enum class TCursor {
  crDefault, crArrow, crIBeam, crHandPoint, crSizeWE, crSizeNS, crSizeNWSE, crSizeNESW, crHSplit, crVSplit,
  crHourGlass, crNo, crCross
};
enum class TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
// The key may be changed; 0 drops it.
using TKeyEvent = TEvent<TObject*, wm::VirtualKey&, TShiftState>;
// The character may be changed; 0 drops it.
using TKeyPressEvent = TEvent<TObject*, char32_t&>;

// What a control class does by itself.
enum class TControlStyleFlag {
  csAcceptsControls,  // other controls may be placed in it
  csCaptureMouse,     // a press captures the mouse until the release
  csClickEvents,      // a press and release over it raise OnClick
  csDoubleClicks,     // a double click raises OnDblClick
};
using TControlStyle = TSet<TControlStyleFlag>;

class TControl : public TComponent {
  DZ_CLASS(TControl)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // ---- parent
  TWinControl* Parent() const { return fParent; }
  // Moves the control into another container (null takes it out). EComponentError when the
  // parent does not accept controls or would contain itself.
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const override { return true; }
  void Notification(TComponent* component, TOperation operation) override;
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  // The form the control is on (itself for a form), or null.
  TCustomForm* ParentForm() const;
  // The application of that form, or null.
  TApplication* Application() const;

  // ---- geometry (parent client coordinates; screen coordinates for forms)
  int Left() const { return fLeft; }
  int Top() const { return fTop; }
  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  void SetLeft(int v) { SetBounds(v, fTop, fWidth, fHeight); }
  void SetTop(int v) { SetBounds(fLeft, v, fWidth, fHeight); }
  void SetWidth(int v) { SetBounds(fLeft, fTop, v, fHeight); }
  void SetHeight(int v) { SetBounds(fLeft, fTop, fWidth, v); }
  // Negative sizes count as 0.
  virtual void SetBounds(int left, int top, int width, int height);
  Rect BoundsRect() const { return Rect::fromSize(fLeft, fTop, fWidth, fHeight); }
  void SetBoundsRect(const Rect& r) { SetBounds(r.left, r.top, r.width(), r.height()); }
  // (0, 0, client width, client height).
  virtual Rect ClientRect() const { return {0, 0, fWidth, fHeight}; }
  int ClientWidth() const { return ClientRect().width(); }
  int ClientHeight() const { return ClientRect().height(); }
  // Sizes the control so that its client area gets the size.
  void SetClientWidth(int v) { SetWidth(fWidth + v - ClientWidth()); }
  void SetClientHeight(int v) { SetHeight(fHeight + v - ClientHeight()); }
  // The screen position of the client area's top-left corner.
  virtual Point ClientOrigin() const;
  Point ClientToScreen(Point p) const { return p + ClientOrigin(); }
  Point ScreenToClient(Point p) const { return p - ClientOrigin(); }

  TAlign Align() const { return fAlign; }
  void SetAlign(TAlign align);

  // ---- state
  bool Visible() const { return fVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so is every parent up to a visible form.
  virtual bool Showing() const;
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool enabled);

  // Caption and Text are one value; classes publish it under one name or the other.
  std::string Caption() const { return GetText(); }
  void SetCaption(std::string_view text) { SetText(text); }
  std::string Text() const { return GetText(); }
  void SetText(std::string_view text);

  TColor Color() const { return fColor; }
  void SetColor(TColor color);
  bool ParentColor() const { return fParentColor; }
  void SetParentColor(bool value);
  TFont& Font() { return fFont; }
  const TFont& Font() const { return fFont; }
  bool ParentFont() const { return fParentFont; }
  void SetParentFont(bool value);

  // The context menu a right click or the menu key opens over the control.
  TPopupMenu* PopupMenu() const { return fPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);
  TCursor Cursor() const { return fCursor; }
  void SetCursor(TCursor cursor) { fCursor = cursor; }
  // The shape shown over the control: its Cursor (a splitter's follows its alignment).
  virtual TCursor ShownCursor() const { return fCursor; }

  const std::string& Hint() const { return fHint; }
  void SetHint(std::string_view hint) { fHint = std::string(hint); }
  bool ShowHint() const { return fShowHint; }
  void SetShowHint(bool value) { fShowHint = value; }

  TControlStyle ControlStyle() const { return fControlStyle; }

  // ---- messages
  TWndMethod WindowProc;
  // Passes a message through WindowProc now and returns its result.
  LResult Perform(MessageId msg, WParam wParam = 0, LParam lParam = 0);
  // The control's own handler, which WindowProc starts as.
  virtual void WndProc(TMessage& message);

  // Asks for a repaint of the whole control.
  virtual void Invalidate();
  // Paints what is waiting to be painted now.
  virtual void Update();
  void Repaint() {
    Invalidate();
    Update();
  }
  // Puts the control above (below) its siblings.
  void BringToFront();
  void SendToBack();

  // ---- events
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnResize;

  virtual void Click();
  virtual void DblClick();

  void Loaded() override;

 protected:
  void BeforeDestruction() override;
  // What is left of a message nothing handled; the base does nothing.
  virtual void DefaultHandler(TMessage& message);
  // Opens PopupMenu at a screen point (for the menu key: below the control's top left
  // corner); false when the control has none.
  bool ShowPopupMenu(std::optional<Point> screen);

  void SetControlStyle(TControlStyle style) { fControlStyle = style; }
  virtual std::string GetText() const { return fText; }
  // Stores the text (a windowed control gives it to its window).
  virtual void StoreText(std::string_view text);
  // Sets the bounds as alignment decides them, without asking the parent to align again.
  void SetAlignedBounds(const Rect& r);
  // Tells the parent to lay out its aligned controls again.
  void RequestAlign();
  // After the bounds changed.
  virtual void BoundsChanged(bool moved, bool resized);
  virtual void Resize();
  // Repaints the part of the parent the control covers (graphic controls).
  void InvalidateInParent(const Rect& r);

  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);

  // The painted background colour: its own colour, or the parent's where it takes that.
  virtual TColor BackgroundColor() const { return fColor; }

  std::string fText;

 private:
  friend class TWinControl;
  void HandleMouse(TMessage& message);
  void FontChanged();
  void CopyParentFont();
  void CopyParentColor();
  void PropagateToChildren(MessageId msg);

  TWinControl* fParent = nullptr;
  int fLeft = 0;
  int fTop = 0;
  int fWidth = 0;
  int fHeight = 0;
  TAlign fAlign = TAlign::alNone;
  bool fVisible = true;
  bool fEnabled = true;
  TColor fColor = clBtnFace;
  bool fParentColor = true;
  TFont fFont;
  bool fParentFont = true;
  bool fCopyingFont = false;
  std::string fHint;
  bool fShowHint = false;
  TCursor fCursor = TCursor::crDefault;
  TPopupMenu* fPopupMenu = nullptr;
  bool fClicked = false;
  TControlStyle fControlStyle{TControlStyleFlag::csCaptureMouse, TControlStyleFlag::csClickEvents,
                              TControlStyleFlag::csDoubleClicks};
};

// A control without a window: its parent paints it (Paint, on the parent's device context moved
// to the control's position and clipped to it) and passes it the mouse messages over it.
class TGraphicControl : public TControl {
  DZ_CLASS(TGraphicControl)

 public:
  explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
  TCanvas& Canvas() { return fCanvas; }
  void WndProc(TMessage& message) override;

 protected:
  virtual void Paint() {}

 private:
  TCanvas fCanvas;
};

// The window system's shape for a cursor other than crDefault.
wm::CursorShape CursorShapeOf(TCursor cursor);

// The shift state of a mouse message's key flags.
TShiftState ShiftStateFromMouseKeys(WParam keys);

}  // namespace dz::fw
