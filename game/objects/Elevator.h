#pragma once
// A lift (IActive): on its first frame the platform _elevator is put at _p1; Move() tweens it to
// _p2 over _duration seconds, yoyo, _loop times with _ease. An automatic lift (_auto) moves for
// ever from the start and ignores switches; another waits for a remote switch. The platform's
// PlatformCarrier2D (in its prefab) carries what stands on it.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "objects/ObjectInterfaces.h"
#include "objects/OwnMotion.h"

namespace zorvik {

class Elevator : public engine::Component, public IActive, public IMovesByItself {
 public:
  // "_p1", "_p2", "_auto", "_elevator", "_duration", "_loop", "_ease".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;
  void ActiveObject() override;

  void Move();
  // Before its first frame: whether it runs by itself.
  void SetAuto(bool automatic) { _auto = automatic; }
  bool MovesByItself() const override { return _auto; }
  bool IsMoving() const { return _tween.IsActive(); }

 private:
  engine::ObjectRef _p1;
  engine::ObjectRef _p2;
  bool _auto = false;
  engine::ObjectRef _elevator;
  float _duration = 3;
  int _loop = 1;
  engine::Ease _ease = engine::Ease::Linear;
  engine::Tween _tween;
};

}  // namespace zorvik
