/*
 * Stores classes in a map keyed by the ASCII-lowercased name, so "Button" and "BUTTON" collide.
 * Each class sits behind a shared pointer to const, so whoever still holds one keeps it alive
 * after remove().
 */
#include "platform/wm/window_class.h"

#include "platform/wm/text_util.h"

namespace dz::wm {

std::string ClassRegistry::key(std::string_view name) { return asciiLower(name); }

bool ClassRegistry::add(WindowClass cls) {
  if (cls.name.empty()) return false;
  std::string k = key(cls.name);
  if (classes_.contains(k)) return false;
  classes_.emplace(std::move(k), std::make_shared<const WindowClass>(std::move(cls)));
  return true;
}

bool ClassRegistry::remove(std::string_view name) { return classes_.erase(key(name)) > 0; }

std::shared_ptr<const WindowClass> ClassRegistry::find(std::string_view name) const {
  const auto it = classes_.find(key(name));
  return it == classes_.end() ? nullptr : it->second;
}

}  // namespace dz::wm
