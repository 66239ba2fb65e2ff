#pragma once
// The window thread's queue: posted messages and raw input, in the order they arrived. Raw
// input is turned into window messages only when it is taken from the queue, so the window it
// goes to (capture, hit-test, focus) is decided with the state of that moment.
#include <cstdint>
#include <deque>
#include <variant>

#include "platform/gfx/geometry.h"
#include "platform/wm/keys.h"
#include "platform/wm/messages.h"
#include "platform/wm/types.h"

namespace dz::wm {

struct InputEvent {
  enum class Kind { MouseMove, MouseButton, MouseWheel, MouseOutside, Key, Char };
  Kind kind = Kind::MouseMove;
  gfx::Point pt;  // screen point of mouse events
  MouseButton button = MouseButton::Left;
  bool down = false;  // buttons and keys
  int wheelDelta = 0;
  VirtualKey key = 0;
  char32_t ch = 0;
  std::int64_t time = 0;
};

class MessageQueue {
 public:
  using Item = std::variant<Message, InputEvent>;

  void post(const Message& m) { items_.push_back(m); }
  // A mouse move right behind another one replaces it: only the latest position matters.
  void postInput(const InputEvent& e);
  // Puts a message back at the head (a peeked input event, once routed).
  void pushFront(const Message& m) { items_.push_front(m); }

  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const Item& front() const { return items_.front(); }
  void popFront() { items_.pop_front(); }

  // Drops the posted messages of a destroyed window.
  void removeMessagesFor(Hwnd hwnd);

 private:
  std::deque<Item> items_;
};

}  // namespace dz::wm
