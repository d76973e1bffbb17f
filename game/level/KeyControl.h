#pragma once
// A pin of a pull-the-pin level: a bar tagged with the direction it is pulled in ("KeyTop",
// "KeyBottom", "KeyLeft", "KeyRight"). Once a swipe is accepted (SwipeControl sets canMove) it
// slides along its local down axis at 10 units a second until no camera sees it, then switches
// itself off and, when the map's win pins are all gone, gives the hero leave to walk
// (HeroControllerMessage WithdrawAllKeyMove). Steps the first level's tutorial on the way out.
// Plays "keyhold", "keyidle" and "keymovefalse" on its frame animator.

#include <string_view>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

class KeyControl : public engine::Component {
 public:
  static constexpr float kSlideSpeed = 10.0f;  // world units a second

  static constexpr std::string_view kTagTop = "KeyTop";
  static constexpr std::string_view kTagBottom = "KeyBottom";
  static constexpr std::string_view kTagLeft = "KeyLeft";
  static constexpr std::string_view kTagRight = "KeyRight";
  static bool IsPinTag(std::string_view tag);

  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void Update() override;
  void OnBecameInvisible() override;

  // Plays a state on the pin's animator, if it has one.
  void PlayAnim(std::string_view state);
  // Publishes WithdrawAllKeyMove when the map's second win list is set and all of it is gone.
  void CheckKeyPriority();

  bool canMove = false;
  bool isKeyPov = false;
  engine::ComponentRef<engine::FrameAnimator> allAnim;
};

}  // namespace zorvik
