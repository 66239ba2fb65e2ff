#pragma once
// The standard controls' messages, notifications, styles and the structures they pass.
//
// Message numbers live in the block the window system leaves to the standard controls
// (0x0400–0x0FFF), sixteen or more per control family. Notifications reach the parent as
//   WM_COMMAND  wParam makeWParam(control id, code), lParam the control (buttons, edits, combos);
//   WM_NOTIFY   wParam the control id, lParam a pointer to a structure that starts with a
//               NotifyHeader (list views, headers, up-downs, track-bar custom draw);
//   WM_HSCROLL / WM_VSCROLL  wParam scrollWParam(code, position), lParam the control
//               (track bars, up-downs) or 0 (a window's own scroll bars, sent to the window).
// Pointers in parameters are valid for the duration of the call.
//
// Fonts: WM_SETFONT takes a `const gfx::FontSpec*` in wParam (0 goes back to the default) and
// redraws when lParam is nonzero; the control keeps a copy. WM_GETFONT returns a pointer to
// that copy, or 0 while the control uses the default GUI font (the system's message font).
//
// Colours: before painting, labels, track bars and read-only or disabled edits send
// WM_CTLCOLORSTATIC, writable edits WM_CTLCOLOREDIT, the combo's list WM_CTLCOLORLISTBOX and
// buttons WM_CTLCOLORBTN to their parent, wParam the device context (its text colour is
// already set to the control's default), lParam the control. The parent may change the text
// colour and return a `const gfx::Brush*` for the background that outlives the call; 0 keeps
// the control's own background. Push buttons keep their face and take only the text colour.
#include <cstdint>
#include <string>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/wm/keys.h"
#include "platform/wm/messages.h"
#include "platform/wm/types.h"

namespace dz::gfx {
class DeviceContext;
}

