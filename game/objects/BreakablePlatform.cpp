/*
 * Destroys the platform when something other than a character enters the trigger, provided the
 * authored flag allows it.
 */
#include "objects/BreakablePlatform.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

namespace zorvik {

void BreakablePlatform::Fields(engine::FieldVisitor& fields) {
  fields.Field("_isDamageObject", _isDamageObject);
}

void BreakablePlatform::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!_isDamageObject) return;
  const int layer = other.gameObject().Layer();
  if (layer == Layer::Enemy || layer == Layer::Hero || layer == Layer::Character ||
      layer == Layer::CharacterExtra) {
    return;
  }
  // The trigger normally sits on a child, so the parent goes with it; without a parent the
  // trigger's own object is destroyed.
  engine::GameObject* platform = gameObject().Parent();
  engine::World::Instance().Destroy(platform ? *platform : gameObject());
}

}  // namespace zorvik
