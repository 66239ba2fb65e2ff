#pragma once
// The classes a layout reader may create, by name. An application owns one filled with the
// standard classes (standard_classes.h); other layers add theirs:
//
//   application.Classes().Register<TChart>();
//   application.Classes().Register<TCandleSeries>();
#include <string_view>
#include <vector>

#include "framework/object.h"

namespace dz::fw {

class TClassRegistry {
 public:
  // std::invalid_argument for a class without a factory; registering a class again does
  // nothing; another class of the same name is refused the same way.
  void Register(const TClassInfo& info);
  template <class T>
  void Register() {
    Register(T::StaticClass());
  }

  // The class of that name (ASCII case ignored), or null.
  const TClassInfo* Find(std::string_view name) const;
  const std::vector<const TClassInfo*>& Classes() const { return fClasses; }

 private:
  std::vector<const TClassInfo*> fClasses;
};

}  // namespace dz::fw
