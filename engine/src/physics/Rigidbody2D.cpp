/*
 * Keeps a Box2D body in line with the component's settings. Setters store their value and pass it
 * on if the body exists, while reads fall back to the stored value or the transform. Changes that
 * create, enable, retype or destroy the body go through RequestSync, which puts them off while
 * Box2D must not be changed; SyncNow then acts on the fields as they are at that moment. Angles
 * are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

PhysicsWorldImpl& Impl() {
  return PhysicsWorldImpl::Get();
}

// Whether `object` or an ancestor is on its way out, so its colliders will go too.
bool GoingAway(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (o->IsDestroyed()) return true;
  }
  return false;
}

}  // namespace

// Degrees a second.
constexpr FieldRange kAngularSpeed{-1e6, 1e6};

void Rigidbody2D::Fields(FieldVisitor& fields) {
  fields.Field("bodyType", bodyType_, {"Dynamic", "Kinematic", "Static"});
  fields.Field("simulated", simulated_);
  fields.Field("gravityScale", gravityScale_, field_ranges::Factor);
  fields.Field("mass", mass_, field_ranges::NotNegative);
  fields.Field("linearDamping", linearDamping_, field_ranges::NotNegative);
  fields.Field("angularDamping", angularDamping_, field_ranges::NotNegative);
  fields.Field("fixedRotation", fixedRotation_);
  fields.Field("bullet", bullet_);
  fields.Field("sleepingAllowed", sleepingAllowed_);
  fields.Field("velocity", initialVelocity_, field_ranges::Speed);
  fields.Field("angularVelocity", initialAngularVelocity_, kAngularSpeed);
}

void Rigidbody2D::OnEnable() {
  live_ = true;
  RequestSync();
}

void Rigidbody2D::OnDisable() {
  live_ = false;
  RequestSync();
}

void Rigidbody2D::OnDestroy() {
  live_ = false;
  RequestSync();
}

// A deferred request carries no values, since SyncNow reads the fields when it runs. Several
// changes made during one step therefore end in the last state.
void Rigidbody2D::RequestSync() {
  PhysicsWorldImpl& impl = Impl();
  if (impl.CanMutate()) {
    SyncNow();
  } else {
    impl.DeferBody(*this);
  }
}

void Rigidbody2D::SyncNow() {
  // Must come before the live_ test: OnDestroy clears live_ as well, and the body would then be
  // disabled instead of destroyed.
  if (IsDestroyed()) {
    DestroyBody();
    return;
  }
  if (!live_) {
    // The body is kept, with its fixtures, for the next enable. A component that was never enabled
    // gets no body here.
    if (body_ && body_->IsEnabled()) body_->SetEnabled(false);
    return;
  }
  b2Body* body = EnsureBody(nullptr);
  if (body->GetType() != ToB2(bodyType_)) {
    body->SetType(ToB2(bodyType_));
    // SetType makes Box2D compute the mass from the fixtures again, which would lose a mass set by
    // hand.
    ApplyMass();
  }
  if (body->IsEnabled() != simulated_) body->SetEnabled(simulated_);
}

// Returns the existing body or makes one from the stored settings and the transform; null only for
// a destroyed component without a body. The collider given as `building` is left out of the
// rebuild loop below.
b2Body* Rigidbody2D::EnsureBody(Collider2D* building) {
  if (body_ || IsDestroyed()) return body_;
  PhysicsWorldImpl& impl = Impl();
  const Transform& t = transform();
  b2BodyDef def;
  def.type = ToB2(bodyType_);
  def.position = engine::ToB2(t.Position());
  def.angle = t.Rotation() * kDegToRad;
  def.linearVelocity = engine::ToB2(initialVelocity_);
  def.angularVelocity = initialAngularVelocity_ * kDegToRad;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = fixedRotation_;
  def.bullet = bullet_;
  def.allowSleep = sleepingAllowed_;
  // A body made before the component is enabled starts disabled, and SyncNow switches it on later.
  def.enabled = live_ && simulated_;
  // This is how CarryRiders gets from a b2Body back to its component.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  // body_ has to be set before the colliders sync below, so that a call back into EnsureBody
  // returns at once instead of making a second body.
  body_ = impl.world->CreateBody(&def);
  // Notes the transform version that the body's pose was taken from.
  syncedVersion_ = t.Version();
  impl.Register(*this);

  // Colliders below that were static (or on a body further up) belong to this body now.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
    if (c == building || !c->built_ || c->attached_ == this) continue;
    // Colliders that resolve to a different Rigidbody2D keep their fixtures.
    if (c->FindRigidbody() == this) {
      c->rebuild_ = true;
      c->SyncNow();
    }
  }
  return body_;
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  PhysicsWorldImpl& impl = Impl();
  // The list is moved out first, because syncing the colliders at the end may change colliders_.
  const std::vector<Collider2D*> colliders = std::move(colliders_);
  colliders_.clear();
  for (Collider2D* c : colliders) {
    // Their fixtures go with the body.
    c->fixtures_.clear();
    c->attached_ = nullptr;
    c->built_ = false;
    impl.Unregister(*c);
  }
  // Box2D frees the fixtures and joints along with the body, so the colliders had to drop their
  // fixture pointers before this. Clearing body_ next keeps the syncs below from attaching to
  // freed memory.
  impl.world->DestroyBody(body_);
  body_ = nullptr;
  impl.Unregister(*this);
  // Colliders that stay find their new body (or become static).
  for (Collider2D* c : colliders) {
    // Skips colliders that are disabled or about to be destroyed with an ancestor, which would
    // otherwise get fixtures only to lose them.
    if (!c->IsDestroyed() && c->live_ && !GoingAway(c->gameObject())) c->SyncNow();
  }
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures' densities, so a mass_ of 0 means the computed mass stands.
  body_->ResetMassData();
  if (mass_ > 0) {
    b2MassData data;
    body_->GetMassData(&data);
    // A body whose fixtures add up to no mass keeps a scale of 1, avoiding a division by zero.
    const float scale = data.mass > 0 ? mass_ / data.mass : 1.0f;
    // Inertia about the centre scales with the mass; I here is about the body origin.
    const float centreInertia = data.I - data.mass * b2Dot(data.center, data.center);
    data.mass = mass_;
    data.I = centreInertia * scale + mass_ * b2Dot(data.center, data.center);
    body_->SetMassData(&data);
  }
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (bodyType_ == type) return;
  bodyType_ = type;
  // Without a body the stored type is enough, as EnsureBody reads it.
  if (body_) RequestSync();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (body_) RequestSync();
}

Vec2 Rigidbody2D::Velocity() const {
  return body_ ? FromB2(body_->GetLinearVelocity()) : initialVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Stored even when a body exists, so a body created later starts with the velocity last set
  // here, not with what the simulation made of it.
  initialVelocity_ = velocity;
  if (body_) body_->SetLinearVelocity(engine::ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  initialAngularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::PointVelocity(Vec2 worldPoint) const {
  return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint)))
               : initialVelocity_;
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // Box2D does not wake a body when its gravity scale changes, so a sleeping one would go on
    // hanging or resting as before.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetLinearDamping(float damping) {
  linearDamping_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  angularDamping_ = damping;
  if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (body_) {
    body_->SetFixedRotation(fixed);
    // SetFixedRotation recomputes the mass data from the fixtures, so the chosen mass has to be
    // put back.
    ApplyMass();
  }
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  if (body_) body_->SetSleepingAllowed(allowed);
}

float Rigidbody2D::Mass() const {
  return body_ ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // Negative values and NaN become 0, which hands the mass back to the fixtures.
  mass_ = mass > 0 ? mass : 0;
  ApplyMass();
}

float Rigidbody2D::Inertia() const {
  return body_ ? body_->GetInertia() : 0;
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
  return body_ ? FromB2(body_->GetWorldCenter()) : transform().Position();
}

void Rigidbody2D::AddForce(Vec2 force) {
  // Without a body the force is dropped, not kept for later; the same holds for the torque and
  // impulse calls below. The true argument wakes a sleeping body.
  if (body_) body_->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (body_) body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque) {
  if (body_) body_->ApplyTorque(torque, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (body_) body_->ApplyLinearImpulseToCenter(engine::ToB2(impulse), true);
}

void Rigidbody2D::AddImpulseAtPosition(Vec2 impulse, Vec2 worldPoint) {
  if (body_) body_->ApplyLinearImpulse(engine::ToB2(impulse), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddAngularImpulse(float impulse) {
  if (body_) body_->ApplyAngularImpulse(impulse, true);
}

Vec2 Rigidbody2D::Position() const {
  return body_ ? FromB2(body_->GetPosition()) : transform().Position();
}

float Rigidbody2D::Rotation() const {
  return body_ ? body_->GetAngle() * kRadToDeg : transform().Rotation();
}

void Rigidbody2D::SetPose(Vec2 position, float degrees) {
  Transform& t = transform();
  t.SetPosition(position);
  t.SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(engine::ToB2(position), degrees * kDegToRad);
  body_->SetAwake(true);
  // Read after both transform writes, so that it covers them and the transform and body count as
  // agreeing.
  syncedVersion_ = t.Version();
}

// A kinematic body only gets a target noted, and a second call before it is used replaces the
// first. Other bodies, and a component without a body, jump there at once.
void Rigidbody2D::MovePosition(Vec2 position) {
  if (body_ && body_->GetType() == b2_kinematicBody) {
    movePosition_ = position;
    hasMove_ = true;
  } else {
    SetPose(position, Rotation());
  }
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (body_ && body_->GetType() == b2_kinematicBody) {
    moveRotation_ = degrees;
    // Has its own flag, so a turn can be asked for without a move.
    hasMoveRotation_ = true;
  } else {
    SetPose(Position(), degrees);
  }
}

bool Rigidbody2D::IsAwake() const {
  return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also zeroes the velocities and pending forces of a body put to sleep.
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
