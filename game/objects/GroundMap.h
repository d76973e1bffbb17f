#pragma once
// The floor of a pin level. When the level's gold heap or chest (objects named exactly "gold" or
// "chest") lands on it after every win pin of the MapController has gone, it tells the hero that
// the prize is on the ground (HeroControllerMessage PrizeOnGround), his leave to go for it.

#include "engine/Component.h"

namespace zorvik {

class GroundMap : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace zorvik
