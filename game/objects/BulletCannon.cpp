/*
 * Ends a bullet's flight at its first valid contact. OnTriggerEnter2D filters the contacts, and
 * Effect places the hit effect, switches the bullet off and schedules the cleanup of both objects.
 */
#include "objects/BulletCannon.h"

#include <memory>

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void BulletCannon::Fields(engine::FieldVisitor& fields) {
  fields.Field("_eff", _eff);
}

void BulletCannon::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  // A wall or floor stops it too: a bullet never flies on through the level.
  const bool stops =
      !other.IsTrigger() && (o.Layer() == Layer::Ground || o.Layer() == Layer::Block);
  if (IsTrapVictim(o) || stops) Effect();
}

void BulletCannon::Effect() {
  // Touching a victim and a wall together would otherwise leave two effects and two timers.
  if (_hit) return;
  _hit = true;
  engine::GameObject* effect = nullptr;
  if (auto prefab = _eff.Empty() ? nullptr : _eff.Load(); prefab && gameObject().GetScene()) {
    effect = prefab->Instantiate(*gameObject().GetScene());
    if (effect) {
      effect->GetTransform().SetPosition(transform().Position());
      effect->GetTransform().SetRotation(0);
    }
  }
  // Being inactive also ends the flight callback in Cannon, which checks for it on each update.
  gameObject().SetActive(false);
  auto effectRef = std::make_shared<engine::ObjectRef>(effect);
  Disposables() += engine::Scheduler::Instance().Timer(kEffectSeconds, [this, effectRef] {
    // The effect may have been destroyed before the second is up, so it is looked up again through
    // the reference.
    engine::GameObject* left = effectRef->Get();
    if (!left) return;
    engine::Destroy(*left);
    engine::Destroy(gameObject());
  });
}

}  // namespace zorvik
