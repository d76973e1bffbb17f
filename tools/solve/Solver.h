#pragma once
// The level solver: plays every sequence of a level's pins a player could make, each to its end,
// headless on a new player's data, and reports the outcome of each.
//
// A sequence pulls distinct pins, one after another, waiting for the level to settle before each
// pull; a slider (a pin with KeyMoveTarget, which goes back and forth) may appear twice. A
// sequence is played until 25 s after its last pull or until the level is decided; one decided
// before its last pull is not extended. Sequences share their prefixes: the level is played once
// up to each decision point, and the process forks there, one child per next pin, so the run
// (deterministic and single-threaded) is never replayed from the start. A pool of job tokens
// (JobTokens.h) bounds how many of the forked processes simulate at once.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelTarget.h"

namespace zorvik::solve {

// Limits of one sequence, in game seconds.
inline constexpr double kSettleCap = 6.0;       // the longest wait for the level to settle
inline constexpr double kSettledFor = 0.5;      // quiet for this long counts as settled
inline constexpr double kAfterLastPull = 25.0;  // the hero's walk to the reward and back
// Beyond this many sequences a level is refused (six plain pins make 1,956).
inline constexpr std::size_t kMaxSequences = 4000;

struct SolveOptions {
  std::filesystem::path assetsDir;  // empty: the assets of this build
  unsigned jobs = 1;                // processes simulating at once
};

// When a search may stop early: the level checks need only to know that a win (and a loss)
// exists; the solver's own report wants every sequence.
enum class SearchGoal { EverySequence, OneWin, OneWinAndOneLoss };

struct Solution {
  // One line per sequence played, ordered by sequence: {"order": [...], "outcome": "Win" |
  // "Lose" | "Undecided", "seconds": S, "input": [...]}.
  std::vector<nlohmann::json> sequences;
  // {"mode", "level", "orders" (sequences), "wins", "losses", "undecided"}.
  nlohmann::json summary;
  bool stoppedEarly = false;  // the goal was met before every sequence had been played
};

// Solves one level; nullopt, with `error`, when the level cannot be loaded or has too many
// sequences to try.
std::optional<Solution> SolveLevel(const LevelTarget& target, const SolveOptions& options,
                                   SearchGoal goal, std::string& error);

// The number of sequences of `plain` pins that may each appear once and `sliders` that may each
// appear twice (the empty sequence not counted).
std::size_t CountSequences(int plain, int sliders);

}  // namespace zorvik::solve
