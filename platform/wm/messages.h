#pragma once
// Message numbers, their parameter values and the structures some of them point to.
//
// Ranges:
//   0x0000–0x03FF  window-system messages (this file)
//   0x0400–0x7FFF  WM_USER: private messages of window classes. The standard controls use
//                  0x0400–0x0FFF; the skin engine's private messages (0x3500–0x35FF) also live
//                  here, and nobody else assigns numbers in that block.
//   0x8000–0xAFFF  WM_APP: the application's own messages
//   0xB000–0xBFFF  the component framework's messages (its reflected notifications start at
//                  0xBC00: 0xBC00 + a window-system message number)
//   0xC000–0xFFFF  registered messages (WindowSystem::registerMessage)
//
// Parameters that are pointers point to the structures below (or to std::string for text,
// gfx::DeviceContext for device contexts); they are valid for the duration of the call.
#include <cstdint>
#include <string>

#include "platform/gfx/geometry.h"
#include "platform/wm/types.h"

namespace dz::wm {

// ---- life cycle
constexpr MessageId WM_NULL = 0x0000;
constexpr MessageId WM_NCCREATE = 0x0001;      // lParam CreateStruct*; return 0 to fail creation
constexpr MessageId WM_CREATE = 0x0002;        // lParam CreateStruct*; return -1 to fail creation
constexpr MessageId WM_DESTROY = 0x0003;
constexpr MessageId WM_NCDESTROY = 0x0004;     // the last message a window receives
constexpr MessageId WM_CLOSE = 0x0005;         // default: destroy the window
constexpr MessageId WM_QUIT = 0x0006;          // wParam exit code; never dispatched
constexpr MessageId WM_SHOWWINDOW = 0x0007;    // wParam 1 shown, 0 hidden
constexpr MessageId WM_ENABLE = 0x0008;        // wParam 1 enabled, 0 disabled
constexpr MessageId WM_STYLECHANGED = 0x0009;  // wParam GWL_STYLE or GWL_EXSTYLE, lParam StyleChange*
constexpr MessageId WM_CANCELMODE = 0x000A;    // default: release the capture
constexpr MessageId WM_CAPTURECHANGED = 0x000B;  // to the window losing the capture; lParam the new one

// ---- text, font, icons
constexpr MessageId WM_SETTEXT = 0x0010;        // lParam const std::string* (UTF-8)
constexpr MessageId WM_GETTEXT = 0x0011;        // lParam std::string* to fill; returns its length
constexpr MessageId WM_GETTEXTLENGTH = 0x0012;  // returns the text's length in bytes
constexpr MessageId WM_SETFONT = 0x0013;        // wParam const gfx::FontSpec* (0: default), lParam redraw
constexpr MessageId WM_GETFONT = 0x0014;        // returns const gfx::FontSpec* or 0 (default font)
constexpr MessageId WM_SETICON = 0x0015;        // wParam ICON_SMALL/ICON_BIG, lParam IconId; returns the previous
constexpr MessageId WM_GETICON = 0x0016;        // wParam ICON_SMALL/ICON_BIG; returns an IconId

// ---- geometry
constexpr MessageId WM_MOVE = 0x0020;            // lParam client origin (parent client coordinates)
constexpr MessageId WM_SIZE = 0x0021;            // wParam SIZE_*, lParam client size
constexpr MessageId WM_GETMINMAXINFO = 0x0022;   // lParam MinMaxInfo*
constexpr MessageId WM_WINDOWPOSCHANGING = 0x0023;  // lParam WindowPos* (may be changed)
constexpr MessageId WM_WINDOWPOSCHANGED = 0x0024;   // lParam WindowPos*; default sends WM_MOVE and WM_SIZE
constexpr MessageId WM_NCCALCSIZE = 0x0025;      // see NcCalcSizeParams
constexpr MessageId WM_ENTERSIZEMOVE = 0x0026;
constexpr MessageId WM_EXITSIZEMOVE = 0x0027;

// ---- painting
constexpr MessageId WM_PAINT = 0x0030;       // use beginPaint; a wParam device context paints into it
constexpr MessageId WM_ERASEBKGND = 0x0031;  // wParam gfx::DeviceContext*; return nonzero when erased
constexpr MessageId WM_NCPAINT = 0x0032;     // paint the frame (use a window device context)
constexpr MessageId WM_PRINT = 0x0033;       // wParam gfx::DeviceContext* (window coordinates), lParam PRF_*
constexpr MessageId WM_PRINTCLIENT = 0x0034; // wParam gfx::DeviceContext* (client coordinates), lParam PRF_*

// ---- activation and focus
constexpr MessageId WM_ACTIVATE = 0x0040;       // wParam WA_*, lParam the other window
constexpr MessageId WM_NCACTIVATE = 0x0041;     // wParam 1 active; default repaints the frame, returns 1
constexpr MessageId WM_MOUSEACTIVATE = 0x0042;  // wParam the top-level window, lParam hit-test code; returns MA_*
constexpr MessageId WM_SETFOCUS = 0x0043;       // wParam the window that lost the focus
constexpr MessageId WM_KILLFOCUS = 0x0044;      // wParam the window that gets the focus

// ---- commands and notifications between windows and their controls
constexpr MessageId WM_COMMAND = 0x0048;      // wParam makeWParam(id, code), lParam the control
constexpr MessageId WM_SYSCOMMAND = 0x0049;   // wParam SC_* (low 4 bits: detail), lParam screen point
constexpr MessageId WM_TIMER = 0x004A;        // wParam timer id
constexpr MessageId WM_HSCROLL = 0x004B;
constexpr MessageId WM_VSCROLL = 0x004C;
constexpr MessageId WM_CONTEXTMENU = 0x004D;  // wParam the window, lParam screen point
constexpr MessageId WM_NOTIFY = 0x004E;       // the framework reflects it as 0xBC4E
constexpr MessageId WM_DRAWITEM = 0x0050;
constexpr MessageId WM_MEASUREITEM = 0x0051;
constexpr MessageId WM_CTLCOLORBTN = 0x0052;     // wParam gfx::DeviceContext*, lParam the control
constexpr MessageId WM_CTLCOLOREDIT = 0x0053;
constexpr MessageId WM_CTLCOLORSTATIC = 0x0054;
constexpr MessageId WM_CTLCOLORLISTBOX = 0x0055;
// The menu loop (menu_loop.h) tells the owner window of the menus:
constexpr MessageId WM_INITMENUPOPUP = 0x0058;    // wParam the menu (Hmenu), lParam makeWParam(position, 1 for the system menu)
constexpr MessageId WM_MENUSELECT = 0x005A;       // wParam makeWParam(id, or position of an entry with a submenu, MF_* flags), lParam the menu; flags 0xFFFF and menu 0: closed
constexpr MessageId WM_UNINITMENUPOPUP = 0x005B;  // wParam the menu, lParam makeWParam(0, MF_SYSMENU for the system menu)
constexpr MessageId WM_ENTERMENULOOP = 0x005C;    // wParam 1 for a popup menu, 0 for a menu bar or the system menu
constexpr MessageId WM_EXITMENULOOP = 0x005D;     // wParam as WM_ENTERMENULOOP
constexpr MessageId WM_SETCURSOR = 0x005E;        // wParam the window under the pointer, lParam makeWParam(hit-test code, mouse message); nonzero: the shape is set
constexpr MessageId WM_HELP = 0x0059;
// 0x00AE is deliberately never sent: skinned windows eat it.

// ---- keyboard: wParam the virtual key (keys.h); lParam bit 30 the key was down before,
// bit 31 the key is being released. WM_CHAR: wParam a Unicode code point.
constexpr MessageId WM_KEYDOWN = 0x0100;
constexpr MessageId WM_KEYUP = 0x0101;
constexpr MessageId WM_CHAR = 0x0102;
constexpr MessageId WM_SYSKEYDOWN = 0x0103;  // with Alt held, or when no window has the focus
constexpr MessageId WM_SYSKEYUP = 0x0104;
constexpr MessageId WM_SYSCHAR = 0x0105;

// ---- mouse in the client area: wParam MK_* flags, lParam client point
constexpr MessageId WM_MOUSEMOVE = 0x0200;
constexpr MessageId WM_LBUTTONDOWN = 0x0201;
constexpr MessageId WM_LBUTTONUP = 0x0202;
constexpr MessageId WM_LBUTTONDBLCLK = 0x0203;  // only for classes with CS_DBLCLKS
constexpr MessageId WM_RBUTTONDOWN = 0x0204;
constexpr MessageId WM_RBUTTONUP = 0x0205;
constexpr MessageId WM_RBUTTONDBLCLK = 0x0206;
constexpr MessageId WM_MBUTTONDOWN = 0x0207;
constexpr MessageId WM_MBUTTONUP = 0x0208;
constexpr MessageId WM_MBUTTONDBLCLK = 0x0209;
constexpr MessageId WM_MOUSEWHEEL = 0x020A;  // wParam see wheelWParam, lParam screen point
constexpr MessageId WM_MOUSELEAVE = 0x020B;  // after trackMouseEvent(TME_LEAVE)

// ---- mouse in the non-client area: wParam hit-test code, lParam screen point
constexpr MessageId WM_NCHITTEST = 0x0210;  // lParam screen point; returns HT*
constexpr MessageId WM_NCMOUSEMOVE = 0x0211;
constexpr MessageId WM_NCLBUTTONDOWN = 0x0212;
constexpr MessageId WM_NCLBUTTONUP = 0x0213;
constexpr MessageId WM_NCLBUTTONDBLCLK = 0x0214;  // for every class
constexpr MessageId WM_NCRBUTTONDOWN = 0x0215;
constexpr MessageId WM_NCRBUTTONUP = 0x0216;
constexpr MessageId WM_NCRBUTTONDBLCLK = 0x0217;
constexpr MessageId WM_NCMBUTTONDOWN = 0x0218;
constexpr MessageId WM_NCMBUTTONUP = 0x0219;
constexpr MessageId WM_NCMBUTTONDBLCLK = 0x021A;
constexpr MessageId WM_NCMOUSELEAVE = 0x021B;  // after trackMouseEvent(TME_LEAVE | TME_NONCLIENT)

// ---- menu windows (class "#32768")
constexpr MessageId MN_GETHMENU = 0x01E1;  // returns the menu the window shows (Hmenu value)

constexpr MessageId WM_USER = 0x0400;
constexpr MessageId WM_APP = 0x8000;
constexpr MessageId kFrameworkMessageFirst = 0xB000;
constexpr MessageId kFrameworkMessageLast = 0xBFFF;
constexpr MessageId kRegisteredMessageFirst = 0xC000;
constexpr MessageId kRegisteredMessageLast = 0xFFFF;

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The client and non-client messages of one button action.
enum class ButtonAction { Down = 0, Up = 1, DoubleClick = 2 };
constexpr MessageId clientButtonMessage(MouseButton b, ButtonAction a) {
  return WM_LBUTTONDOWN + 3 * MessageId(b) + MessageId(a);
}
constexpr MessageId nonClientButtonMessage(MouseButton b, ButtonAction a) {
  return WM_NCLBUTTONDOWN + 3 * MessageId(b) + MessageId(a);
}
constexpr bool isClientMouseMessage(MessageId m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }
constexpr bool isNonClientMouseMessage(MessageId m) { return m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK; }
constexpr bool isKeyboardMessage(MessageId m) { return m >= WM_KEYDOWN && m <= WM_SYSCHAR; }

// ---- parameter values

// WM_ACTIVATE
constexpr WParam WA_INACTIVE = 0;
constexpr WParam WA_ACTIVE = 1;
constexpr WParam WA_CLICKACTIVE = 2;

// WM_SIZE
constexpr WParam SIZE_RESTORED = 0;
constexpr WParam SIZE_MINIMIZED = 1;
constexpr WParam SIZE_MAXIMIZED = 2;

// WM_MOUSEACTIVATE results
constexpr LResult MA_ACTIVATE = 1;
constexpr LResult MA_ACTIVATEANDEAT = 2;
constexpr LResult MA_NOACTIVATE = 3;
constexpr LResult MA_NOACTIVATEANDEAT = 4;

// WM_NCHITTEST results
constexpr LResult HTERROR = -2;        // nowhere, and the click is refused
constexpr LResult HTTRANSPARENT = -1;  // look at the windows beneath
constexpr LResult HTNOWHERE = 0;
constexpr LResult HTCLIENT = 1;
constexpr LResult HTCAPTION = 2;
constexpr LResult HTSYSMENU = 3;
constexpr LResult HTSIZE = 4;  // the size box between two scroll bars
constexpr LResult HTMENU = 5;
constexpr LResult HTHSCROLL = 6;
constexpr LResult HTVSCROLL = 7;
constexpr LResult HTMINBUTTON = 8;
constexpr LResult HTMAXBUTTON = 9;
constexpr LResult HTLEFT = 10;
constexpr LResult HTRIGHT = 11;
constexpr LResult HTTOP = 12;
constexpr LResult HTTOPLEFT = 13;
constexpr LResult HTTOPRIGHT = 14;
constexpr LResult HTBOTTOM = 15;
constexpr LResult HTBOTTOMLEFT = 16;
constexpr LResult HTBOTTOMRIGHT = 17;
constexpr LResult HTBORDER = 18;
constexpr LResult HTCLOSE = 20;
constexpr LResult HTHELP = 21;

// WM_SYSCOMMAND: the command is wParam & 0xFFF0; the low four bits carry a detail (SC_SIZE:
// the WMSZ_* edge; SC_MOVE: 2 when started by a press on the caption).
constexpr WParam SC_SIZE = 0xF000;
constexpr WParam SC_MOVE = 0xF010;
constexpr WParam SC_MINIMIZE = 0xF020;
constexpr WParam SC_MAXIMIZE = 0xF030;
constexpr WParam SC_RESTORE = 0xF040;
constexpr WParam SC_CLOSE = 0xF050;
constexpr WParam SC_NEXTWINDOW = 0xF060;
constexpr WParam SC_PREVWINDOW = 0xF070;
constexpr WParam SC_KEYMENU = 0xF080;    // lParam the character typed with Alt (0: the menu key)
constexpr WParam SC_MOUSEMENU = 0xF090;
constexpr WParam SC_CONTEXTHELP = 0xF0A0;
constexpr WParam kSysCommandMask = 0xFFF0;
constexpr WParam SC_MOVE_BY_CAPTION = 2;

// SC_SIZE edges
constexpr WParam WMSZ_LEFT = 1;
constexpr WParam WMSZ_RIGHT = 2;
constexpr WParam WMSZ_TOP = 3;
constexpr WParam WMSZ_TOPLEFT = 4;
constexpr WParam WMSZ_TOPRIGHT = 5;
constexpr WParam WMSZ_BOTTOM = 6;
constexpr WParam WMSZ_BOTTOMLEFT = 7;
constexpr WParam WMSZ_BOTTOMRIGHT = 8;

// WM_GETICON / WM_SETICON
constexpr WParam ICON_SMALL = 0;
constexpr WParam ICON_BIG = 1;

// WM_PRINT / WM_PRINTCLIENT
constexpr LParam PRF_CHECKVISIBLE = 0x01;
constexpr LParam PRF_NONCLIENT = 0x02;
constexpr LParam PRF_CLIENT = 0x04;
constexpr LParam PRF_ERASEBKGND = 0x08;
constexpr LParam PRF_CHILDREN = 0x10;

// Mouse message wParam flags
constexpr WParam MK_LBUTTON = 0x01;
constexpr WParam MK_RBUTTON = 0x02;
constexpr WParam MK_SHIFT = 0x04;
constexpr WParam MK_CONTROL = 0x08;
constexpr WParam MK_MBUTTON = 0x10;

// WM_MOUSEWHEEL: the low 16 bits are MK_* flags, the next 16 a signed delta (120 per notch).
constexpr WParam wheelWParam(WParam keys, int delta) { return makeWParam(unsigned(keys), unsigned(delta)); }
constexpr int wheelDelta(WParam w) { return int(std::int16_t(hiWord(w))); }

// WM_NCCALCSIZE result with wParam 1
constexpr LResult WVR_VALIDRECTS = 0x400;

// WM_STYLECHANGED wParam
constexpr WParam GWL_STYLE = 0;
constexpr WParam GWL_EXSTYLE = 1;

// ---- structures

// What createWindow was given; WM_NCCREATE, WM_CREATE and the creation hook see it. The hook
// may change the geometry and styles before the window is made.
struct CreateStruct {
  LParam createParams = 0;
  Hwnd parent;  // the parent of a child window, the owner of a top-level window
  int id = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::string windowName;
  std::string className;
};

// Proposed and applied changes of setWindowPos.
struct WindowPos {
  Hwnd hwnd;
  Hwnd insertAfter;
  int x = 0, y = 0, cx = 0, cy = 0;
  unsigned flags = 0;
};

// WM_NCCALCSIZE with wParam 1: rects[0] holds the proposed window rectangle (parent client
// coordinates) and is to be replaced by the client rectangle in the same coordinates;
// rects[1] is the old window rectangle, rects[2] the old client rectangle.
// With wParam 0, lParam points to a single Rect treated like rects[0].
struct NcCalcSizeParams {
  gfx::Rect rects[3];
  WindowPos* pos = nullptr;
};

struct MinMaxInfo {
  gfx::Size maxSize;        // size of a maximised window
  gfx::Point maxPosition;   // position of a maximised window
  gfx::Size minTrackSize;   // smallest size the sizing loop allows
  gfx::Size maxTrackSize;   // largest size the sizing loop allows
};

struct StyleChange {
  std::uint32_t oldStyle = 0;
  std::uint32_t newStyle = 0;
};

}  // namespace dz::wm
