// Fonts and text: face resolution, Chinese fallback, metrics, alignment and formatted text.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/font_engine.h"
#include "platform/gfx/utf8.h"
#include "tests/platform/gfx/pixel_art.h"

namespace dz::gfx {
namespace {

using testing::inkAmount;
using testing::inkBox;

// Every test paints on this background, and it is passed to inkBox and inkAmount as the colour
// that is not ink.
constexpr Pixel kWhite = makePixel(255, 255, 255);
constexpr ColorRef kBlackRef = makeColorRef(0, 0, 0);

// One font engine for the suite: starting fontconfig is the slow part.
class Text : public ::testing::Test {
 protected:
  // Created once before the suite's first test and shared by every test, including those of
  // DrawText, which derives from Text.
  static void SetUpTestSuite() { engine = new FontEngine(); }
  static void TearDownTestSuite() {
    delete engine;
    engine = nullptr;
  }

  // A white bitmap with a transparent-background context in black text.
  void make(int w, int h, const FontSpec& font) {
    // Each call replaces both the bitmap and the context, so alignment, background mode and
    // character extra set by an earlier case start over.
    bitmap = Bitmap(w, h, kWhite);
    dc = std::make_unique<DeviceContext>(bitmap, nullptr, engine);
    dc->setFont(font);
    dc->setTextColor(kBlackRef);
    dc->setBackgroundMode(BackgroundMode::Transparent);
  }

