/*
 * Turns a level number into an asset path and builds the level and its hero in a scene. The level
 * has to be spawned first, because the hero's place and scale come from the MapController that
 * registers itself when the level wakes. Failures return nullptr in two grades: an absent level is
 * only logged, while an asset that cannot be loaded or built is also published as
 * LevelLoadErrorMessage.
 */
#include "level/LevelLoading.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "characters/HeroController.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "level/MapController.h"
#include "level/PlayModes.h"

namespace zorvik {

std::string NormalLevelPath(int level) {
  return LevelAssetPath(PlayMode::Normal, level);
}

std::string TreasureLevelPath(int level) {
  return LevelAssetPath(PlayMode::Treasure, level);
}

// Clamps first, then walks down until an asset exists. With lastLevel 69 and nothing shipped above
// 40, level 90 becomes 69 and ends at 40; a negative level becomes 0. lastLevel must not be
// negative, since std::clamp needs its low bound to be no greater than its high one.
int ShippedLevelAtMost(int level, int lastLevel, std::string (*pathOf)(int)) {
  const int wanted = std::clamp(level, 0, lastLevel);
  for (int candidate = wanted; candidate >= 0; --candidate) {
    if (!engine::Resources::Exists(pathOf(candidate))) continue;
    // Compared with the level asked for, not the clamped one, so a change made by clamping alone
    // is logged too.
    if (candidate != level) {
      spdlog::warn("level {} is not shipped; playing {}, the last shipped level before it",
                   pathOf(level), pathOf(candidate));
    }
    return candidate;
  }
  // The number comes back unclamped, and SpawnLevel then finds no asset for it and warns.
  return level;
}

namespace {

// A level or hero asset that is there but broken: logged and announced, so that a run can end
// with the fault instead of playing an empty level.
void ReportBroken(const std::string& what) {
  spdlog::error("{}", what);
  engine::MessageBroker::Default().Publish(LevelLoadErrorMessage{what});
}

}  // namespace

engine::GameObject* SpawnLevel(engine::Scene& scene, const std::string& path) {
  if (!engine::Resources::Exists(path)) {
    spdlog::warn("level {} does not exist; the scene has no level", path);
    return nullptr;
  }
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab(path, &error);
  if (!prefab) {
    ReportBroken("level " + path + " cannot be loaded: " + error.ToString());
    return nullptr;
  }
  engine::GameObject* level = prefab->Instantiate(scene, nullptr, &error);
  if (!level) ReportBroken("level " + path + " cannot be built: " + error.ToString());
  return level;
}

engine::GameObject* SpawnHero(engine::Scene& scene, engine::GameObject* parent) {
  MapController* map = MapController::Instance();
  if (!map) {
    spdlog::warn("no level is loaded; no hero is placed");
    return nullptr;
  }
  // A level without a spawn point counts as broken, unlike having no level at all, which only
  // warns above.
  engine::GameObject* spawn = map->spawnHero.Get();
  if (!spawn) {
    ReportBroken("level " + map->gameObject().Name() +
                 ": MapController.spawnHero: no hero spawn point; no hero is placed");
    return nullptr;
  }
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab(kHeroPrefab, &error);
  if (!prefab) {
    ReportBroken(std::string("no hero is placed: ") + error.ToString());
    return nullptr;
  }
  engine::GameObject* hero = prefab->Instantiate(scene, parent, &error);
  if (!hero) {
    ReportBroken(std::string("no hero is placed: ") + error.ToString());
    return nullptr;
  }
  // Placed by world position, so the pool's object may sit anywhere.
  hero->GetTransform().SetLocalScale(spawn->GetTransform().LocalScale());
  hero->GetTransform().SetPosition(spawn->GetTransform().Position());
  // Initialised last, once scale and position are set. A hero without the controller is still
  // returned, only uninitialised.
  if (auto* controller = hero->GetComponent<HeroController>()) {
    controller->InitData();
  } else {
    spdlog::warn("{} has no HeroController", kHeroPrefab);
  }
  return hero;
}

}  // namespace zorvik
