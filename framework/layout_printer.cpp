// A layout tree to text.
#include <charconv>
#include <cmath>

#include "framework/layout_text.h"

namespace dz::fw {

namespace {

// 64 hex digits make 32 bytes per line.
constexpr std::size_t kHexPerLine = 64;

class Printer {
 public:
  // Moves the text out, leaving fOut in a valid but unspecified state, so call it once, last.
  std::string Take() { return std::move(fOut); }

  void Object(const LayoutObject& object, int indent) {
    Line(indent, "object " + object.name + ": " + object.className);
    // Properties are written before children, whatever their order in the source text.
    for (const LayoutProperty& p : object.properties) Property(p, indent + 1);
    for (const LayoutObject& child : object.children) Object(child, indent + 1);
    Line(indent, "end");
  }

 private:
  void Line(int indent, const std::string& text) {
    // Two spaces per nesting level.
    fOut.append(std::size_t(indent) * 2, ' ');
    fOut += text;
    fOut += '\n';
  }

  void Property(const LayoutProperty& p, int indent) {
    fOut.append(std::size_t(indent) * 2, ' ');
    fOut += p.name;
    fOut += " = ";
    // The property's indent is passed on, so collection and binary lines indent beneath it.
    Value(p.value, indent);
    fOut += '\n';
  }

  void Value(const LayoutValue& v, int indent) {
    switch (v.kind) {
      case LayoutValue::Kind::Integer: fOut += std::to_string(v.integer); break;
      case LayoutValue::Kind::Float: Float(v.real); break;
      case LayoutValue::Kind::String: String(v.text); break;
      case LayoutValue::Kind::Identifier: fOut += v.text; break;
      case LayoutValue::Kind::Set: Set(v.names); break;
      case LayoutValue::Kind::List: List(v.list, indent); break;
      case LayoutValue::Kind::Collection: Collection(v.items, indent); break;
      case LayoutValue::Kind::Binary: Binary(v.bytes, indent); break;
    }
  }

  // The shortest text that reads back to the same double, always with a '.' or an exponent.
  void Float(double value) {
    // 64 characters are enough for any double that to_chars writes in its shortest form.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // A whole number such as 3 prints as "3", so ".0" is added for the parser to read it back as a
    // float. Non-finite values are left as to_chars writes them.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    fOut += text;
  }

  // Printable runs in quotes, control characters as #n.
  void String(const std::string& text) {
    if (text.empty()) {
      fOut += "''";
      return;
    }
    bool inQuotes = false;
    for (char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      // "a\tb" becomes 'a'#9'b', and "\r\n" becomes #13#10. Bytes of 0x80 and above stay inside
      // the quotes, so UTF-8 passes through unchanged.
      if (byte < 0x20 || byte == 0x7F) {
        if (inQuotes) fOut += '\'';
        inQuotes = false;
        fOut += '#';
        fOut += std::to_string(byte);
        continue;
      }
      if (!inQuotes) fOut += '\'';
      inQuotes = true;
      fOut += c;
      if (c == '\'') fOut += '\'';
    }
    if (inQuotes) fOut += '\'';
  }

  void Set(const std::vector<std::string>& names) {
    fOut += '[';
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) fOut += ", ";
      fOut += names[i];
    }
    fOut += ']';
  }

  void List(const std::vector<LayoutValue>& items, int indent) {
    fOut += '(';
    for (std::size_t i = 0; i < items.size(); ++i) {
      // A blank alone separates items, which the parser accepts because commas are optional there.
      if (i > 0) fOut += ' ';
      Value(items[i], indent);
    }
    fOut += ')';
  }

  void Collection(const std::vector<LayoutItem>& items, int indent) {
    fOut += '<';
    for (const LayoutItem& item : items) {
      fOut += '\n';
      Line(indent + 1, "item");
      for (const LayoutProperty& p : item.properties) Property(p, indent + 2);
      // The closing "end" gets no newline, so '>' follows it directly, and the caller's Property
      // adds the line break. An empty collection prints as <>.
      fOut.append(std::size_t(indent + 1) * 2, ' ');
      fOut += "end";
    }
    fOut += '>';
  }

  void Binary(const std::vector<std::uint8_t>& bytes, int indent) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    fOut += '{';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // A break comes before every 32nd byte, the first included, so the data starts on a new
      // line. 40 bytes make lines of 32 and 8; no bytes print as {}.
      if (i % (kHexPerLine / 2) == 0) {
        fOut += '\n';
        fOut.append(std::size_t(indent + 1) * 2, ' ');
      }
      fOut += kDigits[bytes[i] >> 4];
      fOut += kDigits[bytes[i] & 15];
    }
    fOut += '}';
  }

  std::string fOut;
};

}  // namespace

std::string PrintLayout(const LayoutObject& root) {
  Printer printer;
  printer.Object(root, 0);
  return printer.Take();
}

}  // namespace dz::fw
