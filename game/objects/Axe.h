#pragma once
// A falling axe. Its tag is its state: moving faster than 0.5 it is "StoneDrop" and damages the
// character it lands on (ICharacter::Damage); lying still, or once it has hit the ground (layer
// 10), lava (8), a block (11) or a stone, it is a "Weapon" the hero can pick up.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace zorvik {

class Axe : public engine::Component {
 public:
  static constexpr float kDangerSpeed = 0.5f;
  // An axe that settles in the first second of a level is silent.
  static constexpr double kQuietSeconds = 1.0;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  bool PlaysSound() const { return _playSound; }

 private:
  void OnVelocity(engine::Vec2 velocity);

  engine::Rigidbody2D* _rb2d = nullptr;
  bool _playSound = false;
};

}  // namespace zorvik
