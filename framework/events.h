#pragma once
// Events and the handlers layouts bind to them by name.
//
// An event is a TEvent: a callable plus, when a layout bound it, the handler's name (so a
// layout written back names the same handler). A form declares its handlers in a
// THandlerTable; a layout line "OnClick = btn_sureClick" binds the control's OnClick to the
// handler of that name when the signatures agree.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz::fw {

class TObject;

template <class... Args>
class TEvent {
 public:
  using Function = std::function<void(Args...)>;

  TEvent() = default;
  // An event assigned in code.
  template <class F>
    requires std::is_invocable_v<F&, Args...> && (!std::is_same_v<std::decay_t<F>, TEvent>)
  TEvent(F f) : fFunction(std::move(f)) {}
  // An event bound to a named handler.
  TEvent(std::string handlerName, Function f) : fFunction(std::move(f)), fHandlerName(std::move(handlerName)) {}

  explicit operator bool() const { return static_cast<bool>(fFunction); }
  // Runs a copy, so a handler may reassign the event that runs it.
  void operator()(Args... args) const {
    if (!fFunction) return;
    const Function run = fFunction;
    run(std::forward<Args>(args)...);
  }
  const std::string& HandlerName() const { return fHandlerName; }

 private:
  Function fFunction;
  std::string fHandlerName;
};

using TNotifyEvent = TEvent<TObject*>;

// Handlers by name. Each is kept as an std::function of its own signature, so binding checks
// that the handler takes what the event passes.
class THandlerTable {
 public:
  template <class C, class... Args>
  void Add(std::string name, C* self, void (C::*method)(Args...)) {
    Add(std::move(name), std::function<void(Args...)>([self, method](Args... args) {
          (self->*method)(std::forward<Args>(args)...);
        }));
  }
  template <class... Args>
  void Add(std::string name, std::function<void(Args...)> handler) {
    fEntries.push_back({std::move(name), std::any(std::move(handler))});
  }

  // The handler of that name (ASCII case ignored), or null.
  const std::any* Find(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    std::any handler;
  };
  std::vector<Entry> fEntries;
};

}  // namespace dz::fw
