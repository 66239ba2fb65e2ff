// dedozo-monkey [--seed N] [--runs N] [--blocks N] [--minutes M]
// Plays the game headless with random scripts (seeds N, N+1, ...), checks the game's invariants
// after every block and, on the first failure, prints the seed, the rule broken and a reduced
// script that dedozo-drive replays. With --minutes it keeps playing new seeds until the time is up.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

#include "tools/dedozo-monkey/monkey.h"

namespace {

constexpr const char* kUsage =
    "usage: dedozo-monkey [--seed N] [--runs N] [--blocks N] [--minutes M]\n"
    "  plays RUNS games (default 20) of BLOCKS random blocks (default 300) from seeds N, N+1, ...\n"
    "  (default 1), or new seeds until M minutes have passed; exits 1 on the first failure\n";

struct Arguments {
  std::uint64_t seed = 1;
  long runs = 20;
  int blocks = 300;
  std::optional<long> minutes;
};

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i], value = argv[i + 1];
    bool ok = false;
    if (name == "--seed") ok = ParseNumber(value, args.seed);
    if (name == "--runs") ok = ParseNumber(value, args.runs) && args.runs > 0;
    if (name == "--blocks") ok = ParseNumber(value, args.blocks) && args.blocks > 0;
    if (name == "--minutes") ok = ParseNumber(value, args.minutes.emplace()) && *args.minutes > 0;
    if (!ok) return std::nullopt;
  }
  if (argc % 2 == 0) return std::nullopt;
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> args = ParseArguments(argc, argv);
  if (!args) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::minutes(args->minutes.value_or(0));
  long games = 0, steps = 0;
  for (std::uint64_t seed = args->seed;; ++seed) {
    if (args->minutes ? Clock::now() >= end : games >= args->runs) break;
    const dz::monkey::MonkeyRun run = dz::monkey::RunMonkey(seed, args->blocks);
    ++games;
    steps += run.steps;
    if (run.failure) {
      std::printf("seed %llu: %s (after block %d)\n", static_cast<unsigned long long>(seed), run.failure->what.c_str(),
                  run.failure->block);
      std::fflush(stdout);
      const dz::monkey::Script reduced = dz::monkey::Reduce(run);
      std::printf("reduced script (%zu blocks):\n%s", reduced.size(), dz::monkey::ScriptText(reduced).c_str());
      return 1;
    }
  }
  std::printf("%ld games, %ld steps, no failure\n", games, steps);
  return 0;
}
