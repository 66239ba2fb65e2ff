#pragma once
// Reads a stored layout into a root component (a form): the root's own properties, then every
// nested object — created by class name from the registry, owned by the root, placed in the
// component it is nested in, named, and given its properties by name. Events are bound to the
// root's handlers by name; references between components are resolved once all are read; the
// root's fields are bound; last, every component read gets Loaded.
//
// Anything wrong raises ELayoutError naming the file, line and column, the object and the
// property: an unknown class or property, a value that does not fit, a duplicate name, a
// missing handler or component. The components created before the error stay owned by the
// root, which frees them with itself.
#include <string_view>

#include "framework/bindings.h"
#include "framework/class_registry.h"
#include "framework/component.h"
#include "framework/layout_document.h"

namespace dz::fw {

void ReadLayout(const LayoutObject& layout, std::string_view fileName, TComponent& root, const TClassRegistry& classes,
                const TBindings* bindings = nullptr);
// Parses and reads.
void ReadLayoutText(std::string_view text, std::string_view fileName, TComponent& root, const TClassRegistry& classes,
                    const TBindings* bindings = nullptr);

}  // namespace dz::fw
