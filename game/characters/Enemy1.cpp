/*
 * Drives an enemy that closes on the hero and strikes at short range. Standing chooses between
 * strike, chase and patrol; walking moves the transform and drops back to standing at a box or
 * close to the hero; the strike returns to standing when its animation completes. The states share
 * PosTarget and HeroHasWeapon, which DetectTarget refreshes, so it must run before
 * DistanceToTarget or a turn towards the hero.
 */
#include "characters/Enemy1.h"

#include <cmath>

#include "characters/EnemyAnimation.h"
#include "engine/Time.h"
#include "services/MusicManager.h"

namespace zorvik {

void Enemy1::Fields(engine::FieldVisitor& fields) {
  Enemy::Fields(fields);
  fields.Field("boxAtk", boxAtk);
  fields.Field("_rangeAtk", _rangeAtk);
}

void Enemy1::Awake() {
  Enemy::Awake();
  // The strike box hurts only while the attack plays.
  if (auto* box = boxAtk.Get()) box->SetEnabled(false);
}

void Enemy1::OnEnable() {
  if (auto* box = BoxEne.Get()) box->SetEnabled(true);
  _isDie = false;
}

float Enemy1::DistanceToTarget() const {
  const engine::Vec2 d = PosTarget - transform().Position();
  return std::sqrt(d.x * d.x + d.y * d.y);
}

void Enemy1::RegisterStates() {
  _enemyStates.Add<EnemyAttack>(State::Attack, *this);
  _enemyStates.Add<EnemyDie>(State::Die, *this);
  _enemyStates.Add<EnemyIdle>(State::Idle, *this);
  _enemyStates.Add<EnemyMove>(State::Move, *this);
}

void EnemyIdle::Start() {
  if (_enemy.Anim) _enemy.Anim->PlayIdle();
}

void EnemyIdle::Update() {
  if (_enemy.GameState == StateGame::Win || _enemy.GameState == StateGame::Lose) return;
  if (_enemy.DetectTarget()) {
    _enemy.ChangeDirectionToTarget();
    // With a box ahead neither branch applies, so the enemy stands still even when the hero is in
    // reach.
    if (_enemy.DistanceToTarget() < _enemy._rangeAtk && !_enemy.FaceToBoxMove()) {
      // An armed hero is waited for, never struck.
      if (!_enemy.HeroHasWeapon) _enemy.ChangeState(Enemy::State::Attack);
    } else if (!_enemy.FaceToBoxMove()) {
      _enemy.ChangeState(Enemy::State::Move);
    }
  } else if (_enemy.checkMoveIdle && !_enemy.FaceToBoxMove()) {
    _enemy.ChangeState(Enemy::State::Move);
  }
}

void EnemyMove::Start() {
  if (_enemy.Anim) _enemy.Anim->PlayWalk();
}

void EnemyMove::Update() {
  const float s = _enemy.Sign();
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  if (_enemy.FaceToBoxMove()) {
    _enemy.ChangeState(Enemy::State::Idle);
    return;
  }
  if (!_enemy.checkMoveIdle && !_enemy.DetectTarget()) {
    _enemy.ChangeState(Enemy::State::Idle);
    return;
  }
  // A patrolling enemy skips the cast in the check above, so this call is the one that refreshes
  // PosTarget for it.
  if (_enemy.DetectTarget()) {
    _enemy.ChangeDirectionToTarget();
    _enemy.transform().Translate({Enemy::kChaseSpeed * s * dt, 0});
    // The chase ends deeper than the strike needs: with a reach of 0.7 it stops below 0.6, while
    // standing strikes below 0.7. A hero who then steps back to 0.65 is still struck instead of
    // setting off another chase.
    if (_enemy.DistanceToTarget() < _enemy._rangeAtk - Enemy1::kStopInside) {
      _enemy.ChangeState(Enemy::State::Idle);
    }
  } else if (!_enemy.FaceToWall()) {
    _enemy.transform().Translate({Enemy::kPatrolSpeed * s * dt, 0});
  } else {
    _enemy.ChangeDirection();
  }
}

void EnemyAttack::Start() {
  if (auto* box = _enemy.boxAtk.Get()) box->SetEnabled(true);
  if (!_enemy.Anim) return;
  Enemy1& enemy = _enemy;
  _enemy.Anim->PlayAttack([&enemy] {
    if (auto* box = enemy.boxAtk.Get()) box->SetEnabled(false);
    enemy.ChangeState(Enemy::State::Idle);
    if (auto* music = MusicManager::Instance()) music->PlayGoblin();
  });
}

void EnemyAttack::End() {
  if (auto* box = _enemy.boxAtk.Get()) box->SetEnabled(false);
}

}  // namespace zorvik
