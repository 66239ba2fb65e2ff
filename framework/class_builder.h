#pragma once
// Builds a class's TClassInfo: its name and parent, whether layouts may create it, and its
// properties. Getters and setters are member functions (of the class or an ancestor) or any
// callables taking the object.
//
//   const TClassInfo& TButton::StaticClass() {
//     static const TClassInfo info = ClassBuilder<TButton>("TButton", TWinControl::StaticClass())
//         .Creatable()
//         .Publish({"Caption", "Font", "OnClick"})        // inherited, so far unpublished
//         .Boolean("Default", &TButton::Default, &TButton::SetDefault, false)
//         .Build();
//     return info;
//   }
//
// A definition whose name is already published replaces the inherited one in place (a
// descendant with another default). Definitions after Unpublished() are kept for descendants
// to publish by name.
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "framework/object.h"
#include "framework/property_types.h"

namespace dz::fw {

template <class C>
class ClassBuilder {
 public:
  ClassBuilder(std::string name, const TClassInfo& parent) : fInfo(std::move(name), &parent) {}

  // Layouts may create the class: C is a component constructed from its owner.
  ClassBuilder& Creatable() {
    fInfo.fFactory = [](TComponent* owner) -> TComponent* { return new C(owner); };
    return *this;
  }
  ClassBuilder& Unpublished() {
    fPublishing = false;
    return *this;
  }
  // Publishes definitions of ancestors. Naming one that does not exist is a programming error.
  ClassBuilder& Publish(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
      const PropertyInfo* p = fInfo.fParent->FindDefinition(name);
      if (p == nullptr) throw std::logic_error(fInfo.fName + " publishes unknown property " + std::string(name));
      Place(p);
    }
    return *this;
  }

  template <class G, class S>
  ClassBuilder& Integer(std::string name, G get, S set, std::optional<int> defaultValue = std::nullopt,
                        props::IntegerRange range = {}) {
    return Scalar(std::move(name), props::IntegerTraits{range}, get, set, defaultValue);
  }
  template <class G, class S>
  ClassBuilder& Float(std::string name, G get, S set, std::optional<double> defaultValue = std::nullopt) {
    return Scalar(std::move(name), props::FloatTraits{}, get, set, defaultValue);
  }
  template <class G, class S>
  ClassBuilder& String(std::string name, G get, S set, std::optional<std::string> defaultValue = std::string()) {
    return Scalar(std::move(name), props::StringTraits{}, get, set, std::move(defaultValue));
  }
  template <class G, class S>
  ClassBuilder& Boolean(std::string name, G get, S set, std::optional<bool> defaultValue) {
    return Scalar(std::move(name), props::BooleanTraits{}, get, set, defaultValue);
  }
  template <class G, class S>
  ClassBuilder& Color(std::string name, G get, S set, std::optional<TColor> defaultValue) {
    return Scalar(std::move(name), props::ColorTraits{}, get, set, defaultValue);
  }
  template <class E, class G, class S>
  ClassBuilder& Enum(std::string name, const EnumInfo& type, G get, S set, std::optional<E> defaultValue) {
    return Scalar(std::move(name), props::EnumTraits<E>{{&type}}, get, set, defaultValue);
  }
  template <class E, class G, class S>
  ClassBuilder& Set(std::string name, const EnumInfo& type, G get, S set, std::optional<TSet<E>> defaultValue) {
    return Scalar(std::move(name), props::SetTraits<E>{{&type}}, get, set, defaultValue);
  }
  template <class G>
  ClassBuilder& Object(std::string name, G get) {
    return Add(std::make_unique<props::ObjectProperty<C>>(std::move(name), std::function<TPersistent&(C&)>(get)));
  }
  template <class G>
  ClassBuilder& Strings(std::string name, G get) {
    return Add(std::make_unique<props::StringsProperty<C>>(std::move(name), std::function<TStrings&(C&)>(get)));
  }
  template <class G>
  ClassBuilder& Collection(std::string name, G get) {
    return Add(std::make_unique<props::CollectionProperty<C>>(std::move(name), std::function<TCollection&(C&)>(get)));
  }
  // Stored when not empty, or always with storedWhenEmpty.
  template <class G, class S>
  ClassBuilder& Binary(std::string name, G get, S set, bool storedWhenEmpty = false) {
    using P = props::BinaryProperty<C>;
    return Add(std::make_unique<P>(std::move(name), std::function<typename P::Bytes(const C&)>(get),
                                   std::function<void(C&, std::span<const std::uint8_t>)>(set), storedWhenEmpty));
  }
  template <class B, class... Args>
  ClassBuilder& Event(std::string name, TEvent<Args...> B::*member) {
    using P = props::EventProperty<C, Args...>;
    return Add(std::make_unique<P>(std::move(name), std::function<TEvent<Args...>&(C&)>(member)));
  }
  // A reference to a component of class T (or a descendant).
  template <class T, class G, class S>
  ClassBuilder& Component(std::string name, G get, S set) {
    using P = props::ComponentProperty<C, T>;
    return Add(std::make_unique<P>(std::move(name), std::function<T*(const C&)>(get), std::function<void(C&, T*)>(set)));
  }
  // The last property is stored only while `test` is true (for example: Font unless ParentFont).
  template <class F>
  ClassBuilder& StoredIf(F test) {
    fLast->SetStoredTest(std::function<bool(const C&)>(test));
    return *this;
  }

  TClassInfo Build() { return std::move(fInfo); }

 private:
  template <class Traits, class G, class S>
  ClassBuilder& Scalar(std::string name, Traits traits, G get, S set, std::optional<typename Traits::Type> defaultValue) {
    using T = typename Traits::Type;
    std::function<void(C&, T)> setter;
    if constexpr (!std::is_same_v<S, std::nullptr_t>) setter = set;
    return Add(std::make_unique<props::ScalarProperty<C, Traits>>(std::move(name), traits, std::function<T(const C&)>(get),
                                                                  std::move(setter), std::move(defaultValue)));
  }

  ClassBuilder& Add(std::unique_ptr<props::TypedProperty<C>> property) {
    fLast = property.get();
    const PropertyInfo* p = property.get();
    fInfo.fDefined.push_back(std::move(property));
    if (fPublishing) Place(p);
    return *this;
  }

  void Place(const PropertyInfo* p) {
    for (const PropertyInfo*& existing : fInfo.fPublished) {
      if (SameName(existing->Name(), p->Name())) {
        existing = p;
        return;
      }
    }
    fInfo.fPublished.push_back(p);
  }

  TClassInfo fInfo;
  bool fPublishing = true;
  props::TypedProperty<C>* fLast = nullptr;
};

}  // namespace dz::fw
