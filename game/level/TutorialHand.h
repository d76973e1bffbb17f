#pragma once
// The tutorial's pointing hand: it shows the gesture by sliding, again and again, from where it
// rests along the pull direction of the pin it points at (read from the pin's tag), then
// starting over. TutorialManager shows and hides it; it only moves itself.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"

namespace zorvik {

class TutorialHand : public engine::Component {
 public:
  // The length of one stroke and the time it takes, stroke and pause together.
  static constexpr float kStroke = 1.2f;
  static constexpr double kPeriod = 1.4;
  // The part of the period spent moving; the rest the hand waits at the stroke's end.
  static constexpr double kMoving = 0.7;

  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Unit vector of the way the pin `pin` is pulled, or zero when it has no pin tag.
  engine::Vec2 PullDirection() const;

  engine::ObjectRef pin;

 private:
  engine::Vec2 _rest{};
  bool _started = false;
  double _elapsed = 0;
};

}  // namespace zorvik