namespace dz::controls {

using wm::Hwnd;
using wm::LParam;
using wm::LResult;
using wm::MessageId;
using wm::WParam;

// ---------------------------------------------------------------- common notifications

// The start of every WM_NOTIFY structure.
struct NotifyHeader {
  Hwnd from;
  int id = 0;
  int code = 0;
};

constexpr int NM_CLICK = 100;        // ListViewNotify: left click (item -1 below the rows)
constexpr int NM_DBLCLK = 101;       // ListViewNotify: left double click
constexpr int NM_RCLICK = 102;       // ListViewNotify: right click
constexpr int NM_RETURN = 103;       // NotifyHeader: Enter in a list view
constexpr int NM_SETFOCUS = 104;     // NotifyHeader
constexpr int NM_KILLFOCUS = 105;    // NotifyHeader
constexpr int NM_CUSTOMDRAW = 106;   // CustomDraw; returns CDRF_* flags

// Custom draw: a control asks its parent before painting (CDDS_PREPAINT); when the answer
// holds CDRF_NOTIFYITEMDRAW it asks again for each part (CDDS_ITEMPREPAINT) and leaves out
// the parts answered with CDRF_SKIPDEFAULT; CDRF_NOTIFYPOSTPAINT asks for a call after the
// part (CDDS_ITEMPOSTPAINT) or after the whole painting (CDDS_POSTPAINT).
struct CustomDraw {
  NotifyHeader hdr;
  unsigned stage = 0;             // CDDS_*
  gfx::DeviceContext* dc = nullptr;
  gfx::Rect rect;                 // the part (client coordinates)
  std::uintptr_t item = 0;        // which part (TBCD_* for track bars)
  unsigned itemState = 0;         // CDIS_*
};
constexpr unsigned CDDS_PREPAINT = 0x1;
constexpr unsigned CDDS_POSTPAINT = 0x2;
constexpr unsigned CDDS_ITEM = 0x100;
constexpr unsigned CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr unsigned CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr LResult CDRF_DODEFAULT = 0x0;
constexpr LResult CDRF_SKIPDEFAULT = 0x1;
constexpr LResult CDRF_NOTIFYPOSTPAINT = 0x2;
constexpr LResult CDRF_NOTIFYITEMDRAW = 0x4;
constexpr unsigned CDIS_SELECTED = 0x1;
constexpr unsigned CDIS_DISABLED = 0x2;
constexpr unsigned CDIS_FOCUS = 0x4;
constexpr unsigned CDIS_HOT = 0x8;

// Object states in ScrollBarInfo and ComboBoxInfo.
constexpr std::uint32_t STATE_SYSTEM_UNAVAILABLE = 0x1;
constexpr std::uint32_t STATE_SYSTEM_PRESSED = 0x8;
constexpr std::uint32_t STATE_SYSTEM_HOTTRACKED = 0x80;
constexpr std::uint32_t STATE_SYSTEM_INVISIBLE = 0x8000;

// ---------------------------------------------------------------- scrolling

// Codes of WM_HSCROLL and WM_VSCROLL (track bars name them TB_*, see below).
constexpr unsigned SB_LINEUP = 0;  // also left
constexpr unsigned SB_LINEDOWN = 1;
constexpr unsigned SB_PAGEUP = 2;
constexpr unsigned SB_PAGEDOWN = 3;
constexpr unsigned SB_THUMBPOSITION = 4;  // the thumb was released at the position
constexpr unsigned SB_THUMBTRACK = 5;     // the thumb is being dragged to the position
constexpr unsigned SB_TOP = 6;
constexpr unsigned SB_BOTTOM = 7;
constexpr unsigned SB_ENDSCROLL = 8;

// The code in the low 16 bits, a signed 32-bit position above them.
constexpr WParam scrollWParam(unsigned code, int position) {
  return WParam((std::uint64_t(std::uint32_t(position)) << 16) | (code & 0xFFFFu));
}
constexpr unsigned scrollCode(WParam w) { return unsigned(w & 0xFFFFu); }
constexpr int scrollPosition(WParam w) { return int(std::uint32_t(std::uint64_t(w) >> 16)); }

// A window's own scroll bars (list views; any control built on StandardScrollBars).
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

struct ScrollInfo {
  unsigned mask = 0;  // SIF_* : which fields to set or get
  int min = 0;
  int max = 0;
  int page = 0;       // 0: no page; the thumb's length follows it
  int pos = 0;
  int trackPos = 0;   // where the thumb is while it is dragged (get only)
};
constexpr unsigned SIF_RANGE = 0x1;
constexpr unsigned SIF_PAGE = 0x2;
constexpr unsigned SIF_POS = 0x4;
constexpr unsigned SIF_DISABLENOSCROLL = 0x8;  // set: keep a bar that cannot scroll, disabled
constexpr unsigned SIF_TRACKPOS = 0x10;
constexpr unsigned SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// What a scroll bar looks like now. Parts, in `state` order: 0 the bar, 1 the first arrow
// (up or left), 2 the track before the thumb, 3 the thumb, 4 the track after it, 5 the second
// arrow. STATE_SYSTEM_INVISIBLE on the bar: not shown; on the thumb: no thumb.
// STATE_SYSTEM_UNAVAILABLE: cannot scroll. STATE_SYSTEM_PRESSED: held by the tracking loop.
struct ScrollBarInfo {
  gfx::Rect bar;          // screen coordinates
  int arrowSize = 0;      // length of each arrow along the bar
  int thumbStart = 0;     // thumb from the start of the bar (pixels along it)
  int thumbEnd = 0;       // exclusive
  std::uint32_t state[6] = {};
};
constexpr int kScrollBarPartBar = 0;
constexpr int kScrollBarPartFirstArrow = 1;
constexpr int kScrollBarPartPageBefore = 2;
constexpr int kScrollBarPartThumb = 3;
constexpr int kScrollBarPartPageAfter = 4;
constexpr int kScrollBarPartSecondArrow = 5;

// Answered by windows with standard scroll bars. wParam SB_HORZ or SB_VERT.
constexpr MessageId SBM_SETSCROLLINFO = 0x0480;     // lParam const ScrollInfo*, returns the new position
constexpr MessageId SBM_GETSCROLLINFO = 0x0481;     // lParam ScrollInfo* (mask in), returns 1
constexpr MessageId SBM_GETSCROLLBARINFO = 0x0482;  // lParam ScrollBarInfo*, returns 1

// ---------------------------------------------------------------- button ("Button")

constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;  // the default button: a dark outer frame
constexpr std::uint32_t BS_GROUPBOX = 0x7;       // a captioned etched frame; takes no input
constexpr std::uint32_t BS_TYPEMASK = 0xF;
constexpr std::uint32_t BS_MULTILINE = 0x2000;   // the caption wraps; line breaks break

constexpr MessageId BM_CLICK = 0x0400;     // clicks as if pressed and released
constexpr MessageId BM_GETSTATE = 0x0401;  // returns BST_* flags
constexpr MessageId BM_SETSTATE = 0x0402;  // wParam 1 shows the button pushed, 0 released
constexpr MessageId BM_SETSTYLE = 0x0403;  // wParam the new type bits (BS_PUSHBUTTON / BS_DEFPUSHBUTTON), lParam redraw
constexpr unsigned BST_PUSHED = 0x4;
constexpr unsigned BST_FOCUS = 0x8;
constexpr unsigned BST_HOT = 0x200;

constexpr unsigned BN_CLICKED = 0;  // WM_COMMAND code

// ---------------------------------------------------------------- label ("Static")

constexpr std::uint32_t SS_LEFT = 0x0;
constexpr std::uint32_t SS_CENTER = 0x1;
constexpr std::uint32_t SS_RIGHT = 0x2;
constexpr std::uint32_t SS_ICON = 0x3;  // shows the icon of STM_SETICON instead of text
constexpr std::uint32_t SS_TYPEMASK = 0x1F;
constexpr std::uint32_t SS_NOPREFIX = 0x80;   // accepted; '&' is never special
constexpr std::uint32_t SS_NOWORDWRAP = 0x100;  // lines break only at line breaks

constexpr MessageId STM_SETICON = 0x0410;  // wParam IconId; returns the previous one
constexpr MessageId STM_GETICON = 0x0411;

// ---------------------------------------------------------------- single-line edit ("Edit")
// Positions are counted in characters (code points). Typed characters arrive as WM_CHAR:
// printable ones are inserted, 8 (Backspace) deletes backwards, other control characters are
// ignored; keys arrive as WM_KEYDOWN: arrows, Home, End (with Shift: extend the selection),
// Delete, Ctrl+A (select all).

constexpr std::uint32_t ES_LEFT = 0x0;
constexpr std::uint32_t ES_CENTER = 0x1;
constexpr std::uint32_t ES_RIGHT = 0x2;
constexpr std::uint32_t ES_PASSWORD = 0x20;   // shows every character as '*'
constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;  // accepted; the text always scrolls to the caret
constexpr std::uint32_t ES_NOHIDESEL = 0x100;   // the selection stays marked without the focus
constexpr std::uint32_t ES_READONLY = 0x800;
constexpr std::uint32_t ES_NUMBER = 0x2000;   // only the digits 0 to 9 can be typed

constexpr MessageId EM_GETSEL = 0x0420;       // wParam int* start, lParam int* end (either may be 0); returns makeWParam(start, end)
constexpr MessageId EM_SETSEL = 0x0421;       // wParam start, lParam end (-1: the end of the text); the caret goes to `end`
constexpr MessageId EM_REPLACESEL = 0x0422;   // lParam const std::string*
constexpr MessageId EM_SETREADONLY = 0x0423;  // wParam 1 read-only, 0 writable
constexpr MessageId EM_LIMITTEXT = 0x0424;    // wParam the most characters (0: no limit)
constexpr MessageId EM_GETLIMITTEXT = 0x0425;

constexpr unsigned EN_CHANGE = 1;     // the text changed (typing, deleting, WM_SETTEXT, EM_REPLACESEL)
constexpr unsigned EN_SETFOCUS = 2;
constexpr unsigned EN_KILLFOCUS = 3;
constexpr unsigned EN_MAXTEXT = 4;    // typed text did not fit the limit

// ---------------------------------------------------------------- drop-down list ("ComboBox")
// The window text is the selected item's text. Alt+Down or F4 opens the list; Up and Down
// change the selection (in the open list: the highlighted item); Enter takes the highlighted
// item, Escape closes without taking it.

constexpr std::uint32_t CBS_DROPDOWNLIST = 0x3;  // the one kind there is

constexpr MessageId CB_ADDSTRING = 0x0440;     // lParam const std::string*; returns the index
constexpr MessageId CB_INSERTSTRING = 0x0441;  // wParam index (-1: the end), lParam const std::string*
constexpr MessageId CB_DELETESTRING = 0x0442;  // wParam index; returns the count left, -1 for a bad index
constexpr MessageId CB_RESETCONTENT = 0x0443;
constexpr MessageId CB_GETCOUNT = 0x0444;
constexpr MessageId CB_GETCURSEL = 0x0445;     // -1: nothing selected
constexpr MessageId CB_SETCURSEL = 0x0446;     // wParam index (-1: none); returns it, -1 for a bad index
constexpr MessageId CB_GETLBTEXT = 0x0447;     // wParam index, lParam std::string*; returns the length, -1 for a bad index
constexpr MessageId CB_SHOWDROPDOWN = 0x0448;  // wParam 1 open, 0 close
constexpr MessageId CB_GETDROPPEDSTATE = 0x0449;
constexpr MessageId CB_GETCOMBOBOXINFO = 0x044A;  // lParam ComboBoxInfo*; returns 1
constexpr MessageId CB_GETITEMHEIGHT = 0x044B;

struct ComboBoxInfo {
  gfx::Rect item;             // the text area (client coordinates)
  gfx::Rect button;           // the drop-down button (client coordinates)
  std::uint32_t buttonState = 0;  // STATE_SYSTEM_PRESSED; STATE_SYSTEM_INVISIBLE when the box is too small for a button
  Hwnd combo;
  Hwnd edit;                  // none for a drop-down list
  Hwnd list;                  // the popup list window
};

constexpr unsigned CBN_SELCHANGE = 1;  // the user chose another item
constexpr unsigned CBN_SETFOCUS = 2;
constexpr unsigned CBN_KILLFOCUS = 3;
constexpr unsigned CBN_DROPDOWN = 4;   // the list is about to open
constexpr unsigned CBN_CLOSEUP = 5;    // the list closed

// ---------------------------------------------------------------- up-down ("msctls_updown32")
// Each click of an arrow (and each auto-repeat step while it is held) sends UDN_DELTAPOS with
// the direction in `delta` (+1 up or right, -1 down or left); unless the parent returns
// nonzero the position moves by `delta` within the range (wrapping with UDS_WRAP), and then
// WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION and the position follows.

constexpr std::uint32_t UDS_WRAP = 0x1;
constexpr std::uint32_t UDS_ARROWKEYS = 0x20;  // Up and Down (Left and Right) keys click
constexpr std::uint32_t UDS_HORZ = 0x40;       // left and right arrows

constexpr MessageId UDM_SETRANGE = 0x0460;  // wParam min, lParam max (as signed values)
constexpr MessageId UDM_GETRANGE = 0x0461;  // wParam int* min, lParam int* max
constexpr MessageId UDM_SETPOS = 0x0462;    // lParam the position (clamped); returns the previous one
constexpr MessageId UDM_GETPOS = 0x0463;
constexpr MessageId UDM_GETPRESSED = 0x0464;  // which half is held: 0 none, 1 up/right, 2 down/left

struct UpDownNotify {
  NotifyHeader hdr;
  int pos = 0;    // the position before the step
  int delta = 0;  // +1 or -1
};
constexpr int UDN_DELTAPOS = 400;  // returns nonzero to refuse the step

// ---------------------------------------------------------------- header ("SysHeader32")

constexpr std::uint32_t HDS_BUTTONS = 0x2;  // sections press like buttons and report clicks

constexpr int HDF_LEFT = 0;
constexpr int HDF_RIGHT = 1;
constexpr int HDF_CENTER = 2;

struct HeaderItem {
  std::string text;
  int width = 0;
  int format = HDF_LEFT;
};

constexpr MessageId HDM_GETITEMCOUNT = 0x04A0;
constexpr MessageId HDM_INSERTITEM = 0x04A1;   // wParam index (past the end: append), lParam const HeaderItem*; returns the index
constexpr MessageId HDM_DELETEITEM = 0x04A2;   // wParam index
constexpr MessageId HDM_GETITEM = 0x04A3;      // wParam index, lParam HeaderItem*
constexpr MessageId HDM_SETITEM = 0x04A4;      // wParam index, lParam const HeaderItem*
constexpr MessageId HDM_GETITEMRECT = 0x04A5;  // wParam index, lParam gfx::Rect* (client coordinates)
constexpr MessageId HDM_HITTEST = 0x04A6;      // lParam HeaderHitTest*; returns the section or -1
constexpr MessageId HDM_GETPRESSED = 0x04A7;   // the section shown pressed, or -1

struct HeaderHitTest {
  gfx::Point pt;     // client coordinates (in)
  int item = -1;     // the section (out)
  bool onDivider = false;  // on the sizing edge at the section's right end (out)
};

struct HeaderNotify {
  NotifyHeader hdr;
  int item = -1;
  int width = 0;  // the section's width (track and change notifications)
};
constexpr int HDN_ITEMCLICK = 300;    // a section was clicked
constexpr int HDN_BEGINTRACK = 301;   // a divider drag starts; nonzero refuses it
constexpr int HDN_TRACK = 302;        // the width while dragging
constexpr int HDN_ENDTRACK = 303;
constexpr int HDN_ITEMCHANGED = 304;  // a section's width, text or format changed

// ---------------------------------------------------------------- list view ("SysListView32")
// Report mode only: a header child on top, rows of text cells below. Vertical scrolling is
// by rows, horizontal by pixels, with the window's own scroll bars (SBM_* above) that appear
// when the rows or columns do not fit.

constexpr std::uint32_t LVS_REPORT = 0x1;          // accepted; report mode is the only one
constexpr std::uint32_t LVS_SINGLESEL = 0x4;
constexpr std::uint32_t LVS_SHOWSELALWAYS = 0x8;   // selected rows stay marked without the focus
constexpr std::uint32_t LVS_NOCOLUMNHEADER = 0x4000;
constexpr std::uint32_t LVS_NOSORTHEADER = 0x8000;  // header sections do not act as buttons

constexpr std::uint32_t LVS_EX_GRIDLINES = 0x1;
constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x20;  // the whole row is marked, not just the first cell

constexpr int LVCFMT_LEFT = HDF_LEFT;
constexpr int LVCFMT_RIGHT = HDF_RIGHT;
constexpr int LVCFMT_CENTER = HDF_CENTER;

constexpr unsigned LVIS_FOCUSED = 0x1;
constexpr unsigned LVIS_SELECTED = 0x2;

constexpr unsigned LVNI_ALL = 0x0;
constexpr unsigned LVNI_FOCUSED = 0x1;
constexpr unsigned LVNI_SELECTED = 0x2;

constexpr unsigned LVHT_NOWHERE = 0x1;     // inside the client area, on no row
constexpr unsigned LVHT_ONITEM = 0x2;
constexpr unsigned LVHT_ABOVE = 0x8;
constexpr unsigned LVHT_BELOW = 0x10;
constexpr unsigned LVHT_TORIGHT = 0x20;
constexpr unsigned LVHT_TOLEFT = 0x40;

struct ListViewColumn {
  std::string text;
  int width = 50;
  int format = LVCFMT_LEFT;
};

struct ListViewText {
  int subItem = 0;   // the cell (column) index
  std::string text;  // in for LVM_SETITEMTEXT, out for LVM_GETITEMTEXT
};

struct ListViewState {
  unsigned state = 0;
  unsigned mask = 0;  // the LVIS_* bits to change
};

struct ListViewHitTest {
  gfx::Point pt;    // client coordinates (in)
  unsigned flags = 0;  // LVHT_* (out)
  int item = -1;    // the row (out)
  int subItem = -1;  // the cell (out); -1 right of the last column
};

// Every list-view notification: NM_CLICK, NM_DBLCLK and NM_RCLICK carry the row and cell
// under the mouse (-1 when none) and the point; LVN_ITEMCHANGED the row and its old and new
// LVIS_* states; LVN_COLUMNCLICK the column in `subItem`; LVN_KEYDOWN the key.
struct ListViewNotify {
  NotifyHeader hdr;
  int item = -1;
  int subItem = -1;
  unsigned oldState = 0;
  unsigned newState = 0;
  gfx::Point point;
  wm::VirtualKey key = 0;
};
constexpr int LVN_ITEMCHANGED = 200;
constexpr int LVN_COLUMNCLICK = 201;
constexpr int LVN_KEYDOWN = 202;

constexpr MessageId LVM_GETITEMCOUNT = 0x0500;
constexpr MessageId LVM_INSERTITEM = 0x0501;     // wParam index (past the end: append), lParam const std::string* first cell; returns the index
constexpr MessageId LVM_DELETEITEM = 0x0502;     // wParam index
constexpr MessageId LVM_DELETEALLITEMS = 0x0503;
constexpr MessageId LVM_SETITEMTEXT = 0x0504;    // wParam row, lParam const ListViewText*
constexpr MessageId LVM_GETITEMTEXT = 0x0505;    // wParam row, lParam ListViewText*; returns the length, -1 for a bad cell
constexpr MessageId LVM_INSERTCOLUMN = 0x0506;   // wParam index, lParam const ListViewColumn*; returns the index
constexpr MessageId LVM_DELETECOLUMN = 0x0507;   // wParam index
constexpr MessageId LVM_GETCOLUMN = 0x0508;      // wParam index, lParam ListViewColumn*
constexpr MessageId LVM_SETCOLUMN = 0x0509;      // wParam index, lParam const ListViewColumn*
constexpr MessageId LVM_GETCOLUMNWIDTH = 0x050A;  // wParam index
constexpr MessageId LVM_SETCOLUMNWIDTH = 0x050B;  // wParam index, lParam width
constexpr MessageId LVM_GETCOLUMNCOUNT = 0x050C;
constexpr MessageId LVM_GETITEMSTATE = 0x050D;   // wParam row, lParam mask; returns the state
constexpr MessageId LVM_SETITEMSTATE = 0x050E;   // wParam row (-1: every row), lParam const ListViewState*
constexpr MessageId LVM_GETNEXTITEM = 0x050F;    // wParam the row to start after (-1: from the top), lParam LVNI_*; returns the row or -1
constexpr MessageId LVM_GETSELECTEDCOUNT = 0x0510;
constexpr MessageId LVM_HITTEST = 0x0511;        // lParam ListViewHitTest*; returns the row or -1
constexpr MessageId LVM_GETITEMRECT = 0x0512;    // wParam row, lParam gfx::Rect* (client coordinates)
constexpr MessageId LVM_ENSUREVISIBLE = 0x0513;  // wParam row
constexpr MessageId LVM_GETTOPINDEX = 0x0514;
constexpr MessageId LVM_GETCOUNTPERPAGE = 0x0515;  // rows that fit wholly
constexpr MessageId LVM_SCROLL = 0x0516;         // wParam dx pixels, lParam dy pixels (rounded to rows)
constexpr MessageId LVM_GETHEADER = 0x0517;      // returns the header's handle
constexpr MessageId LVM_SETEXTENDEDSTYLE = 0x0518;  // wParam mask, lParam LVS_EX_* bits; returns the previous
constexpr MessageId LVM_GETEXTENDEDSTYLE = 0x0519;

// ---------------------------------------------------------------- track bar ("msctls_trackbar32")
// Position changes reach the parent as WM_HSCROLL (WM_VSCROLL with TBS_VERT) with a TB_* code
// and the new position: keys send the line, page, top and bottom codes and TB_ENDTRACK on
// release; a page click repeats while held; dragging the thumb sends TB_THUMBTRACK and, on
// release, TB_THUMBPOSITION; TB_ENDTRACK ends every mouse action. Painting asks the parent
// for custom draw (NM_CUSTOMDRAW) with the parts TBCD_TICS, TBCD_CHANNEL and TBCD_THUMB.

constexpr std::uint32_t TBS_AUTOTICKS = 0x1;  // a tic at every TBM_SETTICFREQ step
constexpr std::uint32_t TBS_VERT = 0x2;
constexpr std::uint32_t TBS_TOP = 0x4;        // tics above (left of a vertical bar) instead of below
constexpr std::uint32_t TBS_LEFT = TBS_TOP;
constexpr std::uint32_t TBS_BOTH = 0x8;       // tics on both sides, a plain rectangular thumb
constexpr std::uint32_t TBS_NOTICKS = 0x10;

constexpr unsigned TB_LINEUP = SB_LINEUP;
constexpr unsigned TB_LINEDOWN = SB_LINEDOWN;
constexpr unsigned TB_PAGEUP = SB_PAGEUP;
constexpr unsigned TB_PAGEDOWN = SB_PAGEDOWN;
constexpr unsigned TB_THUMBPOSITION = SB_THUMBPOSITION;
constexpr unsigned TB_THUMBTRACK = SB_THUMBTRACK;
constexpr unsigned TB_TOP = SB_TOP;
constexpr unsigned TB_BOTTOM = SB_BOTTOM;
constexpr unsigned TB_ENDTRACK = SB_ENDSCROLL;

constexpr std::uintptr_t TBCD_TICS = 1;
constexpr std::uintptr_t TBCD_THUMB = 2;
constexpr std::uintptr_t TBCD_CHANNEL = 3;

constexpr MessageId TBM_GETPOS = 0x0540;
constexpr MessageId TBM_SETPOS = 0x0541;       // wParam redraw, lParam position (clamped)
constexpr MessageId TBM_SETRANGEMIN = 0x0542;  // wParam redraw, lParam min
constexpr MessageId TBM_SETRANGEMAX = 0x0543;  // wParam redraw, lParam max
constexpr MessageId TBM_GETRANGEMIN = 0x0544;
constexpr MessageId TBM_GETRANGEMAX = 0x0545;
constexpr MessageId TBM_SETLINESIZE = 0x0546;  // lParam size; returns the previous
constexpr MessageId TBM_GETLINESIZE = 0x0547;
constexpr MessageId TBM_SETPAGESIZE = 0x0548;  // lParam size; returns the previous
constexpr MessageId TBM_GETPAGESIZE = 0x0549;
constexpr MessageId TBM_SETTICFREQ = 0x054A;   // wParam step
constexpr MessageId TBM_GETCHANNELRECT = 0x054B;  // lParam gfx::Rect* (client coordinates)
constexpr MessageId TBM_GETTHUMBRECT = 0x054C;    // lParam gfx::Rect* (client coordinates)

// ---------------------------------------------------------------- status bar ("msctls_statusbar32")
// Parts are given by their right edges (-1: to the bar's right end). Text and a drawing style
// per part; in simple mode one text (part SB_SIMPLEID) spans the bar.

constexpr std::uint32_t SBARS_SIZEGRIP = 0x100;  // a grip in the bottom-right corner sizes the top-level window

constexpr int SB_SIMPLEID = 0xFF;
constexpr unsigned SBT_NOBORDERS = 0x100;   // no bevel
constexpr unsigned SBT_POPOUT = 0x200;      // a raised bevel instead of the lowered one
constexpr unsigned SBT_OWNERDRAW = 0x1000;  // no text is drawn; the owner paints over the part
constexpr unsigned SBT_CENTER = 0x10000;    // the text centred
constexpr unsigned SBT_RIGHT = 0x20000;     // the text right-aligned

constexpr MessageId SB_SETPARTS = 0x0560;  // wParam count, lParam const int* right edges
constexpr MessageId SB_GETPARTS = 0x0561;  // wParam how many to copy, lParam int* (may be 0); returns the count
constexpr MessageId SB_SETTEXT = 0x0562;   // wParam part | SBT_* flags, lParam const std::string*
constexpr MessageId SB_GETTEXT = 0x0563;   // wParam part, lParam std::string*; returns makeWParam(length, flags >> 8)
constexpr MessageId SB_GETRECT = 0x0564;   // wParam part, lParam gfx::Rect* (client coordinates)
constexpr MessageId SB_SIMPLE = 0x0565;    // wParam 1 simple mode, 0 parts
constexpr MessageId SB_ISSIMPLE = 0x0566;
constexpr MessageId SB_GETSTYLE = 0x0567;  // wParam part; returns its SBT_* flags

// ---------------------------------------------------------------- tooltip ("tooltips_class32")
// A topmost popup that is never activated. Its tools are areas of other windows: after the
// pointer rests in one for the initial delay the tip shows near the pointer, and it hides
// when the pointer leaves the tool, on a click, or after the auto-pop delay. With TTF_SUBCLASS
// the tool window is subclassed so its mouse messages reach the tip; otherwise the owner
// passes them on with TTM_RELAYEVENT.

constexpr std::uint32_t TTS_ALWAYSTIP = 0x1;  // also while the tool's window is inactive
constexpr std::uint32_t TTS_NOPREFIX = 0x2;   // accepted; '&' is never special
constexpr std::uint32_t TTS_BALLOON = 0x40;   // a balloon with a stem pointing at the pointer

constexpr unsigned TTF_IDISHWND = 0x1;  // the tool is the window `id` names, its whole client area
constexpr unsigned TTF_SUBCLASS = 0x10;

constexpr int TTI_NONE = 0;
constexpr int TTI_INFO = 1;
constexpr int TTI_WARNING = 2;
constexpr int TTI_ERROR = 3;

constexpr int TTDT_INITIAL = 0;
constexpr int TTDT_AUTOPOP = 1;

struct ToolInfo {
  unsigned flags = 0;   // TTF_*
  Hwnd hwnd;            // the window the tool's area is in
  std::uintptr_t id = 0;  // with TTF_IDISHWND a window handle's value
  gfx::Rect rect;       // the area in hwnd's client coordinates (without TTF_IDISHWND)
  std::string text;     // UTF-8; CR LF (or a lone CR or LF) breaks lines
};

constexpr MessageId TTM_ADDTOOL = 0x0580;         // lParam const ToolInfo*; returns 1, 0 for a dead window
constexpr MessageId TTM_DELTOOL = 0x0581;         // lParam const ToolInfo* (hwnd and id name it)
constexpr MessageId TTM_UPDATETIPTEXT = 0x0582;   // lParam const ToolInfo* (hwnd, id, text)
constexpr MessageId TTM_GETTOOLCOUNT = 0x0583;
constexpr MessageId TTM_SETTITLE = 0x0584;        // wParam TTI_* icon, lParam const std::string*; 0 for an unknown icon
constexpr MessageId TTM_SETTIPBKCOLOR = 0x0585;   // wParam ColorRef
constexpr MessageId TTM_SETTIPTEXTCOLOR = 0x0586;  // wParam ColorRef
constexpr MessageId TTM_GETTIPBKCOLOR = 0x0587;
constexpr MessageId TTM_GETTIPTEXTCOLOR = 0x0588;
constexpr MessageId TTM_SETMAXTIPWIDTH = 0x0589;  // lParam width in pixels (-1: lines do not wrap); returns the previous
constexpr MessageId TTM_SETDELAYTIME = 0x058A;    // wParam TTDT_*, lParam milliseconds
constexpr MessageId TTM_ACTIVATE = 0x058B;        // wParam 0 stops showing tips, 1 resumes
constexpr MessageId TTM_POP = 0x058C;             // hides the tip
constexpr MessageId TTM_RELAYEVENT = 0x058D;      // lParam const wm::Message* of a tool window's mouse message

// ---------------------------------------------------------------- dialogs ("#32770")
// A dialog window ends when a push-button child is clicked (the result is that button's id)
// or on DM_ENDDIALOG; WM_CLOSE ends it with the close id given at creation (0: closing is
// refused). runDialog (dialog.h) runs one modally.

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr MessageId DM_ENDDIALOG = 0x05A0;  // wParam the result
constexpr MessageId DM_GETRESULT = 0x05A1;  // the result, or kDialogRunning
constexpr LResult kDialogRunning = -1;

}  // namespace dz::controls
