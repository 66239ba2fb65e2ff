// Text fit for one terminal line: control characters, stray bytes and line breaks made visible.
#include <gtest/gtest.h>

#include "platform/gfx/utf8.h"

namespace dz::gfx {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldObeyAndKeepsTheRest) {
  struct Case {
    std::string_view text;
    std::string_view printable;
  };
  const Case cases[] = {
      {"top.bmp", "top.bmp"},
      {"豆粕m1809", "豆粕m1809"},
      {std::string_view("a\0b", 3), "a\\x00b"},
      {"\x1b[2Jclear", "\\x1B[2Jclear"},
      {"tab\there", "tab\\there"},
      {"cr\rlf\n", "cr\\rlf\\n"},
      {"del\x7f", "del\\x7F"},
      {"c1\xc2\x9b", "c1\\u{9B}"},        // a C1 control as UTF-8
      {"bad\xff\xfe", "bad\\xFF\\xFE"},  // bytes that are not UTF-8
      {"C:\\skins\\a.bmp", "C:\\\\skins\\\\a.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(printableText(c.text), c.printable) << c.printable;
}

TEST(PrintableText, OneLineJoinsTheLinesOfAMessage) {
  EXPECT_EQ(oneLineText("This is Older Skin File\rPlease update to new version !"),
            "This is Older Skin File Please update to new version !");
  EXPECT_EQ(oneLineText("a\r\nb\nc\x01"), "a b c\\x01");
  EXPECT_EQ(oneLineText(""), "");
}

}  // namespace
}  // namespace dz::gfx
