/*
 * Turns the enemy's state changes into skeleton animations and passes the end of the attack back
 * to whoever started it. Awake binds the skeleton and subscribes once to its completions; the
 * handler lets only the attack animation through to the stored callback.
 */
#include "characters/EnemyAnimation.h"

#include <utility>

#include "characters/SkeletonFront.h"
#include "engine/GameObject.h"

namespace zorvik {

void EnemyAnimation::Fields(engine::FieldVisitor& fields) {
  fields.Field("_walk", _walk);
  fields.Field("_run", _run);
  fields.Field("_attack", _attack);
  fields.Field("_idle", _idle);
  fields.Field("_die", _die);
}

void EnemyAnimation::Awake() {
  _animation = BindSkeleton(gameObject(), "enemy");
  _disposable += OnFrontComplete(_animation, [this](const std::string& animation) {
    if (animation != _attack || !_completeAttack) return;
    // A copy: the callback may start another attack, which replaces it.
    auto complete = _completeAttack;
    complete();
  });
}

void EnemyAnimation::OnDestroy() {
  _disposable.Clear();
}

void EnemyAnimation::PlayWalk() {
  PlayOnFront(_animation, _walk, true);
}

void EnemyAnimation::PlayRun() {
  PlayOnFront(_animation, _run, true);
}

void EnemyAnimation::PlayIdle() {
  PlayOnFront(_animation, _idle, true);
}

void EnemyAnimation::PlayAttack(std::function<void()> complete) {
  PlayOnFront(_animation, _attack, false);
  _completeAttack = std::move(complete);
}

void EnemyAnimation::PlayDied() {
  PlayOnFront(_animation, _die, false);
  // The fade is tied to _disposable, the same bag OnDestroy clears, so it shares the lifetime of
  // this component.
  FadeOutAndSwitchOff(_disposable, _animation, gameObject(), kFadeDelay);
}

}  // namespace zorvik
