/*
 * Turns skin description text into a flat list of trimmed, classified lines, then answers lookups
 * by scanning that list. Every read goes through findKey, which finds the first matching section
 * header and searches only until the next header. readString, readInteger and readColour then
 * convert the value, or fall back to the caller's default. Each lookup is a linear scan of the
 * lines.
 */
#include "skin/skin_ini.h"

#include <algorithm>
#include <limits>

#include "skin/skin_read.h"

namespace dz::skin {
namespace {

// Every control character counts as blank, so trimming removes stray control bytes around values.
// Where char is signed, bytes with the high bit set are negative and are kept.
bool isBlank(char c) { return c == ' ' || c == '\t' || (c > 0 && c < ' '); }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int> parseSkinInteger(std::string_view text) {
  // The prefix must be followed by at least one digit. A bare "0x" has size 2, so it takes the
  // decimal path, where the x is rejected.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const std::string_view digits = text.substr(2);
    // At most eight digits, so the 32-bit value cannot overflow. The signed reinterpretation reads
    // 0xFFFFFFFF as -1.
    if (digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : digits) {
      const int d = hexDigit(c);
      if (d < 0) return std::nullopt;
      v = v << 4 | std::uint32_t(d);
    }
    return int(std::int32_t(v));
  }
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  // Empty text or a lone sign has no digits and is rejected.
  if (i == text.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return std::nullopt;
    v = v * 10 + (text[i] - '0');
    // Accumulation stops past INT_MAX + 1, the largest magnitude a negative int can have, so the
    // int64 cannot overflow. Example: "-2147483648" passes, while "2147483648" passes here but is
    // refused after the sign is applied.
    if (v > std::int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max()) return std::nullopt;
  return int(v);
}

std::optional<gfx::ColorRef> parseColourText(std::string_view text) {
  int channel[3];
  int found = 0;
  // Anything that is not a digit separates numbers, signs included, so "-1,2,3" reads as 1, 2, 3.
  // Text after the third run is never looked at.
  for (std::size_t i = 0; i < text.size() && found < 3;) {
    if (!isDigit(text[i])) {
      ++i;
      continue;
    }
    int v = 0;
    // Clamping inside the loop keeps v from overflowing on long digit runs; "300" reads as 255.
    for (; i < text.size() && isDigit(text[i]); ++i) v = std::min(255, v * 10 + (text[i] - '0'));
    channel[found++] = v;
  }
  if (found < 3) return std::nullopt;
  return gfx::makeColorRef(channel[0], channel[1], channel[2]);
}

void TQuickIni::load(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  // The <= lets the last segment be read: the text after the final break, or the whole text when
  // there is no break. After that, start moves past text.size() and the loop ends.
  while (start <= text.size()) {
    // The view's length of 3 includes the NUL; the literal alone would end at it. A CR LF pair
    // produces an empty line between the two, which is dropped.
    std::size_t end = text.find_first_of(std::string_view("\r\n\0", 3), start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trim(text.substr(start, end - start));
    if (!line.empty() && line.front() != ';') {
      Line l;
      l.text = std::string(line);
      // A section header may also contain "=", so it gets a key too. findKey never matches such a
      // key, because its scan stops at headers.
      l.isSection = line.size() >= 2 && line.front() == '[' && line.back() == ']';
      if (l.isSection) l.lowered = asciiLower(line);
      const std::size_t eq = line.find('=');
      if (eq != std::string_view::npos) {
        l.key = asciiLower(trim(line.substr(0, eq)));
        l.value = std::string(trim(line.substr(eq + 1)));
      }
      lines_.push_back(std::move(l));
    }
    start = end + 1;
  }
}

std::vector<std::string> TQuickIni::sectionNames() const {
  std::vector<std::string> names;
  for (const Line& l : lines_)
    if (l.isSection) names.emplace_back(trim(std::string_view(l.text).substr(1, l.text.size() - 2)));
  return names;
}

std::optional<std::size_t> TQuickIni::findSection(std::string_view section) const {
  // Whole bracketed headers are compared in lowercase, and the first match wins. Keys in a later
  // repeat of the same section are therefore never searched.
  const std::string header = asciiLower("[" + std::string(section) + "]");
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].isSection && lines_[i].lowered == header) return i;
  return std::nullopt;
}

const TQuickIni::Line* TQuickIni::findKey(std::string_view section, std::string_view key) const {
  const std::optional<std::size_t> header = findSection(section);
  if (!header) return nullptr;
  const std::string wanted = asciiLower(key);
  for (std::size_t i = *header + 1; i < lines_.size() && !lines_[i].isSection; ++i)
    if (lines_[i].key == wanted) return &lines_[i];
  return nullptr;
}

std::string TQuickIni::readString(std::string_view section, std::string_view key, std::string_view def) const {
  const Line* line = findKey(section, key);
  // An empty value counts as missing: "Key=" yields def, and hasValue reports false for it.
  return line && !line->value.empty() ? line->value : std::string(def);
}

bool TQuickIni::hasValue(std::string_view section, std::string_view key) const {
  const Line* line = findKey(section, key);
  return line && !line->value.empty();
}

int TQuickIni::readInteger(std::string_view section, std::string_view key, int def) const {
  const Line* line = findKey(section, key);
  if (!line || line->value.empty()) return def;
  // Text that does not parse also yields def, so "12px" gives def, not 12.
  return parseSkinInteger(line->value).value_or(def);
}

gfx::ColorRef TQuickIni::readColour(std::string_view section, std::string_view key, gfx::ColorRef def) const {
  const Line* line = findKey(section, key);
  if (!line || line->value.empty()) return def;
  // Fewer than three digit runs yields def.
  return parseColourText(line->value).value_or(def);
}

}  // namespace dz::skin
