#pragma once
// Which level a tool plays: a mode and a level index in it, and how a headless run of it is set
// up. Modes, their scenes and their level assets come from the game's one table
// (level/PlayModes.h); the tools add only which modes are played by pulling pins.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "level/PlayModes.h"

namespace zorvik::solve {

struct LevelTarget {
  std::string mode = "normal";  // a PlayModeInfo name
  int level = 0;                // from 0
};

// Every mode's name, and the modes whose levels are played by pulling pins.
std::vector<std::string> ModeNames();
const std::vector<std::string>& PinModes();
bool IsPinMode(const std::string& mode);

// The resource path of a pin level's asset; nullopt for a mode without pin levels.
std::optional<std::string> LevelAssetPath(const LevelTarget& target);
// The levels of a pin mode that have an asset, from 0 up to the first missing one.
std::vector<int> ShippedLevels(const std::string& mode);

// A headless run of the level on the player data in `dataDir`.
Options RunOptionsFor(const LevelTarget& target, const std::filesystem::path& assetsDir,
                      const std::filesystem::path& dataDir);

}  // namespace zorvik::solve
