#pragma once
// A body the physics world moves. It takes its colliders from its object and from descendants
// that have no rigidbody of their own. After each step it writes its pose back to the transform
// (only while awake); a transform moved by code moves the body there before the next step,
// keeping its velocity.
//
// A disabled Rigidbody2D, or one on an inactive object, is out of the simulation like one with
// Simulated() false: it neither moves nor collides, and its colliders are not found by queries.
// Angles are in degrees, angular velocities in degrees per second; forces, impulses and torques
// are in world units (kg, m, s), torques about the centre of mass.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class Collider2D;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override = default;

  // "bodyType" ("Dynamic", "Kinematic", "Static"), "simulated", "gravityScale", "mass" (0: from
  // the colliders' density), "linearDamping", "angularDamping", "fixedRotation", "bullet",
  // "sleepingAllowed", "velocity", "angularVelocity".
  void Fields(FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  BodyType GetBodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // The velocity of the body at a world point, rotation included.
  Vec2 PointVelocity(Vec2 worldPoint) const;

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  bool FixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  // Continuous collision against other moving bodies too, not only against static ones (while
  // the world has continuous collision on).
  bool Bullet() const { return bullet_; }
  void SetBullet(bool bullet);
  bool SleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);

  // The mass in use: the one set, or the one the colliders' density gives.
  float Mass() const;
  // <= 0 goes back to the mass from density.
  void SetMass(float mass);
  // Rotational inertia about the centre of mass.
  float Inertia() const;
  Vec2 WorldCenterOfMass() const;

  void AddForce(Vec2 force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
  void AddTorque(float torque);
  void AddImpulse(Vec2 impulse);
  void AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint);
  void AddAngularImpulse(float impulse);

  // The body's pose, which the transform also has after each step.
  Vec2 Position() const;
  float Rotation() const;
  // Teleports the body (and its transform) now.
  void SetPose(Vec2 position, float degrees);
  // For kinematic bodies: moves through the world (pushing what is in the way) so as to arrive
  // at the next step. On other bodies it teleports.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // The colliders currently built on this body.
  const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }

 private:
  friend class Collider2D;
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  friend class HingeJoint2D;
  friend class PlatformCarrier2D;
  friend class PointForceField2D;

  // Creates the Box2D body if there is none yet (null once destroyed) and takes over the
  // colliders below that belong to it, except `building`, which is attaching itself.
  b2Body* EnsureBody(Collider2D* building);
  // Brings the Box2D side in line with the component's state.
  void SyncNow();
  void DestroyBody();
  void ApplyMass();
  void RequestSync();

  b2Body* body_ = nullptr;
  bool live_ = false;  // between OnEnable and OnDisable
  BodyType bodyType_ = BodyType::Dynamic;
  bool simulated_ = true;
  float gravityScale_ = 1;
  float mass_ = 0;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  bool sleepingAllowed_ = true;
  Vec2 initialVelocity_{};
  float initialAngularVelocity_ = 0;

  std::vector<Collider2D*> colliders_;
  std::uint64_t syncedVersion_ = 0;
  std::size_t registryIndex_ = 0;
  bool syncQueued_ = false;
  bool hasMove_ = false;
  bool hasMoveRotation_ = false;
  Vec2 movePosition_{};
  float moveRotation_ = 0;
  // Set by a PlatformCarrier2D: moves of the transform by code up to `teleportDistance_` are
  // travelled through the world, like MovePosition, instead of teleported.
  bool codeMovesSweep_ = false;
  float teleportDistance_ = 1;
  Vec2 velocityBeforeMove_{};
  float angularVelocityBeforeMove_ = 0;
};

}  // namespace engine
