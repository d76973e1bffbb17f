/*
 * Shrinks an arriving gas cloud to zero scale through a tween, whose completion callback switches
 * the object off.
 */
#include "objects/CenterFan.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace zorvik {

void CenterFan::OnTriggerEnter2D(engine::Collider2D& other) {
  // A collider may belong to a body on another object, so the body's object is taken when there is
  // one.
  engine::GameObject& cloud =
      other.AttachedRigidbody() ? other.AttachedRigidbody()->gameObject() : other.gameObject();
  if (cloud.Layer() == Layer::Gas || other.gameObject().Layer() == Layer::Gas) Anim(cloud);
}

void CenterFan::Anim(engine::GameObject& gas) {
  // A cloud already on its way out is not shrunk twice.
  if (engine::Tweens::IsTweening(gas)) engine::Tweens::Kill(gas);
  // The callback looks the cloud up again when the shrink ends, so one destroyed meanwhile is
  // skipped.
  engine::ObjectRef ref(&gas);
  engine::Tweens::Scale(gas.GetTransform(), 0.0f, kShrinkSeconds).OnComplete([ref] {
    if (engine::GameObject* cloud = ref.Get()) cloud->SetActive(false);
  });
}

}  // namespace zorvik
