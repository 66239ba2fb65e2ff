/*
 * Connects framework controls to windows of the window system and holds the state that windowed
 * controls share. Each control class registers a window class named after it, on first use, from
 * CreateParams. The class procedure finds the control through a window property set during
 * WM_NCCREATE and hands messages to MainWndProc, which calls WindowProc or WndProc and passes
 * exceptions to the application. Windows are made on demand: Handle makes the parent's window
 * first, and CreateWnd initialises the window before making the windows of the windowed children.
 * DestroyHandle lets each windowed descendant save what only its window holds, through DestroyWnd,
 * before the tree of windows goes. The control also keeps the child list and the tab list, aligns
 * children, routes mouse messages to graphic children and paints them, and sends parent
 * notifications back to the child that caused them as CN_ messages.
 */
#include "framework/win_control.h"

#include <algorithm>
#include <stdexcept>

#include "framework/align.h"
#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/form.h"
#include "platform/controls/control_messages.h"

namespace dz::fw {

// Declared early because the procedure lambda in RegisterWindowClass calls it.
LResult FrameworkClassProc(wm::WindowSystem& ws, const wm::WindowProc& base, Hwnd h, MessageId msg, WParam w, LParam l);

namespace {

// The window property that leads from a window to its framework control.
constexpr const char* kControlProperty = "dz.framework.control";

// HandleKeyDown offers these keys to the form as CM_DIALOGKEY.
bool IsDialogKey(wm::VirtualKey key) { return key == wm::VK_TAB || key == wm::VK_RETURN || key == wm::VK_ESCAPE; }

void RegisterWindowClass(wm::WindowSystem& ws, const TCreateParams& p) {
  // Registration happens once per class name; later windows of the class reuse it.
  if (ws.findClass(p.windowClass)) return;
  wm::WindowClass cls;
  cls.name = p.windowClass;
  wm::WindowProc base;
  // With a base class, the new class copies the standard class's look and keeps its procedure as
  // the fallback for windows that have no control.
  if (!p.baseClass.empty()) {
    const auto standard = ws.findClass(p.baseClass);
    if (!standard) throw EInvalidOperation("the window class " + p.baseClass + " is not registered");
    cls.style = standard->style;
    cls.background = standard->background;
    cls.icon = standard->icon;
    cls.smallIcon = standard->smallIcon;
    cls.cursor = standard->cursor;
    base = standard->proc;
  } else {
    cls.style = p.classStyle;
  }
  // The lambda keeps a reference to the window system, which must therefore outlive the class. The
  // base procedure is captured by value.
  cls.proc = [&ws, base](Hwnd h, MessageId m, WParam w, LParam l) { return FrameworkClassProc(ws, base, h, m, w, l); };
  if (!ws.registerClass(std::move(cls))) throw EInvalidOperation("the window class " + p.windowClass + " cannot be registered");
}

}  // namespace

TWinControl* FindControl(const wm::WindowSystem& ws, Hwnd h) {
  // Reads back the pointer that AttachHandle stored as the window's property.
  return reinterpret_cast<TWinControl*>(ws.prop(h, kControlProperty));
}

// The procedure of every framework window class: messages go to the window's control, or to
// the base class's procedure when the window has none (yet, or any more).
LResult FrameworkClassProc(wm::WindowSystem& ws, const wm::WindowProc& base, Hwnd h, MessageId msg, WParam w, LParam l) {
  TWinControl* control = nullptr;
  // The property does not exist yet at WM_NCCREATE. CreateWnd passes the control as the creation
  // parameter, and attaching it here lets CreateWnd's check fHandle == h pass and lets later
  // messages find the control.
  if (msg == wm::WM_NCCREATE) {
    const auto* cs = wm::pointerFromParam<const wm::CreateStruct>(l);
    control = cs != nullptr ? reinterpret_cast<TWinControl*>(cs->createParams) : nullptr;
    if (control != nullptr) control->AttachHandle(h);
  } else {
    control = FindControl(ws, h);
  }
  // Windows that have no control, or have not yet been attached to one, get the base class's
  // procedure.
  if (control == nullptr) return ws.callWindowProc(base, h, msg, w, l);
  const LResult result = control->MainWndProc(msg, w, l);
  // The fHandle == h test keeps a control that already holds another window from losing it.
  if (msg == wm::WM_NCDESTROY && control->fHandle == h) control->DetachHandle();
  return result;
}

const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo info =
      ClassBuilder<TWinControl>("TWinControl", TControl::StaticClass())
          .Unpublished()
          .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
          .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
          .Boolean("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground, false)
          .Event("OnKeyDown", &TWinControl::OnKeyDown)
          .Event("OnKeyUp", &TWinControl::OnKeyUp)
          .Event("OnKeyPress", &TWinControl::OnKeyPress)
          .Event("OnEnter", &TWinControl::OnEnter)
          .Event("OnExit", &TWinControl::OnExit)
          .Build();
  return info;
}

const TClassInfo& TCustomControl::StaticClass() {
  static const TClassInfo info = ClassBuilder<TCustomControl>("TCustomControl", TWinControl::StaticClass()).Build();
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  if (fHandle) {
    // The rest of the object is gone: the window's last messages go to its class alone.
    const Hwnd h = fHandle;
    // FindControl stops finding this object, so the destroy messages reach the base procedure, not
    // the overrides of a partly destroyed object.
    DetachHandle();
    fWindows->destroyWindow(h);
  }
  FreeChildren();
}

// ---- children

// Frees the children (last first); one already being destroyed is only unlinked.
void TWinControl::FreeChildren() {
  while (!fControls.empty()) {
    TControl* child = fControls.back();
    if (child->IsDestroying()) {
      RemoveControl(*child);
    } else {
      TComponent::Free(child);
    }
  }
}

TControl* TWinControl::Controls(int index) const {
  // Negative indexes, and indexes at or beyond ControlCount, throw EListError.
  if (index < 0 || index >= ControlCount()) {
    throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
  }
  return fControls[std::size_t(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // Starts at the control itself, so a control counts as containing itself.
  for (const TControl* c = control; c != nullptr; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

TControl* TWinControl::ControlAtPos(Point p, bool allowDisabled, bool graphicOnly) const {
  // Walks from the last child, which MoveControl treats as the front, so the topmost hit wins.
  // With graphicOnly, windowed children are skipped because they receive their own mouse messages.
  for (auto it = fControls.rbegin(); it != fControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    if (graphicOnly && As<TWinControl>(c) != nullptr) continue;
    if (c->BoundsRect().contains(p)) return c;
  }
  return nullptr;
}

void TWinControl::GetChildren(const std::function<void(TComponent&)>& proc, const TComponent* root) const {
  for (TControl* c : fControls) {
    // Only children owned by root are reported; other children of this control are left out.
    if (c->Owner() == root) proc(*c);
  }
}

void TWinControl::InsertControl(TControl& control) {
  fControls.push_back(&control);
  control.fParent = this;
  // Each windowed child is added to the end of the tab list. A child window is moved under this
  // window if both exist. If only the child has a window, that window is destroyed, so the child
  // can be made again later. If only this control has a window, the child's window is made now,
  // unless the child is being destroyed.
  if (auto* win = As<TWinControl>(&control)) {
    fTabList.push_back(win);
    if (win->HandleAllocated()) {
      if (HandleAllocated()) {
        Windows().setParent(win->fHandle, fHandle);
      } else {
        win->DestroyHandle();
      }
    } else if (HandleAllocated() && !win->IsDestroying()) {
      win->CreateWnd();
    }
  }
  control.CopyParentColor();
  control.CopyParentFont();
  control.Invalidate();
  control.RequestAlign();
}

void TWinControl::RemoveControl(TControl& control) {
  // Capture and hover pointers are cleared first so that neither points at a child that has gone.
  if (fCaptureControl == &control) SetCaptureControl(nullptr);
  if (fMouseControl == &control) fMouseControl = nullptr;
  // Invalidated while still parented, so the area the child covered gets repainted.
  control.Invalidate();
  std::erase(fControls, &control);
  if (auto* win = As<TWinControl>(&control)) {
    std::erase(fTabList, win);
    win->DestroyHandle();
  }
  control.fParent = nullptr;
  // Only an aligned child leaves a gap that the remaining children must fill.
  if (control.Align() != TAlign::alNone) Realign();
}

void TWinControl::MoveControl(TControl& control, bool toFront) {
  std::erase(fControls, &control);
  // The end of fControls is the front: ControlAtPos searches from it, and PaintControls draws it
  // last.
  if (toFront) {
    fControls.push_back(&control);
  } else {
    fControls.insert(fControls.begin(), &control);
  }
  auto* win = As<TWinControl>(&control);
  if (win != nullptr && win->HandleAllocated()) {
    // Windowed children change their order among sibling windows; graphic children only repaint.
    Windows().setWindowPos(win->fHandle, toFront ? wm::HWND_TOP : wm::HWND_BOTTOM, 0, 0, 0, 0,
                           wm::SWP_NOMOVE | wm::SWP_NOSIZE | wm::SWP_NOACTIVATE);
  } else {
    control.Invalidate();
  }
}

// ---- window

wm::WindowSystem& TWinControl::Windows() const {
  // Once a window has been made, the window system it came from is kept, and later calls reach it
  // without needing the application.
  if (fWindows != nullptr) return *fWindows;
  const TApplication* app = Application();
  if (app == nullptr) throw EInvalidOperation("Control '" + Name() + "' is not on a form");
  return app->Windows();
}

Hwnd TWinControl::Handle() {
  if (!fHandle) {
    // Making the parent's window makes this one too.
    if (Parent() != nullptr && !Parent()->HandleAllocated()) Parent()->HandleNeeded();
    if (!fHandle) CreateWnd();
  }
  return fHandle;
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.caption = fText;
  p.style = wm::WS_CHILD | wm::WS_CLIPSIBLINGS;
  // WS_CLIPCHILDREN is set only for controls that accept children.
  if (Visible()) p.style |= wm::WS_VISIBLE;
  if (!Enabled()) p.style |= wm::WS_DISABLED;
  if (fTabStop) p.style |= wm::WS_TABSTOP;
  if (ControlStyle().Contains(TControlStyleFlag::csAcceptsControls)) p.style |= wm::WS_CLIPCHILDREN;
  p.bounds = BoundsRect();
  // A control without a parent throws here, so a top-level window needs its own CreateParams.
  if (Parent() == nullptr) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  // Parent()->Handle() can make the parent's window and, with it, this control's window, which is
  // why CreateWnd checks fHandle after this call.
  p.parent = Parent()->Handle();
  p.windowClass = ClassName();
  p.classStyle = wm::CS_DBLCLKS;
}

void TWinControl::CreateWnd() {
  if (IsDestroying()) throw EInvalidOperation("Control '" + Name() + "' is being destroyed");
  wm::WindowSystem& ws = Windows();
  TCreateParams p;
  CreateParams(p);
  if (fHandle) return;  // made while the parent's window was made
  RegisterWindowClass(ws, p);
  // fWindows is set before createWindow so that AttachHandle can reach the window system during
  // WM_NCCREATE.
  fWindows = &ws;
  // DefaultHandler passes messages to this procedure; classes with no base class keep an empty
  // one.
  fDefWndProc = p.baseClass.empty() ? wm::WindowProc() : ws.findClass(p.baseClass)->proc;
  const Hwnd h = ws.createWindow(p.exStyle, p.windowClass, p.caption, p.style, p.bounds, p.parent, 0, wm::pointerToLParam(this));
  // A window that was never attached through WM_NCCREATE counts as a failure, just as no window at
  // all does.
  if (!h || fHandle != h) {
    throw EInvalidOperation("the window of " + Name() + " (" + ClassName() + ") could not be made");
  }
  // Bounds are read back first, so InitializeWindow and the children see the size the system gave.
  UpdateBoundsFromWindow();
  InitializeWindow();
  CreateChildHandles();
}

void TWinControl::InitializeWindow() { SendFontToWindow(); }

void TWinControl::CreateChildHandles() {
  // Iterates a copy, so changes to fControls while children are being made cannot break the loop.
  for (TControl* c : std::vector<TControl*>(fControls)) {
    auto* win = As<TWinControl>(c);
    if (win != nullptr && !win->HandleAllocated()) win->CreateWnd();
  }
}

void TWinControl::SendFontToWindow() {
  if (!fHandle) return;
  const gfx::FontSpec spec = Font().Spec();
  // The spec is a local, so the receiver must use it before sendMessage returns.
  Windows().sendMessage(fHandle, wm::WM_SETFONT, wm::pointerToWParam(&spec), 1);
}

// Saves the window's text, so GetText and the next window's caption keep it.
void TWinControl::DestroyWnd() { fText = Windows().windowText(fHandle); }

void TWinControl::DestroyHandle() {
  if (!fHandle) return;
  // Children keep what only their windows hold; their windows go with this one.
  std::vector<TWinControl*> keep;
  // GetTabOrderList lists every windowed descendant, parents before their children.
  GetTabOrderList(keep);
  for (TWinControl* c : keep) {
    if (c->HandleAllocated()) c->DestroyWnd();
  }
  DestroyWnd();
  Windows().destroyWindow(fHandle);
  // After destroyWindow, WM_NCDESTROY normally detaches the window; this line covers a window that
  // stays.
  if (fHandle) DetachHandle();  // the window refused to go: forget it anyway
}

void TWinControl::RecreateWnd() {
  // Without a window there is nothing to redo; new settings are used when the window is next made.
  if (!fHandle) return;
  const bool hadFocus = Focused();
  DestroyHandle();
  CreateWnd();
  // Focus comes back only if the new window can still take it.
  if (hadFocus && CanFocus()) SetFocus();
}

void TWinControl::AttachHandle(Hwnd h) {
  fHandle = h;
  // The property holds this object's address, which FindControl turns back into a pointer.
  Windows().setProp(h, kControlProperty, reinterpret_cast<std::intptr_t>(this));
}

void TWinControl::DetachHandle() {
  if (fWindows != nullptr) fWindows->removeProp(fHandle, kControlProperty);
  fHandle = {};
  // Capture and hover state belonged to the old window and are reset with it.
  fCaptureControl = nullptr;
  fMouseControl = nullptr;
  fMouseInside = false;
}

void TWinControl::BeforeDestruction() {
  // Windows go before the children are freed, and the base class runs last.
  DestroyHandle();
  FreeChildren();
  TControl::BeforeDestruction();
}

LResult TWinControl::MainWndProc(MessageId msg, WParam wParam, LParam lParam) {
  TMessage m{msg, wParam, lParam, 0};
  // No exception leaves this function for the window system. With an application it is reported;
  // without one it is dropped. In both cases m.Result keeps what was set, 0 at first.
  try {
    if (WindowProc) {
      WindowProc(m);
    } else {
      WndProc(m);
    }
  } catch (const std::exception& e) {
    if (TApplication* app = Application()) app->HandleException(e);
  } catch (...) {
    if (TApplication* app = Application()) app->HandleException(std::runtime_error("unknown error"));
  }
  return m.Result;
}

void TWinControl::DefaultHandler(TMessage& m) {
  // Messages in the framework's own range never reach a window procedure. Without a window,
  // m.Result is left unchanged.
  if (m.Msg >= wm::kFrameworkMessageFirst && m.Msg <= wm::kFrameworkMessageLast) return;
  if (!fHandle) return;
  m.Result = Windows().callWindowProc(fDefWndProc, fHandle, m.Msg, m.WParam, m.LParam);
}

// The text lives in the window while there is one, and in fText otherwise.
std::string TWinControl::GetText() const { return fHandle ? Windows().windowText(fHandle) : fText; }

void TWinControl::StoreText(std::string_view text) {
  fText = std::string(text);
  if (fHandle) Windows().setWindowText(fHandle, text);
}

// ---- geometry and visibility

Rect TWinControl::ClientRect() const { return fHandle ? Windows().clientRect(fHandle) : TControl::ClientRect(); }

Point TWinControl::ClientOrigin() const {
  return fHandle ? Windows().clientToScreen(fHandle, {0, 0}) : TControl::ClientOrigin();
}

bool TWinControl::Showing() const { return fHandle ? Windows().isVisible(fHandle) : TControl::Showing(); }

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (!fHandle) {
    TControl::SetBounds(left, top, width, height);
    return;
  }
  // Negative sizes become 0, then the bounds are read back from the window, so any adjustment the
  // system makes is kept.
  Windows().moveWindow(fHandle, Rect::fromSize(left, top, std::max(width, 0), std::max(height, 0)));
  UpdateBoundsFromWindow();
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!fHandle) return;
  const Rect r = Windows().rectInParent(fHandle);
  const bool moved = r.left != Left() || r.top != Top();
  const bool resized = r.width() != Width() || r.height() != Height();
  // Unchanged bounds raise neither BoundsChanged nor an alignment request.
  if (!moved && !resized) return;
  fLeft = r.left;
  fTop = r.top;
  fWidth = r.width();
  fHeight = r.height();
  BoundsChanged(moved, resized);
  RequestAlign();
}

void TWinControl::BoundsChanged(bool moved, bool resized) {
  TControl::BoundsChanged(moved, resized);
  // Only a change of size rearranges the children.
  if (resized) Realign();
}

void TWinControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TControl::SetVisible(visible);
  if (fHandle) Windows().showWindow(fHandle, visible ? wm::SW_SHOWNA : wm::SW_HIDE);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Tab orders stored during loading are applied once all children exist, then the children are
  // aligned.
  FixupTabList();
  Realign();
}

// ---- alignment

void TWinControl::EnableAlign() {
  // Decrements only a positive level, and aligns once when the level reaches zero; extra calls at
  // zero do nothing.
  if (fAlignLevel > 0 && --fAlignLevel == 0) Realign();
}

void TWinControl::AdjustClientRect(Rect&) const {}

void TWinControl::Realign() {
  // fAligning blocks re-entry, since setting a child's bounds can request alignment again through
  // UpdateBoundsFromWindow.
  if (fAlignLevel > 0 || IsLoading() || fAligning) return;
  fAligning = true;
  Rect client = ClientRect();
  AdjustClientRect(client);
  std::vector<AlignRequest> requests;
  std::vector<TControl*> aligned;
  // Only visible children with an Align other than alNone take part, in fControls order; rects[i]
  // answers requests[i].
  for (TControl* c : fControls) {
    if (c->Visible() && c->Align() != TAlign::alNone) {
      requests.push_back({c->Align(), c->BoundsRect()});
      aligned.push_back(c);
    }
  }
  const std::vector<Rect> rects = ArrangeAligned(client, requests);
  try {
    for (std::size_t i = 0; i < aligned.size(); ++i) aligned[i]->SetAlignedBounds(rects[i]);
  } catch (...) {
    // The flag is reset on failure too, or later Realign calls would be skipped.
    fAligning = false;
    throw;
  }
  fAligning = false;
}

// ---- focus and tab order

bool TWinControl::Focused() const { return fHandle && Windows().focus() == fHandle; }

bool TWinControl::CanFocus() const {
  const TCustomForm* form = ParentForm();
  // The form must be visible and enabled, and so must every control from this one up through its
  // parents.
  if (form == nullptr || !form->Visible() || !form->Enabled()) return false;
  for (const TControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Windows().setFocus(Handle());
}

int TWinControl::TabOrder() const {
  // While loading, the stored value is returned until FixupTabList clears it; without a parent the
  // result is -1.
  if (fLoadedTabOrder >= 0) return fLoadedTabOrder;
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->fTabList;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (IsLoading()) {
    // Negative values are stored as 0.
    fLoadedTabOrder = std::max(order, 0);
    return;
  }
  if (Parent() == nullptr) return;
  auto& list = Parent()->fTabList;
  std::erase(list, this);
  // With the list [A, B, C], C.SetTabOrder(0) gives [C, A, B]; an order of 9 puts C at the end.
  const int at = std::clamp(order, 0, int(list.size()));
  list.insert(list.begin() + at, this);
}

void TWinControl::FixupTabList() {
  std::vector<std::pair<int, TWinControl*>> keyed;
  for (std::size_t i = 0; i < fTabList.size(); ++i) {
    const int stored = fTabList[i]->fLoadedTabOrder;
    // A child with no stored order keeps its current index as its key. With A stored 2, B none and
    // C stored 0, the keys are 2, 1 and 0, giving [C, B, A]; the stable sort keeps equal keys in
    // their list order.
    keyed.emplace_back(stored >= 0 ? stored : int(i), fTabList[i]);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    fTabList[i] = keyed[i].second;
    // Clearing the stored order makes TabOrder read the list from then on.
    fTabList[i]->fLoadedTabOrder = -1;
  }
}

void TWinControl::SetTabStop(bool value) {
  if (value == fTabStop) return;
  fTabStop = value;
  if (fHandle) {
    const std::uint32_t style = Windows().style(fHandle);
    Windows().setStyle(fHandle, value ? style | wm::WS_TABSTOP : style & ~wm::WS_TABSTOP);
  }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : fTabList) {
    list.push_back(c);
    // Depth first: each control is followed by its own descendants.
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const auto at = std::find(list.begin(), list.end(), current);
  // A current control that is not in the list starts at -1 going forward, so the first candidate
  // is index 0, and at n going backward, so the first candidate is index n-1.
  int start = at == list.end() ? (forward ? -1 : int(list.size())) : int(at - list.begin());
  const int n = int(list.size());
  for (int step = 1; step <= n; ++step) {
    // With n = 4, going forward from index 3 reaches index 0; going backward from index 0 gives
    // (-1 % 4 + 4) % 4 = 3.
    const int i = ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = list[std::size_t(i)];
    if (c == current) continue;
    if (c->CanFocus() && (!checkTabStop || c->TabStop())) return c;
  }
  // nullptr when no other control in the list can take focus.
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, forward, checkTabStop)) next->SetFocus();
}

void TWinControl::SetParentBackground(bool value) {
  if (value == fParentBackground) return;
  fParentBackground = value;
  Invalidate();
}

TColor TWinControl::BackgroundColor() const {
  // Walks up through parents that also take the parent's background, to the first one that uses
  // its own Color.
  if (fParentBackground && Parent() != nullptr) return Parent()->BackgroundColor();
  return Color();
}

// ---- painting

void TWinControl::Invalidate() {
  if (fHandle) Windows().invalidateRect(fHandle, std::nullopt, true);
}

void TWinControl::Update() {
  if (fHandle) Windows().updateWindow(fHandle);
}

void TWinControl::PaintControls(gfx::DeviceContext& dc) {
  const Rect clip = dc.clipBox();
  // Only visible graphic children that cross the clip box are painted. Each one is clipped to its
  // bounds and drawn with its own top-left as the origin, and the context is restored afterwards.
  for (TControl* c : std::vector<TControl*>(fControls)) {
    if (As<TWinControl>(c) != nullptr || !c->Visible()) continue;
    const Rect r = c->BoundsRect();
    if (!r.intersects(clip)) continue;
    const gfx::DeviceContext::State saved = dc.saveState();
    dc.intersectClipRect(r);
    dc.offsetOrigin(r.left, r.top);
    c->Perform(wm::WM_PAINT, wm::pointerToWParam(&dc), 0);
    dc.restoreState(saved);
  }
}

void TWinControl::PaintWindow(gfx::DeviceContext& dc) {
  // Without a base procedure this control paints nothing of its own here.
  if (!fDefWndProc) return;
  TMessage paint{wm::WM_PAINT, wm::pointerToWParam(&dc), 0, 0};
  DefaultHandler(paint);
}

void TWinControl::PaintHandler(TMessage& m) {
  const bool hasGraphicChildren = std::any_of(fControls.begin(), fControls.end(),
                                              [](const TControl* c) { return As<TWinControl>(c) == nullptr; });
  // A standard control with no graphic children paints entirely through its base procedure.
  if (fDefWndProc && !hasGraphicChildren) {
    DefaultHandler(m);
    return;
  }
  // A context passed in WParam is painted into directly; otherwise a paint cycle is started on the
  // window.
  if (gfx::DeviceContext* dc = wm::dcFromWParam(m.WParam)) {
    const gfx::DeviceContext::State saved = dc->saveState();
    PaintWindow(*dc);
    PaintControls(*dc);
    dc->restoreState(saved);
    return;
  }
  wm::PaintInfo info;
  wm::WindowDc dc = Windows().beginPaint(fHandle, info);
  if (!dc) return;
  PaintWindow(dc.dc());
  PaintControls(dc.dc());
}

// ---- messages

void TWinControl::SetCaptureControl(TControl* control) {
  fCaptureControl = control;
  if (!fHandle) return;
  if (control != nullptr) {
    // Capture is taken by this window even when the target is a graphic child; it is released only
    // if this window holds it.
    Windows().setCapture(fHandle);
  } else if (Windows().capture() == fHandle) {
    Windows().releaseCapture();
  }
}

void TWinControl::SetMouseControl(TControl* control) {
  if (control == fMouseControl) return;
  TControl* old = fMouseControl;
  fMouseControl = control;
  // The old control is told it was left before the new one is told it was entered.
  if (old != nullptr) old->Perform(CM_MOUSELEAVE);
  if (control != nullptr) control->Perform(CM_MOUSEENTER);
}

bool TWinControl::RouteMouse(TMessage& m) {
  const Point p = wm::pointFromLParam(m.LParam);
  if (m.Msg == wm::WM_MOUSEMOVE) {
    // The first move after the pointer enters asks for a leave notification and tells this control
    // the pointer entered.
    if (!fMouseInside) {
      fMouseInside = true;
      Windows().trackMouseEvent(fHandle, wm::TME_LEAVE);
      Perform(CM_MOUSEENTER);
    }
    SetMouseControl(fCaptureControl != nullptr ? fCaptureControl : ControlAtPos(p, false, true));
  }
  // A captured control receives everything; otherwise the graphic child under the pointer does.
  TControl* target = fCaptureControl != nullptr ? fCaptureControl : ControlAtPos(p, false, true);
  if (target == nullptr) return false;
  // Coordinates are made relative to the target: a point (30, 20) over a child at (10, 5) becomes
  // (20, 15).
  m.Result = target->Perform(m.Msg, m.WParam, wm::pointToLParam(p - target->BoundsRect().topLeft()));
  return true;
}

bool TWinControl::ReflectToChild(TMessage& m) {
  Hwnd child;
  if (m.Msg == wm::WM_NOTIFY) {
    const auto* header = wm::pointerFromParam<const controls::NotifyHeader>(m.LParam);
    if (header == nullptr) return false;
    // WM_NOTIFY names its sender in the header; the other reflected messages carry it in LParam.
    child = header->from;
  } else {
    child = Hwnd::fromParam(m.LParam);
  }
  // Only a framework window other than this one gets the message, as CN_BASE plus the original
  // number, which is how TTrackBar and TUpDown receive their scroll and notify messages.
  if (!child || child == fHandle || FindControl(Windows(), child) == nullptr) return false;
  m.Result = Windows().sendMessage(child, CN_BASE + m.Msg, m.WParam, m.LParam);
  return true;
}

namespace {

TShiftState KeyShiftState(const wm::WindowSystem& ws) {
  TShiftState s;
  // The state of the keys is read at the time of the call, not from the message.
  if (ws.isKeyDown(wm::VK_SHIFT)) s.Include(TShiftStateFlag::ssShift);
  if (ws.isKeyDown(wm::VK_CONTROL)) s.Include(TShiftStateFlag::ssCtrl);
  if (ws.isKeyDown(wm::VK_MENU)) s.Include(TShiftStateFlag::ssAlt);
  return s;
}

}  // namespace

void TWinControl::KeyDown(wm::VirtualKey& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(wm::VirtualKey& key, TShiftState shift) { OnKeyUp(this, key, shift); }
void TWinControl::KeyPress(char32_t& key) { OnKeyPress(this, key); }

bool TWinControl::HandleKeyDown(TMessage& m) {
  auto key = wm::VirtualKey(m.WParam);
  const TShiftState shift = KeyShiftState(Windows());
  TCustomForm* form = ParentForm();
  // With KeyPreview the form sees the key first; a handler that sets the key to 0 consumes it.
  if (form != nullptr && form != this && form->KeyPreview()) {
    static_cast<TWinControl*>(form)->KeyDown(key, shift);
    if (key == 0) return true;
  }
  KeyDown(key, shift);
  if (key == 0) return true;
  // Tab, Enter and Escape go to the form unless this control wants them; a non-zero answer means
  // the form used the key.
  if (IsDialogKey(key) && !WantsKey(key) && form != nullptr && form->Perform(CM_DIALOGKEY, key) != 0) return true;
  // A handler may replace the key, and default processing receives the replacement.
  m.WParam = key;
  return false;
}

// Over its own client area a control (or the graphic control under the pointer) with a
// Cursor of its own sets the pointer's shape.
bool TWinControl::SetCursorFor(TMessage& m) {
  // Acts only for this control's own window and only when the sign-extended low word of LParam is
  // HTCLIENT.
  if (!HandleAllocated() || wm::Hwnd::fromParam(m.WParam) != Handle() ||
      LResult(std::int16_t(wm::loWord(WParam(m.LParam)))) != wm::HTCLIENT) {
    return false;
  }
  TCursor cursor = ShownCursor();
  if (const TControl* graphic = ControlAtPos(ScreenToClient(Windows().cursorPos()), false, true)) {
    if (graphic->ShownCursor() != TCursor::crDefault) cursor = graphic->ShownCursor();
  }
  // With no specific cursor anywhere, default processing sets the pointer.
  if (cursor == TCursor::crDefault) return false;
  Windows().setCursorShape(CursorShapeOf(cursor));
  m.Result = 1;
  return true;
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case wm::WM_PAINT: PaintHandler(m); return;
    case wm::WM_ERASEBKGND:
      // A standard control erases itself; otherwise the background colour is filled and a result
      // of 1 marks the background as erased.
      if (fDefWndProc) break;
      if (gfx::DeviceContext* dc = wm::dcFromWParam(m.WParam)) dc->fillRect(ClientRect(), BackgroundColor());
      m.Result = 1;
      return;
    case wm::WM_WINDOWPOSCHANGED:
      // Default processing comes first, so the bounds read back are the final ones.
      DefaultHandler(m);
      UpdateBoundsFromWindow();
      return;
    case wm::WM_SETCURSOR:
      if (SetCursorFor(m)) return;
      break;
    case wm::WM_SETFOCUS:
      DefaultHandler(m);
      // The form learns of the focus change after the window has taken focus.
      if (TCustomForm* form = ParentForm()) form->FocusChanged(this);
      return;
    case wm::WM_KEYDOWN:
    case wm::WM_SYSKEYDOWN:
      if (HandleKeyDown(m)) return;
      // The menu key opens the context menu of the focused control (or of its parents).
      if (m.WParam == wm::VK_APPS) {
        Windows().sendMessage(Handle(), wm::WM_CONTEXTMENU, Handle().toWParam(), LParam(-1));
        return;
      }
      break;
    case wm::WM_KEYUP:
    case wm::WM_SYSKEYUP: {
      auto key = wm::VirtualKey(m.WParam);
      KeyUp(key, KeyShiftState(Windows()));
      // A KeyUp handler that sets the key to 0 swallows the message.
      if (key == 0) return;
      m.WParam = key;
      break;
    }
    case wm::WM_CHAR: {
      auto ch = char32_t(m.WParam);
      TCustomForm* form = ParentForm();
      // The form's preview can set the character to 0, which also stops this control's KeyPress.
      if (form != nullptr && form != this && form->KeyPreview()) static_cast<TWinControl*>(form)->KeyPress(ch);
      if (ch != 0) KeyPress(ch);
      if (ch == 0) return;
      m.WParam = ch;
      break;
    }
    case wm::WM_COMMAND:
    case wm::WM_NOTIFY:
    case wm::WM_HSCROLL:
    case wm::WM_VSCROLL:
    case wm::WM_CTLCOLORBTN:
    case wm::WM_CTLCOLOREDIT:
    case wm::WM_CTLCOLORSTATIC:
    case wm::WM_CTLCOLORLISTBOX:
      // Messages that are not reflected fall through to default processing.
      if (ReflectToChild(m)) return;
      break;
    case CN_CTLCOLORBTN:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORLISTBOX:
      // A disabled control keeps the greyed text colour its window proposes.
      if (gfx::DeviceContext* dc = wm::dcFromWParam(m.WParam); dc && Enabled()) dc->setTextColor(Font().Color());
      // The brush is kept in a member, so the pointer returned in Result stays valid after the
      // handler returns.
      fBrush = gfx::Brush::solid(BackgroundColor());
      m.Result = wm::pointerToLParam(&fBrush);
      return;
    case wm::WM_MOUSELEAVE:
      // Resetting the flag makes the next move ask for leave tracking again.
      fMouseInside = false;
      SetMouseControl(nullptr);
      Perform(CM_MOUSELEAVE);
      break;
    case CM_ENABLEDCHANGED:
      // Keeps the window's enabled state in step with the control's.
      if (fHandle) Windows().enableWindow(fHandle, Enabled());
      Invalidate();
      return;
    case CM_FONTCHANGED:
      SendFontToWindow();
      Invalidate();
      return;
    case CM_COLORCHANGED:
      // The whole tree of windows is invalidated and erased, so children that use the parent's
      // background pick up the new colour.
      if (fHandle) Windows().redrawWindow(fHandle, nullptr, wm::RDW_INVALIDATE | wm::RDW_ERASE | wm::RDW_ALLCHILDREN);
      return;
    default: break;
  }
  // Graphic children get mouse messages first. Otherwise a framework-only window with
  // csCaptureMouse holds capture from left button down to left button up.
  if (wm::isClientMouseMessage(m.Msg)) {
    if (RouteMouse(m)) return;
    if (!fDefWndProc && ControlStyle().Contains(TControlStyleFlag::csCaptureMouse)) {
      if (m.Msg == wm::WM_LBUTTONDOWN) Windows().setCapture(fHandle);
      if (m.Msg == wm::WM_LBUTTONUP && Windows().capture() == fHandle) Windows().releaseCapture();
    }
  }
  TControl::WndProc(m);
}

// ---- TCustomControl

void TCustomControl::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.classStyle = wm::CS_DBLCLKS;
}

void TCustomControl::PaintWindow(gfx::DeviceContext& dc) {
  // The canvas is bound to the context only while Paint runs, with the control's font, its
  // background brush and a black pen.
  fCanvas.SetHandle(&dc);
  fCanvas.Font().Assign(Font());
  fCanvas.Brush().SetColor(BackgroundColor());
  fCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  fCanvas.Pen().SetColor(clBlack);
  try {
    Paint();
  } catch (...) {
    // The context is unbound on failure too, so the canvas never keeps a context that has already
    // gone.
    fCanvas.SetHandle(nullptr);
    throw;
  }
  fCanvas.SetHandle(nullptr);
}

}  // namespace dz::fw
