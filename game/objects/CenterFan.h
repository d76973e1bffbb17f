#pragma once
// The gas-sucking fan: a gas cloud (physics layer 14) that enters its trigger shrinks to nothing
// in 0.2 s and is then deactivated.

#include "engine/Component.h"

namespace zorvik {

class CenterFan : public engine::Component {
 public:
  static constexpr double kShrinkSeconds = 0.2;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Shrinks `gas` away.
  static void Anim(engine::GameObject& gas);
};

}  // namespace zorvik
