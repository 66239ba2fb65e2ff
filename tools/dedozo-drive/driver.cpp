#include "tools/dedozo-drive/driver.h"

#include <stdexcept>

#include "framework/list_view.h"
#include "game/market.h"
#include "platform/controls/control_messages.h"
#include "platform/gfx/png.h"
#include "platform/wm/keys.h"
#include "skin/engine/skin_choice.h"
#include "tools/dedozo-drive/targets.h"

namespace dz::drive {

std::optional<std::string> ClockOutOfRange(std::int64_t startUnixMs, int localOffsetMinutes) {
  constexpr std::int64_t kMsPerDay = 86400000;
  const std::int64_t first = *ParseUtcTime("0001-01-01T00:00:00Z");
  const std::int64_t end = *ParseUtcTime("9999-12-31T00:00:00Z") + kMsPerDay;  // the year 10000 begins
  const std::int64_t latest = end - std::int64_t(game::kGameDays + 1) * kMsPerDay - 1;
  const std::int64_t local = startUnixMs + std::int64_t(localOffsetMinutes) * 60000;
  if (local >= first && local <= latest) return std::nullopt;
  return "the local start time must lie from " + FormatUtcTime(first) + " to " + FormatUtcTime(latest) +
         ", so that every date of a " + std::to_string(game::kGameDays) + "-day game lies in the years 1 to 9999";
}
namespace {

host::HeadlessHost::Options HostOptions(const Driver::Options& options) {
  host::HeadlessHost::Options host;
  host.startUnixMs = options.startUnixMs;
  host.localOffsetMinutes = options.localOffsetMinutes;
  return host;
}

// The character a key types: its control character, a space, a digit or a letter.
std::optional<char32_t> TypedCharacter(wm::VirtualKey key, bool shift) {
  if (const std::optional<char32_t> control = wm::controlCharacterOf(key)) return control;
  if (key == wm::VK_SPACE) return U' ';
  if (key >= wm::VK_0 && key <= wm::VK_0 + 9) return char32_t('0' + (key - wm::VK_0));
  if (key >= wm::VK_A && key <= wm::VK_A + 25) return char32_t((shift ? 'A' : 'a') + (key - wm::VK_A));
  return std::nullopt;
}

gfx::Point Centre(const fw::TControl& control) {
  return control.ClientToScreen({control.ClientWidth() / 2, control.ClientHeight() / 2});
}

}  // namespace

// What a step that takes several advances has done so far.
struct Driver::StepState {
  std::optional<std::int64_t> waitUntil;  // wait: the monotonic time it ends at
  std::int64_t ticksLeft = -1;            // tick: firings still to come (-1: not started)
  int ticksSeen = 0;                      // tick: the market timer's firings counted so far
  bool pointerMoved = false;              // print ...:cursor: the pointer went to the control
};

Driver::Driver(const Options& options, std::ostream& out)
    : fHost(HostOptions(options)),
      fProgram(std::make_unique<ui::GameProgram>(fHost.windows())),
      fTargets(std::make_unique<Targets>(fProgram->Application())),
      fOut(out) {
  fSkinProblem = skin::applySkinChoice(fProgram->Application(), options.skin);
  // Count the market timer's firings before its handler runs: a tick that opens a modal dialog
  // has fired although its handler has not returned.
  fw::TTimer& timer = *fProgram->MainForm().tmr1;
  const fw::TNotifyEvent handler = timer.OnTimer;
  timer.OnTimer = fw::TNotifyEvent(handler.HandlerName(), [this, handler](fw::TObject* sender) {
    ++fMarketTicks;
    handler(sender);
  });
}

Driver::~Driver() = default;

void Driver::Run(std::vector<Step> steps) {
  fSteps.assign(steps.begin(), steps.end());
  Run(StepFeed());
}

void Driver::Run(StepFeed feed) {
  fFeed = std::move(feed);
  fError.reset();
  fFeedError = nullptr;
  fHost.addStep([this] { Pump(); });
  fProgram->Run();
  fFeed = nullptr;
  if (fFeedError) std::rethrow_exception(fFeedError);
  if (fError) throw *fError;
}

void Driver::Pump() {
  if (fError || fFeedError) return;
  if (fSteps.empty() && fFeed) {
    try {
      for (Step& step : fFeed()) fSteps.push_back(std::move(step));
    } catch (...) {
      fFeedError = std::current_exception();
      return;
    }
  }
  if (fSteps.empty()) return;  // nothing scheduled: the host ends the program
  const Step& step = fSteps.front();
  try {
    if (!fState) fState = std::make_unique<StepState>();
    if (Advance(step)) {
      fSteps.pop_front();
      fState.reset();
    }
  } catch (const std::exception& e) {
    fError.emplace(step.line, e.what());
    return;
  }
  fHost.addStep([this] { Pump(); });
}

bool Driver::Advance(const Step& step) {
  switch (step.verb) {
    case Verb::Wait: return AdvanceWait(step);
    case Verb::Tick: return AdvanceTick(step);
    case Verb::Click: Click(step, wm::MouseButton::Left); return true;
    case Verb::RClick: Click(step, wm::MouseButton::Right); return true;
    case Verb::DblClick: DoubleClick(step); return true;
    case Verb::Move: fHost.moveMouse(OnWindow(step)); return true;
    case Verb::Drag: Drag(step); return true;
    case Verb::Type: fHost.typeText(step.target); return true;
    case Verb::Key: PressKey(step.key, step.modifiers); return true;
    case Verb::Answer: fHost.click(fTargets->AnswerButton(step.target)); return true;
    case Verb::Print: return Print(step);
    case Verb::Shot: Shot(step); return true;
    case Verb::Choose: fHost.click(fTargets->MenuEntry(step.target)); return true;
  }
  return true;
}

void Driver::MoveClockTo(std::int64_t monotonicMs) {
  const std::int64_t now = fHost.clock().monotonicMs();
  if (monotonicMs > now) fHost.clock().advance(monotonicMs - now);
}

// The clock stops at every timer due on the way, so each one fires in its turn.
bool Driver::AdvanceWait(const Step& step) {
  if (!fState->waitUntil) fState->waitUntil = fHost.clock().monotonicMs() + step.count;
  const std::optional<std::int64_t> next = fHost.windows().nextTimerDue();
  if (next && *next <= *fState->waitUntil) {
    MoveClockTo(*next);
    return false;
  }
  MoveClockTo(*fState->waitUntil);
  return true;
}

bool Driver::AdvanceTick(const Step& step) {
  if (fState->ticksLeft < 0) {
    fState->ticksLeft = step.count;
    fState->ticksSeen = fMarketTicks;
  }
  if (fMarketTicks != fState->ticksSeen) {
    fState->ticksSeen = fMarketTicks;
    if (--fState->ticksLeft == 0) return true;
  }
  const fw::TTimer& timer = *fProgram->MainForm().tmr1;
  if (!timer.Enabled() || timer.Interval() == 0) throw std::runtime_error("the market timer is stopped");
  const std::optional<std::int64_t> next = fHost.windows().nextTimerDue();
  if (!next) throw std::runtime_error("no timer is running");
  MoveClockTo(*next);
  return false;
}

gfx::Point Driver::OnWindow(const Step& step) {
  const wm::Hwnd h = fTargets->Window(step.target);
  if (!fHost.windows().isVisible(h)) throw std::runtime_error(step.target + " is not shown");
  return fHost.windows().windowRect(h).topLeft() + *step.at;
}

// A script presses what it names: a window lying over the control at the point it would press
// is an error, not a press of that window.
gfx::Point Driver::PressPoint(const Step& step, fw::TControl& control, gfx::Point screen) {
  wm::WindowSystem& ws = fHost.windows();
  const wm::Hwnd hit = ws.windowFromPoint(screen);
  // The control's own window, or the window it is drawn on when it has none.
  auto* windowed = fw::As<fw::TWinControl>(&control);
  const wm::Hwnd own = windowed != nullptr ? windowed->Handle() : control.Parent()->Handle();
  // The control, a window inside it, or a window it lies in (a disabled control lets the point
  // through to its parent) is not a cover.
  if (hit && (hit == own || ws.isChild(own, hit) || ws.isChild(hit, own))) return screen;
  std::string cover = "the desktop";
  if (hit) {
    const wm::Hwnd top = ws.topLevelOf(hit) == ws.topLevelOf(own) ? hit : ws.topLevelOf(hit);
    const fw::TWinControl* component = fw::FindControl(ws, top);
    cover = component != nullptr && !component->Name().empty() ? component->Name() : "'" + ws.windowText(top) + "'";
  }
  throw std::runtime_error(step.target + " is covered by " + cover + " at " + std::to_string(screen.x) + "," +
                           std::to_string(screen.y));
}

void Driver::Click(const Step& step, wm::MouseButton button) {
  if (step.at) {
    fHost.click(OnWindow(step), button);
    return;
  }
  fw::TControl& control = fTargets->Control(step.target);
  if (!control.Showing()) throw std::runtime_error(step.target + " is not shown");
  fHost.click(PressPoint(step, control, Centre(control)), button);
}

void Driver::DoubleClick(const Step& step) {
  if (step.at) {
    fHost.doubleClick(OnWindow(step));
    return;
  }
  fw::TControl& control = fTargets->Control(step.target);
  if (!control.Showing()) throw std::runtime_error(step.target + " is not shown");
  if (!step.row) {
    fHost.doubleClick(PressPoint(step, control, Centre(control)));
    return;
  }
  auto* list = fw::As<fw::TCustomListView>(&control);
  if (list == nullptr) throw std::runtime_error(step.target + " has no rows");
  wm::WindowSystem& ws = fHost.windows();
  const int rows = list->Items().Count();
  gfx::Point at;
  if (*step.row >= 0) {
    if (*step.row >= rows) {
      throw std::runtime_error(step.target + " has no row " + std::to_string(*step.row) + " (" +
                               std::to_string(rows) + " rows)");
    }
    gfx::Rect r;
    ws.sendMessage(list->Handle(), controls::LVM_GETITEMRECT, wm::WParam(*step.row), wm::pointerToLParam(&r));
    const int right = std::min(r.right, list->ClientWidth());
    at = {(r.left + right) / 2, (r.top + r.bottom) / 2};
  } else {
    // Just below the last row (or the column headers when there is none).
    int bottom = 0;
    if (rows > 0) {
      gfx::Rect r;
      ws.sendMessage(list->Handle(), controls::LVM_GETITEMRECT, wm::WParam(rows - 1), wm::pointerToLParam(&r));
      bottom = r.bottom;
    } else if (const wm::Hwnd header{wm::Hwnd(ws.sendMessage(list->Handle(), controls::LVM_GETHEADER))}) {
      bottom = ws.clientRect(header).bottom;
    }
    at = {list->ClientWidth() / 4, bottom + 4};
    if (at.y >= list->ClientHeight()) throw std::runtime_error(step.target + " has no room below its rows");
  }
  fHost.doubleClick(PressPoint(step, control, list->ClientToScreen(at)));
}

void Driver::Drag(const Step& step) {
  fw::TControl& control = fTargets->Control(step.target);
  if (!control.Showing()) throw std::runtime_error(step.target + " is not shown");
  const gfx::Point from = PressPoint(step, control, Centre(control));
  fHost.mouseDown(from);
  fHost.moveMouse(from + gfx::Point{step.dx / 2, step.dy / 2});
  fHost.moveMouse(from + gfx::Point{step.dx, step.dy});
  fHost.mouseUp(from + gfx::Point{step.dx, step.dy});
}

// As a keyboard does it: the modifiers go down, the key goes down and types its character if
// it has one (none while Ctrl is held), everything comes up again.
void Driver::PressKey(wm::VirtualKey key, const std::vector<wm::VirtualKey>& modifiers) {
  for (wm::VirtualKey m : modifiers) fHost.keyDown(m);
  fHost.keyDown(key);
  if (const std::optional<char32_t> typed = TypedCharacter(key, fHost.windows().isKeyDown(wm::VK_SHIFT));
      typed && !fHost.windows().isKeyDown(wm::VK_CONTROL)) {
    fHost.windows().postChar(*typed);
  }
  fHost.keyUp(key);
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) fHost.keyUp(*m);
}

bool Driver::Print(const Step& step) {
  constexpr std::string_view kCursorSuffix = ":cursor";
  if (step.target == "dialog") {
    fOut << fTargets->DialogLine() << '\n';
  } else if (step.target == "menu") {
    fOut << fTargets->MenuLine() << '\n';
  } else if (step.target.ends_with(kCursorSuffix)) {
    // The pointer moves to the control's centre; once the move was handled the shape is read.
    const std::string path = step.target.substr(0, step.target.size() - kCursorSuffix.size());
    if (!fState->pointerMoved) {
      const fw::TControl& control = fTargets->Control(path);
      if (!control.Showing()) throw std::runtime_error(path + " is not shown");
      fHost.moveMouse(Centre(control));
      fState->pointerMoved = true;
      return false;
    }
    fOut << step.target << ": " << wm::cursorShapeName(fHost.windows().cursorShape()) << '\n';
  } else {
    for (const std::string& line : fTargets->PrintLines(step.target)) fOut << line << '\n';
  }
  return true;
}

void Driver::Shot(const Step& step) { gfx::writePngFile(fHost.screenshot(), step.target); }

}  // namespace dz::drive
