#pragma once
// The crossbowman (pool "Crossbow"): he stands or patrols, and shoots arrows (pool "Arrow") at the
// hero he sees; once standing he never walks again. His own states are nested below; see Enemy
// for what he shares with the melee enemy. Plays PlayBowdraw through MusicManager.

#include "characters/Enemy.h"

namespace engine {
class GameObject;
}

namespace zorvik {

class EnemyCrossBow : public Enemy {
 public:
  // Takes an inactive arrow from the pool, which passes through him while it flies.
  engine::GameObject* GetArrow();

  class CharacterBaseState : public ICharacterState {
   public:
    explicit CharacterBaseState(EnemyCrossBow& enemy) : _enemy(enemy) {}
    void Start() override {}
    void Update() override {}
    void End() override {}

   protected:
    EnemyCrossBow& _enemy;
  };
  class IdleState : public CharacterBaseState {
   public:
    using CharacterBaseState::CharacterBaseState;
    void Start() override;
    void Update() override;
  };
  class MoveState : public CharacterBaseState {
   public:
    using CharacterBaseState::CharacterBaseState;
    void Start() override;
    void Update() override;
  };
  class AttackState : public CharacterBaseState {
   public:
    using CharacterBaseState::CharacterBaseState;
    void Start() override;
    // The arrow's impulse.
    float speed = 5.0f;
    // Above his feet, where the bolt leaves the bow.
    static constexpr float kArrowHeight = 0.7f;
  };
  using DieState = EnemyDie;

 protected:
  void RegisterStates() override;
};

}  // namespace zorvik
