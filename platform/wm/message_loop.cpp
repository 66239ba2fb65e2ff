// The message loop: taking messages from the queue, synthesising paint and timer messages,
// waiting through the host, dispatching, and nested modal loops.
#include <stdexcept>

#include "platform/wm/window_system.h"

namespace dz::wm {

std::optional<Message> WindowSystem::takeNext(bool remove) {
  for (;;) {
    if (std::optional<Message> m = takeQueued(remove)) return m;
    // What arrived while nothing ran (input the host queued, posts from outside the loop)
    // comes before painting and timers, as it always has.
    if (!queue_.empty() && !queue_.roundTookAny()) {
      queue_.startRound();
      continue;
    }
    if (std::optional<Message> m = takeBetweenRounds(remove)) return m;
    roundClockMs_.reset();
    // Handlers posted more during the round, or a timer fell due while the others ran: take
    // in the input that is waiting before going on.
    const bool idle = queue_.empty() && !timers_.due(clock_.monotonicMs());
    if (!idle && host_) host_->pollInput(*this);
    queue_.startRound();
    if (idle) return std::nullopt;
  }
}

std::optional<Message> WindowSystem::takeQueued(bool remove) {
  while (queue_.roundHasMore()) {
    const MessageQueue::Item item = queue_.front();
    if (const Message* m = std::get_if<Message>(&item)) {
      if (remove) queue_.popFront();
      return *m;
    }
    // Raw input becomes a message now; a peek that leaves it puts the routed message back.
    queue_.popFront();
    if (std::optional<Message> routed = routeInput(std::get<InputEvent>(item))) {
      if (!remove) queue_.pushFront(*routed);
      return routed;
    }
  }
  return std::nullopt;
}

// Quitting, painting and the timers due when the round ended, each timer once.
std::optional<Message> WindowSystem::takeBetweenRounds(bool remove) {
  if (quitPending_) {
    if (remove) quitPending_ = false;
    return makeMessage({}, WM_QUIT, WParam(quitCode_), 0);
  }
  if (const std::optional<Hwnd> h = findWindowToPaint()) return makeMessage(*h, WM_PAINT, 0, 0);
  if (!roundClockMs_) roundClockMs_ = clock_.monotonicMs();
  if (const std::optional<TimerList::Timer> t = timers_.due(*roundClockMs_)) {
    if (remove) timers_.restart(t->hwnd, t->id, clock_.monotonicMs());
    return makeMessage(t->hwnd, WM_TIMER, t->id, 0);
  }
  return std::nullopt;
}

void WindowSystem::idle() {
  if (!host_) throw std::logic_error("the message loop has nothing to do and no host to wait on");
  host_->waitForInput(*this, timers_.nextDue());
}

bool WindowSystem::getMessage(Message& out) {
  for (;;) {
    if (std::optional<Message> m = takeNext(true)) {
      out = *m;
      return out.message != WM_QUIT;
    }
    idle();
  }
}

bool WindowSystem::peekMessage(Message& out, bool remove) {
  std::optional<Message> m = takeNext(remove);
  if (!m) return false;
  out = *m;
  return true;
}

void WindowSystem::waitMessage() {
  while (!takeNext(false)) idle();
}

LResult WindowSystem::dispatchMessage(const Message& m) {
  if (!m.hwnd || !isWindow(m.hwnd)) return 0;
  if (m.message == WM_PAINT) {
    paintNow(m.hwnd);
    return 0;
  }
  // The window under the pointer chooses the pointer's shape before it hears of the move.
  if ((m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) && !input_.capture) {
    const LResult hit = m.message == WM_MOUSEMOVE ? HTCLIENT : LResult(m.wParam);
    sendMessage(m.hwnd, WM_SETCURSOR, m.hwnd.toWParam(), LParam(makeWParam(unsigned(hit), m.message)));
    if (!isWindow(m.hwnd)) return 0;
  }
  return sendMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

int WindowSystem::runMessageLoop() {
  Message m;
  while (getMessage(m)) dispatchMessage(m);
  return int(m.wParam);
}

bool WindowSystem::callMessageFilter(Message& m, int code) {
  return hooks_.callFirst(WH_MSGFILTER, code, 0, pointerToLParam(&m)) != 0;
}

bool WindowSystem::runModalLoop(const std::function<bool()>& done, int filterCode) {
  while (!done()) {
    Message m;
    if (!peekMessage(m, true)) {
      idle();  // what the host did while waiting may have ended the loop
      continue;
    }
    if (m.message == WM_QUIT) {
      postQuitMessage(int(m.wParam));
      return false;
    }
    if (!callMessageFilter(m, filterCode)) dispatchMessage(m);
  }
  return true;
}

bool WindowSystem::runModal(Hwnd window, const std::function<bool()>& done) {
  if (!isWindow(window)) return false;
  const Hwnd ownerWindow = owner(window);
  const bool disableOwner = ownerWindow && isEnabled(ownerWindow);
  if (disableOwner) enableWindow(ownerWindow, false);
  showWindow(window, SW_SHOW);
  setActiveWindow(window);
  const bool ended = runModalLoop([&] { return done() || !isWindow(window) || !isVisible(window); });
  if (disableOwner && isWindow(ownerWindow)) {
    enableWindow(ownerWindow, true);
    if (!isWindow(window) || !isVisible(window) || activeWindow() == window) setActiveWindow(ownerWindow);
  }
  return ended;
}

}  // namespace dz::wm
