#pragma once
// The six states of the hero, one object each, made on his first frame and kept for his life:
// Idle, Move, Attack, PickUp, Win and Lose. The running state gets the hero's frames and contacts,
// reads his senses and flags, changes state through HeroController::ChangeState and drives
// HeroAnimation. Win and Lose end the level by publishing GameStateMessage (after the two
// AnimUi messages that hide the level buttons).

#include "characters/CharacterInterfaces.h"
#include "engine/Disposable.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace zorvik {

class HeroController;
enum class HeroWinStateState;

// The contacts a hero state is told of.
class IHeroState {
 public:
  virtual ~IHeroState() = default;
  // A trigger contact has begun; `other` is the other side's collider.
  virtual void OnTriggerEnter2D(engine::Collider2D& other) = 0;
  // Every physics step of a solid contact.
  virtual void OnCollisionStay2D(const engine::Collision2D& collision) = 0;
};

// Every operation does nothing unless a state overrides it.
class HeroState : public ICharacterState, public IHeroState {
 public:
  explicit HeroState(HeroController& hero) : _hero(hero) {}

  void Start() override {}
  void Update() override {}
  void End() override {}
  void OnTriggerEnter2D(engine::Collider2D& /*other*/) override {}
  void OnCollisionStay2D(const engine::Collision2D& /*collision*/) override {}

 protected:
  HeroController& _hero;
};

class HeroIdleState final : public HeroState {
 public:
  using HeroState::HeroState;
  void Start() override;
  void Update() override;
  void End() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool isWin = false;

 private:
  engine::DisposableBag _disposable;
};

class HeroMoveState final : public HeroState {
 public:
  using HeroState::HeroState;
  void Start() override;
  void Update() override;
  void End() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

  static constexpr float kFirstWalkDelay = 1.5f;
  static constexpr float kJumpCoolDown = 1.5f;
  static constexpr double kJumpAnimation = 0.5;
  static constexpr float kJumpSpeedX = 0.1f;
  static constexpr float kJumpSpeedY = 4.3f;
  static constexpr float kWalkSpeed = 1.0f;

  float _delayMove = kFirstWalkDelay;
  bool isWin = false;
  float timeJupm = 0;
  bool _isJump = false;

 private:
  engine::DisposableBag _disposable;
};

class HeroAttackState final : public HeroState {
 public:
  using HeroState::HeroState;
  void Start() override;
};

class HeroPickUp final : public HeroState {
 public:
  using HeroState::HeroState;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool _completePickUp = false;
};

class HeroWinState final : public HeroState {
 public:
  using State = HeroWinStateState;
  using HeroState::HeroState;
  void Start() override;
  void End() override;

 private:
  engine::DisposableBag _disposable;
};

class HeroLoseState final : public HeroState {
 public:
  using HeroState::HeroState;
  void Start() override;

 private:
  engine::DisposableBag _disposable;
};

// Seconds from touching gold to the win.
inline constexpr double kGoldWinDelay = 0.5;

}  // namespace zorvik
