/*
 * Sends a character that enters the trigger to the partner door. The entered door only finds the
 * traveller; the partner's SetTeleport moves it and rests its own trigger, so each door manages
 * its own collider and timer.
 */
#include "objects/TeleportDoor.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorvik {

void TeleportDoor::Fields(engine::FieldVisitor& fields) {
  fields.Field("_portOther", _portOther);
  fields.Field("_posShow", _posShow);
}

void TeleportDoor::Start() {
  _collider2D = gameObject().GetComponent<engine::Collider2D>();
}

void TeleportDoor::OnTriggerEnter2D(engine::Collider2D& other) {
  const int layer = other.gameObject().Layer();
  if (layer != Layer::CharacterExtra && layer != Layer::Character && layer != Layer::Enemy &&
      layer != Layer::Hero) {
    return;
  }
  engine::GameObject* partner = _portOther.Get();
  if (auto* door = partner ? partner->GetComponent<TeleportDoor>() : nullptr) {
    // A character's body may sit on a parent of the collider's object.
    engine::GameObject& traveller =
        other.AttachedRigidbody() ? other.AttachedRigidbody()->gameObject() : other.gameObject();
    // Moves the body's object, since moving a child collider alone would leave the body behind.
    door->SetTeleport(traveller.GetTransform());
  }
}

void TeleportDoor::SetTeleport(engine::Transform& object) {
  if (engine::GameObject* show = _posShow.Get())
    object.SetPosition(show->GetTransform().Position());
  if (_collider2D) _collider2D->SetEnabled(false);
  // Restarts the rest: with arrivals at 0 s and 0.6 s the trigger returns at 1.6 s, not at 1.0 s.
  _disposable.Dispose();
  _disposable = engine::Scheduler::Instance().Timer(kRestSeconds, [this] {
    if (_collider2D) _collider2D->SetEnabled(true);
  });
}

void TeleportDoor::OnDestroy() {
  // The pending timer captures this door, so it must not outlive it.
  _disposable.Dispose();
}

}  // namespace zorvik
