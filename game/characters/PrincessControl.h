#pragma once
// The princess of the pin levels ("Prefab/Princess", pooled under the tag "Princess" and placed at
// the level's princess point by the map registry, MapController). She is a reward (IReward,
// Princess): the hero wins by touching her, and she cheers. Lava, a falling stone ("StoneDrop")
// or a trap's Damage kill her while the level still runs, and her death loses the level
// (GameStateMessage Lose, once); after a win or a loss nothing harms her. Reads the level's state
// from GameController; asks MusicManager for her sounds.

#include <string>

#include "characters/CharacterInterfaces.h"
#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/ObjectInterfaces.h"

namespace engine {
struct Collision2D;
}

namespace zorvik {

class PrincessControl : public engine::Component, public ICharacter, public IReward {
 public:
  // The princess of the level now loaded, or none.
  static PrincessControl* Instance() { return _instance; }

  // "_anim" (her skeleton), "_idle", "_win", "_die", "_run", "_hanging" (animation names; the
  // last two are not played in the pin levels).
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Lava and stones are solid too: their contacts harm her the same way.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // ICharacter.
  void Damage() override;
  void AddJump(const JumpSettings& /*settings*/) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool /*falling*/) override {}
  // IReward.
  ::zorvik::RewardType RewardType() const override { return _rewardType; }

  bool isDie = false;
  engine::ComponentRef<engine::SkeletonAnimation> _anim;
  std::string _idle, _win, _die, _run, _hanging;

 private:
  // Lava or a falling stone, while the level runs.
  void HarmedBy(const engine::GameObject& other);
  static bool LevelRuns();
  void Die();

  static inline PrincessControl* _instance = nullptr;
  ::zorvik::RewardType _rewardType = ::zorvik::RewardType::None;
};

}  // namespace zorvik
