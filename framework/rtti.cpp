/*
 * Resolves dotted property names against each object's class metadata and reads or writes the
 * property found through its text form. FindPropertyPath walks the name one part at a time,
 * looking each part up in the current object's class and stepping into the sub-object for every
 * part but the last. The other functions call that walk, then hand the object and PropertyInfo it
 * returns to Get/SetText, Object or Assign. AssignLayoutProperty also turns any failure into an
 * ELayoutError that names the property.
 */
#include "framework/rtti.h"

#include "framework/property_types.h"

namespace dz::fw {

// For "Font.Name", "Font" is found on the object, its sub-object becomes current and rest becomes
// "Name". The next pass finds no dot and returns that sub-object with Name's info.
PropertyRef FindPropertyPath(TPersistent& object, std::string_view path) {
  TPersistent* current = &object;
  std::string_view rest = path;
  while (true) {
    const std::size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    const PropertyInfo* info = current->ClassType().FindProperty(part);
    if (info == nullptr) {
      throw EPropertyError(current->ClassName() + " has no property '" + std::string(part) + "'");
    }
    if (dot == std::string_view::npos) return {current, info};
    TPersistent* sub = info->Object(*current);
    // A middle part must be an object property, because the remaining name is looked up on the
    // object it returns.
    if (sub == nullptr) throw EPropertyError("'" + std::string(part) + "' has no sub-properties");
    current = sub;
    rest = rest.substr(dot + 1);
  }
}

bool IsPublishedProp(const TPersistent& object, std::string_view path) {
  try {
    // The const_cast only lets the lookup run. The result is dropped, and any EPropertyError
    // becomes false.
    FindPropertyPath(const_cast<TPersistent&>(object), path);
    return true;
  } catch (const EPropertyError&) {
    return false;
  }
}

std::string GetPropValue(const TPersistent& object, std::string_view path) {
  const PropertyRef ref = FindPropertyPath(const_cast<TPersistent&>(object), path);
  return ref.info->GetText(*ref.object);
}

void SetPropValue(TPersistent& object, std::string_view path, std::string_view text) {
  const PropertyRef ref = FindPropertyPath(object, path);
  ref.info->SetText(*ref.object, text);
}

TPersistent& GetObjectProp(TPersistent& object, std::string_view path) {
  const PropertyRef ref = FindPropertyPath(object, path);
  TPersistent* sub = ref.info->Object(*ref.object);
  if (sub == nullptr) throw EPropertyError("'" + std::string(path) + "' is not an object property");
  return *sub;
}

void AssignLayoutProperty(TPersistent& target, const LayoutProperty& property, LayoutContext& context) {
  const std::string where = "property '" + property.name + "': ";
  try {
    const PropertyRef ref = FindPropertyPath(target, property.name);
    ref.info->Assign(*ref.object, property.value, context);
  } catch (const ELayoutError& e) {
    throw ELayoutError(e.FileName(), e.Pos(), where + e.Detail());
  } catch (const std::exception& e) {
    // Any other failure, such as an unknown name, is reported at the layout property's position
    // with no file name.
    throw ELayoutError("", property.pos, where + e.what());
  }
}

}  // namespace dz::fw
