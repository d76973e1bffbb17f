/*
 * Decides each frame what the hero does next and turns his touches into a win, a loss or a
 * pick-up. Idle is the hub: Move stops into it before a fight, and a strike or a finished pick-up
 * returns to it, so the order of tests in its Update settles what comes first. The states talk
 * through the flags on HeroController, which outlast a change of state, while the timers of Idle
 * and Move are dropped when those states end.
 */
#include "characters/HeroStates.h"

#include "characters/HeroAnimation.h"
#include "characters/HeroController.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "level/MapController.h"
#include "services/MusicManager.h"

namespace zorvik {
namespace {
using State = HeroController::State;
using Direction = HeroController::Direction;

// The map still holds something to walk to.
bool MapHasReward() {
  const MapController* map = MapController::Instance();
  return map && !map->NoReward();
}

void PublishLevelEnd(StateGame state) {
  auto& broker = engine::MessageBroker::Default();
  broker.Publish(AnimUiTreasureMessage{true});
  broker.Publish(AnimUiNormalMessage{true});
  broker.Publish(GameStateMessage{state});
}

// None gives Enemy, so a win that comes from HeroWin alone, with no reward touched, gets the Enemy
// cheer.
MapType MapTypeOf(RewardType reward) {
  switch (reward) {
    case RewardType::BigGold:
      return MapType::Chest;
    case RewardType::Princess:
      return MapType::Princess;
    case RewardType::Gold:
      return MapType::Gold;
    case RewardType::None:
      break;
  }
  return MapType::Enemy;
}

// The level is won either way; Sad only swaps the cheer for the angry animation in
// HeroWinState::Start.
HeroWinStateState ThiefWin(const HeroController& hero) {
  return hero.ThiefLose ? HeroWinStateState::Normal : HeroWinStateState::Sad;
}
}  // namespace

// Idle.

void HeroIdleState::Start() {
  if (_hero.Anim) _hero.Anim->PlayIdle(_hero.HandWeapon);
  for (auto* prize : _hero.TouchingPrizes()) {
    // A touch can change the state at once; without this test the ended state would go on handling
    // the remaining prizes.
    if (_hero.RunningState() != this) break;
    OnTriggerEnter2D(*prize);
  }
}

void HeroIdleState::Update() {
  if (_hero.GameState == StateGame::Win) return;
  if (_hero.GameState == StateGame::Lose) {
    _hero.ChangeState(State::Lose);
    return;
  }
  if (_hero.HandWeapon && _hero.AroundHasEnemy()) {
    _hero.ChangeState(State::Attack);
    return;
  }
  // DetectTargetMove also turns him, and it runs before the weapon test: an armed hero faces his
  // target but does not set off through this branch.
  if (_hero.IsInitHeroMove && _hero.DetectTargetMove() && !_hero.HandWeapon &&
      !_hero.FaceToStaticObject()) {
    _hero.ChangeState(State::Move);
    return;
  }
  if (_hero.CanRun != HeroMessageType::None && _hero.IsInitHeroMove && MapHasReward()) {
    _hero.ChangeState(State::Move);
    return;
  }
  if (_hero.HeroWin) {
    _hero.ChangeState(State::Win);
    return;
  }
  // Tested last, so if HeroWin and HeroHit are both set, Idle goes to Win; Move tests the hit
  // first and goes to Lose.
  if (_hero.HeroHit) _hero.ChangeState(State::Lose);
}

void HeroIdleState::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_hero.TouchDamageObject(other)) _hero.HeroHit = true;
  if (_hero.TouchToReward(other)) {
    _hero.WinState = HeroWinStateState::Normal;
    _hero.ChangeState(State::Win);
  }
  if (_hero.TouchGold(other)) {
    // End clears the bag, so the touch counts only if he is still in this state 0.5 s later: a
    // weapon picked up after 0.3 s cancels the win.
    _disposable += engine::Scheduler::Instance().Timer(kGoldWinDelay, [this] {
      if (isWin || _hero.GameState == StateGame::Lose) return;
      isWin = true;
      _hero.ChangeState(State::Win);
    });
  }
  if (_hero.TouchThief(other)) {
    _hero.WinState = ThiefWin(_hero);
    _hero.ChangeState(State::Win);
  }
  if (_hero.TouchWeapon(other)) {
    // Must come before ChangeState, which runs HeroPickUp::Start, and that switches off the object
    // held in WeaponPickUp.
    _hero.SetPickWeapon(other);
    _hero.ChangeState(State::PickUp);
  }
}

void HeroIdleState::End() {
  _disposable.Clear();
}

// Move.

void HeroMoveState::Start() {
  // Only the first walk waits 1.5 s, because the callback zeroes _delayMove for later entries. If
  // Move ends before it fires, the full wait is due again next time.
  _disposable += engine::Scheduler::Instance().Timer(_delayMove, [this] {
    _delayMove = 0;
    if (_hero.Anim) _hero.Anim->PlayMove(_hero.HandWeapon);
  });
  for (auto* prize : _hero.TouchingPrizes()) {
    if (_hero.RunningState() != this) break;
    OnTriggerEnter2D(*prize);
  }
}

