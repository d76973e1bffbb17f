#pragma once
// Moves its object as the states of a FrameAnimator play: each authored pose names a state and
// the local position and scale its object goes from and to over that state's length (eased out),
// so "OffUI" slides the menu's buttons away and "OnUI" brings them back. With "fromCurrent" a
// pose starts wherever the object is when its state starts, so playing "OnUI" on buttons already
// in place leaves them there. States without a pose leave the object where it is. The animator
// is the one on the same object unless one is set.
//
//   "poses": [{"state": "OffUI", "to": [0, -1400], "fromCurrent": true},
//             {"state": "OnSetting", "scaleFrom": [0.5, 0.5], "scaleTo": [1, 1]}]
//
// The pose is applied in LateUpdate from the animator's time, so it follows the animator exactly
// (it stops with it while the time scale is 0) and runs the same headless.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

struct AnimatorPoseState {
  std::string state;
  engine::Vec2 from{0, 0};
  engine::Vec2 to{0, 0};
  engine::Vec2 scaleFrom{1, 1};
  engine::Vec2 scaleTo{1, 1};
  bool fromCurrent = false;

  void Fields(engine::FieldVisitor& fields);
};

class AnimatorPose : public engine::Component {
 public:
  // "animator" (optional), "poses".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void LateUpdate() override;

  // Puts the object where the animator's current state has it now.
  void Apply();

  engine::ComponentRef<engine::FrameAnimator> animator;
  std::vector<AnimatorPoseState> poses;

 private:
  // The state last seen and its time, to notice a new play; where that play started from.
  std::string _seenState;
  double _seenTime = 0;
  engine::Vec2 _startPosition{0, 0};
  engine::Vec2 _startScale{1, 1};
};

}  // namespace zorvik
