#pragma once
// Window styles, class styles and the flags of the geometry, show and redraw calls.
#include <climits>
#include <cstdint>

#include "platform/wm/types.h"

namespace dz::wm {

// ---- window styles: the high 16 bits. The low 16 bits belong to the window's class (the
// standard controls and dialogs define their own meanings there).
constexpr std::uint32_t WS_OVERLAPPED = 0;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;   // sizing border
constexpr std::uint32_t WS_SYSMENU = 0x00080000;      // window icon and close button
constexpr std::uint32_t WS_HSCROLL = 0x00100000;      // room for a horizontal scroll bar
constexpr std::uint32_t WS_VSCROLL = 0x00200000;      // room for a vertical scroll bar
constexpr std::uint32_t WS_DLGFRAME = 0x00400000;     // fixed (dialog) border
constexpr std::uint32_t WS_BORDER = 0x00800000;       // thin line border
constexpr std::uint32_t WS_CAPTION = WS_BORDER | WS_DLGFRAME;  // both bits: a caption bar
constexpr std::uint32_t WS_MINIMIZEBOX = 0x01000000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x02000000;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x04000000;  // painting leaves the children out
constexpr std::uint32_t WS_CLIPSIBLINGS = 0x08000000;  // painting leaves higher siblings out
constexpr std::uint32_t WS_DISABLED = 0x10000000;
constexpr std::uint32_t WS_VISIBLE = 0x20000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr std::uint32_t WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// ---- extended window styles
constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;  // dialog frame, no icon
constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;        // above every window without it
constexpr std::uint32_t WS_EX_MDICHILD = 0x00000040;
constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;     // small caption
constexpr std::uint32_t WS_EX_WINDOWEDGE = 0x00000100;
constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200;     // sunken 2-pixel edge
constexpr std::uint32_t WS_EX_CONTEXTHELP = 0x00000400;    // help button in the caption
constexpr std::uint32_t WS_EX_RIGHT = 0x00001000;          // right-aligned content
constexpr std::uint32_t WS_EX_RTLREADING = 0x00002000;     // right-to-left reading order
constexpr std::uint32_t WS_EX_LAYOUTRTL = 0x00004000;      // right-to-left layout
constexpr std::uint32_t WS_EX_CONTROLPARENT = 0x00010000;
constexpr std::uint32_t WS_EX_STATICEDGE = 0x00020000;
constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
constexpr std::uint32_t WS_EX_LAYERED = 0x00080000;
constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;     // clicks do not activate it

// ---- class styles
constexpr std::uint32_t CS_DBLCLKS = 0x0008;  // the client area gets double-click messages

// Default position or size for createWindow.
constexpr int CW_USEDEFAULT = INT_MIN;

// ---- setWindowPos
constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOZORDER = 0x0004;
constexpr unsigned SWP_NOREDRAW = 0x0008;      // nothing is invalidated
constexpr unsigned SWP_NOACTIVATE = 0x0010;    // without it a top-level window is activated
constexpr unsigned SWP_FRAMECHANGED = 0x0020;  // recompute the client area (WM_NCCALCSIZE)
constexpr unsigned SWP_SHOWWINDOW = 0x0040;
constexpr unsigned SWP_HIDEWINDOW = 0x0080;
constexpr unsigned SWP_NOOWNERZORDER = 0x0200;
constexpr unsigned SWP_NOSENDCHANGING = 0x0400;  // no WM_WINDOWPOSCHANGING

// Special places in the z-order for setWindowPos (never handles of real windows).
constexpr Hwnd HWND_TOP{0};
constexpr Hwnd HWND_BOTTOM{1};
constexpr Hwnd HWND_TOPMOST{2};
constexpr Hwnd HWND_NOTOPMOST{3};

// ---- showWindow
enum ShowCommand {
  SW_HIDE,
  SW_SHOWNORMAL,       // show, activate, restore from minimised or maximised
  SW_SHOWMINIMIZED,    // minimise and activate
  SW_SHOWMAXIMIZED,    // maximise and activate
  SW_SHOWNOACTIVATE,   // show in the normal state without activating
  SW_SHOW,             // show in the current state and activate
  SW_MINIMIZE,         // minimise and activate the next window
  SW_SHOWMINNOACTIVE,  // minimise without activating
  SW_SHOWNA,           // show in the current state without activating
  SW_RESTORE,          // like SW_SHOWNORMAL
  SW_MAXIMIZE = SW_SHOWMAXIMIZED,
};

// The state of a top-level window.
enum class ShowState { Normal, Minimized, Maximized };

struct WindowPlacement {
  ShowState state = ShowState::Normal;
  gfx::Rect normalRect;  // the window rectangle in the normal state (parent coordinates)
};

// ---- redrawWindow
constexpr unsigned RDW_INVALIDATE = 0x0001;
constexpr unsigned RDW_ERASE = 0x0004;       // with RDW_INVALIDATE: erase the background first
constexpr unsigned RDW_VALIDATE = 0x0008;
constexpr unsigned RDW_NOERASE = 0x0020;     // with RDW_VALIDATE: drop a pending erase
constexpr unsigned RDW_NOCHILDREN = 0x0040;
constexpr unsigned RDW_ALLCHILDREN = 0x0080;
constexpr unsigned RDW_UPDATENOW = 0x0100;   // paint now instead of from the message loop
constexpr unsigned RDW_ERASENOW = 0x0200;    // treated like RDW_UPDATENOW
constexpr unsigned RDW_FRAME = 0x0400;       // the non-client area too
constexpr unsigned RDW_NOFRAME = 0x0800;     // with RDW_VALIDATE: keep a pending frame paint

// ---- trackMouseEvent
constexpr unsigned TME_LEAVE = 0x0002;
constexpr unsigned TME_NONCLIENT = 0x0010;
constexpr unsigned TME_CANCEL = 0x80000000u;

}  // namespace dz::wm
