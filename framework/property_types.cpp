/*
 * Supplies the conversions behind each property kind. The traits turn values to and from text and
 * layout values and raise `EPropertyError` when input does not fit. Helpers serve the string-list,
 * binary and collection property templates. Text input is trimmed of spaces and tabs, and names
 * compare without regard to ASCII case. Set text is parsed into a layout set value and then
 * checked by the same path as layout input. Collections are refilled inside an update, and item
 * errors are raised again with the item's index added.
 */
#include "framework/property_types.h"

#include <climits>

#include "framework/collection.h"
#include "framework/convert.h"
#include "framework/layout_writer.h"
#include "framework/strings.h"

namespace dz::fw {

// Linear search; if two names are the same, the first ordinal wins.
std::optional<int> EnumInfo::Find(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameName(names[i], name)) return int(i);
  }
  return std::nullopt;
}

const std::string& EnumInfo::NameOf(int ordinal) const {
  // An ordinal outside the list, such as an enum value cast from an unnamed number, raises
  // `EPropertyError` instead of indexing past the end.
  if (ordinal < 0 || std::size_t(ordinal) >= names.size()) {
    throw EPropertyError(std::to_string(ordinal) + " is not a value of " + typeName);
  }
  return names[std::size_t(ordinal)];
}

// Returns the address of the stored `std::any`, so callers can `any_cast` it in place; null when
// no entry's name matches.
const std::any* THandlerTable::Find(std::string_view name) const {
  for (const Entry& e : fEntries) {
    if (SameName(e.name, name)) return &e.handler;
  }
  return nullptr;
}

namespace props {

namespace {

// One settings object for both float directions, so `ToText` writes the form `FromText` reads.
const FormatSettings kLayoutNumbers{};

// Only spaces and tabs are removed; line breaks stay.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// -1 marks a character that is not a hex digit; the caller turns it into an error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps a collection in its update state while it is refilled, also when an item fails.
class UpdateScope {
 public:
  explicit UpdateScope(TCollection& c) : fCollection(c) { fCollection.BeginUpdate(); }
  ~UpdateScope() { fCollection.EndUpdate(); }
  UpdateScope(const UpdateScope&) = delete;
  UpdateScope& operator=(const UpdateScope&) = delete;

