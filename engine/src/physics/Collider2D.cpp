/*
 * Keeps Box2D fixtures in step with collider components. Setters and enable or disable calls
 * change fields and ask for a sync, which runs at once or is deferred while the world cannot be
 * changed. SyncNow then removes the fixtures, builds them anew, or reshapes them in place. The
 * subclasses supply only BuildShapes, which turns their fields into circle, polygon or edge pieces
 * in the body's space. A collider hangs either on the Rigidbody2D found by the parent search or on
 * a static body of its own.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/Shapes.h"
#include "spdlog/spdlog.h"

namespace engine {

using physics_detail::ShapePiece;

namespace {

PhysicsWorldImpl& Impl() {
  return PhysicsWorldImpl::Get();
}

std::uint32_t NextColliderId() {
  static std::uint32_t next = 0;
  return ++next;
}

// Box2D does not simulate sleeping bodies, so neighbours resting on a changed shape would
// otherwise stay frozen where they were.
void WakeTouching(b2Body* body) {
  body->SetAwake(true);
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// The larger stretch the linear part of `m` gives a unit length.
float MaxScale(const Affine2& m) {
  // With a = 2, d = 3 and b = c = 0 the lengths are 2 and 3, so the result is 3.
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

}  // namespace

Collider2D::Collider2D() : id_(NextColliderId()) {}

void Collider2D::Fields(FieldVisitor& fields) {
  fields.Field("isTrigger", trigger_);
  fields.Field("offset", offset_, field_ranges::Placement);
  fields.Field("friction", friction_, field_ranges::Coefficient);
  fields.Field("bounciness", bounciness_, field_ranges::Coefficient);
  fields.Field("density", density_, field_ranges::NotNegative);
}

void Collider2D::OnEnable() {
  live_ = true;
  RequestSync();
}

void Collider2D::OnDisable() {
  live_ = false;
  RequestSync();
}

void Collider2D::OnDestroy() {
  live_ = false;
  Impl().ForgetIgnores(*this);
  RequestSync();
}

void Collider2D::RequestSync() {
  PhysicsWorldImpl& impl = Impl();
  // The deferred path only records the collider; the fields already hold the new values, so a
  // later sync picks up the latest state.
  if (impl.CanMutate()) {
    SyncNow();
  } else {
    impl.DeferCollider(*this);
  }
}

void Collider2D::SyncNow() {
  if (IsDestroyed() || !live_) {
    DestroyFixtures();
    return;
  }
  Rigidbody2D* rb = FindRigidbody();
  // A full build is needed when no build is in place, when the trigger flag changed, or when the
  // parent search now finds a different body. A mere change of shape tries the cheaper path first.
  if (!built_ || rebuild_ || rb != attached_) {
    Build(rb);
  } else if (shapeDirty_) {
    const Affine2 toBody = ToBody(rb);
    std::vector<ShapePiece> pieces;
    BuildShapes(toBody, pieces);
    // The pieces are handed on so that a failed reshape does not compute them twice.
    if (!ReshapeInPlace(toBody, pieces)) Build(rb, &pieces);
  }
}

Rigidbody2D* Collider2D::FindRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

// Maps the collider's local space into the body's. The body's pose is taken with scale 1 because a
// Box2D body has only position and angle, so scale must end up in the shapes. For a collider on
// the body's own object with scale (2, 1), position and rotation cancel out and a box of width 1
// becomes a piece of width 2.
Affine2 Collider2D::ToBody(Rigidbody2D* body) const {
  const Transform& frame = body ? body->transform() : transform();
  const Affine2 pose = Affine2::FromTRS(frame.Position(), frame.Rotation(), {1, 1});
  return pose.Inverse() * transform().LocalToWorld();
}

b2Body* Collider2D::Body() const {
  if (staticBody_) return staticBody_;
  return attached_ ? attached_->body_ : nullptr;
}

void Collider2D::Build(Rigidbody2D* rb, const std::vector<ShapePiece>* made) {
  // Must come first: it relies on the old attached_ and staticBody_ to find what to remove, and
  // both are replaced below.
  DestroyFixtures();
  rebuild_ = false;
  shapeDirty_ = false;
  PhysicsWorldImpl& impl = Impl();

  const Affine2 toBody = ToBody(rb);
  std::vector<ShapePiece> pieces;
  if (made) {
    pieces = *made;
  } else {
    BuildShapes(toBody, pieces);
  }

  b2Body* body = rb ? rb->EnsureBody(this) : nullptr;
  // Without a Rigidbody2D the collider gets its own static body at its transform's pose, but not
  // when there is no shape to put on it.
  if (!rb && !pieces.empty()) {
    const Transform& t = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t.Position());
    def.angle = t.Rotation() * kDegToRad;
    staticBody_ = impl.world->CreateBody(&def);
    body = staticBody_;
  }
  if (body) {
    for (const ShapePiece& piece : pieces) {
      b2FixtureDef def;
      def.friction = friction_;
      def.restitution = bounciness_;
      def.density = std::max(density_, 0.0f);
      def.isSensor = trigger_;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
      // CreateFixture clones the shape, so these locals only have to last until that call.
      b2CircleShape circle;
      b2PolygonShape polygon;
      b2EdgeShape edge;
      switch (piece.kind) {
        case ShapePiece::Kind::Circle:
          circle.m_p = ToB2(piece.center);
          circle.m_radius = piece.radius;
          def.shape = &circle;
          break;
        case ShapePiece::Kind::Polygon: {
          b2Vec2 points[b2_maxPolygonVertices];
          for (int i = 0; i < piece.count; ++i)
            points[i] = ToB2(piece.points[static_cast<std::size_t>(i)]);
          polygon.Set(points, piece.count);
          def.shape = &polygon;
          break;
        }
        case ShapePiece::Kind::Edge:
          edge.SetTwoSided(ToB2(piece.points[0]), ToB2(piece.points[1]));
          def.shape = &edge;
          break;
      }
      fixtures_.push_back(body->CreateFixture(&def));
    }
  }
  // If the rigidbody yields no body, attached_ stays null and so differs from rb, which makes the
  // next SyncNow build again.
  attached_ = rb && body ? rb : nullptr;
  if (attached_) {
    attached_->colliders_.push_back(this);
    attached_->ApplyMass();
  }
  // Set even when there were no pieces, because ShapeChanged ignores a collider that is not built
  // and a later valid size could then never take effect.
  built_ = true;
  builtToBody_ = toBody;
  syncedVersion_ = transform().Version();
  syncedLayer_ = gameObject().Layer();
  impl.Register(*this);
}

void Collider2D::DestroyFixtures() {
  if (!built_) return;
  PhysicsWorldImpl& impl = Impl();
  if (staticBody_) {
    // Destroying the body takes its fixtures along, so they are not destroyed one by one.
    impl.world->DestroyBody(staticBody_);
    staticBody_ = nullptr;
  } else if (attached_ && attached_->body_) {
    for (b2Fixture* f : fixtures_) attached_->body_->DestroyFixture(f);
    std::erase(attached_->colliders_, this);
    // The body's mass came partly from the fixtures just removed.
    attached_->ApplyMass();
  }
  fixtures_.clear();
  attached_ = nullptr;
  built_ = false;
  impl.Unregister(*this);
}

// Rewrites the existing fixtures' shapes, which keeps the fixtures themselves alive. It returns
// false when the number or kind of pieces differs, and the caller then builds anew: a polygon that
// used to split into 2 parts and now splits into 3 cannot be reshaped. All pieces are checked
// before the first is written, so a refusal leaves the fixtures untouched.
bool Collider2D::ReshapeInPlace(const Affine2& toBody, const std::vector<ShapePiece>& pieces) {
  if (pieces.size() != fixtures_.size()) return false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const b2Shape::Type type = fixtures_[i]->GetType();
    const ShapePiece::Kind kind = pieces[i].kind;
    if ((kind == ShapePiece::Kind::Circle && type != b2Shape::e_circle) ||
        (kind == ShapePiece::Kind::Polygon && type != b2Shape::e_polygon) ||
        (kind == ShapePiece::Kind::Edge && type != b2Shape::e_edge)) {
      return false;
    }
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const ShapePiece& piece = pieces[i];
    b2Shape* shape = fixtures_[i]->GetShape();
    switch (piece.kind) {
      case ShapePiece::Kind::Circle: {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = ToB2(piece.center);
        circle->m_radius = piece.radius;
        break;
      }
      case ShapePiece::Kind::Polygon: {
        b2Vec2 points[b2_maxPolygonVertices];
        for (int k = 0; k < piece.count; ++k)
          points[k] = ToB2(piece.points[static_cast<std::size_t>(k)]);
        static_cast<b2PolygonShape*>(shape)->Set(points, piece.count);
        break;
      }
      case ShapePiece::Kind::Edge:
        static_cast<b2EdgeShape*>(shape)->SetTwoSided(ToB2(piece.points[0]), ToB2(piece.points[1]));
        break;
    }
  }
  // Box2D derives mass from area and density, and the areas have just changed.
  if (attached_) attached_->ApplyMass();
  if (b2Body* body = Body()) {
    // Setting the same pose makes Box2D refit the fixtures' bounds in its broad phase.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    WakeTouching(body);
  }
  builtToBody_ = toBody;
  shapeDirty_ = false;
  return true;
}

void Collider2D::ShapeChanged() {
  // A collider that is not built reads its current fields when Build runs, so there is nothing to
  // mark.
  if (!built_) return;
  shapeDirty_ = true;
  RequestSync();
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // A contact is a trigger's or a collision's for its whole life, so it starts over.
  if (!built_) return;
  rebuild_ = true;
  RequestSync();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
  ApplyMaterial();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
  ApplyMaterial();
}

void Collider2D::ApplyMaterial() {
  // Box2D mixes the material into a contact when it is made; existing ones are told again.
  b2Body* body = Body();
  if (!body) return;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // The list belongs to the whole body, which may carry other colliders, so contacts of their
    // fixtures are skipped.
    if (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

void Collider2D::SetDensity(float density) {
  // Negative density becomes 0, matching the clamp in Build.
  density_ = std::max(density, 0.0f);
  for (b2Fixture* f : fixtures_) f->SetDensity(density_);
  if (attached_) attached_->ApplyMass();
}

bool Collider2D::IsInWorld() const {
  const b2Body* body = Body();
  return live_ && !fixtures_.empty() && body && body->IsEnabled();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!IsInWorld()) return false;
  return std::any_of(fixtures_.begin(), fixtures_.end(),
                     [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  const b2Body* body = Body();
  if (!body || &other == this) return false;
  for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    // Box2D creates a contact as soon as two fixtures' bounds overlap, so being in the list does
    // not yet mean that the shapes touch.
    if (!c->IsTouching()) continue;
    const Collider2D* a = ColliderOf(c->GetFixtureA());
    const Collider2D* b = ColliderOf(c->GetFixtureB());
    // Box2D decides which fixture is A and which is B, so both orders are checked.
    if ((a == this && b == &other) || (a == &other && b == this)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Shapes

void BoxCollider2D::Fields(FieldVisitor& fields) {
  Collider2D::Fields(fields);
  fields.Field("size", size_, field_ranges::Size);
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
  // The sign of the size is dropped. Size (2, 1) without offset gives corners from (-1, -0.5) to
  // (1, 0.5), each then mapped into body space, so rotation and uneven scale end up in the
  // polygon.
  const Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
  const Vec2 o = Offset();
  const std::vector<Vec2> corners = {
      toBody.Apply(o + Vec2{-h.x, -h.y}), toBody.Apply(o + Vec2{h.x, -h.y}),
      toBody.Apply(o + Vec2{h.x, h.y}), toBody.Apply(o + Vec2{-h.x, h.y})};
  ShapePiece piece;
  if (physics_detail::MakeConvexPiece(corners, piece)) out.push_back(piece);
}

void CircleCollider2D::Fields(FieldVisitor& fields) {
  Collider2D::Fields(fields);
  fields.Field("radius", radius_, field_ranges::Size);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
  // Box2D has no ellipse, so the larger scale wins: radius 0.5 under scale (2, 1) becomes a circle
  // of radius 1.
  const float radius = std::fabs(radius_) * MaxScale(toBody);
  // Written as a negated comparison so that a NaN radius is rejected along with one that is too
  // small.
  if (!(radius > physics_detail::kWeldDistance) || !std::isfinite(radius)) return;
  ShapePiece piece;
  piece.kind = ShapePiece::Kind::Circle;
  piece.center = toBody.Apply(Offset());
  piece.radius = radius;
  out.push_back(piece);
}

void EdgeCollider2D::Fields(FieldVisitor& fields) {
  Collider2D::Fields(fields);
  fields.Field("points", points_, field_ranges::Placement);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
  const Vec2 o = Offset();
  // Three points give two edges. Writing i + 1 on the left keeps an empty list from wrapping the
  // unsigned size below zero.
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const Vec2 a = toBody.Apply(points_[i] + o);
    const Vec2 b = toBody.Apply(points_[i + 1] + o);
    // Drops segments too short to be an edge, and those whose distance is NaN; the rest of the
    // line is still built.
    if (!(Vec2::Distance(a, b) > physics_detail::kWeldDistance)) continue;
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Edge;
    piece.points[0] = a;
    piece.points[1] = b;
    piece.count = 2;
    out.push_back(piece);
  }
}

void PolygonCollider2D::Fields(FieldVisitor& fields) {
  Collider2D::Fields(fields);
  fields.Field("points", points_, field_ranges::Placement);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const {
  std::vector<Vec2> points;
  points.reserve(points_.size());
  // Points are mapped before the split, so the decomposition sees the outline at its final scale.
  for (Vec2 p : points_) points.push_back(toBody.Apply(p + Offset()));
  std::vector<std::vector<Vec2>> convex;
  if (!physics_detail::DecomposePolygon(points, convex)) {
    spdlog::warn(
        "{}: PolygonCollider2D needs at least 3 points outlining an area without "
        "crossing itself",
        gameObject().Path());
    return;
  }
  for (const auto& part : convex) {
    ShapePiece piece;
    // A part that makes no valid piece is left out alone; the others still count.
    if (physics_detail::MakeConvexPiece(part, piece)) out.push_back(piece);
  }
}

}  // namespace engine
