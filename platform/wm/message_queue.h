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

// Items are taken in rounds: a round holds what was queued when it started, and what arrives
// while it runs (a handler posting again and again) waits for the next one. Between rounds
// the loop serves quitting, painting, timers and new input, so no flood of posts can starve
// them.
class MessageQueue {
 public:
  using Item = std::variant<Message, InputEvent>;

  void post(const Message& m) { items_.push_back({m, nextSerial_++}); }
  // A mouse move right behind another one replaces it: only the latest position matters.
  void postInput(const InputEvent& e);
  // Puts a message back at the head, in the round of the item taken last (a peeked input
  // event, once routed).
  void pushFront(const Message& m) { items_.push_front({m, lastTakenSerial_}); }

  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const Item& front() const { return items_.front().item; }
  void popFront();

  // Whether the head of the queue belongs to the current round.
  bool roundHasMore() const { return !items_.empty() && items_.front().serial < roundEnd_; }
  // Whether anything was taken since the current round started.
  bool roundTookAny() const { return roundTookAny_; }
  // Makes everything queued now the next round.
  void startRound();

  // Drops the posted messages of a destroyed window.
  void removeMessagesFor(Hwnd hwnd);

 private:
  struct Entry {
    Item item;
    std::uint64_t serial = 0;  // order of arrival
  };
  std::deque<Entry> items_;
  std::uint64_t nextSerial_ = 0;
  std::uint64_t roundEnd_ = 0;  // the first serial of the next round
  std::uint64_t lastTakenSerial_ = 0;
  bool roundTookAny_ = false;
};

}  // namespace dz::wm
