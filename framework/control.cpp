/*
 * Provides the base for visible elements: geometry, the parent link, visible, enabled, text,
 * colour and font state, message dispatch, mouse events and popup menus. State changes are sent as
 * CM_ messages through Perform, which goes through WindowProc to WndProc, so a replaced WindowProc
 * sees them as well. Colour and font changes spread down as CM_PARENT messages, and each child
 * copies from its parent only while its Parent flag is set. A control that is not a TWinControl
 * has no window of its own: it paints in its parent's window and repaints by invalidating its
 * rectangle there. TGraphicControl binds a canvas to the paint device only for the length of
 * Paint.
 */
#include "framework/control.h"

#include <algorithm>

#include "framework/class_builder.h"
#include "framework/form.h"
#include "framework/menus.h"
#include "framework/win_control.h"

namespace dz::fw {

const EnumInfo kAlignInfo{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
const EnumInfo kCursorInfo{"TCursor",
                           {"crDefault", "crArrow", "crIBeam", "crHandPoint", "crSizeWE", "crSizeNS", "crSizeNWSE",
                            "crSizeNESW", "crHSplit", "crVSplit", "crHourGlass", "crNo", "crCross"}};
const EnumInfo kAlignmentInfo{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};

const TClassInfo& TControl::StaticClass() {
  // Left, Top, Width and Height have no default, so they are always stored. ClientWidth and
  // ClientHeight are never stored, since they follow from the size.
  static const TClassInfo info =
      ClassBuilder<TControl>("TControl", TComponent::StaticClass())
          .Integer("Left", &TControl::Left, &TControl::SetLeft, std::nullopt, props::kCoordinateRange)
          .Integer("Top", &TControl::Top, &TControl::SetTop, std::nullopt, props::kCoordinateRange)
          .Integer("Width", &TControl::Width, &TControl::SetWidth, std::nullopt, props::kExtentRange)
          .Integer("Height", &TControl::Height, &TControl::SetHeight, std::nullopt, props::kExtentRange)
          .String("Hint", &TControl::Hint, &TControl::SetHint)
          .Enum<TCursor>("Cursor", kCursorInfo, &TControl::Cursor, &TControl::SetCursor, TCursor::crDefault)
          .Component<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
          .Unpublished()
          .Enum<TAlign>("Align", kAlignInfo, &TControl::Align, &TControl::SetAlign, TAlign::alNone)
          .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
          .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
          .String("Caption", &TControl::Caption, &TControl::SetCaption)
          .String("Text", &TControl::Text, &TControl::SetText)
          .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
          .Color("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
          .StoredIf([](const TControl& c) { return !c.ParentColor(); })
          .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
          .Object("Font", [](TControl& c) -> TFont& { return c.Font(); })
          .StoredIf([](const TControl& c) { return !c.ParentFont(); })
          .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
          .Integer("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth, std::nullopt, props::kExtentRange)
          .StoredIf([](const TControl&) { return false; })
          .Integer("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight, std::nullopt,
                   props::kExtentRange)
          .StoredIf([](const TControl&) { return false; })
          .Event("OnClick", &TControl::OnClick)
          .Event("OnDblClick", &TControl::OnDblClick)
          .Event("OnMouseDown", &TControl::OnMouseDown)
          .Event("OnMouseUp", &TControl::OnMouseUp)
          .Event("OnMouseMove", &TControl::OnMouseMove)
          .Event("OnResize", &TControl::OnResize)
          .Build();
  return info;
}

const TClassInfo& TGraphicControl::StaticClass() {
  static const TClassInfo info = ClassBuilder<TGraphicControl>("TGraphicControl", TControl::StaticClass()).Build();
  return info;
}

wm::CursorShape CursorShapeOf(TCursor cursor) {
  using wm::CursorShape;
  // crDefault, crArrow and any value not listed all give the arrow.
  switch (cursor) {
    case TCursor::crIBeam: return CursorShape::IBeam;
    case TCursor::crHandPoint: return CursorShape::Hand;
    case TCursor::crSizeWE: return CursorShape::SizeWE;
    case TCursor::crSizeNS: return CursorShape::SizeNS;
    case TCursor::crSizeNWSE: return CursorShape::SizeNWSE;
    case TCursor::crSizeNESW: return CursorShape::SizeNESW;
    case TCursor::crHSplit: return CursorShape::HSplit;
    case TCursor::crVSplit: return CursorShape::VSplit;
    case TCursor::crHourGlass: return CursorShape::Wait;
    case TCursor::crNo: return CursorShape::No;
    case TCursor::crCross: return CursorShape::Cross;
    case TCursor::crDefault:
    case TCursor::crArrow: break;
  }
  return CursorShape::Arrow;
}

TShiftState ShiftStateFromMouseKeys(WParam keys) {
  TShiftState s;
  if (keys & wm::MK_SHIFT) s.Include(TShiftStateFlag::ssShift);
  if (keys & wm::MK_CONTROL) s.Include(TShiftStateFlag::ssCtrl);
  if (keys & wm::MK_LBUTTON) s.Include(TShiftStateFlag::ssLeft);
  if (keys & wm::MK_RBUTTON) s.Include(TShiftStateFlag::ssRight);
  if (keys & wm::MK_MBUTTON) s.Include(TShiftStateFlag::ssMiddle);
  return s;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Perform goes through WindowProc, so replacing it intercepts every message; by default it
  // forwards to the virtual WndProc.
  WindowProc = [this](TMessage& m) { WndProc(m); };
  // Every change to the font, including copies from the parent, reaches FontChanged.
  fFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  if (fParent != nullptr) fParent->RemoveControl(*this);
}

void TControl::BeforeDestruction() {
  // Leaves the parent while the whole object still exists, before the owner-level teardown.
  if (fParent != nullptr) fParent->RemoveControl(*this);
  TComponent::BeforeDestruction();
}

// ---- parent

void TControl::SetParent(TWinControl* parent) {
  if (parent == fParent) return;
  if (parent != nullptr) {
    // Only a container whose style accepts controls can be a parent.
    if (!parent->ControlStyle().Contains(TControlStyleFlag::csAcceptsControls)) {
      throw EComponentError(parent->Name() + " (" + parent->ClassName() + ") cannot contain controls");
    }
    // Walks up from the new parent. Meeting this control means a cycle, for example a panel placed
    // into its own child.
    for (const TControl* p = parent; p != nullptr; p = p->fParent) {
      if (p == this) throw EComponentError("a control cannot be placed inside itself");
    }
  }
  // The control leaves the old parent before it is inserted into the new one.
  if (fParent != nullptr) fParent->RemoveControl(*this);
  if (parent != nullptr) parent->InsertControl(*this);
}

TComponent* TControl::GetParentComponent() const { return fParent; }

void TControl::SetParentComponent(TComponent* parent) {
  auto* container = As<TWinControl>(parent);
  if (container == nullptr) {
    throw EComponentError(Name() + " is a control and cannot be placed inside " + parent->Name() + " (" +
                          parent->ClassName() + ")");
  }
  SetParent(container);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->fParent != nullptr) c = c->fParent;
  return const_cast<TCustomForm*>(As<TCustomForm>(c));
}

TApplication* TControl::Application() const {
  const TCustomForm* form = ParentForm();
  return form != nullptr ? &form->fApplication : nullptr;
}

// ---- geometry

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes are clamped: SetBounds(10, 10, -5, 20) stores width 0.
  width = std::max(width, 0);
  height = std::max(height, 0);
  const bool moved = left != fLeft || top != fTop;
  const bool resized = width != fWidth || height != fHeight;
  // Unchanged bounds cause no repaint, no resize and no realign.
  if (!moved && !resized) return;
  const Rect old = BoundsRect();
  fLeft = left;
  fTop = top;
  fWidth = width;
  fHeight = height;
  // A control without its own window repaints both the area it left and the one it now covers in
  // the parent's window.
  if (fParent != nullptr && !As<TWinControl>(this)) {
    InvalidateInParent(old);
    InvalidateInParent(BoundsRect());
  }
  BoundsChanged(moved, resized);
  // If the control is aligned, the parent realigns its controls after the change.
  RequestAlign();
}

void TControl::SetAlignedBounds(const Rect& r) {
  const TAlign align = fAlign;
  fAlign = TAlign::alNone;  // keeps SetBounds from asking the parent again
  SetBoundsRect(r);
  fAlign = align;
}

void TControl::BoundsChanged(bool, bool resized) {
  // Only a size change fires Resize; a move alone does not.
  if (resized) Resize();
}

void TControl::Resize() {
  // No OnResize while loading, since a layout sets the size in pieces.
  if (!IsLoading()) OnResize(this);
}

Point TControl::ClientOrigin() const {
  if (fParent == nullptr) return {fLeft, fTop};
  // Sums positions up the chain: a control at (10,5) in a parent whose client origin is (100,50)
  // gives (110,55).
  return fParent->ClientOrigin() + Point{fLeft, fTop};
}

void TControl::SetAlign(TAlign align) {
  if (align == fAlign) return;
  fAlign = align;
  RequestAlign();
}

void TControl::RequestAlign() {
  // Unaligned controls never trigger a realign.
  if (fParent != nullptr && fAlign != TAlign::alNone) fParent->Realign();
}

// ---- state

void TControl::SetVisible(bool visible) {
  if (visible == fVisible) return;
  fVisible = visible;
  // Repaints the area in the parent's window so the control appears or disappears there.
  if (fParent != nullptr && !As<TWinControl>(this)) InvalidateInParent(BoundsRect());
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  RequestAlign();
}

// In this implementation, a control without a parent is never showing, and every ancestor must
// show too.
bool TControl::Showing() const { return fVisible && fParent != nullptr && fParent->Showing(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == fEnabled) return;
  fEnabled = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(std::string_view text) {
  // Compares with GetText, which a descendant may override; for a combo box it returns the chosen
  // item.
  if (text == GetText()) return;
  StoreText(text);
  Perform(CM_TEXTCHANGED);
}

void TControl::StoreText(std::string_view text) { fText = std::string(text); }

void TControl::SetColor(TColor color) {
  // Setting Color always turns ParentColor off, even when the value is unchanged.
  fParentColor = false;
  if (color == fColor) return;
  fColor = color;
  Perform(CM_COLORCHANGED);
  PropagateToChildren(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (value == fParentColor) return;
  fParentColor = value;
  // Turning the flag on copies the parent's colour at once; turning it off keeps the current
  // colour.
  if (value) CopyParentColor();
}

void TControl::CopyParentColor() {
  if (fParent == nullptr || !fParentColor) return;
  const TColor color = fParent->Color();
  if (color == fColor) return;
  fColor = color;
  Perform(CM_COLORCHANGED);
  // Children with ParentColor copy in turn, so one change flows down the whole tree.
  PropagateToChildren(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (value == fParentFont) return;
  fParentFont = value;
  if (value) CopyParentFont();
}

void TControl::CopyParentFont() {
  if (fParent == nullptr || !fParentFont) return;
  // The flag tells FontChanged, reached through the font's OnChange, that this change comes from
  // the parent, so ParentFont stays set.
  fCopyingFont = true;
  fFont.Assign(fParent->Font());
  fCopyingFont = false;
}

void TControl::FontChanged() {
  // A font edit that does not come from the parent turns ParentFont off.
  if (!fCopyingFont) fParentFont = false;
  Perform(CM_FONTCHANGED);
  PropagateToChildren(CM_PARENTFONTCHANGED);
}

void TControl::PropagateToChildren(MessageId msg) {
  if (auto* container = As<TWinControl>(this)) {
    // Only a windowed control has child controls to tell.
    for (TControl* child : container->ControlList()) child->Perform(msg);
  }
}

// ---- messages

LResult TControl::Perform(MessageId msg, WParam wParam, LParam lParam) {
  TMessage m{msg, wParam, lParam, 0};
  // With no WindowProc set, the message goes straight to WndProc.
  if (WindowProc) {
    WindowProc(m);
  } else {
    WndProc(m);
  }
  return m.Result;
}

void TControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    // These state changes only need a repaint.
    case CM_TEXTCHANGED: Invalidate(); return;
    case CM_PARENTCOLORCHANGED: CopyParentColor(); return;
    case CM_PARENTFONTCHANGED: CopyParentFont(); return;
    case wm::WM_CONTEXTMENU: {
      // lParam -1: from the keyboard, no point.
      std::optional<Point> at;
      // When no point is given, ShowPopupMenu falls back to a spot near the control's top-left
      // corner.
      if (m.LParam != -1) at = wm::pointFromLParam(m.LParam);
      TControl* target = this;
      if (auto* self = As<TWinControl>(this); self != nullptr && at) {
        // In a windowed control, a child control under the point with its own popup menu takes
        // precedence over this control's menu.
        TControl* graphic = self->ControlAtPos(ScreenToClient(*at), false, true);
        if (graphic != nullptr && graphic->PopupMenu() != nullptr) target = graphic;
      }
      // Without a menu, the message goes on to the mouse check and DefaultHandler.
      if (target->ShowPopupMenu(at)) return;
      break;
    }
    default: break;
  }
  if (wm::isClientMouseMessage(m.Msg)) {
    // HandleMouse calls DefaultHandler itself and then raises the events.
    HandleMouse(m);
    return;
  }
  DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == fPopupMenu) return;
  // A free-notification link to the menu means freeing the menu clears fPopupMenu in Notification.
  if (fPopupMenu != nullptr) RemoveFreeNotification(fPopupMenu);
  fPopupMenu = menu;
  if (fPopupMenu != nullptr) FreeNotification(fPopupMenu);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The base runs first so owned components hear of it; then the dangling menu pointer is dropped.
  if (operation == TOperation::opRemove && component == fPopupMenu) fPopupMenu = nullptr;
}

bool TControl::ShowPopupMenu(std::optional<Point> screen) {
  if (fPopupMenu == nullptr) return false;
  // From the keyboard, the menu opens 4 pixels right of and below the client top-left corner, in
  // screen coordinates.
  const Point at = screen.value_or(ClientToScreen({0, 0}) + Point{4, 4});
  fPopupMenu->SetPopupComponent(this);
  fPopupMenu->Popup(at.x, at.y);
  return true;
}

void TControl::HandleMouse(TMessage& m) {
  // The default handling runs before any event is raised.
  DefaultHandler(m);
  const Point p = wm::pointFromLParam(m.LParam);
  const TShiftState shift = ShiftStateFromMouseKeys(m.WParam);
  auto* parent = fParent;
  const bool graphic = As<TWinControl>(this) == nullptr;
  switch (m.Msg) {
    case wm::WM_LBUTTONDOWN:
    case wm::WM_LBUTTONDBLCLK: {
      // A control without its own window captures the mouse through its parent; the left button
      // release ends the capture.
      if (fControlStyle.Contains(TControlStyleFlag::csCaptureMouse) && graphic && parent != nullptr) {
        parent->SetCaptureControl(this);
      }
      const bool dbl = m.Msg == wm::WM_LBUTTONDBLCLK;
      if (dbl && fControlStyle.Contains(TControlStyleFlag::csDoubleClicks)) DblClick();
      // A press arms the click, and a release inside ClientRect fires it. Pressing, dragging off
      // and releasing gives MouseUp but no Click. A double-click never arms.
      if (!dbl && fControlStyle.Contains(TControlStyleFlag::csClickEvents)) fClicked = true;
      TShiftState s = shift;
      // ssDouble is added only to the shift state passed to MouseDown.
      if (dbl) s.Include(TShiftStateFlag::ssDouble);
      MouseDown(TMouseButton::mbLeft, s, p.x, p.y);
      break;
    }
    case wm::WM_RBUTTONDOWN: MouseDown(TMouseButton::mbRight, shift, p.x, p.y); break;
    case wm::WM_MBUTTONDOWN: MouseDown(TMouseButton::mbMiddle, shift, p.x, p.y); break;
    case wm::WM_LBUTTONUP:
      // The capture is released on every left release, whether or not csCaptureMouse was set.
      if (graphic && parent != nullptr) parent->SetCaptureControl(nullptr);
      if (fClicked) {
        fClicked = false;
        if (ClientRect().contains(p)) Click();
      }
      MouseUp(TMouseButton::mbLeft, shift, p.x, p.y);
      break;
    case wm::WM_RBUTTONUP: MouseUp(TMouseButton::mbRight, shift, p.x, p.y); break;
    case wm::WM_MBUTTONUP: MouseUp(TMouseButton::mbMiddle, shift, p.x, p.y); break;
    case wm::WM_MOUSEMOVE: MouseMove(shift, p.x, p.y); break;
    default: break;
  }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { OnMouseDown(this, button, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }

void TControl::Loaded() {
  TComponent::Loaded();
  // Copies again after loading, because the parent's colour and font may have been read after this
  // control's flags.
  if (fParentColor) CopyParentColor();
  if (fParentFont) CopyParentFont();
}

// ---- painting

void TControl::InvalidateInParent(const Rect& r) {
  // Needs the parent's window handle; an empty rectangle is ignored.
  if (fParent != nullptr && fParent->HandleAllocated() && !r.isEmpty()) {
    fParent->Windows().invalidateRect(fParent->Handle(), r, true);
  }
}

void TControl::Invalidate() {
  // A hidden control invalidates nothing.
  if (fVisible) InvalidateInParent(BoundsRect());
}

void TControl::Update() {
  // Delegates to the parent's window.
  if (fParent != nullptr) fParent->Update();
}

void TControl::BringToFront() {
  // Changes the control's stacking order among its parent's controls.
  if (fParent != nullptr) fParent->MoveControl(*this, true);
}

void TControl::SendToBack() {
  if (fParent != nullptr) fParent->MoveControl(*this, false);
}

// ---- TGraphicControl

void TGraphicControl::WndProc(TMessage& m) {
  if (m.Msg == wm::WM_PAINT) {
    gfx::DeviceContext* dc = wm::dcFromWParam(m.WParam);
    // Without a device context, nothing is painted.
    if (dc == nullptr) return;
    // Before each Paint, the canvas gets the current font, the control's colour and a solid brush.
    fCanvas.SetHandle(dc);
    fCanvas.Font().Assign(Font());
    fCanvas.Brush().SetColor(Color());
    fCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
    // The handle is detached even if Paint throws, so the canvas never keeps a device context past
    // this message.
    try {
      Paint();
    } catch (...) {
      fCanvas.SetHandle(nullptr);
      throw;
    }
    fCanvas.SetHandle(nullptr);
    return;
  }
  TControl::WndProc(m);
}

}  // namespace dz::fw
