#pragma once
// UTF-8 decoding for text drawing.
#include <cstddef>
#include <string_view>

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

}  // namespace dz::gfx
