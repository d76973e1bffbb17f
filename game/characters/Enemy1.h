#pragma once
// The melee enemy (pool "Enemy1", and the axe-armed "Prefab/Enemy3"): it stands or patrols, chases
// the hero it sees, and strikes an unarmed hero within its reach with its strike box, whose
// contact hazard (CollissionObject) hurts him. Its states are below; see Enemy for what it shares
// with the crossbowman. Plays PlayGoblin through MusicManager after each strike.

#include "characters/Enemy.h"

namespace zorvik {

class Enemy1 : public Enemy {
 public:
  // Enemy's fields and "boxAtk" (the strike box), "_rangeAtk".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  // A pooled enemy comes back alive.
  void OnEnable() override;

  // From the enemy to where its hunting line last hit.
  float DistanceToTarget() const;

  engine::ComponentRef<engine::BoxCollider2D> boxAtk;
  float _rangeAtk = 0.7f;
  // How far inside its reach a chase stops.
  static constexpr float kStopInside = 0.1f;

 protected:
  void RegisterStates() override;
};

// The melee states share the enemy they drive.
class CharacterBaseState : public ICharacterState {
 public:
  explicit CharacterBaseState(Enemy1& enemy) : _enemy(enemy) {}
  void Start() override {}
  void Update() override {}
  void End() override {}

 protected:
  Enemy1& _enemy;
};

class EnemyIdle : public CharacterBaseState {
 public:
  using CharacterBaseState::CharacterBaseState;
  void Start() override;
  void Update() override;
};

class EnemyMove : public CharacterBaseState {
 public:
  using CharacterBaseState::CharacterBaseState;
  void Start() override;
  void Update() override;
};

class EnemyAttack : public CharacterBaseState {
 public:
  using CharacterBaseState::CharacterBaseState;
  void Start() override;
  // Also when the strike is cut short (by death): a dead enemy's box hurts nobody.
  void End() override;
};

}  // namespace zorvik
