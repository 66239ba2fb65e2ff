#pragma once
// Writes components as a stored layout: the root and, nested by parent, the components it owns,
// each with the published properties whose values differ from their declared defaults (and
// that their stored tests keep). Reading the result into a fresh root gives the same values.
#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/layout_document.h"

namespace dz::fw {

LayoutObject WriteLayout(const TComponent& root);
std::string WriteLayoutText(const TComponent& root);

// The stored properties of one object, sub-objects' as dotted names, in published order.
std::vector<LayoutProperty> StoredProperties(const TPersistent& object);

}  // namespace dz::fw
