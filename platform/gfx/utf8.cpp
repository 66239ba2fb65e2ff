#include "platform/gfx/utf8.h"

namespace dz::gfx {

char32_t Utf8Reader::next() {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto byteAt = [this](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
  const unsigned char lead = byteAt(pos_);
  if (lead < 0x80) {
    ++pos_;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos_;
    return kReplacement;
  }
  if (pos_ + std::size_t(length) > text_.size()) {
    ++pos_;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char b = byteAt(pos_ + std::size_t(i));
    if ((b & 0xC0) != 0x80) {
      ++pos_;
      return kReplacement;
    }
    value = (value << 6) | (b & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos_;
    return kReplacement;
  }
  pos_ += std::size_t(length);
  return value;
}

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

}  // namespace dz::gfx
