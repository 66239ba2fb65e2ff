/*
 * Turns a class's accessors into `PropertyInfo` objects. `ScalarProperty` pairs a traits struct,
 * whose conversions live in property_types.cpp, with `std::function` getter and setter and an
 * optional default. The other templates cover sub-objects, string lists, collections, bytes,
 * events and component references. `TypedProperty` provides the downcast from `TPersistent` to the
 * owning class and the optional stored test that most of them check before storing. Kinds without
 * a text form fail through `ThrowNoText`, and kinds set only from layouts fail through
 * `ThrowReadOnly`.
 */
#pragma once
// The property kinds as templates over the class that has them. Class builders
// (class_builder.h) make these; nothing else needs to name them.
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/colors.h"
#include "framework/component.h"
#include "framework/events.h"
#include "framework/property.h"
#include "platform/wm/window_record.h"

namespace dz::fw {

class TStrings;
class TCollection;

// Sets a property of `target` from one layout assignment, following a dotted name through
// sub-objects. Errors are raised as ELayoutError at the assignment's position.
void AssignLayoutProperty(TPersistent& target, const LayoutProperty& property, LayoutContext& context);

namespace props {

// ---- how each scalar kind converts (property_types.cpp)

// The values an integer property accepts from a layout or a text; others are refused.
struct IntegerRange {
  // With no bounds given, the range only refuses values that do not fit an `int`.
  int min = INT_MIN;
  int max = INT_MAX;
};

// What a layout may give as a place, a size and a font height: what a window can hold.
inline constexpr IntegerRange kCoordinateRange{-wm::kMaxWindowCoordinate, wm::kMaxWindowCoordinate};
// Extents start at 0, so a negative width from a layout is refused before any setter runs.
inline constexpr IntegerRange kExtentRange{0, wm::kMaxWindowExtent};
// Font heights may be negative, up to the same magnitude as an extent.
inline constexpr IntegerRange kFontHeightRange{-wm::kMaxWindowExtent, wm::kMaxWindowExtent};

struct IntegerTraits {
  using Type = int;
  static constexpr TPropKind kKind = TPropKind::Integer;
  // Checked by `FromText` and `FromValue` only; `ToText` and `ToValue` accept any `int`.
  IntegerRange range;
  std::string ToText(int v) const;
  int FromText(std::string_view text) const;
  int FromValue(const LayoutValue& v) const;
  LayoutValue ToValue(int v) const;
};

struct FloatTraits {
  using Type = double;
  static constexpr TPropKind kKind = TPropKind::Float;
  std::string ToText(double v) const;
  double FromText(std::string_view text) const;
  double FromValue(const LayoutValue& v) const;
  LayoutValue ToValue(double v) const;
};

struct StringTraits {
  using Type = std::string;
  static constexpr TPropKind kKind = TPropKind::String;
  std::string ToText(const std::string& v) const { return v; }
  std::string FromText(std::string_view text) const { return std::string(text); }
  std::string FromValue(const LayoutValue& v) const;
  LayoutValue ToValue(const std::string& v) const;
};

struct BooleanTraits {
  using Type = bool;
  static constexpr TPropKind kKind = TPropKind::Boolean;
  std::string ToText(bool v) const;
  bool FromText(std::string_view text) const;
  bool FromValue(const LayoutValue& v) const;
  LayoutValue ToValue(bool v) const;
};

struct ColorTraits {
  using Type = TColor;
  static constexpr TPropKind kKind = TPropKind::Color;
  std::string ToText(TColor v) const;
  TColor FromText(std::string_view text) const;
  TColor FromValue(const LayoutValue& v) const;
  LayoutValue ToValue(TColor v) const;
};

// Ordinals and bit sets by EnumInfo, shared by the enumeration and set templates.
struct OrdinalTraits {
  // Not owned; the `EnumInfo` it points to must outlive every property using it.
  const EnumInfo* info;
  std::string ToText(int ordinal) const;
  int FromText(std::string_view text) const;
  int FromValue(const LayoutValue& v) const;
  LayoutValue ToValue(int ordinal) const;
  std::string SetToText(std::uint32_t bits) const;
  std::uint32_t SetFromText(std::string_view text) const;
  std::uint32_t SetFromValue(const LayoutValue& v) const;
  LayoutValue SetToValue(std::uint32_t bits) const;
};

template <class E>
struct EnumTraits {
  using Type = E;
  static constexpr TPropKind kKind = TPropKind::Enumeration;
  // Enum values pass through their `int` value, so `E` must be numbered 0, 1, 2… in the order the
  // `EnumInfo` lists its names.
  OrdinalTraits ordinals;
  std::string ToText(E v) const { return ordinals.ToText(int(v)); }
  E FromText(std::string_view text) const { return E(ordinals.FromText(text)); }
  E FromValue(const LayoutValue& v) const { return E(ordinals.FromValue(v)); }
  LayoutValue ToValue(E v) const { return ordinals.ToValue(int(v)); }
};

template <class E>
struct SetTraits {
  using Type = TSet<E>;
  static constexpr TPropKind kKind = TPropKind::Set;
  OrdinalTraits ordinals;
  std::string ToText(TSet<E> v) const { return ordinals.SetToText(v.Bits()); }
  // Set bits follow the same ordinals, so a set cannot hold members beyond ordinal 31.
  TSet<E> FromText(std::string_view text) const { return TSet<E>::FromBits(ordinals.SetFromText(text)); }
  TSet<E> FromValue(const LayoutValue& v) const { return TSet<E>::FromBits(ordinals.SetFromValue(v)); }
  LayoutValue ToValue(TSet<E> v) const { return ordinals.SetToValue(v.Bits()); }
};

// Marked `[[noreturn]]` so callers such as `FloatTraits::FromValue` may end on the call without a
// return.
[[noreturn]] void ThrowNoText(const std::string& property);
[[noreturn]] void ThrowReadOnly(const std::string& property);
[[noreturn]] void ThrowWrongKind(const char* expected, const LayoutValue& found);
std::vector<std::string> StringsFromValue(const LayoutValue& v);
LayoutValue StringsToValue(const TStrings& strings);
std::string StringsText(const TStrings& strings);
void SetStringsText(TStrings& strings, std::string_view text);
std::vector<std::string> StringsLines(const TStrings& strings);
void SetStringsLines(TStrings& strings, std::vector<std::string> lines);
std::string HexText(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> BytesFromHexText(std::string_view text);
void AssignCollection(TCollection& collection, const LayoutValue& v, LayoutContext& context);
std::optional<LayoutValue> StoredCollection(const TCollection& collection);

// A property of class C, stored only when its stored test passes and it differs from the default.
template <class C>
class TypedProperty : public PropertyInfo {
 public:
  using PropertyInfo::PropertyInfo;
  // The test runs before the default comparison; when it returns false the value stays out of the
  // layout even if it differs from the default.
  void SetStoredTest(std::function<bool(const C&)> stored) { fStored = std::move(stored); }

 protected:
  // Unchecked `static_cast`: the object must be of class `C` or a descendant.
  static const C& Cast(const TPersistent& o) { return static_cast<const C&>(o); }
  static C& Cast(TPersistent& o) { return static_cast<C&>(o); }
  bool StoredTestPasses(const C& c) const { return !fStored || fStored(c); }

 private:
  std::function<bool(const C&)> fStored;
};

template <class C, class Traits>
class ScalarProperty final : public TypedProperty<C> {
 public:
  using T = typename Traits::Type;
  // An empty `defaultValue` means the value is stored whenever the stored test passes.
  ScalarProperty(std::string name, Traits traits, std::function<T(const C&)> get, std::function<void(C&, T)> set,
                 std::optional<T> defaultValue)
      : TypedProperty<C>(std::move(name), Traits::kKind),
        fTraits(traits),
        fGet(std::move(get)),
        fSet(std::move(set)),
        fDefault(std::move(defaultValue)) {}

  std::string GetText(const TPersistent& o) const override { return fTraits.ToText(fGet(this->Cast(o))); }
  // `SetText` and `Assign` both go through `Set`, so a property without a setter refuses both.
  void SetText(TPersistent& o, std::string_view text) const override { Set(o, fTraits.FromText(text)); }
  void Assign(TPersistent& o, const LayoutValue& v, LayoutContext&) const override { Set(o, fTraits.FromValue(v)); }
  std::optional<LayoutValue> StoredValue(const TPersistent& o) const override {
    const C& c = this->Cast(o);
    if (!this->StoredTestPasses(c)) return std::nullopt;
    const T value = fGet(c);
    // Compared with `==`, so a float is left out only when it equals the default exactly.
    if (fDefault && *fDefault == value) return std::nullopt;
    return fTraits.ToValue(value);
  }

 private:
  void Set(TPersistent& o, T value) const {
    // A null setter makes the property read-only, and the error names it.
    if (!fSet) ThrowReadOnly(this->Name());
    fSet(this->Cast(o), std::move(value));
  }

  Traits fTraits;
  std::function<T(const C&)> fGet;
  std::function<void(C&, T)> fSet;
  std::optional<T> fDefault;
};

// A sub-object reached by dotted names; stored through its own properties.
template <class C>
class ObjectProperty final : public TypedProperty<C> {
 public:
  ObjectProperty(std::string name, std::function<TPersistent&(C&)> get)
      : TypedProperty<C>(std::move(name), TPropKind::Class), fGet(std::move(get)) {}
  std::string GetText(const TPersistent&) const override { ThrowNoText(this->Name()); }
  void SetText(TPersistent&, std::string_view) const override { ThrowNoText(this->Name()); }
  void Assign(TPersistent&, const LayoutValue&, LayoutContext&) const override { ThrowNoText(this->Name()); }
  // The sub-object gives no value of its own; its properties are reached through `StoredObject`.
  std::optional<LayoutValue> StoredValue(const TPersistent&) const override { return std::nullopt; }
  TPersistent* Object(TPersistent& o) const override { return &fGet(this->Cast(o)); }
  const TPersistent* StoredObject(const TPersistent& o) const override {
    if (!this->StoredTestPasses(this->Cast(o))) return nullptr;
    // The getter takes a non-const `C`, so the const object is cast, but only a const pointer is
    // handed out.
    return &fGet(const_cast<C&>(this->Cast(o)));
  }

 private:
  std::function<TPersistent&(C&)> fGet;
};

template <class C>
class StringsProperty final : public TypedProperty<C> {
 public:
  StringsProperty(std::string name, std::function<TStrings&(C&)> get)
      : TypedProperty<C>(std::move(name), TPropKind::Strings), fGet(std::move(get)) {}
  std::string GetText(const TPersistent& o) const override { return StringsText(Lines(o)); }
  void SetText(TPersistent& o, std::string_view text) const override { SetStringsText(fGet(this->Cast(o)), text); }
  void Assign(TPersistent& o, const LayoutValue& v, LayoutContext&) const override {
    SetStringsLines(fGet(this->Cast(o)), StringsFromValue(v));
  }
  std::optional<LayoutValue> StoredValue(const TPersistent& o) const override {
    // An empty list is not stored, nor is one whose stored test fails.
    if (!this->StoredTestPasses(this->Cast(o)) || StringsLines(Lines(o)).empty()) return std::nullopt;
    return StringsToValue(Lines(o));
  }

 private:
  const TStrings& Lines(const TPersistent& o) const { return fGet(const_cast<C&>(this->Cast(o))); }
  std::function<TStrings&(C&)> fGet;
};

template <class C>
class CollectionProperty final : public TypedProperty<C> {
 public:
  CollectionProperty(std::string name, std::function<TCollection&(C&)> get)
      : TypedProperty<C>(std::move(name), TPropKind::Collection), fGet(std::move(get)) {}
  std::string GetText(const TPersistent&) const override { ThrowNoText(this->Name()); }
  void SetText(TPersistent&, std::string_view) const override { ThrowNoText(this->Name()); }
  void Assign(TPersistent& o, const LayoutValue& v, LayoutContext& context) const override {
    // The layout's items replace the whole collection, as `AssignCollection` clears it first.
    AssignCollection(fGet(this->Cast(o)), v, context);
  }
  std::optional<LayoutValue> StoredValue(const TPersistent& o) const override {
    if (!this->StoredTestPasses(this->Cast(o))) return std::nullopt;
    return StoredCollection(fGet(const_cast<C&>(this->Cast(o))));
  }

 private:
  std::function<TCollection&(C&)> fGet;
};

// Bytes; stored when not empty unless a stored test decides.
template <class C>
class BinaryProperty final : public TypedProperty<C> {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // When `storedWhenEmpty` is true, an empty value is still written as empty binary data;
  // otherwise it is left out.
  BinaryProperty(std::string name, std::function<Bytes(const C&)> get, std::function<void(C&, std::span<const std::uint8_t>)> set,
                 bool storedWhenEmpty)
      : TypedProperty<C>(std::move(name), TPropKind::Binary),
        fGet(std::move(get)),
        fSet(std::move(set)),
        fStoredWhenEmpty(storedWhenEmpty) {}
  std::string GetText(const TPersistent& o) const override { return HexText(fGet(this->Cast(o))); }
  // An odd digit count or a non-hex character fails in `BytesFromHexText`, before the setter runs.
  void SetText(TPersistent& o, std::string_view text) const override { fSet(this->Cast(o), BytesFromHexText(text)); }
  void Assign(TPersistent& o, const LayoutValue& v, LayoutContext&) const override {
    if (v.kind != LayoutValue::Kind::Binary) ThrowWrongKind("binary data", v);
    // The span views `v.bytes` only for the call; a setter that keeps the data must copy it, as
    // `TPicture::SetData` does.
    fSet(this->Cast(o), v.bytes);
  }
  std::optional<LayoutValue> StoredValue(const TPersistent& o) const override {
    const C& c = this->Cast(o);
    if (!this->StoredTestPasses(c)) return std::nullopt;
    Bytes bytes = fGet(c);
    if (bytes.empty() && !fStoredWhenEmpty) return std::nullopt;
    return LayoutValue::Binary(std::move(bytes));
  }

 private:
  std::function<Bytes(const C&)> fGet;
  std::function<void(C&, std::span<const std::uint8_t>)> fSet;
  bool fStoredWhenEmpty;
};

// An event bound by handler name.
template <class C, class... Args>
class EventProperty final : public TypedProperty<C> {
 public:
  using Event = TEvent<Args...>;
  EventProperty(std::string name, std::function<Event&(C&)> get)
      : TypedProperty<C>(std::move(name), TPropKind::Method), fGet(std::move(get)) {}
  std::string GetText(const TPersistent& o) const override { return Get(o).HandlerName(); }
  void SetText(TPersistent&, std::string_view) const override { ThrowReadOnly(this->Name()); }
  // The handler is found by name through the context. `std::any_cast` to
  // `std::function<void(Args...)>` succeeds only when the handler was stored with exactly that
  // signature, so any other signature is refused.
  void Assign(TPersistent& o, const LayoutValue& v, LayoutContext& context) const override {
    if (v.kind != LayoutValue::Kind::Identifier) ThrowWrongKind("a handler name", v);
    const std::any* handler = context.FindHandler(v.text);
    if (handler == nullptr) throw EPropertyError("no handler named '" + v.text + "'");
    const auto* fn = std::any_cast<std::function<void(Args...)>>(handler);
    if (fn == nullptr) throw EPropertyError("handler '" + v.text + "' does not take the arguments of " + this->Name());
    // The event keeps the handler's name, so `StoredValue` can write it back.
    fGet(this->Cast(o)) = Event(v.text, *fn);
  }
  std::optional<LayoutValue> StoredValue(const TPersistent& o) const override {
    const Event& e = Get(o);
    // Unbound events and events with an empty handler name are not stored.
    if (!e || e.HandlerName().empty()) return std::nullopt;
    return LayoutValue::Identifier(e.HandlerName());
  }

 private:
  const Event& Get(const TPersistent& o) const { return fGet(const_cast<C&>(this->Cast(o))); }
  std::function<Event&(C&)> fGet;
};

// A reference to another component of the layout, by name; "nil" for none.
template <class C, class T>
class ComponentProperty final : public TypedProperty<C> {
 public:
  ComponentProperty(std::string name, std::function<T*(const C&)> get, std::function<void(C&, T*)> set)
      : TypedProperty<C>(std::move(name), TPropKind::Component), fGet(std::move(get)), fSet(std::move(set)) {}
  std::string GetText(const TPersistent& o) const override {
    const T* target = fGet(this->Cast(o));
    // An unset reference reads as empty text, not "nil".
    return target != nullptr ? target->Name() : std::string();
  }
  void SetText(TPersistent&, std::string_view) const override { ThrowReadOnly(this->Name()); }
  void Assign(TPersistent& o, const LayoutValue& v, LayoutContext& context) const override {
    if (v.kind != LayoutValue::Kind::Identifier) ThrowWrongKind("a component name", v);
    // The object and this property are captured by pointer, so both must still exist when the
    // context resolves names after the whole layout is read.
    C* target = &this->Cast(o);
    context.ResolveLater(v.text, v.pos, [this, target, name = v.text](TComponent* found) {
      const std::string where = "property '" + this->Name() + "': ";
      // An unknown name fails unless it is "nil" (any case), which assigns null; a component of
      // the wrong class fails with both class names in the message.
      if (found == nullptr && !SameName(name, "nil")) throw EPropertyError(where + "no component named '" + name + "'");
      T* typed = found != nullptr ? As<T>(found) : nullptr;
      if (found != nullptr && typed == nullptr) {
        throw EPropertyError(where + "'" + name + "' is a " + found->ClassName() + ", not a " + T::StaticClass().Name());
      }
      fSet(*target, typed);
    });
  }
  std::optional<LayoutValue> StoredValue(const TPersistent& o) const override {
    const T* target = fGet(this->Cast(o));
    // A null reference is not stored, so the layout leaves the property as the class sets it.
    if (target == nullptr) return std::nullopt;
    return LayoutValue::Identifier(target->Name());
  }

 private:
  std::function<T*(const C&)> fGet;
  std::function<void(C&, T*)> fSet;
};

}  // namespace props
}  // namespace dz::fw
