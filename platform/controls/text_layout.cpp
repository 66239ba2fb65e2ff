/*
 * Measures and wraps text in a given font without a window, by drawing into the device context of
 * a 1×1 scratch bitmap. blockSize takes the widest of the split lines and multiplies the line
 * count by the line height. wrap keeps the existing line breaks and wraps each line separately
 * with wrapLine.
 */
#include "platform/controls/text_layout.h"

#include <algorithm>

#include "platform/gfx/utf8.h"

namespace dz::controls {
namespace {

// Ideographs and the like may break a line on either side.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80; }

}  // namespace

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
    // Each character is measured alone, and a run's width is taken as the sum of these advances.
    advance[i] = width(one);
  }
  std::string out;
  std::size_t start = 0;
  while (start < chars.size()) {
    int used = 0;
    std::size_t end = start;  // the line holds [start, end)
    std::size_t lastBreak = start;  // a break opportunity before this index (start: none yet)
    // The end == start case puts at least one character on each line even if it is wider than
    // maxWidth, so the loop always advances.
    while (end < chars.size() && (end == start || used + advance[end] <= maxWidth)) {
      used += advance[end];
      ++end;
      if (end < chars.size() &&
          (chars[end - 1] == U' ' || breaksAnywhere(chars[end - 1]) || breaksAnywhere(chars[end]))) {
        lastBreak = end;
      }
    }
    // Cuts back to the last break only when more text follows. A word with no break stays split
    // between characters.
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
