// Layout text to a tree, by recursive descent over the characters.
#include <charconv>

#include "framework/errors.h"
#include "framework/layout_text.h"
#include "framework/object.h"
#include "platform/gfx/utf8.h"

namespace dz::fw {

namespace {

// Identifiers are ASCII only: a byte of 0x80 or above never starts or continues one.
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

// Returns -1 for anything but a hex digit, which BinaryValue reports.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one layout by recursive descent. fIndex is a byte offset, while fLine and fColumn change
// only in Advance, so every consumed byte must pass through Advance for reported positions to be
// right. The resulting tree holds copies of the text, not views into it.
class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName) : fText(text), fFileName(fileName) {
    // The UTF-8 byte order mark is skipped by index, not through Advance, so the first real
    // character is still at column 1.
    if (fText.starts_with("\xEF\xBB\xBF")) fIndex = 3;
  }

  LayoutObject Document() {
    SkipBlanks();
    // A text holding only blanks and comments counts as empty.
    if (AtEnd()) Fail(Pos(), "the layout is empty");
    LayoutObject root = Object(0);
    SkipBlanks();
    // Exactly one root object is allowed; anything but blanks and comments after its 'end' fails.
    if (!AtEnd()) Fail(Pos(), "text after the end of the layout");
    return root;
  }

 private:
  // ---- characters

  bool AtEnd() const { return fIndex >= fText.size(); }
  // Returns '\0' past the end, so the character tests all fail there and scanning loops stop.
  char Peek(std::size_t ahead = 0) const {
    return fIndex + ahead < fText.size() ? fText[fIndex + ahead] : '\0';
  }
  void Advance() {
    // Indexes without a bound check: callers must ensure the text is not at its end.
    if (fText[fIndex] == '\n') {
      ++fLine;
      fColumn = 1;
    } else {
      // Columns count bytes, so a three-byte UTF-8 character moves the column by 3.
      ++fColumn;
    }
    ++fIndex;
  }
  SourcePos Pos() const { return {fLine, fColumn}; }

  [[noreturn]] void Fail(SourcePos pos, std::string detail) const {
    throw ELayoutError(std::string(fFileName), pos, std::move(detail));
  }

