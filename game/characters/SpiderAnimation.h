#pragma once
// The spider's animation front, on the child of "Prefab/Spider" that carries its skeleton: plays
// the animations by the asset's names, reports the end of a bite once, and fades the dead spider
// out. Driven by the spider's states; talks to the SkeletonAnimation on its own object.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace zorvik {

class SpiderAnimation : public engine::Component {
 public:
  // "_idle", "_move", "_attack", "_die".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayIdle();
  void PlayMove();
  // `complete` runs once, when this bite ends.
  void PlayAttack(std::function<void()> complete);
  // The death once; two seconds later the skeleton fades and its object is switched off.
  void PlayDeath();

  static constexpr double kFadeDelay = 2.0;

  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _idle, _move, _attack, _die;
  std::function<void()> _completeAtk;

 private:
  engine::DisposableBag _disposable;
};

}  // namespace zorvik
