#pragma once
// Which level a tool plays: a mode of pin levels and a level index in it, and how a headless run
// of it is set up. The tools go through here rather than naming scenes and asset paths
// themselves.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace zorvik::solve {

struct LevelTarget {
  std::string mode = "normal";
  int level = 0;  // from 0
};

// Every mode name a tool accepts, and the ones whose levels are played by pulling pins.
const std::vector<std::string>& ModeNames();
const std::vector<std::string>& PinModes();
bool IsPinMode(const std::string& mode);

// The resource path of the level's asset; nullopt for a mode without pin levels.
std::optional<std::string> LevelAssetPath(const LevelTarget& target);
// The levels of a pin mode that have an asset, from 0 up to the first missing one.
std::vector<int> ShippedLevels(const std::string& mode);

// A headless run of the level on the player data in `dataDir`.
Options RunOptionsFor(const LevelTarget& target, const std::filesystem::path& assetsDir,
                      const std::filesystem::path& dataDir);

}  // namespace zorvik::solve
