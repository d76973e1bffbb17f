/*
 * Turns a trigger entry into damage after two checks: the object must be a trap victim and must
 * yield a character.
 */
#include "objects/CollissionObject.h"

#include "characters/CharacterInterfaces.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void CollissionObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsTrapVictim(other.gameObject())) return;
  if (ICharacter* character = CharacterOf(other)) character->Damage();
}

}  // namespace zorvik
