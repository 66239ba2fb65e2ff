#include "platform/wm/message_queue.h"

namespace dz::wm {

void MessageQueue::postInput(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::MouseMove && !items_.empty()) {
    if (auto* last = std::get_if<InputEvent>(&items_.back()); last && last->kind == InputEvent::Kind::MouseMove) {
      *last = e;
      return;
    }
  }
  items_.push_back(e);
}

void MessageQueue::removeMessagesFor(Hwnd hwnd) {
  std::erase_if(items_, [hwnd](const Item& item) {
    const auto* m = std::get_if<Message>(&item);
    return m && m->hwnd == hwnd;
  });
}

}  // namespace dz::wm
