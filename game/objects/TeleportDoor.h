#pragma once
// One of a pair of teleport doors that name each other in _portOther. A character (layers 25, 21,
// 20 and 9) entering this door's trigger is moved to the partner's _posShow; the partner then
// switches its own trigger off for a second, so the arrival is not sent straight back. A partner
// without a TeleportDoor teleports nothing.

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace zorvik {

class TeleportDoor : public engine::Component {
 public:
  static constexpr double kRestSeconds = 1.0;

  // "_portOther", "_posShow".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Receives `object` from the partner door.
  void SetTeleport(engine::Transform& object);
  // Pairs this door with `other` (a level may also author _portOther).
  void SetPartner(engine::GameObject& other) { _portOther = engine::ObjectRef(&other); }

 private:
  engine::ObjectRef _portOther;
  engine::ObjectRef _posShow;
  engine::Collider2D* _collider2D = nullptr;
  engine::Disposable _disposable;
};

}  // namespace zorvik
