/*
 * Walks the tree depth-first with an explicit stack kept between calls. A window leaves the stack
 * only once nothing is pending on it, and the children of a window not shown are never pushed.
 */
#include "platform/wm/paint_scan.h"

#include "platform/wm/window_record.h"

namespace dz::wm {

std::optional<Hwnd> PaintScan::next(Hwnd desktop, const Lookup& find) {
  bool fromTop = !started_;
  for (;;) {
    if (!started_) {
      stack_ = find(desktop)->children;
      started_ = true;
    }
    while (!stack_.empty()) {
      const Window* w = find(stack_.back());
      const bool shown = w && w->visibleStyle() && !(w->parent == desktop && w->state == ShowState::Minimized);
      if (shown && (w->frameNeeded || !w->update.isEmpty())) return stack_.back();
      stack_.pop_back();
      if (shown) stack_.insert(stack_.end(), w->children.begin(), w->children.end());  // the bottom child ends last
    }
    started_ = false;
    if (fromTop) return std::nullopt;
    fromTop = true;
  }
}

}  // namespace dz::wm
