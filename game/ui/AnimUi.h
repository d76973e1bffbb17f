#pragma once
// The in-level panels that slide away and back with the level state: AnimUiNormal in the normal
// level screen and AnimUiTreasure in the treasure one. Each plays a state of the FrameAnimator on
// its own object when its message arrives (published by the level controllers, the hero's win
// and lose states and the level buttons): the "Off" state for offUI true, the "On" one for false.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

class AnimUiNormal : public engine::Component {
 public:
  static constexpr const char* kOffState = "OffUIingame";
  static constexpr const char* kOnState = "OnUIingame";

  void Awake() override;

  engine::ComponentRef<engine::FrameAnimator> _animator;
};

class AnimUiTreasure : public engine::Component {
 public:
  static constexpr const char* kOffState = "OffUITreasure";
  static constexpr const char* kOnState = "OnUITreasure";

  void Awake() override;

  engine::ComponentRef<engine::FrameAnimator> _animator;
};

}  // namespace zorvik
