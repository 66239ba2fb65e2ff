#pragma once
// Hooks: procedures the window system calls before it creates, activates or destroys a window
// (the creation/activation/destruction hook) and inside modal loops before each message is
// dispatched (the message-filter hook). Hooks of one type chain: the newest is called first and
// passes the call on with WindowSystem::callNextHook.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wm/messages.h"
#include "platform/wm/types.h"

namespace dz::wm {

enum class HookType { Cbt, MessageFilter };
constexpr HookType WH_CBT = HookType::Cbt;
constexpr HookType WH_MSGFILTER = HookType::MessageFilter;

// WH_CBT codes. wParam is the window; a nonzero result refuses the action.
constexpr int HCBT_CREATEWND = 1;   // lParam CbtCreateWindow*; before WM_NCCREATE
constexpr int HCBT_DESTROYWND = 2;  // before WM_DESTROY
constexpr int HCBT_ACTIVATE = 3;    // lParam CbtActivate*; before the activation messages

struct CbtCreateWindow {
  CreateStruct* createStruct = nullptr;
  Hwnd insertAfter;
};

struct CbtActivate {
  bool byMouse = false;
  Hwnd previouslyActive;
};

// WH_MSGFILTER codes: which modal loop calls. lParam is the Message*; a nonzero result means
// the hook handled the message and the loop does not dispatch it.
constexpr int MSGF_DIALOGBOX = 0;
constexpr int MSGF_MESSAGEBOX = 1;
constexpr int MSGF_MENU = 2;
constexpr int MSGF_MOVESIZE = 3;
constexpr int MSGF_SCROLLBAR = 5;

using HookProc = std::function<LResult(int code, WParam, LParam)>;
using HookId = std::uint32_t;

// The installed hooks, newest first within each type.
class HookChain {
 public:
  HookId install(HookType type, HookProc proc);
  bool remove(HookId id);
  bool has(HookType type) const;

  // Calls the newest hook of the type; 0 when there is none.
  LResult callFirst(HookType type, int code, WParam w, LParam l) const;
  // Calls the hook installed before `from` (of the same type); 0 when there is none. Works
  // also when `from` removed itself during its call.
  LResult callNext(HookId from, int code, WParam w, LParam l) const;

 private:
  struct Entry {
    HookId id;
    HookType type;
    std::shared_ptr<const HookProc> proc;
  };
  LResult callOlderThan(HookType type, HookId bound, int code, WParam w, LParam l) const;

  std::vector<Entry> entries_;  // installation order
  HookId nextId_ = 1;
  // Type of every id ever handed out, so callNext knows the type of a removed hook.
  std::vector<HookType> typeOfId_{HookType::Cbt};
};

}  // namespace dz::wm
