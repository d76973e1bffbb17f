#pragma once
// Plays skeletal animations on an object: a skeleton asset (bones in a hierarchy, parts attached
// to bones, skins, a setup pose, named animations with keyframes and named events) posed over
// time on numbered tracks. Time runs in Update on scaled time, the same headless as on screen;
// the pose is computed here and drawn elsewhere.
//
// Tracks follow the usual rules of skeletal runtimes: SetAnimation replaces what a track plays
// (mixing from the old animation over the mix time set for the pair, or the default), AddAnimation
// queues an animation to start after the current one (a looping one: after its current round)
// plus a delay. A non-looping animation that ends notifies Complete and holds its last pose
// unless something is queued; a looping one notifies Complete at the end of every round.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Subject.h"

namespace engine {

class SkeletonData;

struct SkeletonCompleteEvent {
  int track;
  std::string animation;
};

struct SkeletonNamedEvent {
  int track;
  std::string animation;
  std::string name;  // as keyed in the animation ("hit")
  float time;        // seconds into the animation
};

class SkeletonAnimation : public Component {
 public:
  // "skeleton" (resource path of the skeleton asset), "skin", "animation" (played on track 0 at
  // Awake), "loop", "timeScale", "defaultMix" (seconds).
  void Fields(FieldVisitor& fields) override;
  void Awake() override;
  void Update() override;

  // Replaces what `track` plays; false (logged) for an unknown name.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // Plays `name` after what `track` plays now, `delay` seconds after it ends.
  bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  // Empties a track; the pose keeps what the other tracks give.
  void ClearTrack(int track);
  void SetMix(std::string_view from, std::string_view to, float seconds);
  void SetDefaultMix(float seconds);

  // The animation `track` plays now, or empty.
  const std::string& CurrentAnimation(int track = 0) const;
  bool IsLooping(int track = 0) const;
  // Seconds into the current animation of `track`.
  float TrackTime(int track = 0) const;
  bool HasAnimation(std::string_view name) const;
  // Seconds; 0 for an unknown animation.
  float AnimationDuration(std::string_view name) const;

  // Dresses the skeleton; false (logged) for an unknown skin, which changes nothing.
  bool SetSkin(std::string_view name);
  const std::string& Skin() const;
  // Bones and parts back to the setup pose (animations keep playing from there).
  void SetToSetupPose();

  // Transparency of the whole skeleton, 0 to 1.
  float Alpha() const;
  void SetAlpha(float alpha);
  float TimeScale() const;
  void SetTimeScale(float scale);

  Subject<SkeletonCompleteEvent>& Complete();
  Subject<SkeletonNamedEvent>& Event();

  // The skeleton asset, or null when none was loaded.
  const SkeletonData* Data() const;
};

}  // namespace engine
