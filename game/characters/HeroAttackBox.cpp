#include "characters/HeroAttackBox.h"

#include "characters/CharacterInterfaces.h"
#include "characters/HeroController.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace zorvik {

void HeroAttackBox::OnTriggerEnter2D(engine::Collider2D& other) {
  const HeroController* hero = gameObject().GetComponentInParent<HeroController>();
  engine::GameObject& target = other.gameObject();
  if (!hero || !(hero->_enemyLayer & engine::PhysicsLayers::Bit(target.Layer()))) return;
  // An enemy's colliders may sit on a child of the object that carries its behaviour.
  ICharacter* character = target.GetComponentInParent<ICharacter>();
  if (!character || character == static_cast<const ICharacter*>(hero)) return;
  character->Damage();
}

}  // namespace zorvik
