#pragma once
// The animation front of an enemy (melee or crossbow), on the child of the enemy that carries its
// skeleton. Plays the skeletal animations by the names the enemy asset gives, reports the end of
// the attack, and fades the dead enemy out. Driven by the enemy's states; talks to the
// SkeletonAnimation on its own object.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace zorvik {

class EnemyAnimation : public engine::Component {
 public:
  // "_walk", "_run", "_attack", "_idle", "_die".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // All on track 0, replacing what plays there.
  void PlayWalk();
  void PlayRun();
  void PlayIdle();
  // `complete` runs whenever the attack completes, until the next PlayAttack replaces it.
  void PlayAttack(std::function<void()> complete);
  // The death once; a second later the skeleton fades and its object is switched off.
  void PlayDied();

  static constexpr double kFadeDelay = 1.0;

  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _walk, _run, _attack, _idle, _die;
  std::function<void()> _completeAttack;

 private:
  engine::DisposableBag _disposable;
};

}  // namespace zorvik
