/*
 * Plays the thief's animations and reacts to those that complete. One subscription, made in Awake,
 * tells them apart by their asset names: the end of the escape runs the stored callback, the end
 * of an idle round triggers the smile.
 */
#include "characters/ThiefAnimation.h"

#include <utility>

#include "characters/SkeletonFront.h"
#include "engine/GameObject.h"
#include "services/MusicManager.h"

namespace zorvik {
namespace {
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
  _animation = BindSkeleton(gameObject(), "thief");
  _disposable += OnFrontComplete(_animation, [this](const std::string& animation) {
    if (animation == _escape) {
      // The callback may be empty, as ThiefEscape passes it, and calling an empty std::function
      // would throw.
      if (completeEscapte) completeEscapte();
    } else if (animation == _idle) {
      Smile();
    }
  });
}

void ThiefAnimation::OnDestroy() {
  _disposable.Clear();
}

void ThiefAnimation::PlayIdle() {
  PlayOnFront(_animation, _idle, true);
  // The runtime reports no starts, so the start of the standing loop smiles here.
  Smile();
}

void ThiefAnimation::PlayRun() {
  PlayOnFront(_animation, _run, true);
}

void ThiefAnimation::PlayLose() {
  PlayOnFront(_animation, _lose, true);
}

void ThiefAnimation::PlayEscape(std::function<void()> complete) {
  // Stored before playing, so the completion finds the callback that belongs to this escape.
  completeEscapte = std::move(complete);
  PlayOnFront(_animation, _escape, false);
}

}  // namespace zorvik
