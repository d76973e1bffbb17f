/*
 * Freezes and releases another object's body by switching its body type. Every step tolerates an
 * empty _hangingObject and then does nothing.
 */
#include "objects/HoldingOtherObject.h"

namespace zorvik {

void HoldingOtherObject::Fields(engine::FieldVisitor& fields) {
  fields.Field("_hangingObject", _hangingObject);
}

void HoldingOtherObject::Awake() {
  if (auto* body = _hangingObject.Get()) body->SetBodyType(engine::BodyType::Kinematic);
}

void HoldingOtherObject::SetHangingObject(engine::Rigidbody2D* body) {
  _hangingObject =
      body ? engine::ComponentRef<engine::Rigidbody2D>(
                 std::static_pointer_cast<engine::Rigidbody2D>(body->shared_from_this()))
           : engine::ComponentRef<engine::Rigidbody2D>();
  // Awake runs again here so that a body handed over later is frozen just like one set through the
  // fields.
  Awake();
}

void HoldingOtherObject::ActiveObject() {
  if (auto* body = _hangingObject.Get()) {
    body->SetBodyType(engine::BodyType::Dynamic);
    // A body that fell asleep while hanging must be simulated again, or it could stay in the air.
    body->WakeUp();
  }
}

}  // namespace zorvik
