#pragma once
// The 2D physics world, on Box2D: one per process. It steps at the fixed step of the frame loop
// (it installs itself as the world's fixed-step hook the first time it is used, and again after
// World::Reset, which also brings it back to a new process's state: empty, default gravity,
// iterations and collision matrix).
//
// One step (Simulate):
//   bodies and static colliders whose transforms code moved are teleported there; changed
//   layers and collision matrix entries are filtered again; Box2D steps; awake bodies write their
//   pose back to their transforms; contacts are delivered (see Collision2D.h). Creating,
//   destroying or switching bodies and colliders from a contact handler is held until the
//   delivery is over, then done, and the contacts that ends are delivered at once.
//
// Queries see colliders enabled on active objects (and whose body is simulated), on the layers
// of the mask. A ray or line that starts inside a shape does not hit that shape.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vec2 point;
  Vec2 normal;         // of the surface hit, facing the ray
  float distance = 0;  // from the start of the ray
  float fraction = 0;  // of the ray's length (or of the line)
  explicit operator bool() const { return collider != nullptr; }
};

struct PhysicsStats {
  double lastStepSeconds = 0;     // the whole of the last Simulate, delivery included
  double lastStepCpuSeconds = 0;  // the same in processor time, blind to the thread being paused
  std::int64_t steps = 0;
  int bodies = 0;
  int awakeBodies = 0;
  int contacts = 0;          // Box2D's contacts, touching or not
  int followedContacts = 0;  // touching contacts some component hears while they last or end
};

struct PhysicsWorldImpl;

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static PhysicsWorld& Instance();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A new, empty world with the default settings and collision matrix. Components still in the
  // world are built into the new one.
  void Reset();

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  int VelocityIterations() const;
  int PositionIterations() const;
  void SetIterations(int velocityIterations, int positionIterations);
  // Sweeps against tunnelling, off by default. Box2D 2.4 cannot leave liquid particles out of
  // it, and sweeping a thousand of them against walls costs more than the whole step budget;
  // without it, keep walls thick and fast bodies small. Bullet bodies need it on.
  bool ContinuousCollision() const;
  void SetContinuousCollision(bool on);
  // Whether queries find triggers (they do by default).
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);

  // One physics step of `seconds`; the frame loop calls it through the fixed-step hook.
  void Simulate(double seconds);
  PhysicsStats Stats() const;

  // The first collider along the ray; `distance` is clamped to a very long finite ray.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                       LayerMask layerMask = PhysicsLayers::kAll) const;
  // Every collider along the ray, nearest first, each once (at its nearest point).
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                       LayerMask layerMask = PhysicsLayers::kAll) const;
  RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask layerMask = PhysicsLayers::kAll) const;
  std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end,
                                        LayerMask layerMask = PhysicsLayers::kAll) const;

  // A collider whose shape holds the point (the first created when several do), or null.
  Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = PhysicsLayers::kAll) const;
  // Every such collider, in the order they were created.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                           LayerMask layerMask = PhysicsLayers::kAll) const;
  Collider2D* OverlapCircle(Vec2 center, float radius,
                            LayerMask layerMask = PhysicsLayers::kAll) const;
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            LayerMask layerMask = PhysicsLayers::kAll) const;
  // A box of `size` turned by `degrees` about its centre.
  Collider2D* OverlapBox(Vec2 center, Vec2 size, float degrees,
                         LayerMask layerMask = PhysicsLayers::kAll) const;
  std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float degrees,
                                         LayerMask layerMask = PhysicsLayers::kAll) const;

  // Every collider whose shape overlaps (or touches) `collider`'s as the bodies stand now, in the
  // order they were created; not `collider` itself nor the other colliders of its body. Empty
  // while `collider` is out of the world. Triggers count on both sides, like other queries.
  std::vector<Collider2D*> OverlapCollider(const Collider2D& collider,
                                           LayerMask layerMask = PhysicsLayers::kAll) const;

  // Makes the two colliders pass through each other (or not any more), whatever their layers.
  // A contact between them ends on the next step. Forgotten when either is destroyed.
  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
  bool IsCollisionIgnored(const Collider2D& a, const Collider2D& b) const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class PhysicsLayers;
  friend struct PhysicsWorldImpl;

  PhysicsWorld();
  ~PhysicsWorld();
  void EnsureHook();
  PhysicsWorldImpl& Impl() { return *impl_; }

  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
