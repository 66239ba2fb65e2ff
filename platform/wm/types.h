#pragma once
// The basic vocabulary of the window system: window handles, message numbers and parameters,
// the queued message record and the helpers that pack values into parameters.
#include <cstdint>
#include <functional>

#include "platform/gfx/geometry.h"

namespace dz::gfx {
class DeviceContext;
}

namespace dz::wm {

using MessageId = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// Names a window. Handles are never reused within a run, so a handle whose window has been
// destroyed stays detectably dead. The null handle names no window.
class Hwnd {
 public:
  constexpr Hwnd() = default;
  constexpr explicit Hwnd(std::uint32_t value) : value_(value) {}

  constexpr std::uint32_t value() const { return value_; }
  constexpr explicit operator bool() const { return value_ != 0; }

  // Handles travel in message parameters.
  constexpr WParam toWParam() const { return WParam(value_); }
  constexpr LParam toLParam() const { return LParam(value_); }
  static constexpr Hwnd fromParam(std::uintptr_t p) { return Hwnd(std::uint32_t(p)); }
  static constexpr Hwnd fromParam(std::intptr_t p) { return Hwnd(std::uint32_t(p)); }

  friend constexpr bool operator==(Hwnd, Hwnd) = default;
  friend constexpr auto operator<=>(Hwnd, Hwnd) = default;

 private:
  std::uint32_t value_ = 0;
};

// An icon registered with the window system (see WindowSystem::createIcon). 0 is no icon.
using IconId = std::uint32_t;

// A message as the queue holds it. `time` is the clock's monotonic milliseconds when the
// message was queued; `pt` the cursor position (screen coordinates) at that moment.
struct Message {
  Hwnd hwnd;
  MessageId message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  std::int64_t time = 0;
  gfx::Point pt;
};

// ---- packing helpers

// Points travel as two signed 32-bit halves of a parameter.
constexpr LParam pointToLParam(gfx::Point p) {
  return LParam((std::uint64_t(std::uint32_t(p.y)) << 32) | std::uint64_t(std::uint32_t(p.x)));
}
constexpr gfx::Point pointFromLParam(LParam l) {
  const auto u = std::uint64_t(l);
  return {std::int32_t(std::uint32_t(u & 0xFFFFFFFFu)), std::int32_t(std::uint32_t(u >> 32))};
}
constexpr LParam sizeToLParam(gfx::Size s) { return pointToLParam({s.width, s.height}); }
constexpr gfx::Size sizeFromLParam(LParam l) {
  const gfx::Point p = pointFromLParam(l);
  return {p.x, p.y};
}

// Two 16-bit halves, for values such as a command id and a notification code.
constexpr WParam makeWParam(unsigned low, unsigned high) {
  return WParam((high & 0xFFFFu) << 16 | (low & 0xFFFFu));
}
constexpr unsigned loWord(std::uintptr_t v) { return unsigned(v & 0xFFFFu); }
constexpr unsigned hiWord(std::uintptr_t v) { return unsigned((v >> 16) & 0xFFFFu); }

// Pointers to message structures and device contexts.
template <class T>
LParam pointerToLParam(T* p) {
  return reinterpret_cast<LParam>(p);
}
template <class T>
WParam pointerToWParam(T* p) {
  return reinterpret_cast<WParam>(p);
}
template <class T>
T* pointerFromParam(std::intptr_t p) {
  return reinterpret_cast<T*>(p);
}
template <class T>
T* pointerFromParam(std::uintptr_t p) {
  return reinterpret_cast<T*>(p);
}
inline gfx::DeviceContext* dcFromWParam(WParam w) { return pointerFromParam<gfx::DeviceContext>(w); }

}  // namespace dz::wm

template <>
struct std::hash<dz::wm::Hwnd> {
  std::size_t operator()(dz::wm::Hwnd h) const noexcept { return std::hash<std::uint32_t>()(h.value()); }
};
