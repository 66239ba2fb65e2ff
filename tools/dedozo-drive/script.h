#pragma once
// The script language of dedozo-drive: one step per line, blank lines and lines starting with
// '#' skipped.
//
//   wait MS                   the clock moves MS milliseconds, everything due runs
//   tick [N]                  N times: the clock moves to the market timer's next firing, which runs
//   click FORM.CONTROL        a left click at the control's centre
//   dblclick FORM.CONTROL [ROW]   a double click; on a list view at the centre of row ROW
//                             (0-based; -1: below the rows)
//   drag FORM.CONTROL DX DY   press at the centre, move by (DX, DY), release
//   type TEXT                 the characters of TEXT typed into the focused control
//   key NAME                  Enter, Escape, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End
//   answer OK|Yes|No          the button of that role in the topmost message box
//   answer TEXT               the button captioned TEXT in the topmost modal window
//   print FORM[.CONTROL]      the control's value; print dialog: the topmost message box
//   shot FILE.png             a picture of the whole screen
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wm/keys.h"

namespace dz::drive {

// A step that cannot be parsed or run, with its script line (0: none).
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message) : std::runtime_error(message), fLine(line) {}
  int Line() const { return fLine; }

 private:
  int fLine;
};

enum class Verb { Wait, Tick, Click, DblClick, Drag, Type, Key, Answer, Print, Shot };

struct Step {
  int line = 0;
  Verb verb = Verb::Wait;
  std::string target;          // FORM.CONTROL, "dialog", an answer, a file name or typed text
  std::int64_t count = 0;      // wait: milliseconds; tick: times
  std::optional<int> row;      // dblclick
  int dx = 0, dy = 0;          // drag
  wm::VirtualKey key = 0;      // key
};

// Every step of a script; ScriptError for the first line that is not a step.
std::vector<Step> ParseScript(std::string_view text);

// "2026-12-12T08:00:00.250Z" (fraction optional, 1 to 3 digits) as milliseconds since
// 1970-01-01T00:00:00Z; nothing for any other text or an impossible date.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);
// The inverse, always with three digits of milliseconds.
std::string FormatUtcTime(std::int64_t unixMs);

}  // namespace dz::drive