 private:
  TCollection& fCollection;
};

}  // namespace

void ThrowNoText(const std::string& property) {
  throw EPropertyError("'" + property + "' is an object; set its own properties");
}

void ThrowReadOnly(const std::string& property) {
  throw EPropertyError("'" + property + "' cannot be set this way");
}

void ThrowWrongKind(const char* expected, const LayoutValue& found) {
  throw EPropertyError(std::string("expected ") + expected + ", found " + found.KindName());
}

// ---- integers

std::string IntegerTraits::ToText(int v) const { return std::to_string(v); }
namespace {
// Checks the 64-bit value against `int` first, so 3000000000 reports the integer range rather than
// the property range. It then checks the property's own bounds, both inclusive.
int InRange(std::int64_t v, IntegerRange range) {
  if (v < INT_MIN || v > INT_MAX) throw EPropertyError(std::to_string(v) + " is out of the integer range");
  if (v < range.min || v > range.max) {
    throw EPropertyError(std::to_string(v) + " is outside " + std::to_string(range.min) + ".." + std::to_string(range.max));
  }
  return int(v);
}
}  // namespace

int IntegerTraits::FromText(std::string_view text) const { return InRange(StrToInt(text), range); }
int IntegerTraits::FromValue(const LayoutValue& v) const {
  if (v.kind != LayoutValue::Kind::Integer) ThrowWrongKind("an integer", v);
  return InRange(v.integer, range);
}
LayoutValue IntegerTraits::ToValue(int v) const { return LayoutValue::Integer(v); }

// ---- floats

std::string FloatTraits::ToText(double v) const { return FloatToStr(v, kLayoutNumbers); }
double FloatTraits::FromText(std::string_view text) const { return StrToFloat(text, kLayoutNumbers); }
double FloatTraits::FromValue(const LayoutValue& v) const {
  // Integer layout values are accepted too, so 2 reads as 2.0.
  if (v.kind == LayoutValue::Kind::Float) return v.real;
  if (v.kind == LayoutValue::Kind::Integer) return double(v.integer);
  // `ThrowWrongKind` never returns, so no value is needed after it.
  ThrowWrongKind("a number", v);
}
LayoutValue FloatTraits::ToValue(double v) const { return LayoutValue::Float(v); }

// ---- strings

std::string StringTraits::FromValue(const LayoutValue& v) const {
  if (v.kind != LayoutValue::Kind::String) ThrowWrongKind("a string", v);
  return v.text;
}
LayoutValue StringTraits::ToValue(const std::string& v) const { return LayoutValue::String(v); }

// ---- booleans

std::string BooleanTraits::ToText(bool v) const { return v ? "True" : "False"; }
bool BooleanTraits::FromText(std::string_view text) const {
  // Trimmed before comparing, so " true " is accepted; the error message quotes the untrimmed
  // text.
  const std::string_view t = Trim(text);
  if (SameName(t, "True")) return true;
  if (SameName(t, "False")) return false;
  throw EPropertyError("'" + std::string(text) + "' is not a valid boolean value");
}
bool BooleanTraits::FromValue(const LayoutValue& v) const {
  // Layouts write booleans as bare identifiers, so a quoted string "True" is refused.
  if (v.kind != LayoutValue::Kind::Identifier) ThrowWrongKind("True or False", v);
  return FromText(v.text);
}
LayoutValue BooleanTraits::ToValue(bool v) const { return LayoutValue::Identifier(ToText(v)); }

// ---- colours

std::string ColorTraits::ToText(TColor v) const { return ColorToString(v); }
TColor ColorTraits::FromText(std::string_view text) const { return StringToColor(Trim(text)); }
TColor ColorTraits::FromValue(const LayoutValue& v) const {
  // Identifiers must be colour names and integers must be in the colour range; each failure gets
  // its own message.
  if (v.kind == LayoutValue::Kind::Identifier) {
    if (const std::optional<TColor> c = ColorFromName(v.text)) return *c;
    throw EPropertyError("'" + v.text + "' is not a colour name");
  }
  if (v.kind == LayoutValue::Kind::Integer) {
    if (const std::optional<TColor> c = ColorFromNumber(v.integer)) return *c;
    throw EPropertyError(std::to_string(v.integer) + " is out of the colour range");
  }
  ThrowWrongKind("a colour name or number", v);
}
LayoutValue ColorTraits::ToValue(TColor v) const {
  // Named colours are written by name, others as a number, the two forms `FromValue` reads back.
  if (std::optional<std::string> name = ColorName(v)) return LayoutValue::Identifier(std::move(*name));
  return LayoutValue::Integer(std::int64_t(v));
}

// ---- enumerations and sets

std::string OrdinalTraits::ToText(int ordinal) const { return info->NameOf(ordinal); }
int OrdinalTraits::FromText(std::string_view text) const {
  // The lookup uses the trimmed text, but the error quotes it as given.
  if (const std::optional<int> ordinal = info->Find(Trim(text))) return *ordinal;
  throw EPropertyError("'" + std::string(text) + "' is not a value of " + info->typeName);
}
int OrdinalTraits::FromValue(const LayoutValue& v) const {
  if (v.kind != LayoutValue::Kind::Identifier) ThrowWrongKind("a value name", v);
  return FromText(v.text);
}
LayoutValue OrdinalTraits::ToValue(int ordinal) const { return LayoutValue::Identifier(ToText(ordinal)); }

// Member names come from `SetToValue`, so they appear in ordinal order. Bits 0 and 2 over
// {fsBold,fsItalic,fsUnderline} give "[fsBold,fsUnderline]". A comma goes before each name once
// `out` holds more than the opening bracket.
std::string OrdinalTraits::SetToText(std::uint32_t bits) const {
  std::string out = "[";
  for (const std::string& name : SetToValue(bits).names) {
    if (out.size() > 1) out += ',';
    out += name;
  }
  return out + "]";
}

std::uint32_t OrdinalTraits::SetFromText(std::string_view text) const {
  std::string_view t = Trim(text);
  // Brackets are optional: "fsBold, fsItalic" and "[fsBold,fsItalic]" give the same bits, and "[]"
  // gives 0.
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = Trim(t.substr(1, t.size() - 2));
  std::vector<std::string> names;
  while (!t.empty()) {
    const std::size_t comma = t.find(',');
    names.emplace_back(Trim(t.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    t = Trim(t.substr(comma + 1));
    // A trailing comma adds an empty name, so "fsBold," reaches `SetFromValue` with that empty
    // name instead of silently losing it.
    if (t.empty()) names.emplace_back();
  }
  return SetFromValue(LayoutValue::Set(std::move(names)));
}

std::uint32_t OrdinalTraits::SetFromValue(const LayoutValue& v) const {
  if (v.kind != LayoutValue::Kind::Set) ThrowWrongKind("a set", v);
  std::uint32_t bits = 0;
  for (const std::string& name : v.names) {
    const std::optional<int> ordinal = info->Find(name);
    // Ordinals of 32 or more do not fit the 32-bit mask and fail like unknown names; a repeated
    // name just sets the same bit again.
    if (!ordinal || *ordinal >= 32) throw EPropertyError("'" + name + "' is not a value of " + info->typeName);
    bits |= std::uint32_t(1) << unsigned(*ordinal);
  }
  return bits;
}

LayoutValue OrdinalTraits::SetToValue(std::uint32_t bits) const {
  std::vector<std::string> names;
  // Bits above the last named value, or above bit 31, are dropped, so they are never written.
  for (std::size_t i = 0; i < info->names.size() && i < 32; ++i) {
    if (bits & (std::uint32_t(1) << i)) names.push_back(info->names[i]);
  }
  return LayoutValue::Set(std::move(names));
}

// ---- string lists

std::vector<std::string> StringsFromValue(const LayoutValue& v) {
  // Only a list whose every item is a string is accepted; the first other item fails the whole
  // assignment before any line is set.
  if (v.kind != LayoutValue::Kind::List) ThrowWrongKind("a list of strings", v);
  std::vector<std::string> lines;
  for (const LayoutValue& item : v.list) {
    if (item.kind != LayoutValue::Kind::String) ThrowWrongKind("a string in the list", item);
    lines.push_back(item.text);
  }
  return lines;
}

LayoutValue StringsToValue(const TStrings& strings) {
  std::vector<LayoutValue> items;
  for (const std::string& line : strings.Lines()) items.push_back(LayoutValue::String(line));
  return LayoutValue::List(std::move(items));
}

std::string StringsText(const TStrings& strings) { return strings.Text(); }
void SetStringsText(TStrings& strings, std::string_view text) { strings.SetText(text); }
std::vector<std::string> StringsLines(const TStrings& strings) { return strings.Lines(); }
void SetStringsLines(TStrings& strings, std::vector<std::string> lines) { strings.SetLines(std::move(lines)); }

// ---- binary data

std::string HexText(std::span<const std::uint8_t> bytes) {
  // Two uppercase digits per byte, high nibble first: 10 becomes "0A".
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::vector<std::uint8_t> BytesFromHexText(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (char c : text) {
    // Whitespace, including line breaks, may appear anywhere, even between the two digits of one
    // byte.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    const int digit = HexDigit(c);
    if (digit < 0) throw EPropertyError(std::string("'") + c + "' is not a hex digit");
    if (high < 0) {
      high = digit;
    } else {
      // Digits pair high then low: 'A' then '5' give 0xA5.
      bytes.push_back(std::uint8_t(high * 16 + digit));
      high = -1;
    }
  }
  // A leftover digit means the count was odd; the whole text fails rather than returning the bytes
  // read so far.
  if (high >= 0) throw EPropertyError("odd number of hex digits");
  return bytes;
}

// ---- collections

void AssignCollection(TCollection& collection, const LayoutValue& v, LayoutContext& context) {
  if (v.kind != LayoutValue::Kind::Collection) ThrowWrongKind("a collection", v);
  // The scope begins before `Clear`, so clearing and refilling happen inside one update, which
  // ends even when an item fails.
  UpdateScope update(collection);
  collection.Clear();
  for (std::size_t i = 0; i < v.items.size(); ++i) {
    // Each item is added before its properties are assigned, so a failure leaves the collection
    // holding the items made so far, the failing one included.
    TCollectionItem& item = collection.Add();
    for (const LayoutProperty& p : v.items[i].properties) {
      try {
        AssignLayoutProperty(item, p, context);
      } catch (const ELayoutError& e) {
        // Keeps the file and position of the inner error and prefixes the item's index, counted
        // from 0, e.g. "item 2: ...".
        std::string detail = "item ";
        detail += std::to_string(i);
        detail += ": ";
        detail += e.Detail();
        throw ELayoutError(e.FileName(), e.Pos(), std::move(detail));
      }
    }
  }
}

std::optional<LayoutValue> StoredCollection(const TCollection& collection) {
  // An empty collection is not stored at all.
  if (collection.Count() == 0) return std::nullopt;
  std::vector<LayoutItem> items;
  // Each item carries what `StoredProperties` returns for it, with the second member left empty.
  for (int i = 0; i < collection.Count(); ++i) items.push_back({StoredProperties(collection.Item(i)), {}});
  return LayoutValue::Collection(std::move(items));
}

}  // namespace props
}  // namespace dz::fw
