#pragma once
// What every enemy of the pin levels shares (the melee Enemy1, the axe-armed "Prefab/Enemy3" and
// the crossbowman EnemyCrossBow): its senses (short horizontal line casts against the asset's
// layer masks), where it faces, its state machine and death by lava, gas or a falling stone.
// Placed and started by SpawnEnemy through IInitCharacter; hit by the hero's strike and by traps
// through ICharacter; its death state reports to the map registry (MapController). Listens to
// GameStateMessage.

#include <vector>

#include "characters/CharacterInterfaces.h"
#include "characters/CharacterStateMachine.h"
#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorvik {

class EnemyAnimation;

// Started by a spawn point with whether the character patrols (true) or stands (false).
class IInitCharacter {
 public:
  virtual ~IInitCharacter() = default;
  virtual void Init(bool isMoveIdle) = 0;
};

enum class EnemyState { Idle = 0, Die = 1, Move = 2, Attack = 3 };
enum class EnemyDirection { Right = 0, Left = 1 };
// What a spawn point creates.
enum class EnemyType { Melee = 0, Crossbow = 1, Spider = 2, MeleeAxe = 3 };

class Enemy : public engine::Component, public ICharacter, public IInitCharacter {
 public:
  using State = EnemyState;
  using Direction = EnemyDirection;
  using Type = EnemyType;

  Enemy();
  ~Enemy() override;

  // "_layerMaskAttack", "_layerMaskBoxMove", "_layerMaskWall" (layer masks),
  // "_distanceFaceBoxMove".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // ICharacter.
  void Damage() override { ChangeState(State::Die); }
  void AddJump(const JumpSettings& /*settings*/) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool /*falling*/) override {}
  // IInitCharacter: patrols when true, stands until it sees the hero when false.
  void Init(bool isMoveIdle) override { checkMoveIdle = isMoveIdle; }

  // Refused once dead; otherwise ends the running state and starts `state`.
  void ChangeState(State state) { _enemyStates.ChangeState(state); }
  State CurrentState() const { return _enemyStates.CurrentKey(); }
  bool IsDead() const { return _enemyStates.IsFinal(); }

  Direction CurrentDirection() const { return _curDir; }
  // Also turns the art: scale x +1 faces left, -1 right.
  void SetCurrentDirection(Direction direction);
  void ChangeDirection();
  // Right when the last right-hand hunting line hit, else left.
  void ChangeDirectionToTarget();
  // +1 facing right, -1 facing left.
  float Sign() const { return _curDir == Direction::Right ? 1.0f : -1.0f; }

  // Senses: each runs its line casts when called.
  // The hunted within 5 units on either side; sets PosTarget and HeroHasWeapon, the left hit last.
  bool DetectTarget();
  bool FaceToWall();
  bool FaceToBoxMove();

  static constexpr float kTargetRange = 5.0f;
  static constexpr float kTargetHeight = 0.6f;
  static constexpr float kFaceHeight = 0.5f;
  static constexpr float kWallReach = 0.8f;
  static constexpr float kChaseSpeed = 2.0f;
  static constexpr float kPatrolSpeed = 0.8f;

  engine::Rigidbody2D* Ri2d = nullptr;
  EnemyAnimation* Anim = nullptr;
  engine::LayerMask _layerMaskAttack = engine::PhysicsLayers::kNone;
  engine::LayerMask _layerMaskBoxMove = engine::PhysicsLayers::kNone;
  engine::LayerMask _layerMaskWall = engine::PhysicsLayers::kNone;
  bool checkMoveIdle = false;
  bool _isDie = false;
  engine::ComponentRef<engine::BoxCollider2D> BoxEne;
  StateGame GameState = StateGame::Begin;
  float _distanceFaceBoxMove = 0.8f;
  engine::RaycastHit2D HasHeroRight, HasHeroLeft;
  engine::Vec2 PosTarget{};
  bool HeroHasWeapon = false;

 protected:
  // Each kind registers its Attack, Die, Idle and Move states here, from Awake.
  virtual void RegisterStates() = 0;

  // Die is final; an enemy reports Idle until its first frame.
  CharacterStateMachine<State> _enemyStates{State::Die, State::Idle};

 private:
  void DieByContact(const engine::GameObject& other);

  engine::DisposableBag _disposable;
  Direction _curDir = Direction::Left;
};

// The death of every enemy kind: counted once by the map registry, the body stops, the art fades.
class EnemyDie : public ICharacterState {
 public:
  explicit EnemyDie(Enemy& enemy) : _enemy(enemy) {}
  void Start() override;
  void Update() override {}
  void End() override {}

 private:
  Enemy& _enemy;
};

}  // namespace zorvik
