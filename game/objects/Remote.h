#pragma once
// A remote switch on the floor of a level. When a trap victim, an object on layer 17, a falling
// stone or axe (tagged "StoneDrop") or the chest (ChestControl) enters its trigger, it plays its
// press animation once on its skeleton (or shows its pressed art) and starts every target of
// objectRemote in order through IActive::ActiveObject(). It keeps no memory of earlier presses; the
// targets ignore repeats where that matters.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

class Remote : public engine::Component {
 public:
  // "_animation" (optional: its own), "_play", "objectRemote".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Whether `object` presses a switch.
  static bool Presses(const engine::GameObject& object);
  void Press();

  std::vector<engine::ObjectRef> objectRemote;

 private:
  static constexpr std::string_view kUpState = "idle";
  static constexpr float kPressSeconds = 0.1f;

  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  engine::ComponentRef<engine::FrameAnimator> _animator;
  std::string _play;
};

}  // namespace zorvik
