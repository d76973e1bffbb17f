#pragma once
// What a contact callback is told. Contacts are collected during the physics step and delivered
// after it, to the enabled components of both objects (and of the objects holding their
// rigidbodies, when those differ):
//   Enter on the step a contact starts, Stay on every later step while it lasts, Exit when it
//   ends. A contact with a trigger on either side goes to OnTrigger*, any other to OnCollision*.
//   A collider that is disabled, destroyed or whose object is deactivated while touching ends its
//   contacts, and both sides get Exit (on the next delivery, at the latest after the next step):
//   the other side, and the collider's own object if it is still active (a collider disabled or
//   destroyed alone). A deactivated or destroyed object hears nothing more.
//   Enter and Stay reach a side only while both colliders are enabled and on active objects, so a
//   contact with something destroyed earlier in the same delivery is dropped. Exit reaches only
//   sides that were told of the Enter.
//   Each kind goes only to components whose class overrides its callback (ContactsHeardBy in
//   Component.h). A contact that no component of either side hears costs nothing here, and one
//   heard only at its start (a water particle meeting lava) is forgotten after it: no Stay, no
//   Exit. What either side hears is read when the contact starts, so a component added while a
//   contact lasts hears from the next contact on.
// A handler may deactivate or destroy objects, move transforms and bodies, or change colliders;
// the changes to the physics world it causes take effect when the delivery is over.

#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vec2 point;        // world position
  Vec2 normal;       // unit, from the other collider towards the receiving one
  float separation;  // negative while overlapping
};

// Valid for the duration of the call; copy what you keep.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiving object's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body; null for a static one
  Rigidbody2D* otherRigidbody = nullptr;  // the receiving side's body
  GameObject* gameObject = nullptr;       // the other collider's object
  // World contact points; empty on Exit. Enter has the points of the first touch.
  std::vector<ContactPoint2D> contacts;
  // The other side's velocity minus the receiving side's at the first contact point (at the
  // bodies' centres without one). On Enter it is taken before the impact is resolved.
  Vec2 relativeVelocity;
};

}  // namespace engine
