/*
 * Turns script text into Step values line by line, and converts between UTC timestamp text and
 * Unix milliseconds. ParseScript splits the text at newlines, trims each line, skips blanks and
 * '#' lines, and hands the first word and the rest to a LineParser. The LineParser checks the
 * argument count and the ranges for its verb and throws ScriptError with the line number on the
 * first problem. ParseUtcTime checks a fixed-width layout and the calendar before DaysFromCivil
 * turns the date into a day count, and FormatUtcTime goes back through wm::dateTimeFromUnixMs.
 */
#include "tools/dedozo-drive/script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>
#include <limits>

#include "platform/wm/clock.h"

namespace dz::drive {
namespace {

constexpr std::int64_t kMaxWaitMs = std::int64_t(1000) * 60 * 60 * 24 * 366;  // a year of virtual time
// wait accepts 0 to kMaxWaitMs and tick 1 to kMaxTicks; any other value makes Number fail, with
// the range in the message.
constexpr std::int64_t kMaxTicks = 100000;

// Spaces and tabs are trimmed at both ends, and a trailing '\r' is dropped too, so a script with
// CRLF line ends parses like one with LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first word and the rest of the line after it (trimmed).
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
  s = Trim(s);
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  // For "  click  A.B " the result is ("click", "A.B"); with no second word the rest is empty.
  return {s.substr(0, end), Trim(s.substr(end))};
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  // The loop stops at the first empty word, which SplitWord gives only when the trimmed rest is
  // empty.
  for (auto [word, rest] = SplitWord(s); !word.empty(); std::tie(word, rest) = SplitWord(rest)) words.push_back(word);
  return words;
}

std::optional<std::int64_t> Integer(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "12ms", "" and "+5" give nothing; a value too large for
  // int64 also sets an error and gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<wm::VirtualKey> KeyByName(std::string_view name) {
  struct Entry {
    std::string_view name;
    wm::VirtualKey key;
  };
  static constexpr Entry kKeys[] = {
      {"Enter", wm::VK_RETURN}, {"Escape", wm::VK_ESCAPE}, {"Tab", wm::VK_TAB},   {"Backspace", wm::VK_BACK},
      {"Delete", wm::VK_DELETE}, {"Left", wm::VK_LEFT},    {"Right", wm::VK_RIGHT}, {"Up", wm::VK_UP},
      {"Down", wm::VK_DOWN},     {"Home", wm::VK_HOME},    {"End", wm::VK_END},     {"Space", wm::VK_SPACE},
      {"Menu", wm::VK_APPS}};
  for (const Entry& e : kKeys) {
    if (e.name == name) return e.key;
  }
  // A letter or digit name must be one upper-case character, taken as an offset from VK_A or VK_0:
  // "C" gives VK_A + 2.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return wm::VK_A + wm::VirtualKey(name[0] - 'A');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return wm::VK_0 + wm::VirtualKey(name[0] - '0');
  // "F10" parses "10" and gives VK_F1 + 9; "F0" and "F13" give nothing, and a lone "F" has already
  // matched as a letter above.
  if (name.size() >= 2 && name[0] == 'F') {
    const std::optional<std::int64_t> n = Integer(name.substr(1));
    if (n && *n >= 1 && *n <= 12) return wm::VK_F1 + wm::VirtualKey(*n - 1);
  }
  return std::nullopt;
}

std::optional<wm::VirtualKey> ModifierByName(std::string_view name) {
  if (name == "Alt") return wm::VK_MENU;
  if (name == "Shift") return wm::VK_SHIFT;
  if (name == "Ctrl") return wm::VK_CONTROL;
  return std::nullopt;
}

class LineParser {
 public:
  LineParser(int line, std::string_view verb, std::string_view rest) : fLine(line), fVerb(verb), fRest(rest) {}

