// The layout text format: every value kind reads, prints and reads back the same; malformed
// text fails naming the line and column.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/layout_text.h"

namespace dz::fw {
namespace {

// Each value kind appears once in this sample. The tests below find its properties by position, so
// adding or moving a property here shifts every index. There are 14 properties, Font.Style among
// them.
constexpr const char* kEveryValue = R"(// a comment line
object frm_main: Tfrm_main
  Count = -12
  Big = 9007199254740993
  Ratio = 2.5e-3
  Whole = 3.0
  Caption = 'it''s '#13#10'买'
    + ' more'
  Empty = ''
  Align = alTop
  Font.Style = [fsBold, fsItalic]
  NoStyle = []
  Items = ('a' 'b', 'c')
  Nested = ((1 2) ())
  Columns = <
    item
      Caption = 'x'
      Width = 150
    end
    item
    end>
  NoColumns = <>
  Data = {
    00FF10
    ab}
  object pnl1: TPanel
    object lbl1: TLabel
    end
  end
end
)";

// Character codes stand for Unicode code points of any size, written back as UTF-8.
TEST(LayoutText, CharacterCodesBecomeUtf8) {
  // The codes cover each UTF-8 length above ASCII. #233 is U+00E9, two bytes. #20080 is U+4E70,
  // three bytes. #128512 is U+1F600, four bytes.
  const LayoutObject root = ParseLayout("object a: TA\n  X = 'a'#233#20080#128512\nend", "t.layout");
  ASSERT_EQ(root.properties.size(), 1u);
  EXPECT_EQ(root.properties[0].value, LayoutValue::String("a\u00e9\u4e70\U0001F600"));
}

TEST(LayoutText, ReadsEveryValueKind) {
  const LayoutObject root = ParseLayout(kEveryValue, "t.layout");
  EXPECT_EQ(root.name, "frm_main");
  EXPECT_EQ(root.className, "Tfrm_main");
  ASSERT_EQ(root.properties.size(), 14u);
  EXPECT_EQ(root.properties[0].value, LayoutValue::Integer(-12));
  EXPECT_EQ(root.properties[0].pos, (SourcePos{3, 3}));
  // 9007199254740993 is 2^53 + 1, which no double holds exactly. This passes only if integers are
  // kept as whole 64-bit numbers and never pass through a double.
  EXPECT_EQ(root.properties[1].value, LayoutValue::Integer(9007199254740993));
  EXPECT_EQ(root.properties[2].value, LayoutValue::Float(2.5e-3));
  // Whole is written with a decimal point, so it stays a Float even though its value is whole.
  EXPECT_EQ(root.properties[3].value, LayoutValue::Float(3.0));
  // The caption joins several parts: a doubled quote that reads as one quote, the codes #13#10
  // read as CR LF, a quoted non-ASCII character, and the piece continued with '+' on the next
  // line.
  EXPECT_EQ(root.properties[4].value, LayoutValue::String("it's \r\n买 more"));
  EXPECT_EQ(root.properties[5].value, LayoutValue::String(""));
  EXPECT_EQ(root.properties[6].value, LayoutValue::Identifier("alTop"));
  EXPECT_EQ(root.properties[7].name, "Font.Style");
  EXPECT_EQ(root.properties[7].value, LayoutValue::Set({"fsBold", "fsItalic"}));
  EXPECT_EQ(root.properties[8].value, LayoutValue::Set({}));
  // In a list, whitespace and commas both separate items, so ('a' 'b', 'c') gives three strings.
  EXPECT_EQ(root.properties[9].value,
            LayoutValue::List({LayoutValue::String("a"), LayoutValue::String("b"), LayoutValue::String("c")}));
  EXPECT_EQ(root.properties[10].value,
            LayoutValue::List({LayoutValue::List({LayoutValue::Integer(1), LayoutValue::Integer(2)}), LayoutValue::List({})}));
  // Each collection item holds its own list of properties. Width is the second property of the
  // first item, hence properties[1].
  const LayoutValue& columns = root.properties[11].value;
  ASSERT_EQ(columns.items.size(), 2u);
  EXPECT_EQ(columns.items[0].properties[1].value, LayoutValue::Integer(150));
  EXPECT_TRUE(columns.items[1].properties.empty());
  EXPECT_EQ(root.properties[12].value, LayoutValue::Collection({}));
  // Hex digits may run across lines and may be lowercase: 00FF10 and ab give four bytes.
  EXPECT_EQ(root.properties[13].value, LayoutValue::Binary({0x00, 0xFF, 0x10, 0xAB}));
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].children[0].name, "lbl1");
}

TEST(LayoutText, PrintingReadsBackTheSameTree) {
  const LayoutObject root = ParseLayout(kEveryValue, "t.layout");
  const std::string printed = PrintLayout(root);
  // The printed text must read back to a tree equal to the source tree. Printing that tree again
  // must give the same text, so the printed form is stable after one round.
  EXPECT_EQ(ParseLayout(printed, "printed"), root) << printed;
  EXPECT_EQ(PrintLayout(ParseLayout(printed, "printed")), printed);
}

