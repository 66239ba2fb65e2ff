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

}  // namespace dz::gfx
