#pragma once
// Published properties: what a class offers by name, as text and as layout values, with the
// declared default that decides whether a value is stored.
//
// Kinds and their text forms (GetPropValue/SetPropValue, rtti.h):
//   Integer      decimal                         Float       the general number form ("1.5")
//   String       the text itself                 Boolean     "True" / "False" (any case)
//   Enumeration  a value name ("alTop")          Set         "[fsBold,fsItalic]"
//   Color        a colour name or a number       Strings     the lines, each ended by CR LF
//   Binary       hex digits                      Method      the bound handler's name (read only)
//   Component    the referenced component's name
//   Class and Collection properties have no text form: their own properties are reached by
//   dotted names ("Font.Name").
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/errors.h"
#include "framework/layout_document.h"
#include "framework/object.h"

namespace dz::fw {

class TPersistent;
class TComponent;

enum class TPropKind { Integer, Float, String, Boolean, Enumeration, Set, Color, Class, Strings, Collection, Binary, Method, Component };

// The value names of an enumerated type, by ordinal.
struct EnumInfo {
  std::string typeName;
  std::vector<std::string> names;

  // The ordinal of a name (ASCII case ignored).
  std::optional<int> Find(std::string_view name) const;
  const std::string& NameOf(int ordinal) const;
};

// A set of up to 32 members of an enumeration whose values are 0, 1, 2…
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E e : members) Include(e);
  }
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.fBits = bits;
    return s;
  }
  constexpr std::uint32_t Bits() const { return fBits; }
  constexpr bool Contains(E e) const { return (fBits & Bit(e)) != 0; }
  constexpr bool Empty() const { return fBits == 0; }
  constexpr void Include(E e) { fBits |= Bit(e); }
  constexpr void Exclude(E e) { fBits &= ~Bit(e); }
  constexpr TSet operator+(TSet o) const { return FromBits(fBits | o.fBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(fBits & ~o.fBits); }
  constexpr TSet operator*(TSet o) const { return FromBits(fBits & o.fBits); }
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  static constexpr std::uint32_t Bit(E e) { return std::uint32_t(1) << unsigned(e); }
  std::uint32_t fBits = 0;
};

// What assigning a layout value needs besides the value.
class LayoutContext {
 public:
  // The handler bound to a name (an std::function of the handler's signature), or null.
  virtual const std::any* FindHandler(std::string_view name) const = 0;
  // Calls `assign` with the component of that name (null when there is none) once the whole
  // layout is read, so that references may point forward. `pos` is where the name stands.
  virtual void ResolveLater(std::string name, SourcePos pos, std::function<void(TComponent*)> assign) = 0;

 protected:
  ~LayoutContext() = default;
};

class PropertyInfo {
 public:
  PropertyInfo(std::string name, TPropKind kind) : fName(std::move(name)), fKind(kind) {}
  PropertyInfo(const PropertyInfo&) = delete;
  PropertyInfo& operator=(const PropertyInfo&) = delete;
  virtual ~PropertyInfo() = default;

  const std::string& Name() const { return fName; }
  TPropKind Kind() const { return fKind; }

  // The value as text; EPropertyError for kinds without a text form.
  virtual std::string GetText(const TPersistent& object) const = 0;
  // Sets the value from text; EPropertyError when the text does not fit (the setter may raise
  // its own errors too).
  virtual void SetText(TPersistent& object, std::string_view text) const = 0;
  // Sets the value from a layout value; EPropertyError when the value does not fit.
  virtual void Assign(TPersistent& object, const LayoutValue& value, LayoutContext& context) const = 0;
  // The value to store in a layout, or nothing when it is the default or not stored.
  virtual std::optional<LayoutValue> StoredValue(const TPersistent& object) const = 0;
  // A Class property's object; null for other kinds.
  virtual TPersistent* Object(TPersistent&) const { return nullptr; }
  // A Class property's object when its properties are to be stored; null otherwise.
  virtual const TPersistent* StoredObject(const TPersistent&) const { return nullptr; }

 private:
  std::string fName;
  TPropKind fKind;
};

}  // namespace dz::fw