void HeroMoveState::Update() {
  if (_hero.GameState == StateGame::Lose || _hero.HeroHit) {
    _hero.ChangeState(State::Lose);
    return;
  }
  if (_delayMove != 0) return;
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  const float sign = _hero.CurrentDirection == Direction::Right ? 1.0f : -1.0f;
  _hero.transform().Translate({dt * kWalkSpeed * sign, 0});
  if (_hero.HasChangeDirection()) _hero.ChangeDirection();
  if (timeJupm > 0) timeJupm -= dt;
  // A jump asked for during the cooldown is kept: a stone met 0.5 s after the last leap sets
  // _isJump, and the next leap follows about 1 s later if he keeps walking.
  if (timeJupm <= 0 && _isJump) {
    _isJump = false;
    timeJupm = kJumpCoolDown;
    if (_hero.ri2d) {
      const float x = _hero.CurrentDirection == Direction::Right ? kJumpSpeedX : -kJumpSpeedX;
      _hero.ri2d->SetVelocity({x, kJumpSpeedY});
    }
  }
  if (_hero.FaceToStaticObject()) {
    _hero.ChangeState(State::Idle);
  } else if (_hero.HandWeapon && _hero.AroundHasEnemy()) {
    _hero.ChangeState(State::Idle);
  } else if (_hero.HeroWin) {
    _hero.ChangeState(State::Win);
  }
}

void HeroMoveState::OnCollisionStay2D(const engine::Collision2D& collision) {
  const bool stone = _hero.TouchStone(collision);
  if (_hero.TouchGround(collision) || stone) {
    // With a target in sight DetectTargetMove has already turned him. Otherwise he is aimed at a
    // chest, and SetCurrentDirection must follow because SetDirectionByReward leaves the scale
    // alone.
    if (!_hero.autoRotation && !_hero.DetectTargetMove()) {
      _hero.SetDirectionByReward();
      _hero.SetCurrentDirection();
    }
  }
  // The contact is reported every physics step; _isJump stays set until Update launches him, so
  // the animation and its timer start once per jump.
  if (stone && !_isJump) {
    _isJump = true;
    if (_hero.Anim) _hero.Anim->PlayJump(_hero.HandWeapon);
    _disposable += engine::Scheduler::Instance().Timer(kJumpAnimation, [this] {
      if (_hero.Anim) _hero.Anim->PlayMove(_hero.HandWeapon);
    });
  }
}

void HeroMoveState::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_hero.TouchDamageObject(other)) _hero.HeroHit = true;
  if (_hero.TouchToReward(other) && !isWin) {
    isWin = true;
    _hero.ChangeState(State::Win);
  }
  if (_hero.TouchGold(other)) {
    _disposable += engine::Scheduler::Instance().Timer(kGoldWinDelay, [this] {
      if (isWin || _hero.GameState == StateGame::Lose) return;
      isWin = true;
      _hero.ChangeState(State::Win);
    });
  }
  if (_hero.TouchThief(other)) {
    _hero.WinState = ThiefWin(_hero);
    if (!isWin) {
      isWin = true;
      _hero.ChangeState(State::Win);
    }
  }
  if (_hero.TouchWeapon(other)) {
    _hero.SetPickWeapon(other);
    _hero.ChangeState(State::PickUp);
  }
}

void HeroMoveState::End() {
  _disposable.Clear();
}

// Attack.

void HeroAttackState::Start() {
  if (auto* music = MusicManager::Instance()) music->HeroSword();
  if (!_hero.Anim) return;
  HeroController& hero = _hero;
  // The second callback opens the strike and the first ends it, so _boxAttack is enabled only
  // between them. This state has no Update: a hit flagged meanwhile waits for Idle.
  _hero.Anim->PlayAttack(
      [&hero] {
        if (auto* box = hero._boxAttack.Get()) box->SetEnabled(false);
        hero.ChangeState(State::Idle);
      },
      [&hero] {
        if (auto* box = hero._boxAttack.Get()) box->SetEnabled(true);
      });
}

// PickUp.

void HeroPickUp::Start() {
  // The state object is reused, so a flag left over from an earlier pick-up would end this one on
  // its first Update.
  _completePickUp = false;
  if (auto* weapon = _hero.WeaponPickUp.Get()) weapon->gameObject().SetActive(false);
  if (!_hero.Anim) return;
  _hero.Anim->PlayPickWeapon([this] {
    _hero.SetHandWeapon();
    _completePickUp = true;
  });
}

void HeroPickUp::Update() {
  if (_hero.GameState == StateGame::Win) return;
  if (_hero.GameState == StateGame::Lose) {
    _hero.ChangeState(State::Lose);
  } else if (_hero.HeroWin) {
    _hero.ChangeState(State::Win);
  } else if (_hero.HeroHit) {
    _hero.ChangeState(State::Lose);
  } else if (_completePickUp) {
    _hero.ChangeState(State::Idle);
  }
}

void HeroPickUp::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_hero.TouchDamageObject(other)) _hero.HeroHit = true;
}

// Win.

void HeroWinState::Start() {
  if (_hero.WinState == HeroWinStateState::Normal) {
    if (_hero.Anim) _hero.Anim->PlayWin(_hero.HandWeapon, MapTypeOf(_hero.RewardType));
  } else if (_hero.Anim) {
    _hero.Anim->PlayAngry(_hero.HandWeapon);
  }
  PublishLevelEnd(StateGame::Win);
}

void HeroWinState::End() {
  _disposable.Clear();
}

// Lose.

void HeroLoseState::Start() {
  if (_hero.Anim) {
    if (_hero.HeroHit) {
      _hero.Anim->PlayDie(_hero.HandWeapon);
    } else {
      _hero.Anim->PlaySad(_hero.HandWeapon);
    }
  }
  // Only a hit lays him down; when the level is lost in another way he plays the sad animation and
  // keeps his standing body.
  if (_hero.HeroHit) {
    _disposable += engine::Scheduler::Instance().Timer(HeroController::kFallDuration,
                                                       [this] { _hero.LieDown(); });
  }
  if (auto* music = MusicManager::Instance()) music->HeroDie();
  PublishLevelEnd(StateGame::Lose);
}

}  // namespace zorvik
