/*
 * Builds a small desktop on a `WindowSystem`. It holds a main window with a tick counter panel and
 * a push button, a topmost note popup whose corners are cut away by a window region, a menu bar
 * and a context menu. The constructor registers the window classes before creating the windows,
 * because each creation names a registered class. A timer raises `ticks_` and repaints the
 * counter. The button and the File menu both send `kOpenDialogId` to `mainProc`, which runs the
 * dialog modally until its OK button makes the dialog destroy itself. The point accessors give
 * screen positions of the button, the main window's background, an open menu entry and the note's
 * caption.
 */
#include "tools/wm-demo/demo.h"

#include <cmath>
#include <string>

#include "platform/gfx/dc.h"
#include "platform/wm/menu_loop.h"

namespace dz::demo {
namespace {

using namespace dz::wm;

constexpr const char* kMainClass = "DemoMain";
constexpr const char* kCounterClass = "DemoCounter";
constexpr const char* kButtonClass = "DemoButton";
constexpr const char* kNoteClass = "DemoNote";
constexpr const char* kDialogClass = "DemoDialog";
// This is the only timer id `mainProc` acts on; other ids go to the default procedure.
constexpr std::uintptr_t kTickTimer = 1;
// Used both as the button's control id and as the menu entry's id, so a button click and the menu
// entry reach the same branch of `mainProc`.
constexpr int kOpenDialogId = 1;
constexpr int kCloseDialogId = 2;
constexpr int kNoteCornerRadius = 14;
// Swatch commands use id `kSwatchFirstId + index`, that is 20 to 23 for the four swatches.
constexpr unsigned kResetId = 10, kExitId = 11, kSwatchFirstId = 20;

struct Swatch {
  const char* name;
  gfx::ColorRef color;
};
// The index into this table is stored as each owner-drawn menu item's data and read back in
// `drawSwatch`.
constexpr Swatch kSwatches[] = {
    {"Navy", gfx::makeColorRef(0, 0, 128)}, {"Crimson", gfx::makeColorRef(200, 20, 60)},
    {"Forest", gfx::makeColorRef(34, 120, 34)}, {"Amber", gfx::makeColorRef(230, 150, 0)}};

// A rectangle of `size` with its corners rounded off, one row at a time.
gfx::Region roundedRegion(gfx::Size size, int radius) {
  // Starts with the full-width band between the top and bottom `radius` rows, then adds the corner
  // rows one by one.
  gfx::Region region(gfx::Rect{0, radius, size.width, size.height - radius});
  for (int i = 0; i < radius; ++i) {
    // The vertical distance from the centre of row i to the corner circle's centre.
    const double dy = radius - i - 0.5;
    // Radius 14, row 0: dy is 13.5, sqrt(196 - 182.25) is 3.71, so the inset is 10. Row 13: dy is
    // 0.5, so the inset rounds to 0.
    const int inset = int(std::lround(radius - std::sqrt(double(radius * radius) - dy * dy)));
    region |= gfx::Region(gfx::Rect{inset, i, size.width - inset, i + 1});
    // The same inset applied to the mirrored row counted from the bottom edge.
    region |= gfx::Region(gfx::Rect{inset, size.height - 1 - i, size.width - inset, size.height - i});
  }
  return region;
}

// A transparent background keeps the fills and gradients under the text visible.
void drawLines(gfx::DeviceContext& dc, gfx::Rect r, std::string_view text, unsigned format = gfx::TextFormat::Left) {
  dc.setBackgroundMode(gfx::BackgroundMode::Transparent);
  dc.drawText(text, r, format);
}

}  // namespace

// Classes must be registered before `createWindows` asks for them by name.
Demo::Demo(WindowSystem& ws, int tickMs) : ws_(ws), tickMs_(tickMs) {
  registerClasses();
  createWindows();
}

// The centre of the button's window rectangle, using integer halves.
gfx::Point Demo::buttonCentre() const {
  const gfx::Rect r = ws_.windowRect(button_);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Client point (380, 110) lies to the right of the counter and button children, where a
// right-click reaches `mainProc`.
gfx::Point Demo::mainBackground() const { return ws_.clientToScreen(main_, {380, 110}); }

// Uses the last window in `openMenuWindows`. It returns nothing when no menu is open or that menu
// has no rectangle for `position`.
std::optional<gfx::Point> Demo::openMenuEntry(int position) const {
  const std::vector<Hwnd> open = ws_.openMenuWindows();
  if (open.empty()) return std::nullopt;
  const std::optional<gfx::Rect> r = ws_.menuItemRect(open.back(), position);
  if (!r) return std::nullopt;
  return gfx::Point{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
}

// Half the small-caption height down from the window top, plus 3 pixels, falls inside the note's
// tool-window caption.
gfx::Point Demo::noteCaption() const {
  const gfx::Rect r = ws_.windowRect(note_);
  return {(r.left + r.right) / 2, r.top + ws_.systemMetric(SM_CYSMCAPTION) / 2 + 3};
}

void Demo::registerClasses() {
  auto add = [&](const char* name, gfx::ColorRef background, WindowProc proc) {
    WindowClass cls;
    cls.name = name;
    cls.background = background;
    cls.proc = std::move(proc);
    ws_.registerClass(std::move(cls));
  };
  // A class whose windows paint with `paint` and leave the rest to the default procedure.
  auto painted = [&](const char* name, gfx::ColorRef background, void (Demo::*paint)(Hwnd)) {
    // Captures `this` and the member pointer. Messages other than `WM_PAINT` go to the default
    // procedure.
    add(name, background, [this, paint](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
      if (m != WM_PAINT) return ws_.defWindowProc(h, m, w, l);
      (this->*paint)(h);
      return 0;
    });
  };
  add(kMainClass, gfx::clBtnFace, [this](Hwnd h, MessageId m, WParam w, LParam l) { return mainProc(h, m, w, l); });
  add(kButtonClass, gfx::clBtnFace, [this](Hwnd h, MessageId m, WParam w, LParam l) { return buttonProc(h, m, w, l); });
  painted(kCounterClass, gfx::clWindow, &Demo::paintCounter);
  painted(kNoteClass, gfx::systemColor(gfx::SystemColor::InfoBackground), &Demo::paintNote);
  // Dialogs paint their text and destroy themselves when their OK button sends `kCloseDialogId`.
  add(kDialogClass, gfx::clBtnFace, [this](Hwnd h, MessageId m, WParam w, LParam l) -> LResult {
    if (m == WM_PAINT) {
      paintDialog(h);
      return 0;
    }
    if (m == WM_COMMAND && loWord(w) == kCloseDialogId) {
      ws_.destroyWindow(h);
      return 0;
    }
    return ws_.defWindowProc(h, m, w, l);
  });
}

void Demo::createWindows() {
  main_ = ws_.createWindow(0, kMainClass, "wm-demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                           {100, 80, 620, 430}, {});
  counter_ = ws_.createWindow(WS_EX_CLIENTEDGE, kCounterClass, "", WS_CHILD | WS_VISIBLE, {16, 84, 196, 204}, main_);
  // Its control id `kOpenDialogId` is what `buttonProc` sends to the main window on a click.
  button_ = ws_.createWindow(0, kButtonClass, "Open a modal window", WS_CHILD | WS_VISIBLE, {16, 222, 216, 252},
                             main_, kOpenDialogId);
  // Created with no parent, so it is a separate top-level popup.
  note_ = ws_.createWindow(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kNoteClass, "Always on top",
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {440, 250, 760, 460}, {});
  // The region is built from the note's own window size, so the corners are cut relative to the
  // window's origin.
  ws_.setWindowRegion(note_, roundedRegion(ws_.windowRect(note_).size(), kNoteCornerRadius));
  createMenus();
  ws_.setActiveWindow(main_);
  // The timer starts last, after the menus and activation are in place.
  ws_.setTimer(main_, kTickTimer, tickMs_);
}

void Demo::createMenus() {
  MenuStore& menus = ws_.menus();
  const Hmenu file = menus.create();
  menus.append(file, menuEntry("&Open a modal window\tCtrl+O", kOpenDialogId));
  menus.append(file, menuEntry("&Reset the counter", kResetId));
  menus.append(file, menuEntry("", 0, MF_SEPARATOR));
  menus.append(file, menuEntry("E&xit\tAlt+F4", kExitId));
  const Hmenu colours = menus.create();
  for (unsigned i = 0; i < std::size(kSwatches); ++i) {
    // Owner-drawn, so `WM_MEASUREITEM` and `WM_DRAWITEM` in `mainProc` size and paint it.
    MenuItem swatch = menuEntry(kSwatches[i].name, kSwatchFirstId + i, MF_OWNERDRAW);
    swatch.data = i;
    menus.append(colours, std::move(swatch));
  }
  bar_ = menus.create();
  // The last argument attaches the File submenu to this bar entry.
  menus.append(bar_, menuEntry("&File", 0, MF_STRING, file));
  menus.append(bar_, menuEntry("&Colour", 0, MF_STRING, colours));
  ws_.setMenu(main_, bar_);

  // A second, separate set of swatch items for the context menu. Only its first item is created
  // checked.
  const Hmenu popupColours = menus.create();
  for (unsigned i = 0; i < std::size(kSwatches); ++i) {
    MenuItem swatch = menuEntry(kSwatches[i].name, kSwatchFirstId + i, MF_OWNERDRAW | (i == 0 ? MF_CHECKED : 0));
    swatch.data = i;
    menus.append(popupColours, std::move(swatch));
  }
  popup_ = menus.create();
  menus.append(popup_, menuEntry("&Reset the counter", kResetId));
  menus.append(popup_, menuEntry("Counter &colour", 0, MF_STRING, popupColours));
  menus.append(popup_, menuEntry("", 0, MF_SEPARATOR));
  menus.append(popup_, menuEntry("&Checked entry", 0, MF_CHECKED | MF_GRAYED));
  menus.append(popup_, menuEntry("&Disabled entry", 0, MF_GRAYED));
}

void Demo::measureSwatch(MeasureItemStruct& item) const {
  item.itemWidth = 110;
  item.itemHeight = 24;
}

// A colour swatch and its name; the selected one framed in the highlight colour.
void Demo::drawSwatch(const DrawItemStruct& item) const {
  // Skips items whose data is not a valid swatch index.
  if (item.itemData >= std::size(kSwatches)) return;
  gfx::DeviceContext& dc = *item.dc;
  const Swatch& swatch = kSwatches[item.itemData];
  const gfx::Rect r = item.rect;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  dc.fillRect(r, selected ? gfx::clHighlight : gfx::systemColor(gfx::SystemColor::Menu));
  // A 24-pixel-wide colour box, 4 pixels in from the top and bottom of the item, framed in button
  // text colour.
  dc.fillRect({r.left + 20, r.top + 4, r.left + 44, r.bottom - 4}, swatch.color);
  dc.frameRect({r.left + 20, r.top + 4, r.left + 44, r.bottom - 4}, gfx::Brush::solid(gfx::clBtnText));
  dc.setFont(ws_.settings().fonts().menu);
  dc.setTextColor(selected ? gfx::clHighlightText : gfx::clBtnText);
  gfx::Rect text{r.left + 52, r.top, r.right, r.bottom};
  drawLines(dc, text, swatch.name, gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
}

LResult Demo::mainProc(Hwnd h, MessageId m, WParam w, LParam l) {
  switch (m) {
    case WM_PAINT: paintMain(h); return 0;
    case WM_TIMER:
      // Ticks of any other timer go to the default procedure.
      if (w != kTickTimer) break;
      ++ticks_;
      ws_.invalidateRect(counter_);
      return 0;
    case WM_COMMAND: {
      const unsigned id = loWord(w);
      // The checks are independent. Id 0, sent by entries such as the submenu headers, matches
      // none of them.
      if (id == kOpenDialogId) openDialog();
      if (id == kResetId) ticks_ = 0;
      if (id == kExitId) ws_.sendMessage(h, WM_CLOSE);
      // The swatch range check maps, for example, id 22 to index 2, "Forest".
      if (id >= kSwatchFirstId && id < kSwatchFirstId + std::size(kSwatches)) {
        counterColor_ = kSwatches[id - kSwatchFirstId].color;
      }
      // The counter is repainted after every command, which covers both a reset and a colour
      // change.
      ws_.invalidateRect(counter_);
      return 0;
    }
    case WM_CONTEXTMENU:
      ws_.trackPopupMenu(popup_, 0, pointFromLParam(l), h);
      return 0;
    // Returning 1 reports that the owner-drawn item was measured (and, below, drawn).
    case WM_MEASUREITEM: measureSwatch(*pointerFromParam<MeasureItemStruct>(l)); return 1;
    case WM_DRAWITEM: drawSwatch(*pointerFromParam<DrawItemStruct>(l)); return 1;
    // Both menus are destroyed before the quit message is posted.
    case WM_DESTROY:
      ws_.menus().destroy(bar_);
      ws_.menus().destroy(popup_);
      ws_.postQuitMessage(0);
      return 0;
    default: break;
  }
  return ws_.defWindowProc(h, m, w, l);
}

// A push button: pressed while the mouse holds it, a command to its parent when released on it.
LResult Demo::buttonProc(Hwnd h, MessageId m, WParam w, LParam l) {
  switch (m) {
    case WM_PAINT: paintButton(h); return 0;
    case WM_LBUTTONDOWN:
      // Capture keeps mouse messages coming here after the pointer leaves the button.
      ws_.setCapture(h);
      ws_.invalidateRect(h);
      return 0;
    case WM_LBUTTONUP: {
      // A release without a matching press on this button is ignored.
      if (ws_.capture() != h) return 0;
      ws_.releaseCapture();
      ws_.invalidateRect(h);
      // The command is sent only when the release point, in client coordinates, is inside the
      // button.
      if (ws_.clientRect(h).contains(pointFromLParam(l))) {
        // The low word is the control id and the high word is 0; the button's handle goes in
        // lParam.
        ws_.sendMessage(ws_.parent(h), WM_COMMAND, makeWParam(unsigned(ws_.controlId(h)), 0), h.toLParam());
      }
      return 0;
    }
    default: return ws_.defWindowProc(h, m, w, l);
  }
}

void Demo::openDialog() {
  // Only one dialog exists at a time; a second request is ignored while it is alive.
  if (ws_.isWindow(dialog_)) return;
  const gfx::Rect owner = ws_.windowRect(main_);
  const gfx::Size size{320, 170};
  const gfx::Point at{owner.left + 230, owner.top + 70};  // beside the counter, which keeps counting
  dialog_ = ws_.createWindow(0, kDialogClass, "A modal window", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             {at.x, at.y, at.x + size.width, at.y + size.height}, main_);
  const gfx::Rect client = ws_.clientRect(dialog_);
  // The OK button sits 16 pixels in from the right and 14 from the bottom of the dialog's client
  // area.
  ws_.createWindow(0, kButtonClass, "OK", WS_CHILD | WS_VISIBLE,
                   {client.right - 96, client.bottom - 40, client.right - 16, client.bottom - 14}, dialog_,
                   kCloseDialogId);
  // Runs the modal loop for `dialog_` with a predicate that always returns false.
  ws_.runModal(dialog_, [] { return false; });
}

void Demo::paintMain(Hwnd h) {
  PaintInfo info;
  WindowDc dc = ws_.beginPaint(h, info);
  dc->setFont(ws_.settings().fonts().message);
  dc->setTextColor(gfx::clBtnText);
  drawLines(dc.dc(), {16, 12, 500, 80},
            "Drag a caption to move its window.\r\n"
            "The panel counts the ticks of a timer (every " + std::to_string(tickMs_) + " ms).\r\n"
            "The button opens a modal window; the ticks go on meanwhile.\r\n"
            "Right-click here for a menu; Alt+Space opens the system menu.");
}

void Demo::paintCounter(Hwnd h) {
  PaintInfo info;
  WindowDc dc = ws_.beginPaint(h, info);
  gfx::Rect r = ws_.clientRect(h);
  gfx::FontSpec big = ws_.settings().fonts().message;
  big.height = -48;
  big.weight = gfx::kWeightBold;
  dc->setFont(big);
  dc->setTextColor(counterColor_);
  drawLines(dc.dc(), r, std::to_string(ticks_), gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
  dc->setFont(ws_.settings().fonts().message);
  dc->setTextColor(gfx::clWindowText);
  // The "ticks" label takes a 20-pixel strip at the top, above the centred count.
  gfx::Rect label{r.left, r.top + 4, r.right, r.top + 24};
  drawLines(dc.dc(), label, "ticks", gfx::TextFormat::Center);
}

void Demo::paintNote(Hwnd h) {
  PaintInfo info;
  WindowDc dc = ws_.beginPaint(h, info);
  const gfx::Rect r = ws_.clientRect(h);
  // A vertical gradient from pale yellow to orange under the note's text.
  dc->gradientFill(r, gfx::makeColorRef(255, 255, 225), gfx::makeColorRef(255, 214, 140), gfx::GradientDirection::Vertical);
  dc->setFont(ws_.settings().fonts().message);
  dc->setTextColor(gfx::makeColorRef(64, 32, 0));
  drawLines(dc.dc(), r.inflated(-14, -14),
            "A topmost tool window: it stays above\r\nthe others, even the active one.\r\n\r\n"
            "Its corners are cut by its window region.");
}

void Demo::paintDialog(Hwnd h) {
  PaintInfo info;
  WindowDc dc = ws_.beginPaint(h, info);
  dc->setFont(ws_.settings().fonts().message);
  dc->setTextColor(gfx::clBtnText);
  drawLines(dc.dc(), {16, 14, 300, 100},
            "A modal loop runs here: the main window is disabled\r\nuntil this one closes, and its timer keeps ticking.");
}

void Demo::paintButton(Hwnd h) {
  PaintInfo info;
  WindowDc dc = ws_.beginPaint(h, info);
  gfx::Rect r = ws_.clientRect(h);
  // The button looks pressed only while it holds the capture and the cursor is inside it, so
  // dragging off it raises it again.
  const bool pressed = ws_.capture() == h && r.contains(ws_.screenToClient(h, ws_.cursorPos()));
  // Swapping the light and dark edges turns the raised frame into a sunken one.
  const gfx::ColorRef light = pressed ? gfx::clBtnShadow : gfx::clBtnHighlight;
  const gfx::ColorRef dark = pressed ? gfx::clBtnHighlight : gfx::systemColor(gfx::SystemColor::DarkShadow3D);
  dc->fillRect({r.left, r.top, r.right, r.top + 1}, light);
  dc->fillRect({r.left, r.top, r.left + 1, r.bottom}, light);
  dc->fillRect({r.left, r.bottom - 1, r.right, r.bottom}, dark);
  dc->fillRect({r.right - 1, r.top, r.right, r.bottom}, dark);
  dc->setFont(ws_.settings().fonts().message);
  dc->setTextColor(gfx::clBtnText);
  // The label moves one pixel right and down when pressed.
  if (pressed) r = r.offset(1, 1);
  drawLines(dc.dc(), r, ws_.windowText(h),
            gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
}

}  // namespace dz::demo
