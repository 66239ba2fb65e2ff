#pragma once
// The monkey: runs the real game in dedozo-drive with random blocks of steps, checks the game's
// invariants after each block, and reduces a failing script to the blocks and steps that still
// make it fail.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/dedozo-monkey/generator.h"

namespace dz::monkey {

using Script = std::vector<Block>;

struct Failure {
  std::string kind;  // what stays the same while the script is reduced: the rule's name, or the
                     // driver's message
  std::string what;  // the whole message
  int block = 0;     // the block after which it was found (0-based)
};

struct MonkeyRun {
  Script script;  // the blocks run, up to the failing one
  std::optional<Failure> failure;
  int steps = 0;
};

// 2026-12-12T08:00:00.250Z, dedozo-drive's default start.
inline constexpr std::int64_t kDefaultStartUnixMs = 1797062400250;

// A game played with `blocks` random blocks from the seed.
MonkeyRun RunMonkey(std::uint64_t seed, int blocks, std::int64_t startUnixMs = kDefaultStartUnixMs);

// The same checks on a given script. A step the driver cannot run is a failure of the kind
// "script-error".
std::optional<Failure> Replay(const Script& script, std::int64_t startUnixMs = kDefaultStartUnixMs);

// Drops blocks, then single steps, as long as `fails` says the smaller script still fails; at
// most `attempts` calls of `fails`.
Script Shrink(Script script, const std::function<bool(const Script&)>& fails, int attempts = 400);

// The failing run reduced to a script that fails the same way.
Script Reduce(const MonkeyRun& run, std::int64_t startUnixMs = kDefaultStartUnixMs);

// The script as dedozo-drive reads it, each block after a "# block N" line.
std::string ScriptText(const Script& script);

}  // namespace dz::monkey
