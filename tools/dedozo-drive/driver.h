#pragma once
// Runs the real game (the same program, forms, layouts and rules as dedozo) in the headless host
// on a virtual clock and feeds it a script (script.h). The clock stands still while code runs and
// moves only by wait and tick. A step runs whenever the program waits for input, whatever loop
// waits: a modal dialog does not block the script. When the steps are done the program ends.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "skin/engine/skin_choice.h"
#include "tools/dedozo-drive/script.h"
#include "ui/game_program.h"

namespace dz::drive {

class Targets;

// Why the game cannot run from this clock, or nothing: every local date of a whole game (its
// start plus the market days and a day to spare) must lie in the years 1 to 9999 that the date
// conversions handle.
std::optional<std::string> ClockOutOfRange(std::int64_t startUnixMs, int localOffsetMinutes);

class Driver {
 public:
  struct Options {
    std::int64_t startUnixMs = 0;  // universal time at start
    int localOffsetMinutes = 0;    // local time = universal time + this
    skin::SkinChoice skin;         // another skin file, or none
  };

  // Starts the program: its three windows are made, the main window not yet shown.
  // `out` receives the lines of print steps.
  Driver(const Options& options, std::ostream& out);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Shows the main window and runs the program until the steps are done; throws ScriptError for
  // the first step that cannot run (the program then ends).
  void Run(std::vector<Step> steps);

  // The same with steps given while the program runs: the feed is asked for more whenever the
  // steps given so far are done, at a moment the program waits for input, so it may look at the
  // windows; no steps end the run. What the feed throws ends the run and is thrown again here.
  using StepFeed = std::function<std::vector<Step>()>;
  void Run(StepFeed feed);

  host::HeadlessHost& Host() { return fHost; }
  ui::GameProgram& Program() { return *fProgram; }
  // Why the chosen skin could not be used (empty when it was, or none was chosen).
  const std::string& SkinProblem() const { return fSkinProblem; }
  // How often the market timer has fired.
  int MarketTicks() const { return fMarketTicks; }

 private:
  struct StepState;

  // The host's idle callback: advances the current step and schedules itself again.
  void Pump();
  // One advance of `step`; true when the step is done.
  bool Advance(const Step& step);
  bool AdvanceWait(const Step& step);
  bool AdvanceTick(const Step& step);
  void MoveClockTo(std::int64_t monotonicMs);

  gfx::Point OnWindow(const Step& step);
  // `screen`, where the step presses `control`; throws when another window covers it there.
  gfx::Point PressPoint(const Step& step, fw::TControl& control, gfx::Point screen);
  void Click(const Step& step, wm::MouseButton button);
  void DoubleClick(const Step& step);
  void Drag(const Step& step);
  void PressKey(wm::VirtualKey key, const std::vector<wm::VirtualKey>& modifiers);
  void Answer(const Step& step);
  // True when done (a cursor print takes two advances).
  bool Print(const Step& step);
  void Shot(const Step& step);

  host::HeadlessHost fHost;
  std::unique_ptr<ui::GameProgram> fProgram;
  std::unique_ptr<Targets> fTargets;
  std::ostream& fOut;
  std::deque<Step> fSteps;
  StepFeed fFeed;
  std::exception_ptr fFeedError;
  std::unique_ptr<StepState> fState;
  std::optional<ScriptError> fError;
  int fMarketTicks = 0;
  std::string fSkinProblem;
};

}  // namespace dz::drive
