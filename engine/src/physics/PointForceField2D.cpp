/*
 * Pushes dynamic bodies away from a point, or pulls them towards it, within a radius. Enabled
 * fields join a list in the physics world, and ApplyForceFields goes through it before each step.
 * A box query finds candidate bodies, then ForceAt decides the force from each one's centre of
 * mass.
 */
#include "engine/physics/PointForceField2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Fields.h"
#include "engine/Transform.h"
#include "physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

constexpr float kFarthest = 1.0e4f;
constexpr float kStrongest = 1.0e7f;
// The inverse-square falloff stops growing this close to the centre.
constexpr float kNearest = 0.1f;

// The dynamic bodies with a collider on a layer of `mask` whose fixtures reach into the box.
class BodyCollector final : public b2QueryCallback {
 public:
  BodyCollector(const PhysicsWorldImpl& impl, LayerMask mask) : impl_(impl), mask_(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() != b2_dynamicBody || !impl_.Accepts(fixture, mask_)) return true;
    // A body with several fixtures is reported once for each, and without this search it would get
    // the force several times.
    if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    // Returning true lets the query go on; false would end it at this fixture.
    return true;
  }
  std::vector<b2Body*> bodies;

 private:
  const PhysicsWorldImpl& impl_;
  LayerMask mask_;
};

}  // namespace

void PointForceField2D::Fields(FieldVisitor& fields) {
  fields.Field("offset", offset_);
  fields.CheckRange("offset", offset_, -kFarthest, kFarthest);
  fields.Field("radius", radius_);
  fields.CheckRange("radius", radius_, 0.0f, kFarthest);
  fields.Field("strength", strength_);
  fields.CheckRange("strength", strength_, 0.0f, kStrongest);
  fields.Field("direction", direction_, {"Push", "Pull"});
  fields.Field("falloff", falloff_, {"Constant", "Linear", "InverseSquare"});
  fields.LayerMaskField("layerMask", mask_);
  fields.Field("scaleByMass", scaleByMass_);
}

void PointForceField2D::OnEnable() {
  // A disabled field stays in the list and is skipped there, so enabling it again must not add it
  // twice.
  if (registered_) return;
  PhysicsWorldImpl::Get().forceFields.push_back(this);
  registered_ = true;
}

void PointForceField2D::OnDestroy() {
  if (!registered_) return;
  std::erase(PhysicsWorldImpl::Get().forceFields, this);
  registered_ = false;
}

Vec2 PointForceField2D::Center() const {
  // The offset is added as it stands, so turning or scaling the object does not move it.
  return transform().Position() + offset_;
}

Vec2 PointForceField2D::ForceAt(Vec2 point, float mass) const {
  const Vec2 away = point - Center();
  const float distance = away.Length();
  // At the centre there is no direction to push in. The negated test also turns away NaN.
  if (!(distance > 1e-6f) || distance > radius_) return {};
  float size = strength_;
  switch (falloff_) {
    case Falloff::Constant:
      break;
    case Falloff::Linear:
      // Falls to zero at the rim: strength 100 and radius 4 give 75 at distance 1.
      size *= 1.0f - distance / radius_;
      break;
    case Falloff::InverseSquare: {
      // Strength 100 gives 25 at distance 2. Within 0.1 of the centre the force stays at 100 times
      // the strength instead of growing without limit.
      const float d = std::max(distance, kNearest);
      size /= d * d;
      break;
    }
  }
  // Makes the acceleration the same for light and heavy bodies.
  if (scaleByMass_) size *= mass;
  const Vec2 direction = away / distance;
  return (direction_ == Direction::Push ? direction : -direction) * size;
}

void PhysicsWorldImpl::ApplyForceFields() {
  for (PointForceField2D* field : forceFields) {
    if (!field->IsActiveAndEnabled() || !(field->radius_ > 0) || field->strength_ == 0) continue;
    const Vec2 centre = field->Center();
    const float r = field->radius_;
    // The box encloses the circle, so bodies in its corners are found too; ForceAt gives zero for
    // those whose centre of mass lies beyond the radius.
    b2AABB box;
    box.lowerBound = ToB2(centre - Vec2{r, r});
    box.upperBound = ToB2(centre + Vec2{r, r});
    BodyCollector collector(*this, field->mask_);
    world->QueryAABB(&collector, box);
    for (b2Body* body : collector.bodies) {
      const Vec2 force = field->ForceAt(FromB2(body->GetWorldCenter()), body->GetMass());
      // Applying a force wakes the body, so those with no force are left to sleep.
      if (force.LengthSquared() > 0) body->ApplyForceToCenter(ToB2(force), true);
    }
  }
}

}  // namespace engine
