#pragma once
// UTF-8 text: decoding, encoding and splitting into lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dz::gfx {

// Decodes UTF-8 one code point at a time; a malformed or truncated sequence comes out as one
// U+FFFD per offending byte, so any byte string decodes.
class Utf8Reader {
 public:
  explicit Utf8Reader(std::string_view text) : text_(text) {}
  bool atEnd() const { return pos_ >= text_.size(); }
  std::size_t position() const { return pos_; }
  char32_t next();

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

// The lines of a text: broken at CR LF, a lone CR or a lone LF.
std::vector<std::string_view> splitLines(std::string_view text);

// The text fit for one line of a terminal: control characters (C0, DEL, C1) are written as
// escapes (\t, \r, \n, \xNN, \u{NN}), a backslash as "\\", and bytes that are not UTF-8 as \xNN.
std::string printableText(std::string_view text);
// A message for one line of a terminal: each line break (CR LF, CR or LF) becomes a space,
// the rest is printableText.
std::string oneLineText(std::string_view text);

}  // namespace dz::gfx
