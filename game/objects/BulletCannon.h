#pragma once
// A cannon's bullet, moved along the barrel by its Cannon. When it reaches a trap victim (whom its
// contact hazard hurts), or runs into ground or a solid block, it leaves its hit effect (_eff)
// where it is, switches itself off, and a second later both are gone.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "objects/OwnMotion.h"

namespace zorvik {

class BulletCannon : public engine::Component, public IMovesByItself {
 public:
  static constexpr double kEffectSeconds = 1;

  // "_eff" (a prefab path).
  void Fields(engine::FieldVisitor& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void Effect();

 private:
  engine::PrefabRef _eff;
  bool _hit = false;
};

}  // namespace zorvik
