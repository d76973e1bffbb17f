#pragma once
// The damage of the hero's strike box (HeroController::_boxAttack), on the box's own object: the
// hero's Attack state enables the box at the strike event, and every enemy that enters it while
// it is enabled is damaged through ICharacter. Enemies are what the hero's _enemyLayer mask holds.

#include "engine/Component.h"

namespace zorvik {

class HeroAttackBox : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace zorvik
