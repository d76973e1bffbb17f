#pragma once
// Points of a level that pour its liquids: on their first frame they create the lava or water
// emitter ("Prefab/Object/Lava", "Prefab/Object/Water") where they stand, unrotated, beside
// themselves under their parent. The emitters then release the particles.

#include <string_view>

#include "engine/Component.h"

namespace zorvik {

// Creates the liquid emitter `path` at `point`'s world position under `point`'s parent; the new
// emitter, or nullptr (logged) when the asset is missing or bad.
engine::GameObject* SpawnLiquid(engine::GameObject& point, std::string_view path);

class PointSpawnLava : public engine::Component {
 public:
  static constexpr std::string_view kPrefab = "Prefab/Object/Lava";
  void Start() override { SpawnLiquid(gameObject(), kPrefab); }
};

class PointSpawnWater : public engine::Component {
 public:
  static constexpr std::string_view kPrefab = "Prefab/Object/Water";
  void Start() override { SpawnLiquid(gameObject(), kPrefab); }
};

}  // namespace zorvik
