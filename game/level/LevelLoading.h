#pragma once
// Where the pin levels of the normal and treasure modes are found, and the spawn of a level and
// its hero, shared by both level controllers.

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace zorvik {

inline constexpr const char* kHeroPrefab = "Prefab/Hero1";

// "Map/Map1-lv" + (level + 1).
std::string NormalLevelPath(int level);
// "MapMode2/Map1-lv" + (level + 251).
std::string TreasureLevelPath(int level);

// The level to play for `level` (0 to `lastLevel`): itself when its asset is shipped, else the
// last shipped level below it (logged), so that a stored level beyond what is shipped plays a
// real level rather than an empty one. `level` itself when no level of the mode is shipped.
int ShippedLevelAtMost(int level, int lastLevel, std::string (*pathOf)(int));

// Instantiates the level asset into `scene`; nullptr (with a warning) when it is missing or bad.
engine::GameObject* SpawnLevel(engine::Scene& scene, const std::string& path);
// Instantiates the hero under `parent` (or as a root) on the loaded level's spawn point, with the
// spawn point's scale, and initialises him. nullptr (with a warning) without a level registry or
// without a hero asset.
engine::GameObject* SpawnHero(engine::Scene& scene, engine::GameObject* parent);

}  // namespace zorvik
