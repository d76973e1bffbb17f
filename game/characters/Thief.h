#pragma once
// The thief ("Prefab/Thief", physics layer 23) who stands in a level with the loot. When the hero
// comes into his sight line he gives up, if the player has completed this treasure level before,
// or runs off with the loot; the hero touching him wins the level either way (a normal win after
// he gave up, an angry one after he escaped). On his first frame he announces himself with
// ThiefMessage, so the map registry (MapController) never lets a level with a thief be won by
// killing every enemy; giving up sends ThiefLoseMessage to the hero (HeroController). Reads the
// treasure mode's record (GameData); drives its ThiefAnimation child; asks MusicManager for his
// sounds.

#include "characters/CharacterInterfaces.h"
#include "characters/CharacterStateMachine.h"
#include "characters/Enemy.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace zorvik {

class ThiefAnimation;

enum class ThiefStateKey { Idle = 0, Run = 1, Lose = 2, Escape = 3 };

// The thief's states share the thief they drive; none of them has anything to do on leaving.
class ThiefBaseState : public ICharacterState {
 public:
  explicit ThiefBaseState(class Thief& thief) : _thief(thief) {}
  void Start() override {}
  void Update() override {}
  void End() override {}

 protected:
  Thief& _thief;
};

class Thief : public engine::Component {
 public:
  using State = ThiefStateKey;

  Thief();
  ~Thief() override;

  // "_direction" ("Right" or "Left", the way he looks), "_layerHero" (layer mask), "disanceRay"
  // (length of his sight line; 0 sees nothing).
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Escaping is final: once in Escape every change is refused.
  void ChangeState(State state) { _thiefStates.ChangeState(state); }
  State CurrentState() const { return _thiefStates.CurrentKey(); }

  // The hero is on his sight line: a line `disanceRay` long at 0.6 above his feet, the way he
  // looks.
  bool HasHero() const;

  static constexpr float kSightHeight = 0.6f;

  ThiefAnimation* Anim = nullptr;
  Enemy::Direction _direction = Enemy::Direction::Left;
  engine::LayerMask _layerHero = engine::PhysicsLayers::kNone;
  float disanceRay = 0;

 private:
  CharacterStateMachine<State, ThiefBaseState> _thiefStates{State::Escape, State::Idle};
};

class ThiefIdle : public ThiefBaseState {
 public:
  using ThiefBaseState::ThiefBaseState;
  void Start() override;
  void Update() override;
};

// Gives up when the treasure level is among the completed ones, else runs off with the loot.
class ThiefEscape : public ThiefBaseState {
 public:
  using ThiefBaseState::ThiefBaseState;
  void Start() override;
};

class ThiefLose : public ThiefBaseState {
 public:
  using ThiefBaseState::ThiefBaseState;
  void Start() override;
};

class ThiefRun : public ThiefBaseState {
 public:
  using ThiefBaseState::ThiefBaseState;
  void Start() override;
};

}  // namespace zorvik
