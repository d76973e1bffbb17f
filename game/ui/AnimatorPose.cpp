/*
 * Reads the animator's state and time each late update and eases the object's position and scale
 * between the ends of the matching pose.
 */
#include "ui/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace zorvik {

void AnimatorPoseState::Fields(engine::FieldVisitor& fields) {
  fields.Field("state", state);
  fields.Field("from", from);
  fields.Field("to", to);
  fields.Field("scaleFrom", scaleFrom);
  fields.Field("scaleTo", scaleTo);
  fields.Field("fromCurrent", fromCurrent);
}

void AnimatorPose::Fields(engine::FieldVisitor& fields) {
  fields.Field("animator", animator);
  fields.Field("poses", poses);
}

void AnimatorPose::Awake() {
  if (!animator) animator.BindFirstOn(gameObject());
}

void AnimatorPose::LateUpdate() {
  Apply();
}

void AnimatorPose::Apply() {
  const auto* playing = animator.Get();
  if (!playing) return;
  const std::string& state = playing->CurrentState();
  const auto pose = std::find_if(poses.begin(), poses.end(),
                                 [&](const AnimatorPoseState& p) { return p.state == state; });
  // A smaller time in the same state means it was played again. Both seen values are updated even
  // for states without a pose, so returning from one counts as a new play.
  const bool newPlay = state != _seenState || playing->StateTime() < _seenTime;
  _seenState = state;
  _seenTime = playing->StateTime();
  if (pose == poses.end()) return;
  if (newPlay) {
    // Kept for the whole play; reading the transform every frame would ease from an already moved
    // position.
    _startPosition = pose->fromCurrent ? transform().LocalPosition() : pose->from;
    _startScale = pose->fromCurrent ? transform().LocalScale() : pose->scaleFrom;
  }
  double t = playing->NormalizedTime();
  // A looping state keeps only the fraction: 2.25 becomes 0.25.
  if (playing->StateLoops(state)) t -= std::floor(t);
  const float eased = engine::EaseValue(engine::Ease::OutCubic, static_cast<float>(t));
  transform().SetLocalPosition(_startPosition + (pose->to - _startPosition) * eased);
  transform().SetLocalScale(_startScale + (pose->scaleTo - _startScale) * eased);
}

}  // namespace zorvik
