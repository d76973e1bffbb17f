#pragma once
// The state behind PhysicsWorld, shared by the physics sources only.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

inline Collider2D* ColliderOf(const b2Fixture* fixture) {
  // Box2D 2.4 offers the user data through a non-const accessor only.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// One side of a contact. Strong references, because an event may outlive the frame in which its
// collider or object was destroyed (an Exit recorded in Update is delivered at the next step).
struct ContactSide {
  std::shared_ptr<Collider2D> collider;
  std::shared_ptr<GameObject> object;
  std::shared_ptr<Rigidbody2D> body;
};

// What both sides of one tracked contact share, from its first touch to its last delivery.
struct ContactState {
  bool trigger = false;
  // The kinds of callback some component on either side overrides, as they were at the start.
  ContactKinds heard = 0;
  ContactSide a;  // Box2D's fixture A
  ContactSide b;
  // Set when a side was told of the start; a side that never was is not told of the end.
  bool enteredA = false;
  bool enteredB = false;
};

struct ContactEvent {
  enum class Kind { Enter, Exit };
  Kind kind = Kind::Enter;
  std::shared_ptr<ContactState> state;
  int pointCount = 0;
  std::array<ContactPoint2D, 2> points{};  // normals from A towards B
  Vec2 velocityA{};
  Vec2 velocityB{};
};

// A touching contact that some side hears while it lasts or at its end.
struct ContactRecord {
  b2Contact* contact = nullptr;
  std::int64_t beganStep = 0;
  std::shared_ptr<ContactState> state;
};

struct PhysicsWorldImpl;
class HingeJoint2D;
class PointForceField2D;
class PlatformCarrier2D;

// Told by Box2D of joints that go with a body, so that their components let go of them.
class JointGoodbye final : public b2DestructionListener {
 public:
  explicit JointGoodbye(PhysicsWorldImpl& impl) : impl_(impl) {}
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* /*fixture*/) override {}

 private:
  PhysicsWorldImpl& impl_;
};

class ContactFilter final : public b2ContactFilter {
 public:
  explicit ContactFilter(PhysicsWorldImpl& impl) : impl_(impl) {}
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

 private:
  PhysicsWorldImpl& impl_;
};

class ContactListener final : public b2ContactListener {
 public:
  explicit ContactListener(PhysicsWorldImpl& impl) : impl_(impl) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  PhysicsWorldImpl& impl_;
};

struct PhysicsWorldImpl {
  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  static constexpr int kDefaultVelocityIterations = 8;
  static constexpr int kDefaultPositionIterations = 3;

  PhysicsWorldImpl();
  // The one world's state (through PhysicsWorld::Instance, so the hook is in place).
  static PhysicsWorldImpl& Get() { return PhysicsWorld::Instance().Impl(); }
  static bool CreatedBefore(const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; }
  void NewWorld();

  // Box2D may be changed now: not inside its step, not while contacts are being delivered.
  bool CanMutate() const { return !delivering && !world->IsLocked(); }
  void DeferBody(Rigidbody2D& body);
  void DeferCollider(Collider2D& collider);
  void FlushDeferred();

  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);

  void PreStep(float seconds);
  void PostStep();
  void Deliver();
  void DeliverEvent(const ContactEvent& event);
  void DeliverStay(const ContactRecord& record);
  // Delivers to side A (`sideA`) or B of `state`; returns whether that side was told.
  bool DeliverSide(ContactState& state, bool sideA, int phase, const ContactPoint2D* points,
                   int pointCount, Vec2 relativeVelocity);

  void OnBegin(b2Contact* contact);
  void OnEnd(b2Contact* contact);
  bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
  void ForgetIgnores(Collider2D& collider);
  static void Refilter(Collider2D& collider);

  bool Collides(int a, int b) const {
    return a >= 0 && a < PhysicsLayers::kCount && b >= 0 && b < PhysicsLayers::kCount &&
           ((matrix[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
  }
  bool Accepts(const b2Fixture* fixture, LayerMask mask) const;

  // Before the step: joints made or taken away, force fields pushed, riders given their
  // platform's velocity; after it, the riders' velocity is taken back (PlatformCarrier2D.h).
  void SyncJoints();
  void ApplyForceFields();
  void CarryRiders();
  void ReleaseRiders();

  std::unique_ptr<b2World> world;
  ContactFilter filter{*this};
  ContactListener listener{*this};
  JointGoodbye goodbye{*this};
  // The static body that joints without a connected body are pinned to.
  b2Body* anchorBody = nullptr;
  std::vector<HingeJoint2D*> joints;
  // Joints let go of while Box2D could not be changed; destroyed after the delivery.
  std::vector<b2Joint*> orphanJoints;
  std::vector<PointForceField2D*> forceFields;
  std::vector<PlatformCarrier2D*> carriers;

  Vec2 gravity = kDefaultGravity;
  int velocityIterations = kDefaultVelocityIterations;
  int positionIterations = kDefaultPositionIterations;
  bool queriesHitTriggers = true;
  bool continuousCollision = false;

  std::array<LayerMask, PhysicsLayers::kCount> matrix{};
  std::array<std::string, PhysicsLayers::kCount> layerNames{};
  bool matrixDirty = false;

  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  // Pairs told to pass through each other, by the pair of collider ids.
  std::unordered_map<std::uint64_t, std::pair<Collider2D*, Collider2D*>> ignored;

  std::vector<ContactRecord> active;
  std::unordered_map<b2Contact*, std::size_t> activeIndex;
  std::vector<ContactEvent> events;
  std::vector<ContactEvent> deliveringEvents;
  bool delivering = false;
  bool resetting = false;
  struct Deferred {
    std::shared_ptr<Component> component;
    bool isBody = false;
  };
  std::vector<Deferred> deferred;

  std::vector<Collider2D*> scratchMoved;
  Collision2D collision;

  std::int64_t stepCount = 0;
  double lastStepSeconds = 0;
  double lastStepCpuSeconds = 0;

  std::weak_ptr<int> hookToken;
  bool hookInstalled = false;
};

}  // namespace engine
