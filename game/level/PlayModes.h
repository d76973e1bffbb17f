#pragma once
// The game's five ways to play a level, in one table: each mode's command-line name, the scene
// its levels are played in, the index of its last level, where level n's asset is found and
// which cell of GameData holds the level being played. The run loop, the command line and the
// tools read modes from here only, so a new mode is one more row.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

enum class PlayMode { Normal, Treasure, Escape, Drawing, Bomb };

struct PlayModeInfo {
  PlayMode mode;
  std::string_view name;   // "normal", "treasure", "escape", "drawing", "bomb"
  std::string_view scene;  // the scene that plays its levels
  int lastLevel;           // levels run from 0 to this
};

// Every mode, normal first.
const std::array<PlayModeInfo, 5>& AllPlayModes();
const PlayModeInfo& InfoOf(PlayMode mode);
std::optional<PlayMode> PlayModeNamed(std::string_view name);
// The mode whose levels the scene plays; none for the menu and other scenes.
std::optional<PlayMode> PlayModeOfScene(std::string_view scene);

// The resource path of level `level` (from 0) of the mode, such as "Map/Map1-lv1" for normal 0.
std::string LevelAssetPath(PlayMode mode, int level);

// The level of the mode that its scene plays next, as GameData holds it.
int CurrentLevelOf(PlayMode mode);
// Makes `level` the mode's current level and, for the block-by-block modes, the mode being
// played, as the level lists do before they load the mode's scene.
void SelectLevel(PlayMode mode, int level);

}  // namespace zorvik
