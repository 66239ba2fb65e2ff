/*
 * Fills the queue with posted messages and raw input, each stamped with an arrival serial, and
 * keeps the round bounds that roundHasMore reads. popFront records the taken item's serial so that
 * pushFront can put a message back into the same round.
 */
#include "platform/wm/message_queue.h"

namespace dz::wm {

void MessageQueue::postInput(const InputEvent& e) {
  // Only the tail is merged, so a move queued behind a click stays separate; the replaced event
  // keeps its old serial.
  if (e.kind == InputEvent::Kind::MouseMove && !items_.empty()) {
    if (auto* last = std::get_if<InputEvent>(&items_.back().item); last && last->kind == InputEvent::Kind::MouseMove) {
      *last = e;
      return;
    }
  }
  items_.push_back({e, nextSerial_++});
}

void MessageQueue::popFront() {
  lastTakenSerial_ = items_.front().serial;
  items_.pop_front();
  roundTookAny_ = true;
}

void MessageQueue::startRound() {
  roundEnd_ = nextSerial_;
  roundTookAny_ = false;
}

void MessageQueue::removeMessagesFor(Hwnd hwnd) {
  // Raw input stays; only posted messages addressed to hwnd are dropped.
  std::erase_if(items_, [hwnd](const Entry& entry) {
    const auto* m = std::get_if<Message>(&entry.item);
    return m && m->hwnd == hwnd;
  });
}

}  // namespace dz::wm
