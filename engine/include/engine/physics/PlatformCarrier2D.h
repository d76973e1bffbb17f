#pragma once
// Makes the kinematic body on its object a platform that carries what stands on it: a lift, a
// sliding platform. Riders are the dynamic bodies touching the platform from above (the contact
// normal within `carryAngle` degrees of straight up against gravity), and the dynamic bodies
// standing on riders, and so on.
//
// For the length of every physics step each rider moves at its own velocity plus the platform's
// velocity where it stands, so it neither slides when the platform starts, stops or turns back,
// nor lags behind; outside the step its velocity is its own, relative to the platform, so game
// code that sets a walking speed walks along the platform. A rider that leaves (jumps or walks
// off, or the platform drops from under it) keeps the platform's last velocity as momentum.
//
// The platform may be moved by MovePosition or by moving its transform in code (a tween): moves
// of up to `teleportDistance` in one step are travelled through the world, pushing what is in the
// way; longer ones teleport, as for any body.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class Rigidbody2D;

class PlatformCarrier2D : public Component {
 public:
  // "carryAngle" (degrees, 0-89), "teleportDistance" (world units, > 0).
  void Fields(FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float CarryAngle() const { return carryAngle_; }
  void SetCarryAngle(float degrees) { carryAngle_ = degrees; }
  float TeleportDistance() const { return teleportDistance_; }
  void SetTeleportDistance(float distance);

  // The bodies carried in the last step.
  std::vector<Rigidbody2D*> Riders() const;
  bool IsCarrying(const Rigidbody2D& body) const;
  // The enabled carrier that carried `body` in the last step, or null.
  static const PlatformCarrier2D* CarrierOf(const Rigidbody2D& body);

 private:
  friend struct PhysicsWorldImpl;
  friend void ForgetRiders(PlatformCarrier2D& carrier);

  struct Rider {
    std::weak_ptr<Component> owner;  // the rider's Rigidbody2D, to know it still has this body
    b2Body* body = nullptr;
    Vec2 given{};  // the velocity added for this step
    // The body, or null once the rider or its Box2D body has gone.
    b2Body* Live() const;
  };
  Rigidbody2D* Body() const;
  void ApplyToBody(bool on);

  float carryAngle_ = 50;
  float teleportDistance_ = 1;
  bool registered_ = false;
  std::vector<Rider> riders_;
  std::vector<Rider> lastRiders_;
};

// Drops the riders the carrier knows (their bodies are gone with the world).
void ForgetRiders(PlatformCarrier2D& carrier);

}  // namespace engine
