#pragma once
// The shapes of physics. A collider belongs to the Rigidbody2D on its object or, failing that,
// on its nearest ancestor; with neither it is static, fixed where its transform puts it (moving
// that transform by code moves it). The transform's scale, including the parents', applies to
// sizes, offsets and points; a circle takes the larger of the two scale factors.
//
// Offset, size, radius and points may change at any time; contacts that go on touching are not
// broken by it. A collider that is disabled, or on an inactive object, is out of the world.
// Contacts need at least one dynamic body, as in Box2D: two static or kinematic colliders never
// touch, triggers included.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

namespace physics_detail {
// One convex piece of a collider, in the frame of the body it is built on.
struct ShapePiece {
  enum class Kind { Circle, Polygon, Edge };
  Kind kind = Kind::Circle;
  Vec2 center{};
  float radius = 0;
  std::array<Vec2, 8> points{};
  int count = 0;
};
}  // namespace physics_detail

class Collider2D : public Component {
 public:
  ~Collider2D() override = default;

  // "isTrigger", "offset", "friction", "bounciness", "density".
  void Fields(FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  // Restitution: 0 does not bounce, 1 bounces back at full speed.
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  float Density() const { return density_; }
  void SetDensity(float density);

  // The body this collider is built on, or null for a static one.
  Rigidbody2D* AttachedRigidbody() const { return attached_; }
  // True while in the world: enabled, on an active object, on a simulated body (or static), and
  // with a shape of some size.
  bool IsInWorld() const;
  // Whether the world point is inside the shape (edges have no inside).
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether this collider touches `other` now, as of the last step.
  bool IsTouching(const Collider2D& other) const;

 protected:
  Collider2D();
  // Subclasses call it when a size of theirs changes.
  void ShapeChanged();
  // The pieces of the shape in the body's frame; `toBody` maps the collider's local space there.
  virtual void BuildShapes(const Affine2& toBody,
                           std::vector<physics_detail::ShapePiece>& out) const = 0;

 private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;

  void SyncNow();
  void RequestSync();
  void DestroyFixtures();
  // Makes the fixtures anew on `body` (static without), from `pieces` if already made.
  void Build(Rigidbody2D* body, const std::vector<physics_detail::ShapePiece>* pieces = nullptr);
  // Changes the existing fixtures' shapes, keeping their contacts; false if the pieces no
  // longer match the fixtures one for one.
  bool ReshapeInPlace(const Affine2& toBody, const std::vector<physics_detail::ShapePiece>& pieces);
  Rigidbody2D* FindRigidbody() const;
  // The map from this collider's local space to its body's frame.
  Affine2 ToBody(Rigidbody2D* body) const;
  b2Body* Body() const;
  void ApplyMaterial();

  bool trigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

  bool live_ = false;  // between OnEnable and OnDisable
  Rigidbody2D* attached_ = nullptr;
  b2Body* staticBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  bool built_ = false;       // Build ran since the last DestroyFixtures (maybe with no fixtures)
  bool shapeDirty_ = false;  // a size changed since the shapes were made
  bool rebuild_ = false;     // the fixtures must be made anew (trigger flag, body change)
  Affine2 builtToBody_{};
  std::uint64_t syncedVersion_ = 0;
  int syncedLayer_ = 0;
  std::uint32_t id_ = 0;
  int ignoreCount_ = 0;
  std::size_t registryIndex_ = 0;
  bool syncQueued_ = false;
};

// An axis-aligned box (before the transform's rotation) of `size`, centred on the offset.
class BoxCollider2D final : public Collider2D {
 public:
  // Collider2D's fields and "size".
  void Fields(FieldVisitor& fields) override;
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(const Affine2& toBody,
                   std::vector<physics_detail::ShapePiece>& out) const override;

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  // Collider2D's fields and "radius".
  void Fields(FieldVisitor& fields) override;
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const Affine2& toBody,
                   std::vector<physics_detail::ShapePiece>& out) const override;

 private:
  float radius_ = 0.5f;
};

// An open chain of two-sided segments through `points` (local, moved by the offset). Things that
// slide across a joint of two segments may catch on it; floors are better made of boxes.
class EdgeCollider2D final : public Collider2D {
 public:
  // Collider2D's fields and "points".
  void Fields(FieldVisitor& fields) override;
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const Affine2& toBody,
                   std::vector<physics_detail::ShapePiece>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

// A simple polygon (no crossing sides, either winding, concave allowed) through `points`; it is
// cut into convex pieces.
class PolygonCollider2D final : public Collider2D {
 public:
  // Collider2D's fields and "points".
  void Fields(FieldVisitor& fields) override;
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const Affine2& toBody,
                   std::vector<physics_detail::ShapePiece>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
