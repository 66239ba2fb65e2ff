#pragma once
// Published properties by name, as other code reads and writes them (the skin engine reads
// "Caption", "Default", "Font", "ParentBackground" … of controls it does not know). Names are
// dotted to reach sub-objects ("Font.Name") and compare without regard to ASCII case. The text
// forms are listed in property.h.
#include <string>
#include <string_view>

#include "framework/property.h"

namespace dz::fw {

struct PropertyRef {
  TPersistent* object = nullptr;  // the object that has the property (a sub-object for dotted names)
  const PropertyInfo* info = nullptr;
};

// The property a dotted name leads to; EPropertyError naming the first unknown part.
PropertyRef FindPropertyPath(TPersistent& object, std::string_view path);
// True when the dotted name leads to a published property.
bool IsPublishedProp(const TPersistent& object, std::string_view path);

// EPropertyError for unknown names and kinds without a text form.
std::string GetPropValue(const TPersistent& object, std::string_view path);
void SetPropValue(TPersistent& object, std::string_view path, std::string_view text);
// The sub-object of a Class property; EPropertyError for other kinds.
TPersistent& GetObjectProp(TPersistent& object, std::string_view path);

}  // namespace dz::fw
