#pragma once
// A stored layout as a tree: objects with a name and a class, their property assignments and the
// objects nested in them. The parser (layout_parser.h) builds it from text, the printer writes it
// back; the reader (layout_reader.h) makes components from it and the writer
// (layout_writer.h) makes it from components.
//
// The text format:
//
//   object frm_main: Tfrm_main          an object: its name, a colon, its class
//     Caption = 'dedozo'                a property: a name (dotted for sub-objects) = a value
//     Font.Style = [fsBold]
//     object pnl1: TPanel               nested objects follow or mix with the properties
//       Align = alTop
//     end
//   end
//
// Values:
//   integers     12  -7                  (decimal, 64-bit)
//   floats       1.5  -0.25  2e-3        (a '.' or an exponent makes a float)
//   strings      'it''s'  #13#10  'a'#9'b'  'long' + 'text'
//                UTF-8 between single quotes ('' is a quote); #n is the character with code
//                point n; adjacent pieces join, and '+' joins pieces across lines
//   identifiers  alTop  True  clRed  FormCreate
//   sets         [fsBold, fsItalic]  []
//   lists        ('one' 'two')  (1 2 3)  ()
//   collections  <item Caption = 'a' Width = 50 end item end>  <>
//   binary data  {0A1B 2C3D}             pairs of hex digits; blanks and line breaks between
//                                        them are ignored
// A line comment starts with '//' outside a value.
#include <cstdint>
#include <string>
#include <vector>

namespace dz::fw {

struct SourcePos {
  int line = 0;    // from 1
  int column = 0;  // from 1, in bytes
  friend bool operator==(const SourcePos&, const SourcePos&) = default;
};

struct LayoutItem;

struct LayoutValue {
  enum class Kind { Integer, Float, String, Identifier, Set, List, Collection, Binary };

  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;                  // String, Identifier
  std::vector<std::string> names;    // Set
  std::vector<LayoutValue> list;     // List
  std::vector<LayoutItem> items;     // Collection
  std::vector<std::uint8_t> bytes;   // Binary
  SourcePos pos;

  static LayoutValue Integer(std::int64_t v);
  static LayoutValue Float(double v);
  static LayoutValue String(std::string v);
  static LayoutValue Identifier(std::string v);
  static LayoutValue Set(std::vector<std::string> v);
  static LayoutValue List(std::vector<LayoutValue> v);
  static LayoutValue Collection(std::vector<LayoutItem> v);
  static LayoutValue Binary(std::vector<std::uint8_t> v);

  // What the value is, for messages ("an integer", "a set").
  const char* KindName() const;

  // Equal content; positions are not compared.
  friend bool operator==(const LayoutValue& a, const LayoutValue& b);
};

struct LayoutProperty {
  std::string name;
  LayoutValue value;
  SourcePos pos;
  friend bool operator==(const LayoutProperty& a, const LayoutProperty& b) {
    return a.name == b.name && a.value == b.value;
  }
};

// One item of a collection: its property assignments.
struct LayoutItem {
  std::vector<LayoutProperty> properties;
  SourcePos pos;
  friend bool operator==(const LayoutItem& a, const LayoutItem& b) { return a.properties == b.properties; }
};

struct LayoutObject {
  std::string name;
  std::string className;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
  SourcePos pos;
  friend bool operator==(const LayoutObject& a, const LayoutObject& b) {
    return a.name == b.name && a.className == b.className && a.properties == b.properties &&
           a.children == b.children;
  }
};

}  // namespace dz::fw
