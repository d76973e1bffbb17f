#pragma once
// A fan (IActive). On its first frame its point force field (PointForceField2D, which pushes
// bodies away from or pulls them towards its centre) is switched off; a remote switch switches it
// on and spins the blades _fan about their own axis, a full turn every _duration seconds, _loop
// times (for ever by default), with _ease.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/PointForceField2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "objects/ObjectInterfaces.h"

namespace zorvik {

class Fan : public engine::Component, public IActive {
 public:
  // "_fan", "_duration", "_loop", "_ease", "_effector2D" (optional: its own).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;
  void ActiveObject() override;

  void Anim();
  bool IsBlowing() const;

 private:
  engine::ObjectRef _fan;
  float _duration = 2;
  int _loop = -1;
  engine::Ease _ease = engine::Ease::Linear;
  engine::ComponentRef<engine::PointForceField2D> _effector2D;
  engine::Tween _spin;
};

}  // namespace zorvik
