#include "objects/Arrow.h"

#include <utility>

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  // Walls and floors stop it too, so a bolt never flies on through the level.
  const bool stops =
      !other.IsTrigger() && (o.Layer() == Layer::Ground || o.Layer() == Layer::Block);
  if (IsTrapVictim(o) || stops) gameObject().SetActive(false);
}

void Arrow::OnDisable() {
  if (!_cbDeactive) return;
  auto callback = std::exchange(_cbDeactive, {});
  callback();
}

}  // namespace zorvik
