/*
 * Plays the game through the drive::Driver and checks invariants between blocks of steps.
 * CheckedGame::Play gives the driver a feed callback. Each time the driver asks for steps, Feed
 * checks the state left by the previous block against the Moment saved before it, takes the next
 * block from the caller's NextBlock, records it and returns its parsed steps. RunMonkey feeds
 * blocks from the seeded Generator, while Replay feeds a fixed Script. Reduce runs Shrink with
 * Replay as the test and keeps a candidate only if it fails with the same kind. A driver exception
 * becomes a Failure charged to the last block handed out.
 */
#include "tools/dedozo-monkey/monkey.h"

#include <sstream>

#include "tools/dedozo-drive/driver.h"
#include "tools/dedozo-monkey/invariants.h"

namespace dz::monkey {
namespace {

// Plays blocks given by `next` (none: the game ends) and checks the invariants after each.
class CheckedGame {
 public:
  using NextBlock = std::function<std::optional<Block>(ui::GameProgram&)>;

  // fPrinted is declared before fDriver, so the stream is constructed before the driver receives
  // it; reordering the fields would break that.
  explicit CheckedGame(std::int64_t startUnixMs) : fDriver({.startUnixMs = startUnixMs, .localOffsetMinutes = 0, .skin = {}}, fPrinted) {}

  // Returns the invariant failure, a failure built from an exception, or nullopt once `next` has
  // run out and every check passed.
  std::optional<Failure> Play(const NextBlock& next) {
    try {
      fDriver.Run([&] { return Feed(next); });
    } catch (const drive::ScriptError& e) {
      // The kind leaves out the line number and the message keeps it, so a reduced script whose
      // lines have shifted still counts as the same failure.
      return Failure{std::string("script-error: ") + e.what(),
                     "script-error: line " + std::to_string(e.Line()) + ": " + e.what(), fBlocks - 1};
    } catch (const std::exception& e) {
      return Failure{std::string("exception: ") + e.what(), std::string("exception: ") + e.what(), fBlocks - 1};
    }
    return fFailure;
  }

  const Script& Played() const { return fPlayed; }
  int Steps() const { return fSteps; }

 private:
  // Both a broken invariant and a missing next block return no steps, which ends the game.
  std::vector<drive::Step> Feed(const NextBlock& next) {
    ui::GameProgram& program = fDriver.Program();
    // No block has run on the first call, so there is nothing to check yet.
    if (fBlocks > 0) {
      if (std::optional<std::string> broken = CheckInvariants(program, fBefore, IsIdle(fPlayed.back()))) {
        // The kind is the text before the first ':', so "rule: detail" gives "rule". With no
        // colon, find returns npos and substr keeps the whole message.
        fFailure = Failure{broken->substr(0, broken->find(':')), *broken, fBlocks - 1};
        return {};
      }
    }
    std::optional<Block> block = next(program);
    if (!block) return {};
    // The snapshot is taken before the block runs, so the next check compares against the state at
    // the start of this block.
    fBefore = MomentOf(program);
    std::string text;
    for (const std::string& line : *block) text += line + "\n";
    fPlayed.push_back(std::move(*block));
    ++fBlocks;
    // Number the steps as ScriptText prints them: a comment line before each block.
    const int commentLine = ++fLine;
    fLine += int(fPlayed.back().size());
    try {
      std::vector<drive::Step> steps = drive::ParseScript(text);
      for (drive::Step& step : steps) step.line += commentLine;
      fSteps += int(steps.size());
      return steps;
    } catch (const drive::ScriptError& e) {
      // The line is rethrown script-wide, so Play's message matches the ScriptText listing.
      throw drive::ScriptError(commentLine + e.Line(), e.what());
    }
  }

  std::ostringstream fPrinted;  // what print steps write: not looked at
  drive::Driver fDriver;
  Script fPlayed;
  Moment fBefore;
  std::optional<Failure> fFailure;
  int fBlocks = 0;
  int fSteps = 0;
  int fLine = 0;
};

}  // namespace

// `left` lets exactly `blocks` blocks through. Feed checks invariants before asking for the next
// block, so the state after the last block is still checked.
MonkeyRun RunMonkey(std::uint64_t seed, int blocks, std::int64_t startUnixMs) {
  Generator generator(seed);
  CheckedGame game(startUnixMs);
  int left = blocks;
  MonkeyRun run;
  run.failure = game.Play([&](ui::GameProgram& program) -> std::optional<Block> {
    if (left-- <= 0) return std::nullopt;
    return generator.NextBlock(program);
  });
  // A block is recorded before its steps run, so the script includes the block that failed.
  run.script = game.Played();
  run.steps = game.Steps();
  return run;
}

std::optional<Failure> Replay(const Script& script, std::int64_t startUnixMs) {
  CheckedGame game(startUnixMs);
  std::size_t next = 0;
  return game.Play([&](ui::GameProgram&) -> std::optional<Block> {
    if (next == script.size()) return std::nullopt;
    return script[next++];
  });
}

// The attempt budget is shared by both phases. Once it is spent, tryWithout refuses every
// candidate and the current script is returned.
Script Shrink(Script script, const std::function<bool(const Script&)>& fails, int attempts) {
  const auto tryWithout = [&](Script candidate) {
    if (attempts <= 0) return false;
    --attempts;
    if (!fails(candidate)) return false;
    script = std::move(candidate);
    return true;
  };
  // Whole blocks, in chunks from half the script down to one block.
  for (std::size_t chunk = std::max<std::size_t>(script.size() / 2, 1); chunk >= 1; chunk /= 2) {
    for (std::size_t at = 0; at < script.size();) {
      Script candidate = script;
      candidate.erase(candidate.begin() + std::ptrdiff_t(at),
                      candidate.begin() + std::ptrdiff_t(std::min(at + chunk, candidate.size())));
      if (!tryWithout(std::move(candidate))) at += chunk;
    }
    if (chunk == 1) break;
  }
  // Single steps, keeping every block at least one step long.
  for (std::size_t b = 0; b < script.size(); ++b) {
    // The size test stops at one step, so no block is ever emptied.
    for (std::size_t s = 0; s < script[b].size() && script[b].size() > 1;) {
      Script candidate = script;
      candidate[b].erase(candidate[b].begin() + std::ptrdiff_t(s));
      if (!tryWithout(std::move(candidate))) ++s;
    }
  }
  return script;
}

// Only the kind must match, not the message or the block, so a shorter script may fail at an
// earlier block.
Script Reduce(const MonkeyRun& run, std::int64_t startUnixMs) {
  if (!run.failure) return run.script;
  const std::string& kind = run.failure->kind;
  return Shrink(run.script, [&](const Script& candidate) {
    const std::optional<Failure> failure = Replay(candidate, startUnixMs);
    return failure && failure->kind == kind;
  });
}

std::string ScriptText(const Script& script) {
  std::string text;
  for (std::size_t b = 0; b < script.size(); ++b) {
    text += "# block " + std::to_string(b) + "\n";
    for (const std::string& line : script[b]) text += line + "\n";
  }
  return text;
}

}  // namespace dz::monkey
