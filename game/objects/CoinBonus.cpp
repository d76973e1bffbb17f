#include "objects/CoinBonus.h"

#include "core/GameData.h"
#include "core/StoredRange.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void CoinBonus::Fields(engine::FieldVisitor& fields) {
  fields.Field("_amount", _amount);
}

void CoinBonus::OnTriggerEnter2D(engine::Collider2D& other) {
  // Two colliders of the hero may reach it in one delivery; it pays once.
  if (!gameObject().ActiveInHierarchy() || !other.gameObject().CompareTag(ObjectTag::Hero)) return;
  PlayObjectSound(ObjectSound::GetPieceHero);
  auto& coin = GameData::Instance().Coin();
  coin.SetValue(SaturatingAdd(coin.Value(), _amount, StoredRanges::Coin));
  gameObject().SetActive(false);
}

}  // namespace zorvik