TEST(LayoutText, FloatsKeepEveryBitThroughText) {
  // Each value must survive the text round trip bit for bit. 0.1 + 0.2 is not 0.3, 1e300 is near
  // the top of the range, -5e-324 is the smallest subnormal, and 123456789.125 needs its binary
  // fraction.
  for (double v : {0.1 + 0.2, 1e300, -5e-324, 123456789.125, 0.0}) {
    // A one-property object is built directly, without reading any text; the other braced members
    // are left empty.
    LayoutObject o{"a", "T", {{"V", LayoutValue::Float(v), {}}}, {}, {}};
    EXPECT_EQ(ParseLayout(PrintLayout(o), "f").properties[0].value.real, v);
  }
}

struct Malformed {
  const char* text;
  const char* message;  // the expected ELayoutError message, file and position included
  // Printing only the message lets a failing parameter show which case it was.
  friend void PrintTo(const Malformed& m, std::ostream* os) { *os << m.message; }
};

class LayoutTextErrors : public ::testing::TestWithParam<Malformed> {};

TEST_P(LayoutTextErrors, NameWhereTheTextGoesWrong) {
  try {
    // The file name given here is the prefix of every expected message.
    ParseLayout(GetParam().text, "bad.layout");
    // Reaching this line means the malformed text was accepted.
    FAIL() << "parsed: " << GetParam().text;
  } catch (const ELayoutError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

// Columns count from 1 and point at the offending token. In "  X = 'abc" six characters come
// before the quote, so it sits at column 7. Counting on from the brace at 7, G in {0A1G} is at 11.
// In <item Y = 1>, the '>' at column 18 is where the item still needs 'end'. An unclosed object is
// reported at its own 'object', 1:1. #1114112 is 0x110000, one past the largest Unicode code
// point.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTextErrors,
    ::testing::Values(
        Malformed{"", "bad.layout:1:1: the layout is empty"},
        Malformed{"object a: TA\n  object b: TB\n  end\n",
                  "bad.layout:1:1: object a (TA) is not closed: 'end' is missing"},
        Malformed{"object a: TA\n  X = 'abc\nend", "bad.layout:2:7: string is not closed"},
        Malformed{"object a: TA\n  X = {0A1\n}\nend", "bad.layout:2:7: binary data has an odd number of hex digits"},
        Malformed{"object a: TA\n  X = {0A1G}\nend", "bad.layout:2:11: 'G' is not a hex digit in binary data"},
        Malformed{"object a: TA\n  X = {0A", "bad.layout:2:7: binary data is not closed: '}' is missing"},
        Malformed{"object a: TA\n  X 5\nend", "bad.layout:2:5: expected '=' after the property name"},
        Malformed{"object a: TA\n  X = \nend", "bad.layout:3:1: expected a value, found 'end'"},
        Malformed{"object a: TA\n  X = 12ab\nend", "bad.layout:2:7: malformed number"},
        Malformed{"object a: TA\n  X = 99999999999999999999\nend", "bad.layout:2:7: number out of range"},
        Malformed{"object a: TA\n  X = #1114112\nend", "bad.layout:2:7: character code out of range"},
        Malformed{"object a: TA\n  X = [a b]\nend", "bad.layout:2:10: expected ',' or ']' in a set"},
        Malformed{"object a: TA\n  X = ('a' 'b'", "bad.layout:2:7: list is not closed: ')' is missing"},
        Malformed{"object a: TA\n  X = <item Y = 1>\nend", "bad.layout:2:18: expected a property name, 'object' or 'end'"},
        Malformed{"object a: TA\n  X = <thing>\nend", "bad.layout:2:8: expected 'item' or '>' in a collection"},
        Malformed{"object a TA\nend", "bad.layout:1:10: expected ':' after the object's name"},
        Malformed{"object a: TA\nend\nextra", "bad.layout:3:1: text after the end of the layout"},
        Malformed{"object a: TA\n  X = 'a' +\nend", "bad.layout:3:1: expected a string after '+'"},
        Malformed{"object a: TA\n  X = ?\nend", "bad.layout:2:7: expected a value, found '?'"}));

// A hundred thousand open parentheses and ten thousand nested objects must each end in an
// ELayoutError, not in a crash.
TEST(LayoutText, DeepNestingIsRefusedNotOverflowed) {
  std::string deep = "object a: TA\n  X = ";
  for (int i = 0; i < 100000; ++i) deep += '(';
  EXPECT_THROW(ParseLayout(deep, "deep"), ELayoutError);
  std::string objects;
  // Each line opens an object nested inside the one before, and none is closed.
  for (int i = 0; i < 10000; ++i) objects += "object a: TA\n";
  EXPECT_THROW(ParseLayout(objects, "deep"), ELayoutError);
}

}  // namespace
}  // namespace dz::fw
