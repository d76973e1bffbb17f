/*
 * Keeps the level's references and decides when killing the enemies clears it. Awake publishes the
 * instance, fills empty reward references and subscribes to the thief's state; Start then puts the
 * pooled princess on her spawn point. Each death goes through AddEnemyDied, which counts it and
 * passes the win to the hero only if ClearedByEnemies finds no pin or reward left.
 */
#include "level/MapController.h"

#include <spdlog/spdlog.h>

#include "characters/HeroController.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "services/ObjectPooler.h"

namespace zorvik {
namespace {
constexpr int kRopeLayer = 19;

// The first live child with exactly this name, case included; grandchildren are not searched.
engine::GameObject* DirectChild(engine::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (!child->IsDestroyed() && child->Name() == name) return child.get();
  }
  return nullptr;
}
}  // namespace

void MapController::Fields(engine::FieldVisitor& fields) {
  fields.Field("spawnHero", spawnHero);
  fields.Field("lstKeyWin", lstKeyWin);
  fields.Field("lstKeyWin2", lstKeyWin2);
  fields.Field("gold", gold);
  fields.Field("spawnPrince", spawnPrince);
  fields.Field("chest", chest);
  fields.Field("_thief", _thief);
  fields.Field("allEnemy", allEnemy);
  fields.Field("heroOnlyIdle", heroOnlyIdle);
  fields.Field("isRotation", isRotation);
}

void MapController::Awake() {
  _instance = this;
  // Must come before Start, where InitData relies on spawnPrince being resolved.
  FindRewardsByName();
  Disposables() += engine::MessageBroker::Default().Receive<ThiefMessage>(
      [this](const ThiefMessage& m) { HasThiefInMap = m.IsLive; });
}

void MapController::Start() {
  InitData();
}

void MapController::OnDestroy() {
  // A newer level may already have taken the instance in its Awake; its registration must survive
  // the old level's end.
  if (_instance == this) _instance = nullptr;
}

void MapController::FindRewardsByName() {
  auto& root = gameObject();
  if (!chest) chest = DirectChild(root, kChestName);
  if (!gold) gold = DirectChild(root, kGoldName);
  if (!spawnPrince) spawnPrince = DirectChild(root, kPrincessName);
  if (!_thief) _thief = DirectChild(root, kThiefName);
}

void MapController::FindChest() {
  // Overwrites an authored chest too, and leaves the reference empty when no child matches, unlike
  // FindRewardsByName, which fills only empty ones.
  chest = DirectChild(gameObject(), kChestName);
}

bool MapController::IsActive(const engine::ObjectRef& ref) {
  const engine::GameObject* o = ref.Get();
  return o && o->ActiveInHierarchy();
}

bool MapController::AnyKeyActive(const std::vector<engine::ObjectRef>& keys) {
  for (const auto& key : keys) {
    if (IsActive(key)) return true;
  }
  return false;
}

void MapController::InitData() {
  // A level whose princess spawn is unset or inactive gets no princess, and this is not logged.
  if (!HasPrincess()) return;
  auto* pool = ObjectPooler::sharedInstance;
  engine::GameObject* princess = pool ? pool->GetPooledObject("Princess") : nullptr;
  if (!princess) {
    spdlog::warn("{}: the pool has no princess to place", gameObject().Name());
    return;
  }
  const auto& spawn = spawnPrince.Get()->GetTransform();
  princess->GetTransform().SetPosition(spawn.Position());
  princess->GetTransform().SetLocalScale(spawn.LocalScale());
  princess->SetActive(true);
}

bool MapController::ClearedByEnemies() const {
  if (AnyKeyActive(lstKeyWin)) return false;
  // The thief is judged by the last ThiefMessage, not by whether the _thief object is active as in
  // HasThief.
  if (HasChest() || HasPrincess() || HasGold() || HasThiefInMap) return false;
  return _allEnemyDied;
}

void MapController::AddEnemyDied() {
  ++_countEnemyDied;
  // With three enemies listed, the third death sets the flag. With an empty list the first
  // reported death does. The flag is never cleared, so a later death runs the clearing test again.
  if (_countEnemyDied >= static_cast<int>(allEnemy.size())) _allEnemyDied = true;
  if (!ClearedByEnemies()) return;
  if (auto* hero = HeroController::Instance()) {
    hero->AllEnemyDied();
  } else {
    spdlog::debug("{}: every enemy is dead but there is no hero to win", gameObject().Name());
  }
}

void MapController::DetectChild() {
  const auto& children = gameObject().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto& child = **it;
    if (child.Name() == "wall" && child.Name().find("wallB") == std::string::npos &&
        child.Layer() != kRopeLayer) {
      spdlog::debug("{} - {}", gameObject().Name(), child.Layer());
    }
  }
}

}  // namespace zorvik
