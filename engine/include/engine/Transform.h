#pragma once
// Placement of a GameObject: local position, rotation about z (degrees, counter-clockwise) and
// scale relative to the parent, and the same in world units. Physics bodies follow it: moving a
// transform moves its body (through the change counter), and bodies write their pose back here.

#include <cstdint>

#include "engine/Math.h"

namespace engine {

class GameObject;

// A 2D affine map: world = [a c; b d] * local + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  float Determinant() const { return a * d - b * c; }
  static Affine2 FromTRS(Vec2 position, float degrees, Vec2 scale);
  static Affine2 Translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);

  Vec2 Position() const;
  void SetPosition(Vec2 world);
  // World rotation; a mirrored ancestor (negative scale determinant) mirrors its children's turn.
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // World scale as the product of the scales up the chain.
  Vec2 LossyScale() const;
  void Translate(Vec2 worldDelta) { SetPosition(Position() + worldDelta); }

  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  Transform* Parent() const;

  // Rises whenever this transform or an ancestor is moved by code (not by physics write-back);
  // physics compares it to know when to teleport a body.
  std::uint64_t Version() const;
  // Sets the pose from a physics body without counting as a move by code.
  void SetPoseFromPhysics(Vec2 worldPosition, float worldDegrees);

 private:
  friend class GameObject;
  void Touch();

  GameObject& owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  std::uint64_t version_ = 0;
};

}  // namespace engine
