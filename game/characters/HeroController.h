#pragma once
// The hero of the pin levels, on the root of "Prefab/Hero1". He acts without input: his states
// (HeroStates.h) take every decision from his senses (short horizontal line casts against the
// layer masks of the asset), his contact tests and his flags, and drive his HeroAnimation child.
// The level controller places him and calls InitData; the map registry (MapController) tunes him
// and tells him when an enemy-only level is cleared; hazards, traps and enemies hit him through
// ICharacter. He listens to HeroControllerMessage, GameStateMessage and ThiefLoseMessage, and ends
// the level only by publishing GameStateMessage from his Win and Lose states.

#include <vector>

#include "characters/CharacterInterfaces.h"
#include "characters/CharacterStateMachine.h"
#include "characters/HeroStates.h"
#include "core/GameTypes.h"
#include "core/Messages.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorvik {

class HeroAnimation;

enum class HeroControllerState { Move = 0, Idle = 1, Lose = 2, Win = 3, Attack = 4, PickUp = 5 };
enum class HeroDirection { Left = 0, Right = 1 };
// How the Win state shows the win: a rescue or a loot win, or the thief got away.
enum class HeroWinStateState { Normal = 0, Sad = 1 };

class HeroController : public engine::Component, public ICharacter, public IPickUpWeapon {
 public:
  using State = HeroControllerState;
  using Direction = HeroDirection;
  using Skin = HeroSkin;
  using Message = HeroControllerMessage;
  // The kind of a HeroController::Message.
  using MessageType = HeroMessageType;

  HeroController();
  ~HeroController() override;

  // The one hero, or nullptr.
  static HeroController* Instance() { return _instance; }

  // "_faceHero", "_enemyLayer", "_layerTarget", "_layerStatic" (layer masks),
  // "raycastFace", "_rangeAttack", "_rangeFaceStatic", "_boxAttack", "_lyingBody".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  // ICharacter.
  void Damage() override { HeroHit = true; }
  void AddJump(const JumpSettings& /*settings*/) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool /*falling*/) override {}
  // IPickUpWeapon: true once the hero has picked up a weapon.
  bool PickOneWeapon() const override { return _pickOneWeapon; }

  // Takes the map registry's flags; the level controller calls it once it has placed the hero.
  void InitData();
  // Does nothing once in Lose; otherwise ends the running state and starts `state`, even when it
  // is the running one (CharacterStateMachine's rules).
  void ChangeState(State state) { _heroStates.ChangeState(state); }
  State CurrentState() const { return _heroStates.CurrentKey(); }
  HeroState* GetState(State state) const { return _heroStates.Get(state); }
  // The state running now, already while its Start runs (CurrentState() names it only after).
  const HeroState* RunningState() const { return _heroStates.Current(); }
  // Applies CurrentDirection to the scale: the art faces left at x = +1.
  void SetCurrentDirection();
  // Turns round.
  void ChangeDirection();
  // Aims CurrentDirection at an active chest of the map (the scale is left to the caller).
  void SetDirectionByReward();
  // Wins half a second later unless he has lost meanwhile.
  void AllEnemyDied();
  void SetPickWeapon(engine::Collider2D& weapon);
  void SetHandWeapon();
  // Gives his solid body the shape of _lyingBody: once he has fallen dead, what lands on him
  // rests on his lying body, not on the standing figure he no longer is.
  void LieDown();

  // Senses: each runs its line casts when called.
  // Targets within 5 units on either side; turns towards them, the left one winning.
  bool DetectTargetMove();
  // An obstacle within _rangeFaceStatic ahead.
  bool FaceToStaticObject();
  // Something of _faceHero between him and raycastFace.
  bool HasChangeDirection();
  // Enemies within _rangeAttack on either side; turns towards them, the left one winning.
  bool AroundHasEnemy();

  // Contact tests on the other collider of a trigger contact.
  bool TouchDamageObject(const engine::Collider2D& other) const;
  // Also sets RewardType: the reward's kind when true, None when false.
  bool TouchToReward(const engine::Collider2D& other);
  bool TouchGold(const engine::Collider2D& other);
  bool TouchThief(const engine::Collider2D& other) const;
  // The rewards (chest, princess) and the thief that the hero's own trigger overlaps now. A state
  // that starts while he already touches one hears it as a fresh touch: the enter came while
  // another state ran (a strike, a pick-up), and would otherwise never come again. Gold is left
  // out on purpose: a gold touch cut short by a pick-up waits for a fresh touch.
  std::vector<engine::Collider2D*> TouchingPrizes();
  bool TouchWeapon(const engine::Collider2D& other) const;
  // Contact tests on a solid contact.
  bool TouchStone(const engine::Collision2D& collision) const;
  bool TouchGround(const engine::Collision2D& collision) const;

  static constexpr float kTargetRange = 5.0f;
  static constexpr float kTargetHeight = 0.6f;
  static constexpr float kStaticHeight = 0.5f;
  static constexpr float kFaceHeight = 0.6f;
  static constexpr float kEnemyHeight = 0.4f;
  static constexpr double kAllEnemyDiedDelay = 0.5;
  // Seconds of the die animation until he lies on the ground.
  static constexpr double kFallDuration = 0.75;

  engine::Rigidbody2D* ri2d = nullptr;
  bool autoRotation = false;
  HeroAnimation* Anim = nullptr;
  engine::LayerMask _faceHero = engine::PhysicsLayers::kNone;
  engine::LayerMask _enemyLayer = engine::PhysicsLayers::kNone;
  engine::ObjectRef raycastFace;
  engine::LayerMask _layerTarget = engine::PhysicsLayers::kNone;
  float _rangeAttack = 3.0f;
  float _rangeFaceStatic = 0.7f;
  engine::ComponentRef<engine::Collider2D> _boxAttack;
  engine::LayerMask _layerStatic = engine::PhysicsLayers::kNone;
  // His solid body once he lies dead, in his own units (feet at the origin; the die animation
  // lays him on his back, towards local +x).
  std::vector<engine::Vec2> _lyingBody{{-0.15f, 0}, {1.15f, 0}, {1.15f, 0.42f}, {-0.15f, 0.42f}};
  bool IsInitHeroMove = false;
  Direction CurrentDirection = Direction::Left;
  bool ThiefLose = false;
  StateGame GameState = StateGame::Begin;
  // Line-cast results; the colliders are only good until the next physics step.
  engine::RaycastHit2D HasTargetRight, HasTargetLeft;
  MessageType CanRun = MessageType::None;
  engine::RaycastHit2D HasEnemyRight, HasEnemyLeft;
  HeroWinStateState WinState = HeroWinStateState::Normal;
  bool HeroWin = false;
  bool HeroHit = false;
  bool HandWeapon = false;
  engine::ComponentRef<engine::Collider2D> WeaponPickUp;
  ::zorvik::RewardType RewardType = ::zorvik::RewardType::None;

 private:
  static inline HeroController* _instance = nullptr;

  engine::RaycastHit2D Line(engine::Vec2 from, engine::Vec2 to, engine::LayerMask mask) const;
  void Face(Direction direction);
  ::zorvik::RewardType RewardOf(const engine::Collider2D& other) const;

  // Lose is final; he reports Idle until his first frame.
  CharacterStateMachine<State, HeroState> _heroStates{State::Lose, State::Idle};
  engine::DisposableBag _disposal;
  bool _pickOneWeapon = false;
};

// The hero of "Prefab/Hero1": HeroController with nothing added.
class Hero1 final : public HeroController {};

}  // namespace zorvik
