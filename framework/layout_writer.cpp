/*
 * Turns a live component tree into a LayoutObject tree. WriteComponent records each component's
 * name, class name and stored properties, then recurses into the children that GetChildren
 * reports. StoredProperties flattens sub-objects into dotted names through AppendStored, and
 * WriteLayoutText prints the finished tree with PrintLayout.
 */
#include "framework/layout_writer.h"

#include "framework/layout_text.h"
#include "framework/property.h"

namespace dz::fw {

namespace {

void AppendStored(const TPersistent& object, const std::string& prefix, std::vector<LayoutProperty>& out) {
  for (const PropertyInfo* p : object.ClassType().Properties()) {
    if (p->Kind() == TPropKind::Class) {
      // A class-kind property with no stored object adds nothing. Otherwise the sub-object's
      // properties are added under the extended prefix, so Size inside Font becomes "Font.Size".
      if (const TPersistent* sub = p->StoredObject(object)) AppendStored(*sub, prefix + p->Name() + ".", out);
    } else if (std::optional<LayoutValue> value = p->StoredValue(object)) {
      out.push_back({prefix + p->Name(), std::move(*value), {}});
    }
  }
}

LayoutObject WriteComponent(const TComponent& component, const TComponent& root) {
  LayoutObject object;
  object.name = component.Name();
  object.className = component.ClassName();
  object.properties = StoredProperties(component);
  // The same root is passed at every depth, so each level's GetChildren filters against the top
  // component, not against its own parent.
  component.GetChildren([&](TComponent& child) { object.children.push_back(WriteComponent(child, root)); }, &root);
  return object;
}

}  // namespace

std::vector<LayoutProperty> StoredProperties(const TPersistent& object) {
  std::vector<LayoutProperty> out;
  AppendStored(object, "", out);
  return out;
}

LayoutObject WriteLayout(const TComponent& root) { return WriteComponent(root, root); }

std::string WriteLayoutText(const TComponent& root) { return PrintLayout(WriteLayout(root)); }

}  // namespace dz::fw
