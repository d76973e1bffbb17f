#pragma once
// A gold piece of a pin level. It is a reward (IReward, kind Gold from its first frame) that the
// hero picks up; touching lava burns it (a stone puff from the ObjectPooler, the piece is
// deactivated) and loses the level, and so does landing on an object tagged "Platform". The loss
// is only reported on the broker (AnimUiTreasureMessage, GameStateMessage Lose); the level
// controller decides what follows.

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Math.h"
#include "objects/ObjectInterfaces.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace zorvik {

class GoldCollison : public engine::Component, public IReward {
 public:
  // Gold that settles in the first moments of a level makes no sound.
  static constexpr double kQuietSeconds = 1.5;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  ::zorvik::RewardType RewardType() const override { return _rewardType; }

  // A stone puff where `transform` is, and this piece goes out.
  void InssParticleStone(engine::Transform& transform);

  // Whether a knock clinks: faster than 1 relative to what it hit, once the quiet start is over,
  // and `draw` (uniform in [0, 1]) above 0.85.
  static bool Clinks(engine::Vec2 relativeVelocity, bool quietOver, double draw);

  bool delayComplete = false;

 private:
  engine::Collider2D* _col = nullptr;
  ::zorvik::RewardType _rewardType = ::zorvik::RewardType::None;
};

}  // namespace zorvik