  // A comment is skipped up to its '\n', which the next pass then consumes as a blank. A lone '/'
  // ends the skipping.
  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = Peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Advance();
      } else if (c == '/' && Peek(1) == '/') {
        while (!AtEnd() && Peek() != '\n') Advance();
      } else {
        break;
      }
    }
  }

  // ---- tokens

  std::string Identifier(const char* what) {
    SkipBlanks();
    if (!IsIdentStart(Peek())) Fail(Pos(), std::string("expected ") + what);
    const std::size_t start = fIndex;
    while (!AtEnd() && IsIdentChar(Peek())) Advance();
    return std::string(fText.substr(start, fIndex - start));
  }

  std::string DottedName() {
    std::string name = Identifier("a property name, 'object' or 'end'");
    // A dot joins only when an identifier starts right after it, with no blanks. "Font.Style" is
    // one name, while "Font. Style" stops at "Font", and Expect('=') then fails at the dot.
    while (Peek() == '.' && IsIdentStart(Peek(1))) {
      Advance();
      name += '.';
      name += Identifier("a name after '.'");
    }
    return name;
  }

  bool AtKeyword(std::string_view keyword) {
    SkipBlanks();
    if (fIndex + keyword.size() > fText.size()) return false;
    if (!SameName(fText.substr(fIndex, keyword.size()), keyword)) return false;
    // The word must not run on into an identifier character or a '.', so "endless" and "end.Width"
    // are read as property names. Nothing is consumed here.
    return !IsIdentChar(Peek(keyword.size())) && Peek(keyword.size()) != '.';
  }
  // Valid only right after a successful AtKeyword, which has already skipped the blanks and
  // matched the word's length.
  void SkipKeyword(std::string_view keyword) {
    for (std::size_t i = 0; i < keyword.size(); ++i) Advance();
  }

  void Expect(char c, const char* what) {
    SkipBlanks();
    // The AtEnd check makes a '\0' past the end fail even if c were '\0'.
    if (Peek() != c || AtEnd()) Fail(Pos(), std::string("expected ") + what);
    Advance();
  }

  void CheckDepth(int depth, SourcePos pos) const {
    // Depth counts nested objects and nested values together, so it bounds the recursion.
    if (depth > kMaxLayoutDepth) Fail(pos, "nested more than " + std::to_string(kMaxLayoutDepth) + " levels deep");
  }

  // ---- grammar

  LayoutObject Object(int depth) {
    LayoutObject object;
    object.pos = Pos();
    CheckDepth(depth, object.pos);
    if (!AtKeyword("object")) Fail(Pos(), "expected 'object'");
    SkipKeyword("object");
    object.name = Identifier("the object's name");
    Expect(':', "':' after the object's name");
    object.className = Identifier("the object's class");
    // Properties and child objects may interleave, but they go into separate vectors, so their
    // relative order is not kept.
    while (true) {
      SkipBlanks();
      if (AtEnd()) {
        // Reported at the object's start rather than at the end of the text, so the unclosed
        // object is located.
        Fail(object.pos, "object " + object.name + " (" + object.className + ") is not closed: 'end' is missing");
      }
      if (AtKeyword("end")) {
        SkipKeyword("end");
        return object;
      }
      if (AtKeyword("object")) {
        object.children.push_back(Object(depth + 1));
      } else {
        object.properties.push_back(Property(depth));
      }
    }
  }

  LayoutProperty Property(int depth) {
    LayoutProperty property;
    SkipBlanks();
    property.pos = Pos();
    property.name = DottedName();
    Expect('=', "'=' after the property name");
    // A property's value counts one level deeper than its object.
    property.value = Value(depth + 1);
    return property;
  }

  LayoutValue Value(int depth) {
    SkipBlanks();
    const SourcePos pos = Pos();
    CheckDepth(depth, pos);
    LayoutValue value;
    const char c = Peek();
    if (AtEnd()) {
      Fail(pos, "expected a value, found the end of the text");
    } else if (c == '\'' || c == '#') {
      value = StringValue();
    } else if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1)))) {
      value = Number();
    } else if (c == '[') {
      value = SetValue();
    } else if (c == '(') {
      value = ListValue(depth);
    } else if (c == '<') {
      value = CollectionValue(depth);
    } else if (c == '{') {
      value = BinaryValue();
    } else if (IsIdentStart(c)) {
      // Rejecting the keywords here makes a missing value before 'end' report the keyword instead
      // of reading it as an identifier.
      if (AtKeyword("end") || AtKeyword("object")) {
        Fail(pos, "expected a value, found '" + std::string(fText.substr(fIndex, AtKeyword("end") ? 3 : 6)) + "'");
      }
      value = LayoutValue::Identifier(Identifier("a value"));
    } else {
      Fail(pos, std::string("expected a value, found '") + c + "'");
    }
    // Set after the constructors, which leave pos at its default.
    value.pos = pos;
    return value;
  }

  LayoutValue Number() {
    const SourcePos pos = Pos();
    const std::size_t start = fIndex;
    bool isFloat = false;
    if (Peek() == '-' || Peek() == '+') Advance();
    while (IsDigit(Peek())) Advance();
    if (Peek() == '.' && IsDigit(Peek(1))) {
      isFloat = true;
      Advance();
      while (IsDigit(Peek())) Advance();
    }
    // An exponent is taken only when digits follow, optionally after a sign. In "2e-3", signLength
    // is 1 and Peek(2) is '3', so three characters are consumed and then the digits.
    if (Peek() == 'e' || Peek() == 'E') {
      const std::size_t signLength = (Peek(1) == '-' || Peek(1) == '+') ? 1 : 0;
      if (IsDigit(Peek(1 + signLength))) {
        isFloat = true;
        for (std::size_t i = 0; i <= signLength; ++i) Advance();
        while (IsDigit(Peek())) Advance();
      }
    }
    // Catches trailing letters and dots. "12px" fails, and so does "1.x": its '.' was not taken as
    // a fraction, so it is still next.
    if (IsIdentChar(Peek()) || Peek() == '.') Fail(pos, "malformed number");
    std::string_view digits = fText.substr(start, fIndex - start);
    // from_chars rejects a leading '+', so it is dropped; a '-' is kept.
    if (digits.front() == '+') digits.remove_prefix(1);
    const char* end = digits.data() + digits.size();
    if (isFloat) {
      double v = 0;
      const auto [ptr, ec] = std::from_chars(digits.data(), end, v);
      // from_chars reports an out-of-range value as an error code. For integers,
      // 9223372036854775808 is one past the int64 maximum.
      if (ec != std::errc() || ptr != end) Fail(pos, "number out of range");
      return LayoutValue::Float(v);
    }
    std::int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), end, v);
    if (ec != std::errc() || ptr != end) Fail(pos, "number out of range");
    return LayoutValue::Integer(v);
  }

  LayoutValue StringValue() {
    std::string text;
    while (true) {
      StringPiece(text);
      // Adjacent pieces join only with nothing between them: 'a'#9'b'. After a blank, only '+'
      // continues the string, so ('one' 'two') stays two list items.
      if (Peek() == '\'' || Peek() == '#') continue;
      // Blanks, line breaks and comments are allowed around a '+', so 'long' + 'text' reads as
      // longtext.
      SkipBlanks();
      if (Peek() != '+') break;
      Advance();
      SkipBlanks();
      if (Peek() != '\'' && Peek() != '#') Fail(Pos(), "expected a string after '+'");
    }
    return LayoutValue::String(std::move(text));
  }

  void StringPiece(std::string& out) {
    const SourcePos start = Pos();
    if (Peek() == '#') {
      Advance();
      if (!IsDigit(Peek())) Fail(start, "expected a character code after '#'");
      std::uint32_t cp = 0;
      while (IsDigit(Peek())) {
        cp = cp * 10 + std::uint32_t(Peek() - '0');
        // Checked after each digit, so cp never grows past 0x10FFFF × 10 + 9, which fits in 32
        // bits.
        if (cp > 0x10FFFF) Fail(start, "character code out of range");
        Advance();
      }
      // Surrogate code points cannot be encoded as UTF-8 on their own.
      if (cp >= 0xD800 && cp <= 0xDFFF) Fail(start, "character code out of range");
      gfx::appendUtf8(out, char32_t(cp));
      return;
    }
    Advance();  // the opening quote
    while (true) {
      if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(start, "string is not closed");
      // A quote ends the piece unless another quote follows. In 'it''s', the second quote is
      // appended and the scan goes on.
      if (Peek() == '\'') {
        Advance();
        if (Peek() != '\'') return;
      }
      // Bytes are copied as they stand, without UTF-8 validation.
      out += Peek();
      Advance();
    }
  }

  LayoutValue SetValue() {
    Advance();  // [
    std::vector<std::string> names;
    SkipBlanks();
    if (Peek() == ']') {
      Advance();
      return LayoutValue::Set(std::move(names));
    }
    while (true) {
      names.push_back(Identifier("a set member"));
      SkipBlanks();
      if (Peek() == ']') {
        Advance();
        return LayoutValue::Set(std::move(names));
      }
      // A trailing comma fails, because Identifier then demands a set member. Repeated members are
      // kept as written.
      Expect(',', "',' or ']' in a set");
    }
  }

  LayoutValue ListValue(int depth) {
    const SourcePos start = Pos();
    Advance();  // (
    std::vector<LayoutValue> items;
    while (true) {
      SkipBlanks();
      if (AtEnd()) Fail(start, "list is not closed: ')' is missing");
      if (Peek() == ')') {
        Advance();
        return LayoutValue::List(std::move(items));
      }
      items.push_back(Value(depth + 1));
      SkipBlanks();
      // Commas between items are optional, so (1, 2) and (1 2) read alike.
      if (Peek() == ',') Advance();
    }
  }

  LayoutValue CollectionValue(int depth) {
    const SourcePos start = Pos();
    Advance();  // <
    std::vector<LayoutItem> items;
    while (true) {
      SkipBlanks();
      if (AtEnd()) Fail(start, "collection is not closed: '>' is missing");
      if (Peek() == '>') {
        Advance();
        return LayoutValue::Collection(std::move(items));
      }
      LayoutItem item;
      item.pos = Pos();
      if (!AtKeyword("item")) Fail(Pos(), "expected 'item' or '>' in a collection");
      SkipKeyword("item");
      while (true) {
        SkipBlanks();
        if (AtEnd()) Fail(item.pos, "collection item is not closed: 'end' is missing");
        if (AtKeyword("end")) {
          SkipKeyword("end");
          break;
        }
        // Item properties sit one level below the collection, and their values one level further.
        item.properties.push_back(Property(depth + 1));
      }
      items.push_back(std::move(item));
    }
  }

  LayoutValue BinaryValue() {
    const SourcePos start = Pos();
    Advance();  // {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    while (true) {
      if (AtEnd()) Fail(start, "binary data is not closed: '}' is missing");
      const char c = Peek();
      if (c == '}') break;
      // Only blank characters are skipped here, not comments. Blanks may even split a pair, so "0
      // A" gives 0x0A.
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Advance();
        continue;
      }
      const int digit = HexValue(c);
      if (digit < 0) Fail(Pos(), std::string("'") + c + "' is not a hex digit in binary data");
      if (high < 0) {
        // high holds the pending first digit of a pair, or -1 when none is pending.
        high = digit;
      } else {
        bytes.push_back(std::uint8_t(high * 16 + digit));
        high = -1;
      }
      Advance();
    }
    if (high >= 0) Fail(start, "binary data has an odd number of hex digits");
    Advance();  // }
    return LayoutValue::Binary(std::move(bytes));
  }

  // A view: the caller's text must outlive the parser.
  std::string_view fText;
  std::string_view fFileName;
  std::size_t fIndex = 0;
  int fLine = 1;
  int fColumn = 1;
};

}  // namespace

// The parser is a temporary, so the text and the file name need to live only for this call.
LayoutObject ParseLayout(std::string_view text, std::string_view fileName) { return Parser(text, fileName).Document(); }

}  // namespace dz::fw
