#pragma once
// Window procedures are values: a window's procedure can be replaced, and the replacement
// keeps the previous one to chain to. Copies share the callable, so a procedure stays alive
// while it runs even when it replaces itself (a subclass releasing itself on WM_NCDESTROY).
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/wm/types.h"

namespace dz::wm {

class WindowProc {
 public:
  using Function = std::function<LResult(Hwnd, MessageId, WParam, LParam)>;

  WindowProc() = default;
  template <class F>
    requires std::is_invocable_r_v<LResult, F&, Hwnd, MessageId, WParam, LParam>
  WindowProc(F f) : fn_(std::make_shared<const Function>(std::move(f))) {}

  // An empty procedure stands for the window system's default procedure.
  explicit operator bool() const { return fn_ != nullptr; }
  LResult operator()(Hwnd h, MessageId m, WParam w, LParam l) const { return (*fn_)(h, m, w, l); }

  // Two values are the same procedure when they share the callable.
  friend bool operator==(const WindowProc& a, const WindowProc& b) { return a.fn_ == b.fn_; }

 private:
  std::shared_ptr<const Function> fn_;
};

}  // namespace dz::wm
