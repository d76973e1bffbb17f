#pragma once
// A contact hazard: a trigger that damages every character (ICharacter::Damage) that enters it
// and is one of the trap victims (tagged "Princess", "Enemy1", "Hero", "Crossbow", or on layer
// 25). Traps switch, move or launch it; what the character does when hit is its own affair.

#include "engine/Component.h"

namespace zorvik {

class CollissionObject : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace zorvik
