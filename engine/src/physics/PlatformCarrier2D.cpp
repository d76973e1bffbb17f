/*
 * Lends the riders of a moving platform its velocity for the length of one physics step. Before
 * the step, CarryRiders walks the contacts upwards from the platform, adds the platform's velocity
 * to each dynamic body it finds and notes the amount in riders_. After the step, ReleaseRiders
 * subtracts the same amounts. The copy in lastRiders_ outlives the step: it answers the queries
 * and tells the next CarryRiders which bodies have left.
 */
#include "engine/physics/PlatformCarrier2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Riders standing on riders are carried this many bodies up.
constexpr int kMostStacked = 8;

bool IsSolidTouch(const b2Contact& contact) {
  // Sensors report touches but do not push, so they cannot hold a rider up.
  return contact.IsTouching() && contact.IsEnabled() && !contact.GetFixtureA()->IsSensor() &&
         !contact.GetFixtureB()->IsSensor();
}

// The unit normal of the contact pointing from `base` towards the other body.
Vec2 NormalFrom(b2Contact& contact, const b2Body* base) {
  // Box2D's normal runs from fixture A to fixture B, and the platform may be either, so it is
  // flipped when `base` owns B.
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  const Vec2 normal = FromB2(manifold.normal);  // from A to B
  return contact.GetFixtureA()->GetBody() == base ? normal : -normal;
}

}  // namespace

// The Rigidbody2D may have dropped or replaced its b2Body since the rider was recorded. The stored
// pointer is therefore only compared, and null is returned on a mismatch.
b2Body* PlatformCarrier2D::Rider::Live() const {
  auto locked = owner.lock();
  if (!locked || locked->IsDestroyed()) return nullptr;
  return static_cast<Rigidbody2D&>(*locked).body_ == body ? body : nullptr;
}

void PlatformCarrier2D::Fields(FieldVisitor& fields) {
  fields.Field("carryAngle", carryAngle_);
  fields.CheckRange("carryAngle", carryAngle_, 0.0f, 89.0f);
  fields.Field("teleportDistance", teleportDistance_);
  fields.CheckRange("teleportDistance", teleportDistance_, 1e-4f, 1e4f);
}

void PlatformCarrier2D::OnEnable() {
  // The entry in carriers stays through a disable, and CarryRiders skips inactive carriers. The
  // flag keeps a second enable from adding a duplicate.
  if (!registered_) {
    PhysicsWorldImpl::Get().carriers.push_back(this);
    registered_ = true;
  }
  ApplyToBody(true);
}

void PlatformCarrier2D::OnDisable() {
  ApplyToBody(false);
  // With both lists empty, no parting velocity is handed out for a carrier that was switched off.
  riders_.clear();
  lastRiders_.clear();
}

void PlatformCarrier2D::OnDestroy() {
  ApplyToBody(false);
  if (registered_) std::erase(PhysicsWorldImpl::Get().carriers, this);
  registered_ = false;
}

void PlatformCarrier2D::SetTeleportDistance(float distance) {
  teleportDistance_ = std::max(distance, 1e-4f);
  // Passes the active state rather than true, so that setting the distance on a disabled carrier
  // does not turn the sweep on.
  ApplyToBody(IsActiveAndEnabled());
}

Rigidbody2D* PlatformCarrier2D::Body() const {
  return gameObject().GetComponent<Rigidbody2D>();
}

void PlatformCarrier2D::ApplyToBody(bool on) {
  if (Rigidbody2D* body = Body()) {
    body->codeMovesSweep_ = on;
    body->teleportDistance_ = teleportDistance_;
  }
}

std::vector<Rigidbody2D*> PlatformCarrier2D::Riders() const {
  std::vector<Rigidbody2D*> out;
  for (const Rider& rider : lastRiders_) {
    if (rider.Live()) out.push_back(static_cast<Rigidbody2D*>(rider.owner.lock().get()));
  }
  return out;
}

bool PlatformCarrier2D::IsCarrying(const Rigidbody2D& body) const {
  return std::any_of(lastRiders_.begin(), lastRiders_.end(),
                     [&](const Rider& r) { return r.Live() && r.body == body.body_; });
}

