#pragma once
// A hinge: pins a point of this object's body to a point of another body (or of the world), so
// that the two turn about it. It may limit the angle between them and drive it with a motor.
// It needs a Rigidbody2D on its own object. The joint exists while the component is enabled and
// both bodies are in the simulation; it is rebuilt by itself when a body is made anew, and
// disabling or destroying the component (or either body) takes it away: that is how a rope is
// cut. Angles are in degrees, counter-clockwise; the joint angle is the turn of this body
// relative to the connected one since the joint was made.

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class b2RevoluteJoint;

namespace engine {

class Rigidbody2D;

class HingeJoint2D : public Component {
 public:
  // "connectedBody" (a Rigidbody2D; absent: the world), "anchor" (this object's local point),
  // "connectedAnchor" (the connected body's local point, or a world point), "autoConnectedAnchor"
  // (true: the connected anchor is wherever the anchor is when the joint is made),
  // "enableCollision" (whether the two bodies still collide), "useLimits", "lowerAngle",
  // "upperAngle", "useMotor", "motorSpeed" (degrees a second), "maxMotorTorque".
  void Fields(FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Rigidbody2D* ConnectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 Anchor() const { return anchor_; }
  void SetAnchor(Vec2 localPoint);
  Vec2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 point);
  bool AutoConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConnectedAnchor(bool automatic);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool collide);

  bool UseLimits() const { return useLimits_; }
  float LowerAngle() const { return lowerAngle_; }
  float UpperAngle() const { return upperAngle_; }
  // Limits the joint angle to [lower, upper] (swapped if given the wrong way round).
  void SetLimits(float lowerDegrees, float upperDegrees);
  void SetUseLimits(bool use);

  bool UseMotor() const { return useMotor_; }
  float MotorSpeed() const { return motorSpeed_; }
  float MaxMotorTorque() const { return maxMotorTorque_; }
  void SetMotor(float degreesPerSecond, float maxTorque);
  void SetUseMotor(bool use);

  // Whether the joint is in the world now.
  bool IsJoined() const;
  // The joint angle and its rate (0 while not joined).
  float JointAngle() const;
  float JointSpeed() const;
  // The anchor in world units.
  Vec2 WorldAnchor() const;

 private:
  friend struct PhysicsWorldImpl;
  friend class JointGoodbye;
  friend class PhysicsWorld;

  void RequestSync();
  // Makes, keeps or takes away the Box2D joint to match the component; called before each step.
  void SyncNow();
  void DestroyJoint();
  void ApplySettings();

  ComponentRef<Rigidbody2D> connected_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConnectedAnchor_ = true;
  bool enableCollision_ = false;
  bool useLimits_ = false;
  float lowerAngle_ = 0;
  float upperAngle_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;

  bool live_ = false;
  bool registered_ = false;
  bool enabledOnce_ = false;
  bool hasConnectedBody_ = false;
  b2RevoluteJoint* joint_ = nullptr;
  const void* jointBodyA_ = nullptr;  // the Box2D bodies the joint was made between
  const void* jointBodyB_ = nullptr;
  bool dirty_ = true;
};

}  // namespace engine
