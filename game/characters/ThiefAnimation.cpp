#include "characters/ThiefAnimation.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/GameObject.h"
#include "services/MusicManager.h"

namespace zorvik {
namespace {
constexpr int kTrack = 0;

void Smile() {
  if (auto* music = MusicManager::Instance()) music->ThiefSmile();
}
}  // namespace

void ThiefAnimation::Fields(engine::FieldVisitor& fields) {
  fields.Field("_idle", _idle);
  fields.Field("_run", _run);
  fields.Field("_lose", _lose);
  fields.Field("_escape", _escape);
}

void ThiefAnimation::Awake() {
  _animation = gameObject().GetComponentShared<engine::SkeletonAnimation>();
  auto* animation = _animation.Get();
  if (!animation) {
    spdlog::warn("{}: the thief's animation object has no skeleton", gameObject().Path());
    return;
  }
  animation->Initialize();
  _disposable += animation->Complete().Subscribe(
      [this](const engine::SkeletonCompleteEvent& e) { OnComplete(e); });
}

void ThiefAnimation::OnDestroy() {
  _disposable.Clear();
}

void ThiefAnimation::OnComplete(const engine::SkeletonCompleteEvent& e) {
  if (e.track != kTrack) return;
  if (e.animation == _escape) {
    if (completeEscapte) completeEscapte();
  } else if (e.animation == _idle) {
    Smile();
  }
}

void ThiefAnimation::Play(const std::string& name, bool loop) {
  if (auto* animation = _animation.Get()) animation->SetAnimation(kTrack, name, loop);
}

void ThiefAnimation::PlayIdle() {
  Play(_idle, true);
  // The runtime reports no starts, so the start of the standing loop smiles here.
  Smile();
}

void ThiefAnimation::PlayRun() {
  Play(_run, true);
}

void ThiefAnimation::PlayLose() {
  Play(_lose, true);
}

void ThiefAnimation::PlayEscape(std::function<void()> complete) {
  completeEscapte = std::move(complete);
  Play(_escape, false);
}

}  // namespace zorvik
