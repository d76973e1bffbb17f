/*
 * Watches along a ray and fires the child arrows at the first sighting. Awake collects the arrows,
 * Update casts the ray through RayForward until _hasShot is set, and Shot pushes each arrow that
 * still exists and has a body.
 */
#include "objects/HoleArrow.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "objects/Arrow.h"

namespace zorvik {
namespace {
// A zero vector comes back unchanged, which avoids a division by zero; (3, 4) has length 5 and
// becomes (0.6, 0.8).
engine::Vec2 Unit(engine::Vec2 v) {
  const float length = v.Length();
  return length > 0 ? v * (1 / length) : v;
}
}  // namespace

void HoleArrow::Fields(engine::FieldVisitor& fields) {
  fields.LayerMaskField("_targetLayer", _targetLayer);
  fields.Field("speed", speed);
  fields.CheckRange("speed", speed, 0.0f, 200.0f);
}

void HoleArrow::Awake() {
  _arrows.clear();
  for (auto* arrow : gameObject().GetComponentsInChildren<Arrow>(true)) {
    _arrows.emplace_back(arrow->gameObject().GetComponentShared<Arrow>());
  }
}

void HoleArrow::RayForward() {
  if (_hasShot) return;
  const engine::Vec2 right = Unit(transform().LocalToWorld().ApplyVector({1, 0}));
  const auto hit =
      engine::PhysicsWorld::Instance().Raycast(transform().Position(), right, kSight, _targetLayer);
  // A block that is nearest on the ray hides what stands behind it; _hasShot stays false, so the
  // next frame looks again.
  if (!hit || hit.collider->gameObject().Layer() == Layer::Block) return;
  _hasShot = true;
  Shot();
}

void HoleArrow::Shot() {
  for (const auto& ref : _arrows) {
    Arrow* arrow = ref.Get();
    if (!arrow) continue;
    auto* body = arrow->gameObject().GetComponent<engine::Rigidbody2D>();
    if (!body) continue;
    // Normalising keeps the arrow's scale out of the impulse, so its strength is speed alone.
    const engine::Vec2 right = Unit(arrow->transform().LocalToWorld().ApplyVector({1, 0}));
    body->AddImpulse(right * -speed);
  }
}

}  // namespace zorvik
