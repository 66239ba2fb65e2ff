#pragma once
// The script language of dedozo-drive: one step per line, blank lines and lines starting with
// '#' skipped. The steps are listed in kScriptSteps below, which dedozo-drive --help prints.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/wm/keys.h"

namespace dz::drive {

inline constexpr std::string_view kScriptSteps =
    "  wait MS                   the clock moves MS milliseconds, everything due runs\n"
    "  tick [N]                  N times: the clock moves to the market timer's next firing, which runs\n"
    "  click FORM.CONTROL        a left click at the control's centre\n"
    "  rclick FORM.CONTROL       a right click at the control's centre\n"
    "  dblclick FORM.CONTROL [ROW]   a double click; on a list view at the centre of row ROW\n"
    "                            (0-based; -1: below the rows)\n"
    "  move FORM @X,Y            the pointer moves to a point of a window: window coordinates, the\n"
    "                            outer frame's top-left is 0,0 (FORM may be \"dialog\": the open\n"
    "                            message box)\n"
    "  click FORM @X,Y           a left click there (caption buttons, borders, the caption)\n"
    "  dblclick FORM @X,Y        a double click there\n"
    "  drag FORM.CONTROL DX DY   press at the centre, move by (DX, DY), release\n"
    "  type TEXT                 the characters of TEXT typed into the focused control\n"
    "  key [MOD+]NAME            Enter, Escape, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End,\n"
    "                            Space, Menu, F1..F12, A..Z, 0..9; held with the modifiers Alt, Shift,\n"
    "                            Ctrl (key Alt+Space, key Alt+F4, key Shift+Tab)\n"
    "  answer OK|Yes|No          the button of that role in the topmost message box\n"
    "  answer TEXT               the button captioned TEXT in the topmost modal window\n"
    "  print FORM[.CONTROL]      the control's value; print dialog: the topmost message box;\n"
    "                            print menu: the entries of the open menu, \"menu: ENTRY|ENTRY|-|ENTRY\"\n"
    "                            (a separator \"-\", a disabled entry in [brackets]) or \"menu: none\";\n"
    "                            print FORM.CONTROL:cursor: the pointer's shape over the control\n"
    "  choose TEXT               a click on the entry captioned TEXT of an open menu\n"
    "  print FORM:frame          \"FORM:frame: skinned L T R B\" (the border sizes) or \"FORM:frame: unskinned\"\n"
    "  print FORM:rect           \"FORM:rect: X Y W H client CW CH\" (the outer rectangle on the\n"
    "                            screen and the client size) or \"FORM:rect: hidden\"\n"
    "  shot FILE.png             a picture of the whole screen\n";

// A step that cannot be parsed or run, with its script line (0: none).
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message) : std::runtime_error(message), fLine(line) {}
  int Line() const { return fLine; }

 private:
  int fLine;
};

enum class Verb { Wait, Tick, Click, RClick, DblClick, Move, Drag, Type, Key, Answer, Print, Shot, Choose };

struct Step {
  int line = 0;
  Verb verb = Verb::Wait;
  std::string target;          // FORM.CONTROL, "dialog", an answer, a file name or typed text
  std::int64_t count = 0;      // wait: milliseconds; tick: times
  std::optional<int> row;      // dblclick
  std::optional<gfx::Point> at;  // move, click, dblclick: a point of a window (window coordinates)
  int dx = 0, dy = 0;          // drag
  wm::VirtualKey key = 0;      // key
  std::vector<wm::VirtualKey> modifiers;  // key: held down around it, in order
};

// Every step of a script; ScriptError for the first line that is not a step.
std::vector<Step> ParseScript(std::string_view text);

// "2026-12-12T08:00:00.250Z" (fraction optional, 1 to 3 digits) as milliseconds since
// 1970-01-01T00:00:00Z; nothing for any other text or an impossible date.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);
// The inverse, always with three digits of milliseconds.
std::string FormatUtcTime(std::int64_t unixMs);

}  // namespace dz::drive
