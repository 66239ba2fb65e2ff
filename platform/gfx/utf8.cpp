/*
 * Decodes, encodes, splits and escapes UTF-8 text. Utf8Reader::next is the one decoder: decodeUtf8
 * and printableText step it until atEnd. printableText compares the reader's position before and
 * after each call to tell a malformed byte from real text. appendUtf8 writes one code point as 1
 * to 4 bytes, and encodeUtf8 repeats it; oneLineText joins the pieces from splitLines with spaces
 * and escapes the result with printableText.
 */
#include "platform/gfx/utf8.h"

namespace dz::gfx {

// Reads the code point at pos_ and moves past it; the caller must check atEnd first, since pos_ is
// read unchecked. Every rejection advances one byte only, so the bytes after it are tried as fresh
// starts.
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
  // The lead byte fixes the length, its payload bits and the least value that length may carry.
  // For "é" (C3 A9): C3 & E0 is C0, so length 2 and value 3; A9 adds 0x29, giving (3 << 6) | 0x29
  // = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // Continuation bytes (10xxxxxx) and leads F8 to FF land here.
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
  // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values beyond U+10FFFF
  // and UTF-16 surrogates.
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

// The value's range picks the byte count; each trailing byte carries six bits behind 10, and the
// lead carries the rest behind its length marker.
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
  // One byte per code point is the least the output can need.
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

// Each CR LF pair, lone CR or lone LF ends a line, and the text after the last break, even when
// empty, is a final line: "a\r\nb\n" gives "a", "b", "", and "" gives one empty line. The views
// point into `text`.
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

std::string printableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto hexByte = [](std::string& out, unsigned b) {
    out += "\\x";
    out += kHex[(b >> 4) & 15];
    out += kHex[b & 15];
  };
  std::string out;
  Utf8Reader reader(text);
  while (!reader.atEnd()) {
    const std::size_t start = reader.position();
    const char32_t c = reader.next();
    const std::size_t length = reader.position() - start;
    // A replacement that consumed one byte stands for a malformed byte, so that byte is shown; a
    // U+FFFD really present in the text consumed three bytes and is copied as it is.
    if (c == 0xFFFD && length == 1) hexByte(out, unsigned(static_cast<unsigned char>(text[start])));
    else if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c < 0x20 || c == 0x7F) hexByte(out, unsigned(c));
    else if (c >= 0x80 && c <= 0x9F) {
      out += "\\u{";
      out += kHex[(c >> 4) & 15];
      out += kHex[c & 15];
      out += '}';
    } else out.append(text.substr(start, length));
  }
  return out;
}

std::string oneLineText(std::string_view text) {
  std::string joined;
  const std::vector<std::string_view> lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += ' ';
    joined.append(lines[i]);
  }
  return printableText(joined);
}

}  // namespace dz::gfx
