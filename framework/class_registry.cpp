/*
 * Keeps the layout-creatable classes in registration order and finds them by name through a linear
 * SameName search.
 */
#include "framework/class_registry.h"

#include <stdexcept>
#include <string>

namespace dz::fw {

void TClassRegistry::Register(const TClassInfo& info) {
  if (!info.CanCreate()) throw std::invalid_argument(info.Name() + " cannot be created from layouts");
  if (const TClassInfo* existing = Find(info.Name())) {
    // Identity, not name, decides whether this is the same class, so re-registering it is
    // harmless.
    if (existing == &info) return;
    throw std::invalid_argument("another class named " + info.Name() + " is registered");
  }
  fClasses.push_back(&info);
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
  for (const TClassInfo* c : fClasses) {
    if (SameName(c->Name(), name)) return c;
  }
  return nullptr;
}

}  // namespace dz::fw
