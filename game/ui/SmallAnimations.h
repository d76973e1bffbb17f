#pragma once
// Small looping touches of the menus, on game time (they stop while the time scale is 0):
//   AnimWhenOpenSomeBtn  grows its object from nothing to full size each time it appears
//   AnimationSomeButton  wobbles its object's rotation now and then to draw the eye
//   RotateEffect         turns a glow round and round, once every six seconds, while active
// (The daily-gift cells switch RotateEffect on and off.)

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace zorvik {

class AnimWhenOpenSomeBtn : public engine::Component {
 public:
  // "_ease", "_duration".
  void Fields(engine::FieldVisitor& fields) override;
  void OnEnable() override;

  engine::Ease _ease = engine::Ease::Unset;
  float _duration = 0.2f;

 private:
  engine::Tween _tween;
};

class AnimationSomeButton : public engine::Component {
 public:
  static constexpr float kShakeRandomness = 90;

  // "_shakeDuration", "_shakeStrength", "_shakeVibrato", "_loop", "_delay".
  void Fields(engine::FieldVisitor& fields) override;
  // A sequence of one rotation shake, started `_delay` seconds later, `_loop` times (-1 for
  // ever), each round from the beginning.
  void Start() override;
  void OnDestroy() override;

  float _shakeDuration = 1;
  float _shakeStrength = 2;
  int _shakeVibrato = 1;
  int _loop = -1;
  float _delay = 1;

  const engine::Sequence& Shake() const { return _sequence; }

 private:
  engine::Sequence _sequence;
};

class RotateEffect : public engine::Component {
 public:
  static constexpr float kTurnSeconds = 6;

  // "_eff": the object to turn; its own when not set.
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  // Starts the turn afresh from no rotation.
  void OnEnable() override;
  void OnDisable() override;

  engine::Tween _rotate;
  engine::ObjectRef _eff;
};

}  // namespace zorvik
