#pragma once
// What every character's animation front shares: it finds and initialises the skeleton on its
// own object, plays named animations on the front track (0, replacing what plays there), hears
// the animations that complete there, and fades a dead character out. The fronts
// (EnemyAnimation, SpiderAnimation ...) own what these return in their own disposable bags.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace zorvik {

inline constexpr int kFrontTrack = 0;

// The skeleton on `owner`, initialised; null with a warning naming `who` when it has none.
engine::ComponentRef<engine::SkeletonAnimation> BindSkeleton(engine::GameObject& owner,
                                                             std::string_view who);

void PlayOnFront(const engine::ComponentRef<engine::SkeletonAnimation>& skeleton,
                 const std::string& name, bool loop);

// `heard` gets the name of every animation that completes on the front track.
[[nodiscard]] engine::Disposable OnFrontComplete(
    const engine::ComponentRef<engine::SkeletonAnimation>& skeleton,
    std::function<void(const std::string& animation)> heard);

// `delay` seconds from now the skeleton starts to fade, one alpha a second, and `owner` is
// switched off once it is invisible. The timers go into `bag`.
void FadeOutAndSwitchOff(engine::DisposableBag& bag,
                         engine::ComponentRef<engine::SkeletonAnimation> skeleton,
                         engine::GameObject& owner, double delay);

}  // namespace zorvik
