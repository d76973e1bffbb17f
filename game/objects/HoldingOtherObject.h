#pragma once
// The holder of a hanging object (IActive): when created it makes _hangingObject kinematic, so it
// hangs still; a remote switch makes it dynamic, and it falls. Once.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "objects/ObjectInterfaces.h"

namespace zorvik {

class HoldingOtherObject : public engine::Component, public IActive {
 public:
  // "_hangingObject".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void ActiveObject() override;
  // Hangs `body` (kinematic) from this holder.
  void SetHangingObject(engine::Rigidbody2D* body);

 private:
  engine::ComponentRef<engine::Rigidbody2D> _hangingObject;
};

}  // namespace zorvik
