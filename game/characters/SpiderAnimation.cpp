/*
 * Translates the spider's states into skeleton animations and reports back when a bite has
 * finished. Awake binds the skeleton, Start subscribes to its completions, and the bag holds that
 * subscription together with the fade timers, so destroying the component ends both.
 */
#include "characters/SpiderAnimation.h"

#include <utility>

#include "characters/SkeletonFront.h"
#include "engine/GameObject.h"

namespace zorvik {

void SpiderAnimation::Fields(engine::FieldVisitor& fields) {
  fields.Field("_idle", _idle);
  fields.Field("_move", _move);
  fields.Field("_attack", _attack);
  fields.Field("_die", _die);
}

void SpiderAnimation::Awake() {
  _animation = BindSkeleton(gameObject(), "spider");
}

void SpiderAnimation::Start() {
  _disposable += OnFrontComplete(_animation, [this](const std::string& animation) {
    if (animation != _attack || !_completeAtk) return;
    // The slot is emptied before the call, so a callback that starts another bite keeps the new
    // completion it stores.
    auto complete = std::exchange(_completeAtk, {});
    complete();
  });
}

void SpiderAnimation::OnDestroy() {
  _disposable.Clear();
}

void SpiderAnimation::PlayIdle() {
  PlayOnFront(_animation, _idle, true);
}

void SpiderAnimation::PlayMove() {
  PlayOnFront(_animation, _move, true);
}

void SpiderAnimation::PlayAttack(std::function<void()> complete) {
  // A new bite replaces a callback still waiting from an earlier one.
  _completeAtk = std::move(complete);
  PlayOnFront(_animation, _attack, false);
}

void SpiderAnimation::PlayDeath() {
  PlayOnFront(_animation, _die, false);
  FadeOutAndSwitchOff(_disposable, _animation, gameObject(), kFadeDelay);
}

}  // namespace zorvik
