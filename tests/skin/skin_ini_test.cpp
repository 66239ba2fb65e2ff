/*
 * Checks how TQuickIni splits a description into sections and keys, and how it looks them up
 * ignoring letter case with the first key winning. It also checks the value parsers for integers
 * and colours. An unusable value either yields an empty optional from the parsers or the caller's
 * default from the read calls.
 */
#include "skin/skin_ini.h"

#include <gtest/gtest.h>

namespace dz::skin {
namespace {

using namespace std::string_literals;

TEST(QuickIni, LinesSectionsAndKeys) {
  // CR LF, lone CR, lone LF and NUL all break lines; blank and ";" lines are dropped.
  const TQuickIni ini("; comment\r\n[ First ]\r\n  Key = value one  \rother=2\n\n[second]\0key=three\r\n"
                      "[Third]\r\nnoequals\r\n"s);
  EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"First", "second", "Third"}));
  // The value is trimmed, but the lookup needs the header's inner spaces, even though sectionNames
  // lists the name without them.
  EXPECT_EQ(ini.readString(" First ", "key", "d"), "value one");  // the header is "[ First ]"
  EXPECT_EQ(ini.readString("SECOND", "KEY", "d"), "three");  // letter case does not matter
  EXPECT_EQ(ini.readString("second", "other", "d"), "d");     // keys of another section are not seen
  EXPECT_EQ(ini.readString("missing", "key", "d"), "d");
  // A line without "=" gives no key.
  EXPECT_EQ(ini.readString("Third", "noequals", "d"), "d");
  EXPECT_TRUE(ini.hasSection("THIRD"));
  EXPECT_FALSE(ini.hasSection("First"));  // its header is "[ First ]"
}

TEST(QuickIni, FirstKeyWinsAndEmptyValuesReadTheDefault) {
  const TQuickIni ini("[Personality]\r\nMenuR=1\r\nmenur=2\r\nEmpty=\r\nEmpty=5\r\n");
  EXPECT_EQ(ini.readInteger("Personality", "MenuR", 0), 1);
  EXPECT_EQ(ini.readInteger("Personality", "Empty", 7), 7);  // the first, empty, one counts
  EXPECT_FALSE(ini.hasValue("Personality", "Empty"));
  EXPECT_TRUE(ini.hasValue("Personality", "MENUR"));
}

TEST(QuickIni, IntegerTexts) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"0x1F", 31},        {"0X1f", 31},       {"42", 42},         {"-5", -5},           {"+7", 7},
      {"0xFFFFFFFF", -1},  {"0x7FFFFFFF", 2147483647},             {"-2147483648", -2147483647 - 1},
      {"12abc", {}},       {"0x", {}},         {"0x1G", {}},       {"0x123456789", {}},  {"2147483648", {}},
      {"", {}},            {"-", {}},          {"1 2", {}},        {"$1F", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseSkinInteger(c.text), c.value) << c.text;
  const TQuickIni ini("[s]\r\nhex=0x1F\r\ntrailing=12px\r\n");
  EXPECT_EQ(ini.readInteger("s", "hex", -1), 31);
  // Trailing text makes the whole value unusable, so the default comes back.
  EXPECT_EQ(ini.readInteger("s", "trailing", -1), -1);
}

TEST(QuickIni, ColourTexts) {
  struct Case {
    const char* text;
    std::optional<gfx::ColorRef> value;
  };
  const Case cases[] = {
      {"224 224 224", gfx::makeColorRef(224, 224, 224)},
      {"248,248,251", gfx::makeColorRef(248, 248, 251)},
      {"rgb(1; 2; 3) 4", gfx::makeColorRef(1, 2, 3)},
      {"300 0 999", gfx::makeColorRef(255, 0, 255)},
      {"1 2", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseColourText(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace dz::skin
