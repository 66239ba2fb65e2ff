/*
 * Keeps hooks in installation order with ever-increasing ids, so the next hook in a chain is the
 * newest entry of the same type with a smaller id. Both callFirst and callNext reduce to that
 * search.
 */
#include <algorithm>

#include "platform/wm/hooks.h"

namespace dz::wm {

HookId HookChain::install(HookType type, HookProc proc) {
  const HookId id = nextId_++;
  entries_.push_back({id, type, std::make_shared<const HookProc>(std::move(proc))});
  // typeOfId_ starts with one element for id 0, so index `id` always holds the type of hook `id`,
  // even after the hook is removed.
  typeOfId_.push_back(type);
  return id;
}

bool HookChain::remove(HookId id) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

bool HookChain::has(HookType type) const {
  return std::any_of(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.type == type; });
}

LResult HookChain::callFirst(HookType type, int code, WParam w, LParam l) const {
  return callOlderThan(type, nextId_, code, w, l);
}

LResult HookChain::callNext(HookId from, int code, WParam w, LParam l) const {
  // Id 0 and ids not yet handed out have no type to look up, so they end the chain.
  if (from == 0 || from >= nextId_) return 0;
  return callOlderThan(typeOfId_[from], from, code, w, l);
}

LResult HookChain::callOlderThan(HookType type, HookId bound, int code, WParam w, LParam l) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->type == type && it->id < bound) {
      const std::shared_ptr<const HookProc> proc = it->proc;  // alive even if it unhooks itself
      return (*proc)(code, w, l);
    }
  }
  return 0;
}

}  // namespace dz::wm
