/*
 * Computes 2D poses for a tree of objects from locally stored position, rotation and scale. World
 * values are not cached: each query walks up the parents, and world setters convert back to local
 * values before storing them. Setters bump a version counter, from which callers can detect
 * movement.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

// The product applies o first and then this matrix, which is why LocalToWorld puts the parent on
// the left.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// A zero determinant has no inverse, so a default Affine2 comes back. Otherwise the offset is the
// negated old one passed through the inverted axes: scale 2 with tx 6 gives scale 0.5 with tx -3.
Affine2 Affine2::Inverse() const {
  const float det = Determinant();
  if (det == 0) return {};
  const float inv = 1.0f / det;
  const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::FromTRS(Vec2 position, float degrees, Vec2 scale) {
  const float r = degrees * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Transform* Transform::Parent() const {
  GameObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::Touch() {
  ++version_;
}

// Adding the ancestors' counters makes a parent's move show in its children without touching them:
// own 3 plus parent 2 is 5, and 6 after the parent moves.
std::uint64_t Transform::Version() const {
  std::uint64_t sum = version_;
  for (Transform* p = Parent(); p; p = p->Parent()) sum += p->version_;
  return sum;
}

void Transform::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}
void Transform::SetLocalScale(Vec2 s) {
  localScale_ = s;
  Touch();
}

Affine2 Transform::LocalToWorld() const {
  const Affine2 local = Affine2::FromTRS(localPosition_, localRotation_, localScale_);
  Transform* parent = Parent();
  return parent ? parent->LocalToWorld() * local : local;
}

Vec2 Transform::Position() const {
  const Affine2 m = LocalToWorld();
  return {m.tx, m.ty};
}

void Transform::SetPosition(Vec2 world) {
  Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
  Touch();
}

// A mirrored parent reverses the sense of local turns: parent at 10 degrees and local 30 give -20.
// SetRotation undoes exactly this, turning -20 back into -30 and then 30.
float Transform::Rotation() const {
  Transform* parent = Parent();
  if (!parent) return localRotation_;
  const bool mirrored = parent->LocalToWorld().Determinant() < 0;
  return parent->Rotation() + (mirrored ? -localRotation_ : localRotation_);
}

void Transform::SetRotation(float worldDegrees) {
  Transform* parent = Parent();
  if (!parent) {
    localRotation_ = worldDegrees;
  } else {
    const bool mirrored = parent->LocalToWorld().Determinant() < 0;
    const float relative = worldDegrees - parent->Rotation();
    localRotation_ = mirrored ? -relative : relative;
  }
  Touch();
}

// Multiplies scales per axis and ignores rotation between levels, so skew is not represented.
Vec2 Transform::LossyScale() const {
  Transform* parent = Parent();
  if (!parent) return localScale_;
  const Vec2 p = parent->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

// Both setters bump the version; restoring it keeps a pose written by physics from looking like a
// move made by other code.
void Transform::SetPoseFromPhysics(Vec2 worldPosition, float worldDegrees) {
  const std::uint64_t before = version_;
  SetPosition(worldPosition);
  SetRotation(worldDegrees);
  version_ = before;
}

}  // namespace engine
