#include "characters/EnemyAnimation.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace zorvik {
namespace {
constexpr int kTrack = 0;
}

void EnemyAnimation::Fields(engine::FieldVisitor& fields) {
  fields.Field("_walk", _walk);
  fields.Field("_run", _run);
  fields.Field("_attack", _attack);
  fields.Field("_idle", _idle);
  fields.Field("_die", _die);
}

void EnemyAnimation::Awake() {
  _animation = gameObject().GetComponentShared<engine::SkeletonAnimation>();
  engine::SkeletonAnimation* animation = _animation.Get();
  if (!animation) {
    spdlog::warn("{}: the enemy's animation object has no skeleton", gameObject().Path());
    return;
  }
  animation->Initialize();
  _disposable += animation->Complete().Subscribe([this](const engine::SkeletonCompleteEvent& e) {
    if (e.track == kTrack && e.animation == _attack && _completeAttack) {
      // A copy: the callback may start another attack, which replaces it.
      auto complete = _completeAttack;
      complete();
    }
  });
}

void EnemyAnimation::OnDestroy() {
  _disposable.Clear();
}

void EnemyAnimation::Play(const std::string& name, bool loop) {
  if (auto* animation = _animation.Get()) animation->SetAnimation(kTrack, name, loop);
}

void EnemyAnimation::PlayWalk() {
  Play(_walk, true);
}

void EnemyAnimation::PlayRun() {
  Play(_run, true);
}

void EnemyAnimation::PlayIdle() {
  Play(_idle, true);
}

void EnemyAnimation::PlayAttack(std::function<void()> complete) {
  Play(_attack, false);
  _completeAttack = std::move(complete);
}

void EnemyAnimation::PlayDied() {
  Play(_die, false);
  auto& scheduler = engine::Scheduler::Instance();
  _disposable += scheduler.Timer(kFadeDelay, [this, &scheduler] {
    _disposable += scheduler.EveryUpdate([this] {
      engine::SkeletonAnimation* animation = _animation.Get();
      if (!animation || !gameObject().ActiveSelf()) return;
      animation->SetAlpha(animation->Alpha() - static_cast<float>(engine::Time::DeltaTime()));
      if (animation->Alpha() <= 0) gameObject().SetActive(false);
    });
  });
}

}  // namespace zorvik