  Step Parse() {
    Step step;
    step.line = fLine;
    // Arguments are split at spaces and tabs, but type, answer, choose and shot keep fRest whole,
    // so their text may contain spaces.
    const std::vector<std::string_view> args = Words(fRest);
    if (fVerb == "wait") {
      step.verb = Verb::Wait;
      Expect(args.size() == 1, "wait MS");
      // Fail in Expect throws, so args[0] is read only when the count was right.
      step.count = Number(args[0], 0, kMaxWaitMs, "milliseconds");
    } else if (fVerb == "tick") {
      step.verb = Verb::Tick;
      Expect(args.size() <= 1, "tick [N]");
      step.count = args.empty() ? 1 : Number(args[0], 1, kMaxTicks, "a tick count");
    } else if (fVerb == "click") {
      step.verb = Verb::Click;
      // A second word must start with '@', so "click F.C x" fails the usage check instead of being
      // read as a point.
      Expect(args.size() == 1 || (args.size() == 2 && args[1].starts_with('@')), "click FORM.CONTROL | click FORM @X,Y");
      step.target = std::string(args[0]);
      if (args.size() == 2) step.at = Point(args[1]);
    } else if (fVerb == "rclick") {
      step.verb = Verb::RClick;
      Expect(args.size() == 1, "rclick FORM.CONTROL");
      step.target = std::string(args[0]);
    } else if (fVerb == "dblclick") {
      step.verb = Verb::DblClick;
      Expect(args.size() == 1 || args.size() == 2, "dblclick FORM.CONTROL [ROW] | dblclick FORM @X,Y");
      step.target = std::string(args[0]);
      if (args.size() == 2 && args[1].starts_with('@')) step.at = Point(args[1]);
      else if (args.size() == 2) step.row = int(Number(args[1], -1, std::numeric_limits<int>::max(), "a row"));
    } else if (fVerb == "move") {
      step.verb = Verb::Move;
      Expect(args.size() == 2 && args[1].starts_with('@'), "move FORM @X,Y");
      step.target = std::string(args[0]);
      step.at = Point(args[1]);
    } else if (fVerb == "drag") {
      step.verb = Verb::Drag;
      Expect(args.size() == 3, "drag FORM.CONTROL DX DY");
      step.target = std::string(args[0]);
      step.dx = int(Number(args[1], -10000, 10000, "a distance"));
      step.dy = int(Number(args[2], -10000, 10000, "a distance"));
    } else if (fVerb == "type") {
      step.verb = Verb::Type;
      Expect(!fRest.empty(), "type TEXT");
      step.target = std::string(fRest);
    } else if (fVerb == "key") {
      step.verb = Verb::Key;
      Expect(args.size() == 1, "key [Alt+|Shift+|Ctrl+]NAME");
      std::string_view rest = args[0];
      // Each '+' that is not the last character splits off a modifier: "Ctrl+Shift+A" holds Ctrl,
      // then Shift, around A. A '+' at the end stays in the key name, so "Ctrl++" leaves the
      // unknown key "+".
      for (std::size_t plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
           plus = rest.find('+')) {
        const std::optional<wm::VirtualKey> modifier = ModifierByName(rest.substr(0, plus));
        if (!modifier) Fail("unknown modifier '" + std::string(rest.substr(0, plus)) + "' (Alt, Shift, Ctrl)");
        step.modifiers.push_back(*modifier);
        rest.remove_prefix(plus + 1);
      }
      const std::optional<wm::VirtualKey> key = KeyByName(rest);
      if (!key) Fail("unknown key '" + std::string(rest) +
                     "' (Enter, Escape, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, Space, Menu, "
                     "F1..F12, A..Z, 0..9)");
      step.key = *key;
    } else if (fVerb == "answer") {
      step.verb = Verb::Answer;
      Expect(!fRest.empty(), "answer OK|Yes|No|TEXT");
      step.target = std::string(fRest);
    } else if (fVerb == "print") {
      step.verb = Verb::Print;
      Expect(args.size() == 1, "print FORM.CONTROL | print FORM.CONTROL:cursor | print dialog | print menu");
      step.target = std::string(args[0]);
    } else if (fVerb == "choose") {
      step.verb = Verb::Choose;
      Expect(!fRest.empty(), "choose TEXT");
      step.target = std::string(fRest);
    } else if (fVerb == "shot") {
      step.verb = Verb::Shot;
      Expect(!fRest.empty(), "shot FILE.png");
      step.target = std::string(fRest);
    } else {
      Fail("unknown step '" + std::string(fVerb) + "'");
    }
    return step;
  }

