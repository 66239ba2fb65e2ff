#include "platform/controls/text_layout.h"

#include <algorithm>

#include "platform/gfx/utf8.h"

namespace dz::controls {
namespace {

// Ideographs and the like may break a line on either side.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  gfx::Utf8Reader reader(text);
  while (!reader.atEnd()) out.push_back(reader.next());
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

TextMeasure::TextMeasure(gfx::FontEngine& fonts, const gfx::FontSpec& font)
    : scratch_(1, 1), dc_(scratch_, nullptr, &fonts) {
  dc_.setFont(font);
}

gfx::Size TextMeasure::blockSize(std::string_view text) const {
  const std::vector<std::string_view> lines = splitLines(text);
  int widest = 0;
  for (std::string_view line : lines) widest = std::max(widest, width(line));
  return {widest, int(lines.size()) * lineHeight()};
}

std::string TextMeasure::wrap(std::string_view text, int maxWidth) const {
  std::string out;
  bool first = true;
  for (std::string_view line : splitLines(text)) {
    if (!first) out += '\n';
    first = false;
    out += wrapLine(line, maxWidth);
  }
  return out;
}

std::string TextMeasure::wrapLine(std::string_view line, int maxWidth) const {
  const std::u32string chars = decodeUtf8(line);
  std::vector<int> advance(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    std::string one;
    appendUtf8(one, chars[i]);
    advance[i] = width(one);
  }
  std::string out;
  std::size_t start = 0;
  while (start < chars.size()) {
    int used = 0;
    std::size_t end = start;  // the line holds [start, end)
    std::size_t lastBreak = start;  // a break opportunity before this index (start: none yet)
    while (end < chars.size() && (end == start || used + advance[end] <= maxWidth)) {
      used += advance[end];
      ++end;
      if (end < chars.size() &&
          (chars[end - 1] == U' ' || breaksAnywhere(chars[end - 1]) || breaksAnywhere(chars[end]))) {
        lastBreak = end;
      }
    }
    if (end < chars.size() && lastBreak > start) end = lastBreak;
    std::size_t shown = end;
    while (shown > start && chars[shown - 1] == U' ' && end < chars.size()) --shown;
    if (!out.empty() || start > 0) out += '\n';
    out += encodeUtf8(std::u32string_view(chars).substr(start, shown - start));
    start = end;
    if (start < chars.size()) {
      while (start < chars.size() && chars[start] == U' ') ++start;
    }
  }
  return out;
}

}  // namespace dz::controls
