/*
 * Implements LayoutValue's named constructors, its kind description and its content equality. Each
 * constructor starts from a default value with only the kind set, then fills the one field that
 * kind uses; every other field keeps its empty or zero default. Equality looks only at that field,
 * so source positions and unused fields never affect it.
 */
#include "framework/layout_document.h"

namespace dz::fw {

namespace {

// Yields a default-initialised value whose pos is zero; the parser sets pos afterwards.
LayoutValue Make(LayoutValue::Kind kind) {
  LayoutValue v;
  v.kind = kind;
  return v;
}

}  // namespace

LayoutValue LayoutValue::Integer(std::int64_t v) {
  LayoutValue r = Make(Kind::Integer);
  r.integer = v;
  return r;
}

LayoutValue LayoutValue::Float(double v) {
  LayoutValue r = Make(Kind::Float);
  r.real = v;
  return r;
}

LayoutValue LayoutValue::String(std::string v) {
  LayoutValue r = Make(Kind::String);
  r.text = std::move(v);
  return r;
}

LayoutValue LayoutValue::Identifier(std::string v) {
  LayoutValue r = Make(Kind::Identifier);
  r.text = std::move(v);
  return r;
}

LayoutValue LayoutValue::Set(std::vector<std::string> v) {
  LayoutValue r = Make(Kind::Set);
  r.names = std::move(v);
  return r;
}

LayoutValue LayoutValue::List(std::vector<LayoutValue> v) {
  LayoutValue r = Make(Kind::List);
  r.list = std::move(v);
  return r;
}

LayoutValue LayoutValue::Collection(std::vector<LayoutItem> v) {
  LayoutValue r = Make(Kind::Collection);
  r.items = std::move(v);
  return r;
}

LayoutValue LayoutValue::Binary(std::vector<std::uint8_t> v) {
  LayoutValue r = Make(Kind::Binary);
  r.bytes = std::move(v);
  return r;
}

const char* LayoutValue::KindName() const {
  switch (kind) {
    case Kind::Integer: return "an integer";
    case Kind::Float: return "a float";
    case Kind::String: return "a string";
    case Kind::Identifier: return "an identifier";
    case Kind::Set: return "a set";
    case Kind::List: return "a list";
    case Kind::Collection: return "a collection";
    case Kind::Binary: return "binary data";
  }
  // Reached only for a kind outside the listed enumerators.
  return "a value";
}

bool operator==(const LayoutValue& a, const LayoutValue& b) {
  // The kind is checked first, so a String and an Identifier with the same text are unequal.
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case LayoutValue::Kind::Integer: return a.integer == b.integer;
    // Plain double comparison: a NaN never equals itself, and 0.0 equals -0.0.
    case LayoutValue::Kind::Float: return a.real == b.real;
    case LayoutValue::Kind::String:
    case LayoutValue::Kind::Identifier: return a.text == b.text;
    case LayoutValue::Kind::Set: return a.names == b.names;
    // Vector equality recurses through the element operators, so nested positions are ignored too.
    case LayoutValue::Kind::List: return a.list == b.list;
    case LayoutValue::Kind::Collection: return a.items == b.items;
    case LayoutValue::Kind::Binary: return a.bytes == b.bytes;
  }
  return false;
}

}  // namespace dz::fw
