/*
 * Shared helpers for characters that play their animations on one front track of a skeleton:
 * binding it, playing, listening for completion and fading out. A missing skeleton is tolerated
 * throughout, with a warning only when binding.
 */
#include "characters/SkeletonFront.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace zorvik {

engine::ComponentRef<engine::SkeletonAnimation> BindSkeleton(engine::GameObject& owner,
                                                             std::string_view who) {
  engine::ComponentRef<engine::SkeletonAnimation> skeleton =
      owner.GetComponentShared<engine::SkeletonAnimation>();
  if (auto* animation = skeleton.Get()) {
    animation->Initialize();
  } else {
    spdlog::warn("{}: the {}'s animation object has no skeleton", owner.Path(), who);
  }
  return skeleton;
}

void PlayOnFront(const engine::ComponentRef<engine::SkeletonAnimation>& skeleton,
                 const std::string& name, bool loop) {
  if (auto* animation = skeleton.Get()) animation->SetAnimation(kFrontTrack, name, loop);
}

engine::Disposable OnFrontComplete(const engine::ComponentRef<engine::SkeletonAnimation>& skeleton,
                                   std::function<void(const std::string& animation)> heard) {
  auto* animation = skeleton.Get();
  // The caller gets an empty subscription, and heard is never called.
  if (!animation) return {};
  return animation->Complete().Subscribe(
      [heard = std::move(heard)](const engine::SkeletonCompleteEvent& e) {
        if (e.track == kFrontTrack) heard(e.animation);
      });
}

// Alpha falls by the frame time, so a full fade from 1 takes one second after the delay. The
// callbacks hold bag and owner by reference, so both must outlive them. The fading step stays in
// the bag after the switch-off: clear the bag before using the owner again, or the fade resumes.
void FadeOutAndSwitchOff(engine::DisposableBag& bag,
                         engine::ComponentRef<engine::SkeletonAnimation> skeleton,
                         engine::GameObject& owner, double delay) {
  auto& scheduler = engine::Scheduler::Instance();
  bag += scheduler.Timer(delay, [&bag, &scheduler, &owner, skeleton] {
    bag += scheduler.EveryUpdate([&owner, skeleton] {
      engine::SkeletonAnimation* animation = skeleton.Get();
      if (!animation || !owner.ActiveSelf()) return;
      animation->SetAlpha(animation->Alpha() - static_cast<float>(engine::Time::DeltaTime()));
      if (animation->Alpha() <= 0) owner.SetActive(false);
    });
  });
}

}  // namespace zorvik
