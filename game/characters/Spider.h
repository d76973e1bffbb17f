#pragma once
// The spider ("Prefab/Spider", placed by a spawn point of kind Spider): it waits or patrols on a
// floor, runs at the hero it sees and bites an unarmed hero within its reach with its bite box,
// whose contact hazard (CollissionObject) hurts him. It dies in lava, gas or under a falling
// stone, or when damaged; its death is counted by the map registry (MapController). Started by
// SpawnEnemy through IInitCharacter; drives its SpiderAnimation child; listens to
// GameStateMessage. A spring that throws it leaves it in the state it was in.

#include <vector>

#include "characters/CharacterInterfaces.h"
#include "characters/CharacterStateMachine.h"
#include "characters/Enemy.h"
#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorvik {

class SpiderAnimation;

enum class SpiderStateKey { Idle = 0, Move = 1, Atk = 2, Death = 3, Falling = 4 };
enum class SpiderDirection { Right = 0, Left = 1, Up = 2, Down = 3 };

// The spider's states share the spider they drive.
class SpiderState : public ICharacterState {
 public:
  explicit SpiderState(class Spider& spider) : _spider(spider) {}
  void Start() override {}
  void Update() override {}
  void End() override {}

 protected:
  Spider& _spider;
};

class Spider : public engine::Component, public ICharacter, public IInitCharacter {
 public:
  using State = SpiderStateKey;
  using Direction = SpiderDirection;

  Spider();
  ~Spider() override;

  // "_layerMaskTarget", "_layerStatic" (layer masks), "_rangeAttack", "_boxAttack".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // ICharacter.
  void Damage() override { ChangeStateTo(State::Death); }
  void AddJump(const JumpSettings& /*settings*/) override {}
  engine::Transform& Transform() override { return transform(); }
  // Falling has no state of its own: a thrown spider goes on as it was.
  void ChangeState(bool falling) override {
    if (falling) ChangeStateTo(State::Falling);
  }
  // IInitCharacter.
  void Init(bool isMoveIdle) override { InitMoveAround = isMoveIdle; }

  void ChangeStateTo(State state) { _spidersState.ChangeState(state); }
  State CurrentState() const { return _spidersState.CurrentKey(); }
  bool IsDead() const { return _spidersState.IsFinal(); }
  void SetAtk(bool atk);

  Direction CurrentDirection() const { return _curDir; }
  void SetCurrentDirection(Direction direction);
  float Sign() const { return _curDir == Direction::Right ? 1.0f : -1.0f; }

  // Senses. The hunted within 5 units on either side, turning to it (left wins).
  bool DetectTarget();
  bool FaceToStaticObject();
  // The hunted within _rangeAttack ahead; sets CharacterHasWeapon.
  bool PreyInRange();

  static constexpr float kTargetRange = 5.0f;
  static constexpr float kSenseHeight = 0.5f;
  static constexpr float kStaticReach = 0.8f;
  static constexpr float kChaseSpeed = 2.0f;
  static constexpr float kPatrolSpeed = 0.8f;

  engine::LayerMask _layerMaskTarget = engine::PhysicsLayers::kNone;
  float _rangeAttack = 0.5f;
  engine::LayerMask _layerStatic = engine::PhysicsLayers::kNone;
  engine::ComponentRef<engine::Collider2D> _boxAttack;
  engine::ComponentRef<engine::BoxCollider2D> SpiderBox;
  bool _isDie = false;
  bool InitMoveAround = false;
  SpiderAnimation* Anim = nullptr;
  engine::Rigidbody2D* Rb2d = nullptr;
  StateGame GameState = StateGame::Begin;
  bool CharacterHasWeapon = false;
  engine::RaycastHit2D HasHeroLeft, HasHeroRight;

 private:
  CharacterStateMachine<State, SpiderState> _spidersState{State::Death, State::Idle};
  engine::DisposableBag _disposable;
  Direction _curDir = Direction::Right;
};

class SpiderIdle : public SpiderState {
 public:
  using SpiderState::SpiderState;
  void Start() override;
  void Update() override;
};

class SpiderMove : public SpiderState {
 public:
  using SpiderState::SpiderState;
  void Start() override;
  void Update() override;
};

class SpiderAttack : public SpiderState {
 public:
  using SpiderState::SpiderState;
  void Start() override;
  void End() override;
};

class SpiderDeath : public SpiderState {
 public:
  using SpiderState::SpiderState;
  void Start() override;
};

}  // namespace zorvik
