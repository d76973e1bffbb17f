#pragma once
// A falling stone (or another falling object that carries it, such as a chest). Its tag is its
// state: faster than 2 it is "StoneDrop", which the hero, enemies and princess die of touching;
// resting on a block or stone it is "Untagged"; lying on the ground or in lava it is a plain
// "Stone". An object named "chest" resting in lava loses the level, unless it is already won or
// lost (GameController::stateGame).

#include "engine/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace zorvik {

class StoneDrop : public engine::Component {
 public:
  static constexpr float kDangerSpeed = 2.0f;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  bool isConvert = false;

 private:
  void Touching(const engine::GameObject& other);

  engine::Rigidbody2D* _rb2d = nullptr;
};

}  // namespace zorvik
