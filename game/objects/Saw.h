#pragma once
// A circular saw (IActive). Idle, its blade stands still on its skeleton and the cutting collider
// (_collisionObj's, which carries the contact hazard) is off; cutting (state Damage, or once a
// remote switch starts it) the blade spins and the collider is on. An idle saw only ever starts.

#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/ObjectInterfaces.h"
#include "objects/OwnMotion.h"

namespace zorvik {

class Saw : public engine::Component, public IActive, public IMovesByItself {
 public:
  enum class State { Idle = 0, Damage = 1 };

  // "_animation" (optional: its own), "_idle", "_play", "_collisionObj", "_state" ("Idle",
  // "Damage").
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void ActiveObject() override { PlayExplosion(); }

  // The state it starts in, as a level would author it; before its first frame.
  void SetStartState(State state) { _state = state; }

  void PlayIdle();
  void PlayExplosion();
  // The cutting collider is on.
  bool IsCutting() const;

 private:
  engine::Collider2D* CuttingCollider() const;

  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _idle;
  std::string _play;
  engine::ObjectRef _collisionObj;
  State _state = State::Damage;
};

}  // namespace zorvik
