/*
 * Shared helpers for the level screens: tracking that does nothing without its manager, scene
 * names mapped to mode numbers, and the search for the next level. The search relies on which
 * level assets exist, so gaps in a mode's numbering are stepped over.
 */
#include "ui/LevelScreenSupport.h"

#include <algorithm>

#include "core/IModeGame.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "services/TrackingManager.h"
#include "ui/SelectMapModes.h"

namespace zorvik {

void TrackUi(std::string_view event, std::string_view parameter, std::string_view value) {
  if (auto* tracking = TrackingManager::Instance()) tracking->LogWith(event, parameter, value);
}

void TrackUi(std::string_view event, std::string_view parameter, double value) {
  if (auto* tracking = TrackingManager::Instance()) tracking->LogWith(event, parameter, value);
}

void SetShown(const engine::ObjectRef& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

const std::string& ActiveSceneName() {
  return engine::World::Instance().ActiveScene().Name();
}

std::string_view SceneModeNumber(std::string_view scene) {
  if (scene == "PlayGame") return "1";
  if (scene == "GamePlayTreasure") return "2";
  if (scene == "GamePlayMode3") return "3";
  if (scene == "IngameMode4") return "4";
  if (scene == "GamePlayMode5") return "5";
  return "";
}

PlayMode PlayModeOf(const IModeGame& mode) {
  return PlayModeOf(mode.ModeType());
}

namespace {
bool Shipped(PlayMode mode, int level) {
  return engine::Resources::Exists(LevelAssetPath(mode, level));
}
bool AnyShipped(PlayMode mode) {
  for (int level = 0; level <= InfoOf(mode).lastLevel; ++level) {
    if (Shipped(mode, level)) return true;
  }
  return false;
}
}  // namespace

// With last 9 and levels 0 to 3 and 6 shipped, 3 leads to 6, and 6 stays at 6 because nothing
// follows. A negative level starts the search at 0.
int NextPlayableLevel(PlayMode mode, int level) {
  const int last = InfoOf(mode).lastLevel;
  for (int next = std::max(level + 1, 0); next <= last; ++next) {
    if (Shipped(mode, next)) return next;
  }
  // A mode that ships nothing yet counts on as if every level were there.
  if (!AnyShipped(mode)) return std::clamp(level + 1, 0, last);
  return std::clamp(level, 0, last);
}

// Relies on NextPlayableLevel returning its own input when nothing follows. A level below
// lastLevel that is not shipped is never the last.
bool IsLastPlayableLevel(PlayMode mode, int level) {
  if (level >= InfoOf(mode).lastLevel) return true;
  return Shipped(mode, level) && NextPlayableLevel(mode, level) == level;
}

}  // namespace zorvik
