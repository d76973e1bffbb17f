#include "characters/SpiderAnimation.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace zorvik {
namespace {
constexpr int kTrack = 0;
}

void SpiderAnimation::Fields(engine::FieldVisitor& fields) {
  fields.Field("_idle", _idle);
  fields.Field("_move", _move);
  fields.Field("_attack", _attack);
  fields.Field("_die", _die);
}

void SpiderAnimation::Awake() {
  _animation = gameObject().GetComponentShared<engine::SkeletonAnimation>();
  if (auto* animation = _animation.Get()) {
    animation->Initialize();
  } else {
    spdlog::warn("{}: the spider's animation object has no skeleton", gameObject().Path());
  }
}

void SpiderAnimation::Start() {
  auto* animation = _animation.Get();
  if (!animation) return;
  _disposable += animation->Complete().Subscribe([this](const engine::SkeletonCompleteEvent& e) {
    if (e.track != kTrack || e.animation != _attack || !_completeAtk) return;
    auto complete = std::exchange(_completeAtk, {});
    complete();
  });
}

void SpiderAnimation::OnDestroy() {
  _disposable.Clear();
}

void SpiderAnimation::Play(const std::string& name, bool loop) {
  if (auto* animation = _animation.Get()) animation->SetAnimation(kTrack, name, loop);
}

void SpiderAnimation::PlayIdle() {
  Play(_idle, true);
}

void SpiderAnimation::PlayMove() {
  Play(_move, true);
}

void SpiderAnimation::PlayAttack(std::function<void()> complete) {
  _completeAtk = std::move(complete);
  Play(_attack, false);
}

void SpiderAnimation::PlayDeath() {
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
