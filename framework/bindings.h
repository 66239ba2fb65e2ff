#pragma once
// What the root of a layout (a form) offers the layout reader: its handlers by name, for events
// ("OnClick = btn_sureClick"), and its fields by component name, set to the components the
// layout creates ("btn_sure" → the TButton* member btn_sure).
#include <functional>
#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/events.h"

namespace dz::fw {

class TFieldTable {
 public:
  template <class T>
  void Add(std::string name, T*& field) {
    fEntries.push_back({std::move(name), &T::StaticClass(), [&field](TComponent* c) { field = static_cast<T*>(c); },
                        [&field]() -> const TComponent* { return field; }});
  }

  // Sets every field to the component of its name owned by `root`; EComponentError naming the
  // field when there is no such component or it is of another class.
  void Bind(const TComponent& root) const;
  // Clears the fields that point to a component going away.
  void Forget(const TComponent* component) const;

 private:
  struct Entry {
    std::string name;
    const TClassInfo* type;
    std::function<void(TComponent*)> set;
    std::function<const TComponent*()> get;
  };
  std::vector<Entry> fEntries;
};

struct TBindings {
  THandlerTable handlers;
  TFieldTable fields;
};

}  // namespace dz::fw
