// Any text as a skin description: every section and key can be read.
#include <string_view>

#include "skin/skin_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dz::skin::TQuickIni ini(text);
  for (const std::string& section : ini.sectionNames()) {
    for (std::string_view key : {"Image", "Frame", "LeftWidth", "NormalColour2", ""}) {
      (void)ini.readString(section, key, "d");
      (void)ini.readInteger(section, key, -1);
      (void)ini.readColour(section, key, 0);
    }
  }
  (void)dz::skin::parseSkinInteger(text);
  (void)dz::skin::parseColourText(text);
  return 0;
}