 private:
  // Fail always throws, so every check in Parse stops at the first error of its line.
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(fLine, message); }
  void Expect(bool ok, const char* usage) const {
    if (!ok) Fail(std::string("expected: ") + usage);
  }
  std::int64_t Number(std::string_view text, std::int64_t low, std::int64_t high, const char* what) const {
    const std::optional<std::int64_t> value = Integer(text);
    if (!value || *value < low || *value > high) {
      Fail("'" + std::string(text) + "' is not " + what + " (" + std::to_string(low) + " to " + std::to_string(high) +
           ")");
    }
    return *value;
  }

  // "@X,Y": a point of a window.
  gfx::Point Point(std::string_view text) const {
    const std::size_t comma = text.find(',');
    // Point is called only on words starting with '@', so the comma is at position 1 or later and
    // substr(1, ...) drops the '@': "@10,-5" gives (10, -5), and "@,5" fails on the empty x.
    if (comma == std::string_view::npos) Fail("'" + std::string(text) + "' is not a point @X,Y");
    return {int(Number(text.substr(1, comma - 1), -10000, 10000, "a coordinate")),
            int(Number(text.substr(comma + 1), -10000, 10000, "a coordinate"))};
  }

  int fLine;
  // fVerb and fRest view the caller's text, and Parse copies into std::string what the Step keeps,
  // so a LineParser must not outlive the script text.
  std::string_view fVerb;
  std::string_view fRest;
};

// Days from 1970-01-01 to a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counting years from March puts the leap day at the end of the year. Traced for 1970-01-01: y
  // becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  // For negative years this rounds the era down rather than toward zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

std::vector<Step> ParseScript(std::string_view text) {
  std::vector<Step> steps;
  int line = 0;
  // The loop uses <= so that it runs once more when pos reaches the end, which parses a last line
  // with no '\n'. Line numbers start at 1 and count blank and comment lines too, so error lines
  // match the file.
  for (std::size_t pos = 0; pos <= text.size();) {
    ++line;
    // With no further newline, find returns npos and min clamps it to the text's end.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view content = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (content.empty() || content.front() == '#') continue;
    const auto [verb, rest] = SplitWord(content);
    steps.push_back(LineParser(line, verb, rest).Parse());
  }
  return steps;
}

std::optional<std::int64_t> ParseUtcTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS[.f{1,3}]Z
  if (text.size() < 20 || text.back() != 'Z') return std::nullopt;
  const auto field = [&](std::size_t at, std::size_t width) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
  const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  int millisecond = 0;
  // The fraction is whatever lies between the seconds and the final 'Z'; it must be '.' plus 1 to
  // 3 digits.
  const std::string_view fraction = text.substr(19, text.size() - 20);
  if (!fraction.empty()) {
    if (fraction.front() != '.' || fraction.size() < 2 || fraction.size() > 4) return std::nullopt;
    const auto digits = field(20, fraction.size() - 1);
    if (!digits) return std::nullopt;
    millisecond = *digits;
    // Shorter fractions are scaled to milliseconds: ".25" gives 250 and ".2" gives 200.
    for (std::size_t n = fraction.size() - 1; n < 3; ++n) millisecond *= 10;
  }
  static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*month < 1 || *month > 12 || *day < 1) return std::nullopt;
  // February has 29 days only in leap years: 2024-02-29 passes, and 2100-02-29 fails because 2100
  // is divisible by 100 but not by 400.
  const int monthDays = kDaysInMonth[*month - 1] + (*month == 2 && IsLeapYear(*year) ? 1 : 0);
  if (*day > monthDays || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::int64_t days = DaysFromCivil(*year, *month, *day);
  // "1970-01-02T00:00:01.5Z" gives 1 day * 86400000, plus 1000, plus 500, which is 86401500; a
  // second of 60 was rejected above.
  return ((days * 24 + *hour) * 60 + *minute) * 60000 + std::int64_t(*second) * 1000 + millisecond;
}

// The millisecond field is always three digits wide, so 5 ms prints as ".005".
std::string FormatUtcTime(std::int64_t unixMs) {
  const wm::DateTime t = wm::dateTimeFromUnixMs(unixMs);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return text;
}

}  // namespace dz::drive
