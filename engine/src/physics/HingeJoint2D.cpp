/*
 * Keeps a Box2D revolute joint in step with the component's fields. The setters store a value and
 * request a sync; SyncNow creates, updates or removes the joint depending on whether both bodies
 * exist. Limits and motor values can change on a live joint, while anchors, the connected body and
 * the collision flag are fixed at creation, so their setters drop the joint first. Joints also
 * vanish along with their bodies, which JointGoodbye reports back by clearing joint_.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <utility>

#include "engine/Fields.h"
#include "physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Larger than any level; the field check keeps authored points inside it.
constexpr float kFarthest = 1.0e4f;
constexpr float kMostTorque = 1.0e9f;
constexpr float kFastestMotor = 1.0e5f;

}  // namespace

void HingeJoint2D::Fields(FieldVisitor& fields) {
  fields.Field("connectedBody", connected_);
  fields.Field("anchor", anchor_);
  fields.CheckRange("anchor", anchor_, -kFarthest, kFarthest);
  fields.Field("connectedAnchor", connectedAnchor_);
  fields.CheckRange("connectedAnchor", connectedAnchor_, -kFarthest, kFarthest);
  fields.Field("autoConnectedAnchor", autoConnectedAnchor_);
  fields.Field("enableCollision", enableCollision_);
  fields.Field("useLimits", useLimits_);
  fields.Field("lowerAngle", lowerAngle_);
  fields.CheckRange("lowerAngle", lowerAngle_, -360.0f, 360.0f);
  fields.Field("upperAngle", upperAngle_);
  // The lower bound is the lowerAngle_ handled just above, so these two fields must stay in this
  // order.
  fields.CheckRange("upperAngle", upperAngle_, lowerAngle_, 360.0f);
  fields.Field("useMotor", useMotor_);
  fields.Field("motorSpeed", motorSpeed_);
  fields.CheckRange("motorSpeed", motorSpeed_, -kFastestMotor, kFastestMotor);
  fields.Field("maxMotorTorque", maxMotorTorque_);
  fields.CheckRange("maxMotorTorque", maxMotorTorque_, 0.0f, kMostTorque);
}

void HingeJoint2D::OnEnable() {
  live_ = true;
  if (!enabledOnce_) {
    // References are bound before the first enable.
    enabledOnce_ = true;
    // Records whether a body was connected at the start. SyncNow needs this to tell a body that
    // has since gone from one that was never set.
    hasConnectedBody_ = connected_.Get() != nullptr;
  }
  if (!registered_) {
    PhysicsWorldImpl::Get().joints.push_back(this);
    registered_ = true;
  }
  RequestSync();
}

void HingeJoint2D::OnDisable() {
  live_ = false;
  RequestSync();
}

void HingeJoint2D::OnDestroy() {
  live_ = false;
  DestroyJoint();
  if (registered_) {
    std::erase(PhysicsWorldImpl::Get().joints, this);
    registered_ = false;
  }
}

void HingeJoint2D::RequestSync() {
  dirty_ = true;
  // When the world is busy, dirty_ stays set and a later SyncNow, such as the one from SyncJoints,
  // does the work.
  if (PhysicsWorldImpl::Get().CanMutate()) SyncNow();
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body ? ComponentRef<Rigidbody2D>(
                          std::static_pointer_cast<Rigidbody2D>(body->shared_from_this()))
                    : ComponentRef<Rigidbody2D>();
  hasConnectedBody_ = body != nullptr;
  DestroyJoint();
  RequestSync();
}

void HingeJoint2D::SetAnchor(Vec2 localPoint) {
  anchor_ = localPoint;
  DestroyJoint();
  RequestSync();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 point) {
  connectedAnchor_ = point;
  DestroyJoint();
  RequestSync();
}

void HingeJoint2D::SetAutoConnectedAnchor(bool automatic) {
  autoConnectedAnchor_ = automatic;
  DestroyJoint();
  RequestSync();
}

void HingeJoint2D::SetEnableCollision(bool collide) {
  enableCollision_ = collide;
  DestroyJoint();
  RequestSync();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
  // Accepts the angles in either order: (30, -10) is stored as -10 and 30.
  lowerAngle_ = std::min(lowerDegrees, upperDegrees);
  upperAngle_ = std::max(lowerDegrees, upperDegrees);
  RequestSync();
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  RequestSync();
}

void HingeJoint2D::SetMotor(float degreesPerSecond, float maxTorque) {
  motorSpeed_ = degreesPerSecond;
  maxMotorTorque_ = std::max(0.0f, maxTorque);
  RequestSync();
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  RequestSync();
}

bool HingeJoint2D::IsJoined() const {
  return joint_ != nullptr;
}

float HingeJoint2D::JointAngle() const {
  return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
  return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0.0f;
}

Vec2 HingeJoint2D::WorldAnchor() const {
  return joint_ ? FromB2(joint_->GetAnchorB()) : transform().TransformPoint(anchor_);
}

void HingeJoint2D::DestroyJoint() {
  if (!joint_) return;
  PhysicsWorldImpl& impl = PhysicsWorldImpl::Get();
  // joint_ is cleared before anything else, so the component counts as unjoined even if Box2D's
  // joint has to wait.
  b2RevoluteJoint* joint = std::exchange(joint_, nullptr);
  if (!impl.CanMutate()) {
    // Box2D is busy: the joint goes when the delivery is over.
    joint->GetUserData().pointer = 0;
    // With its user pointer at 0 the joint no longer leads back here, so the component may die
    // before it. SayGoodbye takes such a joint out of this list if it is destroyed.
    impl.orphanJoints.push_back(joint);
    return;
  }
  impl.world->DestroyJoint(joint);  // which wakes both bodies
}

void HingeJoint2D::ApplySettings() {
  joint_->EnableLimit(useLimits_);
  joint_->SetLimits(lowerAngle_ * kDegToRad, upperAngle_ * kDegToRad);
  joint_->EnableMotor(useMotor_);
  joint_->SetMotorSpeed(motorSpeed_ * kDegToRad);
  joint_->SetMaxMotorTorque(maxMotorTorque_);
  // A sleeping pair would not react to a new motor or limit.
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
  dirty_ = false;
}

void HingeJoint2D::SyncNow() {
  PhysicsWorldImpl& impl = PhysicsWorldImpl::Get();
  Rigidbody2D* own = IsDestroyed() ? nullptr : gameObject().GetComponent<Rigidbody2D>();
  Rigidbody2D* other = connected_.Get();
  b2Body* self = own && !own->IsDestroyed() ? own->body_ : nullptr;
  // A connected body that is gone leaves the joint unmade, never pinned to the world instead.
  b2Body* base = other ? other->body_ : (hasConnectedBody_ ? nullptr : impl.anchorBody);
  // Box2D cannot join a body to itself, so self == base is treated like a missing body.
  if (!live_ || IsDestroyed() || !self || !base || self == base) {
    DestroyJoint();
    return;
  }
  // A Box2D joint cannot change its bodies, so a different one on either side means a new joint.
  if (joint_ && (jointBodyA_ != base || jointBodyB_ != self)) DestroyJoint();
  if (joint_) {
    if (dirty_) ApplySettings();
    return;
  }
  const Vec2 worldAnchor = transform().TransformPoint(anchor_);
  Vec2 baseAnchor = connectedAnchor_;
  // The automatic anchor puts both ends on the same world point. Otherwise connectedAnchor_ is
  // local to the connected body, or a world point when there is none.
  if (autoConnectedAnchor_) {
    baseAnchor = worldAnchor;
  } else if (other) {
    baseAnchor = other->transform().TransformPoint(connectedAnchor_);
  }
  b2RevoluteJointDef def;
  def.bodyA = base;
  def.bodyB = self;
  def.localAnchorA = base->GetLocalPoint(ToB2(baseAnchor));
  def.localAnchorB = self->GetLocalPoint(ToB2(worldAnchor));
  // The pose at creation becomes angle 0. With self at 30 degrees and base at 10 the reference is
  // 20, so turning self to 50 reads as 20. Limits count from there, and remaking the joint moves
  // the zero.
  def.referenceAngle = self->GetAngle() - base->GetAngle();
  def.collideConnected = enableCollision_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  joint_ = static_cast<b2RevoluteJoint*>(impl.world->CreateJoint(&def));
  jointBodyA_ = base;
  jointBodyB_ = self;
  ApplySettings();
}

void JointGoodbye::SayGoodbye(b2Joint* joint) {
  if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
    hinge->joint_ = nullptr;
  } else {
    std::erase(impl_.orphanJoints, joint);
  }
}

void PhysicsWorldImpl::SyncJoints() {
  for (HingeJoint2D* joint : joints) joint->SyncNow();
}

}  // namespace engine
