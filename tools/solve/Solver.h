#pragma once
// The level solver's work: every order of pulling a level's pins, each played headless on a new
// player's settings in a worker process of its own, and the outcome of each.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zorvik::solve {

struct SolveOptions {
  std::filesystem::path assetsDir;  // empty: the assets of this build
  std::filesystem::path self;       // this executable, for the workers
  unsigned jobs = 1;
};

// Limits of one order, in game seconds.
inline constexpr double kSettleCap = 6.0;       // the longest wait for the level to settle
inline constexpr double kSettledFor = 0.5;      // quiet for this long counts as settled
inline constexpr double kAfterLastPull = 25.0;  // the hero's walk to the reward and back
inline constexpr std::size_t kMaxPins = 6;

// Plays one order in this process and returns its result line:
// {"order": [...], "outcome": "Win" | "Lose" | "Undecided", "seconds": S, "input": [...]}.
nlohmann::json PlayOrder(int level, const std::vector<std::string>& order,
                         const std::filesystem::path& assetsDir);

// The pins of a level, or nullopt (with `error`) when the level cannot be loaded.
std::optional<std::vector<std::string>> ListPins(int level, const std::filesystem::path& assetsDir,
                                                 std::string& error);

// Every level index that has an asset, from 0 up to the first missing one.
std::vector<int> NormalLevels(const std::filesystem::path& assetsDir);

// Prints one line per order and the level's summary line; returns the summary, or nullopt (with
// a message on standard error) when the level cannot be solved.
std::optional<nlohmann::json> SolveLevel(int level, const SolveOptions& options);

}  // namespace zorvik::solve
