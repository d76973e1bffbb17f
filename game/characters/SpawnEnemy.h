#pragma once
// A spawn point of the level asset: half a second after it is enabled it places its enemy (from
// the pool "Enemy1" or "Crossbow", or a new "Prefab/Spider" or "Prefab/Enemy3") on itself, with
// its scale and so its facing, adds it to the map registry's enemies and starts it through
// IInitCharacter. Talks to ObjectPooler and MapController.

#include "characters/Enemy.h"
#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"

namespace zorvik {

class SpawnEnemy : public engine::Component {
 public:
  // "typeEnemy" (Melee, Crossbow, Spider, MeleeAxe), "isMoveIdle".
  void Fields(engine::FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Places the enemy now; nullptr when there is none to place.
  engine::GameObject* InssEnemy();

  static constexpr double kSpawnDelay = 0.5;
  static constexpr const char* kSpiderAsset = "Prefab/Spider";
  static constexpr const char* kMeleeAxeAsset = "Prefab/Enemy3";

  Enemy::Type typeEnemy = Enemy::Type::Melee;
  bool isMoveIdle = false;

 private:
  engine::GameObject* Obtain();

  engine::DisposableBag _disposable;
};

}  // namespace zorvik
