#pragma once
// Small helpers the level screens' popups and buttons share: skipped-when-absent analytics, which
// mode's screen is showing (its analytics suffix), and where next, skip and home lead while not
// every level is shipped. Read by the result popups and the in-level buttons.

#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "level/PlayModes.h"

namespace zorvik {

class IModeGame;

// Logs through TrackingManager when there is one.
void TrackUi(std::string_view event, std::string_view parameter, std::string_view value);
void TrackUi(std::string_view event, std::string_view parameter, double value);

// Shows or hides the object, when it is set.
void SetShown(const engine::ObjectRef& object, bool shown);

// The name of the active scene.
const std::string& ActiveSceneName();

// The number in the level screens' analytics names ("popup_lose_mode_" + it): "1" in "PlayGame",
// "2" in "GamePlayTreasure", "3" in "GamePlayMode3", "4" in "IngameMode4", "5" in
// "GamePlayMode5"; empty in other scenes.
std::string_view SceneModeNumber(std::string_view scene);

// The play mode of an extra-mode record.
PlayMode PlayModeOf(const IModeGame& mode);

// The level that follows `level` in the mode: the next one whose asset is shipped, or `level`
// itself when it is the last shipped one (or the mode's last level), so that next and skip never
// load a level that does not exist.
int NextPlayableLevel(PlayMode mode, int level);
// `level` is the last level the mode ships (or its last level of all).
bool IsLastPlayableLevel(PlayMode mode, int level);

}  // namespace zorvik
