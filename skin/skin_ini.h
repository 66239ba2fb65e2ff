#pragma once
// The skin description parser: ini text of [sections] and key=value lines.
//
// Lines break at CR, LF and NUL; they are trimmed; empty lines and lines starting with ";" are
// dropped. Sections and keys are matched without regard to ASCII letter case. Within a section
// the first line with a key counts; later duplicates are never seen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/color.h"

namespace dz::skin {

class TQuickIni {
 public:
  TQuickIni() = default;
  explicit TQuickIni(std::string_view text) { load(text); }

  void load(std::string_view text);

  // The section names in order (bracketed lines without brackets, trimmed).
  std::vector<std::string> sectionNames() const;
  bool hasSection(std::string_view section) const { return findSection(section).has_value(); }

  // The key's value, or `def` when the section, the key or the value is missing.
  std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
  // The key's value as a decimal integer, or hexadecimal after "0x"; `def` when it is not one.
  int readInteger(std::string_view section, std::string_view key, int def) const;
  // The key's value as a colour text (three decimal numbers: red, green, blue); `def` when the
  // value does not hold three numbers.
  gfx::ColorRef readColour(std::string_view section, std::string_view key, gfx::ColorRef def) const;
  // Whether the key has a value (readString would not return the default).
  bool hasValue(std::string_view section, std::string_view key) const;

 private:
  struct Line {
    std::string text;      // trimmed
    std::string lowered;   // the text lowercased, kept for section headers
    std::string key;       // lowercased, trimmed text before the first "=" (empty without "=")
    std::string value;     // trimmed text after the first "="
    bool isSection = false;
  };
  std::optional<std::size_t> findSection(std::string_view section) const;
  const Line* findKey(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
};

// Integer text as the description reads it: optional sign and decimal digits, or "0x"/"0X"
// followed by up to eight hexadecimal digits (taken as a 32-bit pattern). Nothing else.
std::optional<int> parseSkinInteger(std::string_view text);
// Colour text: the first three runs of decimal digits as red, green and blue (each clamped to
// 255), separated by anything that is not a digit.
std::optional<gfx::ColorRef> parseColourText(std::string_view text);

}  // namespace dz::skin
