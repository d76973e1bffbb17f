#pragma once
// What the level lists, their cells, notices and mode buttons need to know of a mode, keyed by
// the ModeGameplayType authored on them: its PlayMode (scene, last level, level assets), its
// progression record and whether a level of it is shipped. Talks to GameData and PlayModes.

#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "level/PlayModes.h"

namespace zorvik {

class IModeGame;

// "Treasure", "Mode3", "Mode4", "Normal", "Mode5", for authored fields.
const std::vector<std::string_view>& ModeGameplayTypeNames();

PlayMode PlayModeOf(ModeGameplayType type);
// The block-by-block record of Treasure, Mode3 and Mode5; nullptr for Normal and Mode4.
IModeGame* BlockRecordOf(ModeGameplayType type);
// The index of the mode's last level (normal 724, line drawing 119).
int TotalMapOf(ModeGameplayType type);
// The level the mode plays next, as GameData holds it.
int CurrentLevelOfMode(ModeGameplayType type);

// Level `lv` of the mode has its asset shipped. Otherwise logs a warning that names the mode and
// the level and answers false: the caller then does nothing, so no missing asset is ever loaded.
bool LevelShippedOrWarn(ModeGameplayType type, int lv);

}  // namespace zorvik
