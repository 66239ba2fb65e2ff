#pragma once
// Class identity. Every framework class has a TClassInfo: its name, its parent class, its
// published properties and, for components that layouts can create, a factory. Other code asks
// "is this a TCustomPanel" (InheritsFrom) or compares class names; class names compare without
// regard to ASCII letter case, as layouts and the skin engine treat them.
//
// A class declares its identity with DZ_CLASS(T) in its body and defines T::StaticClass() with a
// ClassBuilder (class_builder.h). Class infos are built once, on first use, and never change.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dz::fw {

class TComponent;
class PropertyInfo;

class TClassInfo {
 public:
  using Factory = TComponent* (*)(TComponent* owner);

  TClassInfo(std::string name, const TClassInfo* parent);
  TClassInfo(TClassInfo&&) noexcept;
  ~TClassInfo();

  const std::string& Name() const { return fName; }
  const TClassInfo* Parent() const { return fParent; }
  // True for this class and its descendants.
  bool InheritsFrom(const TClassInfo& ancestor) const;
  // The same, naming the ancestor (ASCII case ignored).
  bool InheritsFrom(std::string_view ancestorName) const;

  // Published properties: the inherited ones first, in declaration order.
  const std::vector<const PropertyInfo*>& Properties() const { return fPublished; }
  // A published property by name (ASCII case ignored); null when there is none.
  const PropertyInfo* FindProperty(std::string_view name) const;
  // A property this class or an ancestor defines, published or not.
  const PropertyInfo* FindDefinition(std::string_view name) const;

  // Components of classes with a factory can be created by name (class_registry.h). The new
  // component belongs to `owner`; with no owner the caller frees it (TComponent::Free).
  bool CanCreate() const { return fFactory != nullptr; }
  TComponent* Create(TComponent* owner) const;

 private:
  template <class C>
  friend class ClassBuilder;

  std::string fName;
  const TClassInfo* fParent;
  Factory fFactory = nullptr;
  std::vector<std::unique_ptr<PropertyInfo>> fDefined;  // what this class adds
  std::vector<const PropertyInfo*> fPublished;
};

// Compares names as the framework does: ASCII letters without regard to case.
bool SameName(std::string_view a, std::string_view b);

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }

  const std::string& ClassName() const { return ClassType().Name(); }
  bool InheritsFrom(const TClassInfo& ancestor) const { return ClassType().InheritsFrom(ancestor); }
  template <class T>
  bool Is() const {
    return ClassType().InheritsFrom(T::StaticClass());
  }
};

// An object with published properties (property.h, rtti.h).
class TPersistent : public TObject {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

// This object as a T when its class is T or a descendant, else null.
template <class T>
T* As(TObject* object) {
  return object != nullptr && object->Is<T>() ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* As(const TObject* object) {
  return object != nullptr && object->Is<T>() ? static_cast<const T*>(object) : nullptr;
}

}  // namespace dz::fw

// Declares a framework class's identity inside its body.
#define DZ_CLASS(T)                      \
 public:                                 \
  static const ::dz::fw::TClassInfo& StaticClass(); \
  const ::dz::fw::TClassInfo& ClassType() const override { return StaticClass(); }
