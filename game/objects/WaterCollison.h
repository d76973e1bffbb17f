#pragma once
// Water meeting lava. Every water particle carries a WaterCollison; when it starts touching a
// lava particle (recognised by its physics layer alone) both particles are replaced by a stone
// and a stone puff taken from the shared ObjectPooler, and are deactivated (never destroyed: the
// liquid emitter owns them). WaterParticles, on the water emitter, gives each new particle its
// WaterCollison through LiquidEmitter::ParticleCreated().

#include "engine/Component.h"

namespace engine {
class Transform;
}

namespace zorvik {

class WaterCollison : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // Puts a pooled stone and a puff where `transform` is and deactivates its object.
  static void InssStone(engine::Transform& transform);
  // Puts a pooled stone puff where `transform` is.
  static void InssParticleStone(engine::Transform& transform);
};

class WaterParticles : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace zorvik