const PlatformCarrier2D* PlatformCarrier2D::CarrierOf(const Rigidbody2D& body) {
  for (const PlatformCarrier2D* carrier : PhysicsWorldImpl::Get().carriers) {
    if (carrier->IsActiveAndEnabled() && carrier->IsCarrying(body)) return carrier;
  }
  return nullptr;
}

void ForgetRiders(PlatformCarrier2D& carrier) {
  carrier.riders_.clear();
  carrier.lastRiders_.clear();
}

void PhysicsWorldImpl::CarryRiders() {
  // Without gravity the slope test still needs a direction, so straight down is assumed.
  const Vec2 down = gravity.LengthSquared() > 0 ? gravity.Normalized() : Vec2{0, -1};
  // A body on two platforms at once rides the first.
  std::vector<b2Body*> carried;
  for (PlatformCarrier2D* carrier : carriers) {
    carrier->riders_.clear();
    Rigidbody2D* rb = carrier->IsActiveAndEnabled() ? carrier->Body() : nullptr;
    b2Body* platform = rb && rb->body_ && rb->body_->IsEnabled() ? rb->body_ : nullptr;
    if (platform) {
      // The largest tilt as a cosine: a carryAngle of 60 gives 0.5, so level ground (1.0) and a 30
      // degree slope (0.87) carry, while a wall (0) does not.
      const float minCos = std::cos(carrier->carryAngle_ * kDegToRad);
      // Breadth first up the stack, each body once, each getting the platform's velocity.
      std::vector<b2Body*> found{platform};
      // The bound counts bodies whose contacts are searched: the platform at 0 and the first eight
      // found. Bodies resting on those are still added.
      for (std::size_t i = 0; i < found.size() && i <= kMostStacked; ++i) {
        b2Body* base = found[i];
        for (b2ContactEdge* e = base->GetContactList(); e; e = e->next) {
          b2Body* other = e->other;
          if (other->GetType() != b2_dynamicBody || !other->IsEnabled() ||
              !IsSolidTouch(*e->contact)) {
            continue;
          }
          // The first search also stops the walk from going back down to a body it came from.
          if (std::find(found.begin(), found.end(), other) != found.end() ||
              std::find(carried.begin(), carried.end(), other) != carried.end()) {
            continue;
          }
          if (Vec2::Dot(NormalFrom(*e->contact, base), -down) < minCos) continue;
          found.push_back(other);
        }
      }
      for (std::size_t i = 1; i < found.size(); ++i) {
        b2Body* rider = found[i];
        // Taken at the rider's centre, so rotation counts: a platform turning at 2 rad/s gives a
        // rider 3 units to its right 6 units/s upwards. Stacked riders use the platform too, not
        // the body below, so nothing is added twice.
        const Vec2 given =
            FromB2(platform->GetLinearVelocityFromWorldPoint(rider->GetWorldCenter()));
        rider->SetLinearVelocity(rider->GetLinearVelocity() + ToB2(given));
        // The step does not move a sleeping body, so the lent velocity would have no effect on
        // one.
        rider->SetAwake(true);
        auto* owner = reinterpret_cast<Rigidbody2D*>(rider->GetUserData().pointer);
        carrier->riders_.push_back({owner->weak_from_this(), rider, given});
        carried.push_back(rider);
      }
    }
    // Those that left keep the platform's last velocity as their own.
    for (const PlatformCarrier2D::Rider& last : carrier->lastRiders_) {
      b2Body* body = last.Live();
      const bool stays = std::any_of(carrier->riders_.begin(), carrier->riders_.end(),
                                     [&](const auto& r) { return r.body == body; });
      // ReleaseRiders took this amount back after the last step. A body at rest on a platform
      // moving at 3 thus leaves it at 3, not at 0.
      if (body && !stays) body->SetLinearVelocity(body->GetLinearVelocity() + ToB2(last.given));
    }
    carrier->lastRiders_ = carrier->riders_;
  }
}

void PhysicsWorldImpl::ReleaseRiders() {
  for (PlatformCarrier2D* carrier : carriers) {
    for (const PlatformCarrier2D::Rider& rider : carrier->riders_) {
      // Subtracting the exact loan keeps what the step itself changed: a rider lent 3 that ends at
      // 2.9 is left with -0.1. The body pointers are used unchecked, so the bodies must survive
      // from CarryRiders to here.
      rider.body->SetLinearVelocity(rider.body->GetLinearVelocity() - ToB2(rider.given));
    }
  }
}

}  // namespace engine
