#pragma once
// A cloud of poison gas. It drifts in cycles of 3 to 7 s whose last 2 s are active: a rising
// cloud (isGravity) is pushed along its own up axis all the time and swirls to random angles in
// the active phase; a sinking one falls slowly and is lifted in the active phase. The cloud is
// tagged "Gas" on layer 14 by its asset: the characters die of touching it, and the gas-sucking
// fan draws it in.

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {
class Rigidbody2D;
}

namespace zorvik {

class GasControl : public engine::Component {
 public:
  static constexpr float kPush = 1.5f;         // continuous force along the cloud's up axis
  static constexpr double kActiveSeconds = 2;  // the end of each cycle

  // "isGravity".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void Update() override;

  engine::Rigidbody2D* ri2d = nullptr;
  bool isGravity = false;
  double timeFly = 0;
  float ranGas = 1;

 private:
  void Push();
};

}  // namespace zorvik