  // Owned by the suite: set in SetUpTestSuite, then deleted and nulled in TearDownTestSuite.
  static FontEngine* engine;
  Bitmap bitmap;
  std::unique_ptr<DeviceContext> dc;
};

FontEngine* Text::engine = nullptr;

TEST_F(Text, FaceNamesResolveToTheInstalledCompatibleFaces) {
  EXPECT_EQ(engine->font({"Arial", -15}).familyName(), "Liberation Sans");
  EXPECT_EQ(engine->font({"Arial Black", -15}).familyName(), "DejaVu Sans");
  // Tahoma is checked only where its font file is installed.
  if (std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf")) {
    EXPECT_EQ(engine->font({"Tahoma", -15}).familyName(), "Tahoma");
  }
  // An unknown name still resolves to some family, never to an empty name.
  EXPECT_FALSE(engine->font({"No Such Face At All", -15}).familyName().empty());
}

TEST_F(Text, ArialBlackIsHeavierThanArialBold) {
  make(200, 40, {"Arial", -20, kWeightBold});
  dc->textOut(0, 0, "Heavy 1809");
  const long bold = inkAmount(bitmap, bitmap.bounds(), kWhite);
  make(200, 40, {"Arial Black", -20});
  dc->textOut(0, 0, "Heavy 1809");
  // Arial Black must put down more than 10% more ink than bold Arial: if bold measures 5000, more
  // than 5500 is needed.
  EXPECT_GT(inkAmount(bitmap, bitmap.bounds(), kWhite), bold * 11 / 10);
}

TEST_F(Text, ChineseInkAppearsInEveryFaceAndSize) {
  for (const char* face : {"Tahoma", "Arial", "Arial Black"}) {
    for (int size : {15, 20, 48}) {
      const FontSpec spec{face, -size};
      // The ideograph must come from a family other than the face's own, so fallback is in use.
      EXPECT_NE(engine->font(spec).familyFor(U'豆'), engine->font(spec).familyName()) << face;
      for (const char* text : {"豆粕", "买", "卖", "行权", "离最后行权日还有"}) {
        make(size * 10, size * 2, spec);
        dc->textOut(0, 0, text);
        const Rect ink = inkBox(bitmap, kWhite);
        // Every character of these texts is a full-width ideograph: wide ink, dense enough.
        EXPECT_GE(ink.width(), size * 3 / 4) << face << " " << size << " " << text;
        EXPECT_GE(ink.height(), size / 2) << face << " " << size << " " << text;
        EXPECT_GT(inkAmount(bitmap, ink, kWhite), long(size) * size * 20) << face << " " << size << " " << text;
      }
    }
  }
}

TEST_F(Text, NegativeHeightIsTheCharacterHeightPositiveTheCellHeight) {
  for (int h : {11, 15, 20, 48}) {
    const FontMetrics byCharacter = engine->font({"Arial", -h}).metrics();
    EXPECT_GT(byCharacter.height, h);
    // For a negative height, the cell exceeds the request by exactly its internal leading, so the
    // character height equals h.
    EXPECT_EQ(byCharacter.height - byCharacter.internalLeading, h);
    const FontMetrics byCell = engine->font({"Arial", h}).metrics();
    // A positive height sets the whole cell, to within one pixel, and the cell splits exactly into
    // ascent and descent.
    EXPECT_NEAR(byCell.height, h, 1);
    EXPECT_EQ(byCell.ascent + byCell.descent, byCell.height);
  }
  // A corrupt size is limited instead of rendering glyphs of absurd size.
  EXPECT_LT(engine->font({"Arial", std::numeric_limits<int>::min()}).metrics().height, 1300);
  EXPECT_GE(engine->font({"Arial", std::numeric_limits<int>::max()}).metrics().height, 900);
  // A height of zero gives a default font taller than 13, not a zero-height one.
  EXPECT_GT(engine->font({"Arial", 0}).metrics().height, 13);
  // Point sizes convert to negative character heights: 8 gives -11, 9 gives -12, 12 gives -16.
  EXPECT_EQ(FontSpec::heightForPoints(8), -11);
  EXPECT_EQ(FontSpec::heightForPoints(9), -12);
  EXPECT_EQ(FontSpec::fromPoints("Arial", 12).height, -16);
}

TEST_F(Text, ExtentAddsAdvancesAndTheCharacterExtraAndSkipsControls) {
  make(10, 10, {"Arial", -15});
  const int a = dc->textExtent("A").width;
  const int b = dc->textExtent("b").width;
  const int zhong = dc->textExtent("中").width;
  EXPECT_GT(a, 0);
  // Widths add per character; 中 is three bytes of UTF-8 but counts as one character.
  EXPECT_EQ(dc->textExtent("Ab中").width, a + b + zhong);
  // Tab, carriage return and line feed add no width.
  EXPECT_EQ(dc->textExtent("A\tb\r\n").width, a + b);
  EXPECT_EQ(dc->textExtent("").width, 0);
  EXPECT_EQ(dc->textExtent("Ab").height, dc->textMetrics().height);
  dc->setCharacterExtra(3);
  // The extra of 3 is added once per character, so three characters add 9.
  EXPECT_EQ(dc->textExtent("Ab中").width, a + b + zhong + 9);
}

TEST_F(Text, AlignmentPlacesTheTextCellAroundTheReferencePoint) {
  struct Case {
    unsigned align;
    int cellLeftFromX;  // in units of the text width: 0, -1/2 or -1
    int cellTop;        // 0 top, 1 bottom, 2 baseline
  };
  const Case cases[] = {
      {TextAlign::Left | TextAlign::Top, 0, 0},         {TextAlign::Right | TextAlign::Top, -2, 0},
      {TextAlign::Center | TextAlign::Top, -1, 0},      {TextAlign::Left | TextAlign::Bottom, 0, 1},
      {TextAlign::Right | TextAlign::Baseline, -2, 2},
  };
  for (const Case& c : cases) {
    make(200, 100, {"Arial", -20});
    // An opaque yellow background fills the whole text cell, so the ink box is the cell rather
    // than the glyph shapes.
    dc->setBackgroundMode(BackgroundMode::Opaque);
    dc->setBackgroundColor(makeColorRef(255, 255, 0));
    dc->setTextAlign(c.align);
    const Size extent = dc->textExtent("Mg");
    const FontMetrics m = dc->textMetrics();
    dc->textOut(100, 50, "Mg");
    // The left edge is in halves of the width: for a width of 30, Center (-1) gives 100 - 15 = 85
    // and Right (-2) gives 70.
    const int left = 100 + c.cellLeftFromX * extent.width / 2;
    // Bottom alignment puts the cell's bottom at y, so top is y - height; baseline alignment puts
    // the baseline at y, so top is y - ascent.
    const int top = c.cellTop == 0 ? 50 : c.cellTop == 1 ? 50 - m.height : 50 - m.ascent;
    // The opaque background covers exactly the text cell.
    EXPECT_EQ(inkBox(bitmap, kWhite), Rect::fromSize(left, top, extent.width, m.height)) << c.align;
  }
}

TEST_F(Text, BaselineAlignmentPutsTheFootOfLettersOnTheLine) {
  make(100, 60, {"Arial", -30});
  dc->setTextAlign(TextAlign::Left | TextAlign::Baseline);
  dc->textOut(10, 40, "HIT");
  const Rect ink = inkBox(bitmap, kWhite);
  // The exclusive bottom of 40 means the lowest ink row is 39, directly above the line.
  EXPECT_EQ(ink.bottom, 40);
  EXPECT_NEAR(ink.top, 40 - 21, 2);  // capital height of Arial ≈ 0.716 em
}

TEST_F(Text, TextInAnUndrawableColourPutsNoInk) {
  make(100, 30, {"Arial", -15});
  dc->setTextColor(kColorNone);
  dc->textOut(0, 0, "nothing 无");
  // An empty Rect from inkBox means no pixel differs from white.
  EXPECT_EQ(inkBox(bitmap, kWhite), Rect{});
}

TEST_F(Text, UnderlineRunsBelowTheBaselineAcrossTheText) {
  make(100, 30, {"Arial", -15, kWeightNormal, false, true});
  dc->setTextAlign(TextAlign::Left | TextAlign::Baseline);
  dc->textOut(5, 15, "ab");
  const Rect ink = inkBox(bitmap, kWhite);
  EXPECT_EQ(ink.left, 5);
  // Ink starts at the reference x and ends exactly at the text's advance width.
  EXPECT_EQ(ink.right, 5 + dc->textExtent("ab").width);
  EXPECT_GT(ink.bottom, 15);
  // The bottom-right ink pixel is set, so the underline reaches the last column of the text.
  EXPECT_NE(bitmap.pixel(5 + dc->textExtent("ab").width - 1, ink.bottom - 1), kWhite);
}

// Same fixture and same shared engine, grouped under its own name.
class DrawText : public Text {};

TEST_F(DrawText, CalcRectMeasuresLinesSplitAtLineBreaks) {
  make(10, 10, {"Arial", -15});
  const int lineHeight = dc->textMetrics().height;
  const int wide = dc->textExtent("a longer line").width;
  struct Case {
    const char* text;
    unsigned format;
    int width;
    int lines;
  };
  // A lone \r or \n also breaks a line, and a trailing \r\n adds an empty third line that still
  // counts. SingleLine ignores breaks and adds both parts' widths. Empty text has no lines.
  const Case cases[] = {
      {"a longer line\r\nab", 0, wide, 2},
      {"ab\na longer line", 0, wide, 2},
      {"ab\ra longer line\r\n", 0, wide, 3},
      {"a longer line\r\nab", TextFormat::SingleLine, wide + dc->textExtent("ab").width, 1},
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Only the top-left of this starting rectangle matters, because CalcRect rewrites its size to
    // the measured width and lines × line height.
    Rect r{7, 9, 8, 10};
    const int height = dc->drawText(c.text, r, c.format | TextFormat::CalcRect);
    EXPECT_EQ(r, Rect::fromSize(7, 9, c.width, c.lines * lineHeight)) << c.text;
    EXPECT_EQ(height, c.lines * lineHeight);
  }
  // CalcRect only measures, so the bitmap stays white.
  EXPECT_EQ(inkBox(bitmap, kWhite), Rect{});
}

TEST_F(DrawText, PositionsBlocksByTheFormatFlags) {
  struct Case {
    unsigned format;
    int left;  // -1: centred, -2: right-aligned
    int top;   // -1: centred, -2: bottom
  };
  for (const Case& c : {Case{TextFormat::Left, 0, 0}, Case{TextFormat::Center | TextFormat::VCenter, -1, -1},
                        Case{TextFormat::Right | TextFormat::Bottom, -2, -2}}) {
    make(200, 100, {"Arial", -15});
    dc->setBackgroundMode(BackgroundMode::Opaque);
    dc->setBackgroundColor(makeColorRef(255, 255, 0));
    Rect r{20, 10, 180, 90};
    const Size s = dc->textExtent("centre me");
    dc->drawText("centre me", r, c.format | TextFormat::SingleLine);
    // Centred: for a text width of 80, left is 20 + (160 - 80) / 2 = 60; right-aligned text ends
    // at 180.
    const int left = c.left == 0 ? 20 : c.left == -1 ? 20 + (160 - s.width) / 2 : 180 - s.width;
    // The same for the 80-pixel height: centred text of height 18 starts at 10 + 31 = 41;
    // bottom-aligned text ends at 90.
    const int top = c.top == 0 ? 10 : c.top == -1 ? 10 + (80 - s.height) / 2 : 90 - s.height;
    EXPECT_EQ(inkBox(bitmap, kWhite), Rect::fromSize(left, top, s.width, s.height)) << c.format;
  }
}

TEST_F(DrawText, TooLongLineEndsInAnEllipsisInsideTheRectangle) {
  make(300, 30, {"Arial", -15});
  const char* text = "a line that is much too long for the box";
  Rect r{10, 5, 110, 25};
  // NoClip lets any overrun show, so ink staying within 10–110 shows that the ellipsis shortened
  // the text.
  dc->drawText(text, r, TextFormat::SingleLine | TextFormat::EndEllipsis | TextFormat::NoClip);
  const Rect ink = inkBox(bitmap, kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 110);
  EXPECT_GT(ink.right, 80);  // the room is used
  // The dots are at the end: the last ink columns are three dots on the baseline.
  make(300, 30, {"Arial", -15});
  Rect dots{10, 5, 110, 25};
  const int dotsWidth = dc->textExtent("...").width;
  // Drawn clipped this time, then compared below with the same text drawn unshortened in a wide
  // rectangle.
  dc->drawText(text, dots, TextFormat::SingleLine | TextFormat::EndEllipsis);
  Bitmap withEllipsis = bitmap;
  make(300, 30, {"Arial", -15});
  Rect plain{10, 5, 300, 25};
  dc->drawText(text, plain, TextFormat::SingleLine);
  // Uses the first drawing's ink end: the last dotsWidth columns differ from the plain drawing, so
  // the shortened line ends in something other than the original letters.
  EXPECT_NE(withEllipsis.cropped({ink.right - dotsWidth, 0, ink.right, 30}),
            bitmap.cropped({ink.right - dotsWidth, 0, ink.right, 30}));
}

TEST_F(DrawText, ClipsToTheRectangleUnlessNoClip) {
  // Pairs each format with whether ink may fall outside r.
  for (auto [format, spills] : {std::pair{0u, false}, std::pair{TextFormat::NoClip, true}}) {
    make(300, 40, {"Arial", -20});
    Rect r{10, 10, 40, 20};  // narrower and lower than the text
    dc->drawText("Wide text Wg", r, format | TextFormat::SingleLine);
    const Rect ink = inkBox(bitmap, kWhite);
    EXPECT_EQ(!r.containsRect(ink), spills) << format;
  }
}

TEST(TextWithoutFonts, DrawingTextWithoutAFontEngineIsALogicError) {
  Bitmap b(10, 10);
  // A context made with no font engine.
  DeviceContext dc(b);
  EXPECT_THROW(dc.textOut(0, 0, "x"), std::logic_error);
  EXPECT_THROW(dc.textExtent("x"), std::logic_error);
}

// In these cases each malformed sequence yields one U+FFFD per byte: two for the truncated and
// overlong pairs, three for the encoded surrogate.
TEST(Utf8, MalformedBytesDecodeAsReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"A\xE4\xB8\xAD", U"A中"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xE4\xB8", U"\uFFFD\uFFFD"},          // truncated
      {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xFF" "b", U"\uFFFDb"},
      {"\x80", U"\uFFFD"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // next() returns one code point and advances until atEnd().
    for (Utf8Reader r(c.bytes); !r.atEnd();) decoded += r.next();
    EXPECT_EQ(decoded, c.expected);
  }
}

}  // namespace
}  // namespace dz::gfx
