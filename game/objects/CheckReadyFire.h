#pragma once
// The sensor in front of a fire trap's nozzle (a trigger on the same object). A block (layer 11)
// standing in it keeps the trap unready and puts its flames out at once; when the block leaves,
// the trap is ready to burn on its next cycle. On its first frame an empty sensor makes the trap
// ready.

#include "engine/Component.h"
#include "engine/Fields.h"

namespace zorvik {

class FireTrap;

class CheckReadyFire : public engine::Component {
 public:
  // "fireTrap" (optional: the FireTrap of its parents).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  engine::ComponentRef<FireTrap> fireTrap;
};

}  // namespace zorvik
