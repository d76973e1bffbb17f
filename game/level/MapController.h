#pragma once
// The registry on the root of every pin level: the hero's spawn point, the win pins, the
// rewards (gold, chest, princess, thief), the enemies and two flags that tune the hero. It counts
// dead enemies, tells the hero when an enemy-only level is cleared, and places the princess from
// the shared pool when the level starts. Reached through Instance() while a level is loaded.
// Listens to ThiefMessage on the broker.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace zorvik {

class MapController : public engine::Component {
 public:
  // The registry of the level now loaded, or nullptr.
  static MapController* Instance() { return _instance; }

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The references below are authored or, when left empty, found among the root's direct
  // children by these exact names.
  static constexpr const char* kChestName = "chest";
  static constexpr const char* kGoldName = "Gold";
  static constexpr const char* kPrincessName = "princess";
  static constexpr const char* kThiefName = "Thief";

  engine::ObjectRef spawnHero;
  std::vector<engine::ObjectRef> lstKeyWin;
  std::vector<engine::ObjectRef> lstKeyWin2;
  engine::ObjectRef gold;
  engine::ObjectRef spawnPrince;
  engine::ObjectRef chest;
  engine::ObjectRef _thief;
  std::vector<engine::ObjectRef> allEnemy;
  bool heroOnlyIdle = false;
  bool isRotation = false;
  bool HasThiefInMap = false;

  bool HasChest() const { return IsActive(chest); }
  bool HasPrincess() const { return IsActive(spawnPrince); }
  bool HasGold() const { return IsActive(gold); }
  bool HasThief() const { return IsActive(_thief); }
  bool NoReward() const { return !HasChest() && !HasPrincess() && !HasGold() && !HasThief(); }
  engine::GameObject* Chest() const { return chest.Get(); }
  bool AllEnemyDied() const { return _allEnemyDied; }
  int CountEnemyDied() const { return _countEnemyDied; }

  // Some pin of `keys` is still active.
  static bool AnyKeyActive(const std::vector<engine::ObjectRef>& keys);

  // Once per enemy death.
  void AddEnemyDied();
  // Places the princess, as at the start.
  void InitData();
  // Authoring check: every direct child named "wall" must be on the rope layer; logs the others.
  void DetectChild();
  void FindChest();
  // The level now has no other reward, every enemy is dead and the pins are out.
  bool ClearedByEnemies() const;

 private:
  static bool IsActive(const engine::ObjectRef& ref);
  void FindRewardsByName();

  static inline MapController* _instance = nullptr;
  int _countEnemyDied = 0;
  bool _allEnemyDied = false;
};

}  // namespace zorvik
