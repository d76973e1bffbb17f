#include "objects/PointSpawn.h"

#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace zorvik {

engine::GameObject* SpawnLiquid(engine::GameObject& point, std::string_view path) {
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab(path, &error);
  engine::Scene* scene = point.GetScene();
  if (!prefab || !scene) {
    spdlog::warn("{}: no liquid poured: {}", point.Name(), error.ToString());
    return nullptr;
  }
  engine::GameObject* liquid = prefab->Instantiate(*scene, point.Parent(), &error);
  if (!liquid) {
    spdlog::warn("{}: no liquid poured: {}", point.Name(), error.ToString());
    return nullptr;
  }
  // The emitter lays out its particles on its own first frame, which comes after this.
  liquid->GetTransform().SetPosition(point.GetTransform().Position());
  liquid->GetTransform().SetRotation(0);
  return liquid;
}

}  // namespace zorvik
