#pragma once
// Finds the next window with painting pending, in painting order: parents before their
// children, lower siblings before higher ones, so that what is painted later lies on top.
// It keeps its place between calls, so painting n windows walks the tree once instead of n
// times. Whatever could put a pending window before that place (a new invalidation, a change
// of the tree, of the stacking order or of what is shown) must call restart(); and a walk that
// was resumed looks once more from the top before it reports that nothing is pending.
#include <functional>
#include <optional>
#include <vector>

#include "platform/wm/types.h"

namespace dz::wm {

struct Window;

class PaintScan {
 public:
  using Lookup = std::function<const Window*(Hwnd)>;

  void restart() { started_ = false; }
  // The first window at or after the kept place that is shown (with its ancestors) and has
  // painting pending; it stays the place, so it is looked at again on the next call.
  std::optional<Hwnd> next(Hwnd desktop, const Lookup& find);

 private:
  std::vector<Hwnd> stack_;  // the windows still to look at, the next one last
  bool started_ = false;
};

}  // namespace dz::wm
