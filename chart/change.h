#pragma once
// Property setters store a value only when it differs and then notify: this helper does the
// comparison and the store, and tells the caller whether anything changed.
#include <functional>
#include <utility>

namespace dz::chart {

// Called by a settings object (pen, brush, pointer) when one of its values changed.
using ChangeHandler = std::function<void()>;

template <class T, class U>
bool StoreIfChanged(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  return true;
}

}  // namespace dz::chart
