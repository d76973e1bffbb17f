/*
 * Watches for a target, plays the shooting animation and launches a bullet when that animation
 * reports its release. Update starts the cycle, the handler's shot stream continues it in the
 * subscription made in Start, and Shoot sends the bullet off with its own update callback.
 * _duration and _shooting together hold back the next shot, and Forward serves both the sight
 * lines and the flight.
 */
#include "objects/Cannon.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "objects/CannonAnimationHandler.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void Cannon::Settings::Fields(engine::FieldVisitor& fields) {
  fields.Field("pos1", pos1);
  fields.Field("posRay1", posRay1);
  fields.Field("posRay2", posRay2);
  fields.Field("range", range);
  fields.CheckRange("range", range, 0.0f, 100.0f);
  fields.Field("direction", direction, {"Left", "Right"});
  fields.LayerMaskField("layerCharacter", layerCharacter);
  fields.LayerMaskField("layerWall", layerWall);
  fields.Field("speedBullet", speedBullet);
  fields.CheckRange("speedBullet", speedBullet, 0.0f, 200.0f);
  fields.Field("duration", duration);
  fields.CheckRange("duration", duration, 0.0f, 600.0f);
  fields.Field("bulletPrefab", bulletPrefab);
}

void Cannon::Fields(engine::FieldVisitor& fields) {
  fields.Field("_settings", _settings);
  // The rest of the class reads _settings.front() unchecked, so exactly one record is required.
  if (_settings.size() != 1) fields.Reject("_settings", "expected one settings record");
}

void Cannon::Awake() {
  _cannonAnim = gameObject().GetComponentInChildren<CannonAnimationHandler>(true);
}

void Cannon::Start() {
  if (_cannonAnim) {
    Disposables() += _cannonAnim->EventShootObservable().Subscribe([this](bool) {
      // The cool-down starts at the release, not when the target is seen; until then _shooting
      // blocks another start.
      _duration = GetSettings().duration;
      Shoot();
      _shooting = false;
    });
  }
  if (GetSettings().direction == Direction::Right) {
    // Mirroring also turns the aim: with scale (1, 1) made (-1, 1), the local barrel (-1, 0)
    // points to (1, 0) in an unrotated world.
    const engine::Vec2 scale = transform().LocalScale();
    transform().SetLocalScale({-scale.x, scale.y});
  }
}

void Cannon::Update() {
  if (_duration > 0) _duration -= static_cast<float>(engine::Time::DeltaTime());
  // The cheap tests come first, so no rays are cast while cooling down or shooting.
  if (_duration <= 0 && !_shooting && _cannonAnim && DetectTarget()) {
    _shooting = true;
    _cannonAnim->Shoot();
  }
}

engine::Vec2 Cannon::Forward() const {
  const engine::Vec2 barrel = transform().LocalToWorld().ApplyVector({-1, 0});
  const float length = barrel.Length();
  // The object's scale stretches the vector, so it is normalised: at scale 2, (-2, 0) becomes (-1,
  // 0). A zero scale falls back to left.
  return length > 0 ? barrel * (1 / length) : engine::Vec2{-1, 0};
}

bool Cannon::DetectTarget() const {
  const Settings& settings = _settings.front();
  const engine::Vec2 forward = Forward();
  // Both masks go into one ray; casting for characters alone would see targets through walls.
  const engine::LayerMask mask = settings.layerCharacter | settings.layerWall;
  auto& physics = engine::PhysicsWorld::Instance();
  for (const engine::ObjectRef* point : {&settings.pos1, &settings.posRay1, &settings.posRay2}) {
    const engine::GameObject* from = point->Get();
    // An unset sight point is skipped, and the others still look.
    if (!from) continue;
    const auto hit =
        physics.Raycast(from->GetTransform().Position(), forward, settings.range, mask);
    if (!hit) continue;
    const engine::GameObject& seen = hit.collider->gameObject();
    if (seen.CompareTag(ObjectTag::Princess) || seen.CompareTag(ObjectTag::Enemy1) ||
        seen.CompareTag(ObjectTag::Crossbow)) {
      return true;
    }
  }
  return false;
}

void Cannon::Shoot() {
  const Settings& settings = _settings.front();
  const engine::GameObject* muzzle = settings.pos1.Get();
  if (settings.bulletPrefab.Empty() || !muzzle) return;
  auto prefab = settings.bulletPrefab.Load();
  engine::Scene* scene = gameObject().GetScene();
  if (!prefab || !scene) return;
  engine::GameObject* bullet = prefab->Instantiate(*scene, &gameObject());
  if (!bullet) return;
  bullet->GetTransform().SetPosition(muzzle->GetTransform().Position());
  // Direction and speed are fixed at launch, so later turns of the cannon don't bend the flight.
  // At speed 6 a frame of 0.02 s moves the bullet 0.12 units.
  const engine::Vec2 step = Forward() * settings.speedBullet;
  auto handle = std::make_shared<engine::ObjectRef>(bullet);
  // Shared so that the callback can dispose of its own subscription once the bullet is gone.
  auto flight = std::make_shared<engine::Disposable>();
  *flight = engine::Scheduler::Instance().EveryUpdate([handle, flight, step] {
    engine::GameObject* b = handle->Get();
    if (!b || !b->ActiveInHierarchy()) {
      flight->Dispose();
      return;
    }
    engine::Transform& t = b->GetTransform();
    t.SetPosition(t.Position() + step * static_cast<float>(engine::Time::DeltaTime()));
  });
  Disposables() += engine::Disposable([flight] { flight->Dispose(); });
  // At the default speed of 6, three seconds allow about 18 units of flight.
  Disposables() += engine::Scheduler::Instance().Timer(kBulletSeconds, [handle] {
    if (engine::GameObject* b = handle->Get()) b->SetActive(false);
  });
}

}  // namespace zorvik
