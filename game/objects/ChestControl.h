#pragma once
// The treasure chest, the big reward of a level (IReward, kind BigGold from its first frame). Its
// object is named "chest", which the hero, the floor and the falling stone look for. Its tag is
// its fall state: "StoneDrop" once it leaves a block (layer 11), "Untagged" once it lands. The
// hero's trigger opens a landed chest: it turns upright, waits and plays its opening on its
// skeleton. Falling into lava while the level is still open loses it (AnimUiTreasureMessage,
// GameStateMessage Lose), once.

#include <string>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/ObjectInterfaces.h"

namespace zorvik {

class ChestControl : public engine::Component, public IReward {
 public:
  static constexpr double kTurnSeconds = 0.2;
  // A chest that settles in the first second of a level is silent.
  static constexpr double kQuietSeconds = 1.0;

  // "_animation" (optional: its own), "_open", "_idleClose", "_idleOpen", "_delayOpen2".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  ::zorvik::RewardType RewardType() const override { return _rewardType; }

  void InitData() { isDie = false; }
  void PlayIdleClose();
  void PlayIdleOpen();
  void PlayOpen();
  // Stands the chest upright, then opens it after _delayOpen2.
  void LaidChestOnGround();

  // The opening has been played (it stays open).
  bool IsOpen() const { return _opened; }

  bool isDie = false;
  bool isWin = false;
  bool playSound = false;

 private:
  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _open;
  std::string _idleClose;
  std::string _idleOpen;
  // The upright turn, stepped every frame until it ends.
  engine::Disposable _tween;
  engine::Disposable _openTimer;
  float _delayOpen2 = 0.7f;
  ::zorvik::RewardType _rewardType = ::zorvik::RewardType::None;
  bool _opened = false;
};

}  // namespace zorvik
