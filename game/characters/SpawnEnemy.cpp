/*
 * Turns a placed marker into one live enemy. Enabling starts a timer whose callback obtains an
 * object, poses it, activates it, registers it and passes on the patrol flag. Pooled kinds and
 * prefab kinds come through one function, so the placing steps are the same for both. The bag owns
 * the pending timer.
 */
#include "characters/SpawnEnemy.h"

#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "level/MapController.h"
#include "services/ObjectPooler.h"

namespace zorvik {

void SpawnEnemy::Fields(engine::FieldVisitor& fields) {
  fields.Field("typeEnemy", typeEnemy, {"Melee", "Crossbow", "Spider", "MeleeAxe"});
  fields.Field("isMoveIdle", isMoveIdle);
}

void SpawnEnemy::OnEnable() {
  _disposable += engine::Scheduler::Instance().Timer(kSpawnDelay, [this] { InssEnemy(); });
}

// A spawn point switched off before its time places nobody.
void SpawnEnemy::OnDisable() {
  _disposable.Clear();
}

void SpawnEnemy::OnDestroy() {
  _disposable.Clear();
}

// A missing pool and a prefab that fails to load both come back as null, which InssEnemy reports
// once for every kind.
engine::GameObject* SpawnEnemy::Obtain() {
  auto* pool = ObjectPooler::sharedInstance;
  switch (typeEnemy) {
    case Enemy::Type::Melee:
      return pool ? pool->GetPooledObject("Enemy1") : nullptr;
    case Enemy::Type::Crossbow:
      return pool ? pool->GetPooledObject("Crossbow") : nullptr;
    case Enemy::Type::Spider:
    case Enemy::Type::MeleeAxe: {
      const char* path = typeEnemy == Enemy::Type::Spider ? kSpiderAsset : kMeleeAxeAsset;
      auto prefab = engine::Resources::LoadPrefab(path);
      if (!prefab) return nullptr;
      // Inactive until placed, like a pooled one; it lives and dies with the level.
      engine::GameObject* parent = gameObject().Parent();
      return prefab->Instantiate(*gameObject().GetScene(), parent, nullptr, /*active=*/false);
    }
  }
  return nullptr;
}

engine::GameObject* SpawnEnemy::InssEnemy() {
  engine::GameObject* enemy = Obtain();
  if (!enemy) {
    spdlog::warn("{}: no enemy of kind {} to place", gameObject().Path(),
                 static_cast<int>(typeEnemy));
    return nullptr;
  }
  // The pose is set before activation because a spider's Start reads its facing from this scale.
  enemy->GetTransform().SetPosition(transform().Position());
  enemy->GetTransform().SetLocalScale(transform().LocalScale());
  enemy->SetActive(true);
  if (auto* map = MapController::Instance()) map->allEnemy.emplace_back(enemy);
  // Spider::Start picks Move or Idle from this flag, so Init has to reach the spider before its
  // Start runs.
  if (auto* init = enemy->GetComponent<IInitCharacter>()) init->Init(isMoveIdle);
  return enemy;
}

}  // namespace zorvik
