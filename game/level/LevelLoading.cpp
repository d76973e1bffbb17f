#include "level/LevelLoading.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "characters/HeroController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "level/MapController.h"

namespace zorvik {

std::string NormalLevelPath(int level) {
  return "Map/Map1-lv" + std::to_string(level + 1);
}

std::string TreasureLevelPath(int level) {
  return "MapMode2/Map1-lv" + std::to_string(level + 251);
}

int ShippedLevelAtMost(int level, int lastLevel, std::string (*pathOf)(int)) {
  const int wanted = std::clamp(level, 0, lastLevel);
  for (int candidate = wanted; candidate >= 0; --candidate) {
    if (!engine::Resources::Exists(pathOf(candidate))) continue;
    if (candidate != level) {
      spdlog::warn("level {} is not shipped; playing {}, the last shipped level before it",
                   pathOf(level), pathOf(candidate));
    }
    return candidate;
  }
  return level;
}

engine::GameObject* SpawnLevel(engine::Scene& scene, const std::string& path) {
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab(path, &error);
  if (!prefab) {
    spdlog::warn("level {} cannot be loaded: {}", path, error.ToString());
    return nullptr;
  }
  engine::GameObject* level = prefab->Instantiate(scene, nullptr, &error);
  if (!level) spdlog::warn("level {} cannot be built: {}", path, error.ToString());
  return level;
}

engine::GameObject* SpawnHero(engine::Scene& scene, engine::GameObject* parent) {
  MapController* map = MapController::Instance();
  engine::GameObject* spawn = map ? map->spawnHero.Get() : nullptr;
  if (!spawn) {
    spdlog::warn("no level with a hero spawn point is loaded; no hero is placed");
    return nullptr;
  }
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab(kHeroPrefab, &error);
  if (!prefab) {
    spdlog::warn("no hero is placed: {}", error.ToString());
    return nullptr;
  }
  engine::GameObject* hero = prefab->Instantiate(scene, parent, &error);
  if (!hero) {
    spdlog::warn("no hero is placed: {}", error.ToString());
    return nullptr;
  }
  // Placed by world position, so the pool's object may sit anywhere.
  hero->GetTransform().SetLocalScale(spawn->GetTransform().LocalScale());
  hero->GetTransform().SetPosition(spawn->GetTransform().Position());
  if (auto* controller = hero->GetComponent<HeroController>()) {
    controller->InitData();
  } else {
    spdlog::warn("{} has no HeroController", kHeroPrefab);
  }
  return hero;
}

}  // namespace zorvik
