#pragma once
// A coin pick-up lying in a level: when the hero's trigger reaches it, the player's coins
// (GameData::Coin, which saves itself) grow by its amount and it disappears. Nobody else takes it.

#include "engine/Component.h"
#include "engine/Fields.h"

namespace zorvik {

class CoinBonus : public engine::Component {
 public:
  // "_amount".
  void Fields(engine::FieldVisitor& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  int Amount() const { return _amount; }

 private:
  int _amount = 100;
};

}  // namespace zorvik
