/*
 * Switches its own collider by the tag of what it touches; other tags leave it as it was, and
 * without a collider contacts do nothing.
 */
#include "objects/Weights.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void Weights::Start() {
  _collider2D = gameObject().GetComponent<engine::Collider2D>();
}

void Weights::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!_collider2D) return;
  if (other.gameObject().CompareTag(ObjectTag::Floor)) _collider2D->SetEnabled(false);
  if (other.gameObject().CompareTag(ObjectTag::Breakable)) _collider2D->SetEnabled(true);
}

}  // namespace zorvik
